// The game's web requests: immediate ones (any number) and a queue of picture downloads of which at most two run
// at once, all polled every frame on the main thread. An empty reply is asked again (for requests that allow it)
// within the request's one time limit; every caller gets exactly one result, except that a request removed or
// cleaned up never calls back. Transfers that are dropped are aborted, not left running.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SafeDestroyScript.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "net/HttpQueueItem.h"
#include "net/HttpRequestInfo.h"
#include "net/HttpRequestResult.h"

namespace zb {

class HttpManager : public SafeDestroyScript {
  public:
    // Made on first use on an object "HttpManager" that survives scene loads; null while the game quits. A new one
    // takes whom to trust and the development exception from the deployment settings.
    static HttpManager* Instance();
    static bool Exists();

    int64_t highestQueueId = 1;
    int32_t MAX_QUEUE_REQUESTS = 2;
    std::deque<HttpQueueItem> queue;
    std::vector<std::shared_ptr<HttpRequestInfo>> requests;
    // Given to every request started from now on.
    WebSecurity security;

    // A form POST now (a GET when `requestParams` is none). A form request says whether an empty reply may be
    // sent again: only when the server takes a repeat as harmless.
    void SendRequest(const std::string& url, HttpRequestCallback callback, float timeout,
                     std::optional<std::vector<HttpRequestParam>> requestParams, HttpRetry retry);
    void SendRequest(const std::string& url, HttpRequestCallback callback, float timeout);
    void SendRequestTexture(const std::string& url, HttpRequestCallback callback, float timeout);
    // A picture request for the queue; its queue id.
    int64_t QueueRequestTexture(const std::string& url, HttpRequestCallback callback, float timeout);
    // Drops the first waiting request and the first running one with that id; neither calls back.
    void RemoveQueueItem(int64_t queueId);
    // Drops every running request; none calls back.
    void CleanUp();

    void Update() override;
    void OnDestroy() override;

  private:
    void StartTransfer(std::shared_ptr<HttpRequestInfo> info);
    // A finished try whose empty reply sends the request out again.
    static bool WouldRetry(const HttpRequestInfo& info);
    // The request's end: its result, or false when it goes out again.
    bool Finish(HttpRequestInfo& info, HttpRequestResult& result);
    void Drop(const HttpRequestInfo& info);

    static inline Handle<HttpManager> instance_;
};

}  // namespace zb
