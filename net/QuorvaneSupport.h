// The client of the support desk: fetches the player's conversation with the support staff, marks it read and sends
// the player's messages, each a form POST through the HTTP request manager. Every request names the player by
// user id and proves it with the player's auth hash (field "hash", never logged), which the desk checks. The last
// conversation read stays in memory for the support window; a reply that cannot be read never replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "net/HttpRequestResult.h"
#include "net/SupportConversation.h"

namespace zb {

class QuorvaneSupport : public Component {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using ConversationCallback = std::function<void(std::shared_ptr<SupportConversation>)>;

    static constexpr float TIMEOUT = 10.0f;        // each request's time limit, seconds
    static constexpr float RETRY_TIMEOUT = 30.0f;  // wait before a failed fetch goes out again

    // Made on first use on an object "QuorvaneSupport" that survives scene loads.
    static QuorvaneSupport* Instance();
    static QuorvaneSupport* Existing() { return instance_.get(); }
    // The desk's address: the game server's base address (the connection's) followed by "support/client.php",
    // unless set.
    static std::string BASE_URL();
    static void SetBaseUrl(std::string url) { baseUrl_ = std::move(url); }

    bool getFailed = false;
    float getRetryTimeLeft = 0.0f;
    std::shared_ptr<SupportConversation> getCached;
    ConversationCallback getCallback;
    ConversationCallback sendMessageCallback;
    std::optional<std::string> userId;
    std::optional<std::string> gameId;
    Parameters parameters;

    void Identify(std::string gameId, std::string userId, std::string authHash, Parameters parameters);
    void UpdateMetaData(Parameters p) { parameters = std::move(p); }
    std::shared_ptr<SupportConversation> GetCached() const { return getCached; }
    bool IsIdentified() const { return userId && gameId; }

    // Nothing is sent, and no callback called, before Identify.
    void GetConversation(ConversationCallback callback);
    void MarkAsRead();
    // The reply (the whole conversation after the message) goes to the callback, or null when it failed. Never sent
    // twice: a message carries no id the desk could drop a repeat by.
    void SendSupportMessage(const std::string& name, const std::string& email, const std::string& message,
                            ConversationCallback callback);

    void Update() override;
    void OnDestroy() override;

  private:
    std::vector<HttpRequestParam> fields(const char* action) const;
    void send(const char* action, std::vector<HttpRequestParam> form, HttpRetry retry,
              std::function<void(QuorvaneSupport&, const HttpRequestResult&)> done);

    std::string authHash_;
    static inline Handle<QuorvaneSupport> instance_;
    static inline std::string baseUrl_;
};

}  // namespace zb
