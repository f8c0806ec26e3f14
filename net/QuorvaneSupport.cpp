#include "net/QuorvaneSupport.h"

#include "core/JsonValue.h"
#include "core/Utils.h"
#include "engine/base/Time.h"
#include "engine/scene/ManagerInstance.h"
#include "net/ConnectionManager.h"
#include "net/HttpManager.h"

namespace zb {

QuorvaneSupport* QuorvaneSupport::Instance() {
    return ManagerInstance(instance_, "QuorvaneSupport", {.survivesSceneLoad = true, .refusedWhileQuitting = true});
}

void QuorvaneSupport::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

std::string QuorvaneSupport::BASE_URL() {
    if (!baseUrl_.empty()) return baseUrl_;
    std::string url = ConnectionManager::ServerUrl();
    if (!url.empty() && url.back() != '/') url += '/';
    url += "support/client.php";
    return url;
}

void QuorvaneSupport::Identify(std::string game, std::string user, std::string authHash, Parameters p) {
    gameId = std::move(game);
    userId = std::move(user);
    authHash_ = std::move(authHash);
    parameters = std::move(p);
}

std::vector<HttpRequestParam> QuorvaneSupport::fields(const char* action) const {
    return {{"action", action}, {"userId", *userId}, {"gameId", *gameId}, {"hash", authHash_}};
}

void QuorvaneSupport::send(const char* action, std::vector<HttpRequestParam> form, HttpRetry retry,
                           std::function<void(QuorvaneSupport&, const HttpRequestResult&)> done) {
    HttpManager* http = HttpManager::Instance();
    if (!http) return;  // the game is quitting
    Utils::DebugLog("Support: %s", std::string(action));
    http->SendRequest(
        BASE_URL(),
        [self = Handle<QuorvaneSupport>(this), done = std::move(done)](const HttpRequestResult& r) {
            if (QuorvaneSupport* s = self.get()) done(*s, r);
        },
        TIMEOUT, std::move(form), retry);
}

void QuorvaneSupport::GetConversation(ConversationCallback callback) {
    if (!IsIdentified()) return;
    getCallback = std::move(callback);
    send("get", fields("get"), HttpRetry::OnEmptyBody, [](QuorvaneSupport& s, const HttpRequestResult& r) {
        std::shared_ptr<SupportConversation> conversation;
        if (r.resultType == HttpRequestResultType::Ok) {
            conversation = SupportConversation::Read(r.text);
            // An unreadable reply keeps the last good conversation; the caller still hears that this one failed.
            if (conversation) s.getCached = conversation;
        } else {
            Utils::DebugLog("Support: get failed; retrying in %d s", static_cast<int32_t>(RETRY_TIMEOUT));
            s.getFailed = true;
            s.getRetryTimeLeft = RETRY_TIMEOUT;
        }
        if (ConversationCallback cb = s.getCallback) cb(conversation);
    });
}

void QuorvaneSupport::MarkAsRead() {
    if (!IsIdentified()) return;
    send("mark_as_read", fields("mark_as_read"), HttpRetry::OnEmptyBody,
         [](QuorvaneSupport&, const HttpRequestResult&) {});
}

void QuorvaneSupport::SendSupportMessage(const std::string& name, const std::string& email, const std::string& message,
                                         ConversationCallback callback) {
    if (!IsIdentified()) return;
    sendMessageCallback = std::move(callback);
    std::vector<HttpRequestParam> form = fields("send_message");
    JsonObject params;
    for (const auto& [key, value] : parameters) params.Set(key, JsonValue(value));
    form.push_back({"params", JsonValue(std::move(params)).ToString()});
    form.push_back({"name", name});
    form.push_back({"email", email});
    form.push_back({"message", message});
    send("send_message", std::move(form), HttpRetry::Never, [](QuorvaneSupport& s, const HttpRequestResult& r) {
        std::shared_ptr<SupportConversation> conversation;
        if (r.resultType == HttpRequestResultType::Ok) {
            conversation = SupportConversation::Read(r.text);
            if (conversation) s.getCached = conversation;
        } else {
            Utils::DebugLog("Support: send_message failed");
        }
        if (ConversationCallback cb = s.sendMessageCallback) cb(conversation);
    });
}

void QuorvaneSupport::Update() {
    if (!getFailed) return;
    getRetryTimeLeft -= Time::deltaTime();
    if (getRetryTimeLeft > 0.0f) return;
    getFailed = false;
    GetConversation(nullptr);
}

}  // namespace zb
