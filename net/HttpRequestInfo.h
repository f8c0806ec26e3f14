// A running request of the HTTP request manager: its web request, the time left of its limit (which spans all
// its tries) and the tries it has left.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "net/HttpRequestResult.h"

namespace zb {

struct HttpRequestInfo {
    static constexpr int32_t MAX_TRIES = 5;

    bool isTexture = false;
    HttpRequestCallback callback;
    std::unique_ptr<WebRequest> www;
    std::string url;
    std::optional<std::vector<HttpRequestParam>> requestParams;  // none: a GET
    float timeLeft = 0.0f;
    float startTime = 0.0f;  // real time since start-up at the last start
    int32_t triesLeft = MAX_TRIES;
    int64_t queueId = 0;  // 0 for an immediate request
    HttpRetry retry = HttpRetry::OnEmptyBody;
    WebSecurity security;
    bool removed = false;  // dropped by the manager; it never calls back

    // Starts (or starts again) the web request: one try fewer, the start time now.
    void Init();
    // Drops the transfer at once; the request is finished for good.
    void Abort();
    // The line the log gets for the request: the address with query values masked and the fields' names only.
    std::string LogText() const;
};

}  // namespace zb
