#include "net/HttpManager.h"

#include <algorithm>
#include <exception>

#include "config/Config.h"
#include "core/BuildInfo.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebPicture.h"
#include "engine/scene/ManagerInstance.h"

namespace zb {

HttpManager* HttpManager::Instance() {
    return ManagerInstance(instance_, "HttpManager", {.survivesSceneLoad = true, .refusedWhileQuitting = true},
                           [](HttpManager* made) {
                               made->security.caFile = Config::Current().CA_FILE;
                               made->security.allowPlainLoopback = BuildInfo::IS_DEBUG;
                           });
}

bool HttpManager::Exists() {
    return instance_.get() != nullptr;
}

void HttpManager::OnDestroy() {
    for (auto& info : requests) info->Abort();
    requests.clear();
    queue.clear();
    if (instance_.get() == this) instance_ = nullptr;
    SafeDestroyScript::OnDestroy();
}

void HttpManager::StartTransfer(std::shared_ptr<HttpRequestInfo> info) {
    info->security = security;
    info->Init();
    requests.push_back(std::move(info));
}

void HttpManager::SendRequest(const std::string& url, HttpRequestCallback callback, float timeout,
                              std::optional<std::vector<HttpRequestParam>> requestParams, HttpRetry retry) {
    auto info = std::make_shared<HttpRequestInfo>();
    info->url = url;
    info->callback = std::move(callback);
    info->timeLeft = timeout;
    info->requestParams = std::move(requestParams);
    info->retry = retry;
    StartTransfer(std::move(info));
}

void HttpManager::SendRequest(const std::string& url, HttpRequestCallback callback, float timeout) {
    SendRequest(url, std::move(callback), timeout, std::nullopt, HttpRetry::OnEmptyBody);
}

void HttpManager::SendRequestTexture(const std::string& url, HttpRequestCallback callback, float timeout) {
    auto info = std::make_shared<HttpRequestInfo>();
    info->url = url;
    info->callback = std::move(callback);
    info->timeLeft = timeout;
    info->isTexture = true;
    StartTransfer(std::move(info));
}

int64_t HttpManager::QueueRequestTexture(const std::string& url, HttpRequestCallback callback, float timeout) {
    HttpQueueItem item;
    item.id = highestQueueId++;
    item.url = url;
    item.callback = std::move(callback);
    item.timeout = timeout;
    item.isTexture = true;
    queue.push_back(std::move(item));
    return queue.back().id;
}

void HttpManager::RemoveQueueItem(int64_t queueId) {
    auto waiting = std::find_if(queue.begin(), queue.end(), [&](const HttpQueueItem& q) { return q.id == queueId; });
    if (waiting != queue.end()) queue.erase(waiting);
    auto running =
        std::find_if(requests.begin(), requests.end(), [&](const auto& info) { return info->queueId == queueId; });
    if (running != requests.end()) {
        (*running)->Abort();
        requests.erase(running);
    }
}

void HttpManager::CleanUp() {
    for (auto& info : requests) info->Abort();
    requests.clear();
}

void HttpManager::Drop(const HttpRequestInfo& info) {
    auto it = std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r.get() == &info; });
    if (it != requests.end()) requests.erase(it);
}

bool HttpManager::WouldRetry(const HttpRequestInfo& info) {
    const WebRequest& www = *info.www;
    return www.succeeded() && www.data().empty() && info.triesLeft >= 1 && info.retry == HttpRetry::OnEmptyBody;
}

bool HttpManager::Finish(HttpRequestInfo& info, HttpRequestResult& result) {
    const WebRequest& www = *info.www;
    const std::string where = WebAddress::Masked(info.url);
    if (WouldRetry(info)) {
        Utils::DebugLog(Sprintf::s("[%s] Request returned ZERO size; RETRYING", {where}));
        info.Init();
        return false;
    }
    result.resultType = HttpRequestResultType::Ok;
    if (!www.succeeded()) {
        result.resultType = HttpRequestResultType::Error;
        result.text = www.error();
        LogWarning(Sprintf::s("[%s] Request done; ERROR %s", {where, www.error()}));
    } else if (info.isTexture) {
        std::string why;
        result.texture = WebPicture::Decode(www.data(), where, &why);
        if (!result.texture) {
            // A reply that is no picture is no picture the caller can show: it fails like a transport error.
            result.resultType = HttpRequestResultType::Error;
            result.text = "not a picture: " + why;
            LogWarning(Sprintf::s("[%s] Request done; ERROR %s", {where, result.text}));
        } else {
            Utils::DebugLog(Sprintf::s("[%s] Request done; OK picture %dx%d",
                                       {where, result.texture->width(), result.texture->height()}));
        }
    } else {
        result.text = www.text();
        result.rawData = std::make_shared<const std::vector<uint8_t>>(www.data());
        // The reply itself may hold credentials, so the log gets its size only.
        Utils::DebugLog(Sprintf::s("[%s] Request done; OK %d bytes", {where, static_cast<int32_t>(www.data().size())}));
    }
    if (info.triesLeft == HttpRequestInfo::MAX_TRIES - 1)
        result.roundtripTime = Time::realtimeSinceStartup() - info.startTime;
    return true;
}

void HttpManager::Update() {
    WebRequest::PollAll();
    const float dt = Time::unscaledDeltaTime();
    int32_t queued = 0;
    // A callback may send, remove or clean up: the pass walks a copy and skips what was dropped meanwhile.
    const std::vector<std::shared_ptr<HttpRequestInfo>> pass = requests;
    for (const auto& info : pass) {
        if (info->removed) continue;
        // Counted before it is looked at, so one that ends now still holds its place this frame.
        if (info->queueId > 0) ++queued;
        // Every frame counts against the one limit, the frames in which a try ends and the next starts too.
        info->timeLeft -= dt;
        const bool outOfTime = info->timeLeft < 0.0f;
        HttpRequestResult result;
        const bool finished = info->www && info->www->isDone();
        if (!finished || (outOfTime && WouldRetry(*info))) {
            if (!outOfTime) continue;
            const float ul = info->www ? info->www->uploadProgress() : 0.0f;
            const float dl = info->www ? info->www->downloadProgress() : 0.0f;
            LogWarning(Sprintf::s("[%s] Request TIMED OUT (ul progress: %.2f, dl progress: %.2f)",
                                  {WebAddress::Masked(info->url), ul, dl}));
            result.resultType = HttpRequestResultType::Timeout;
        } else if (!Finish(*info, result)) {
            continue;
        }
        info->Abort();
        Drop(*info);
        if (info->callback) {
            try {
                info->callback(result);
            } catch (const std::exception& e) {
                LogError(std::string("HTTP request callback failed: ") + e.what());
            }
        }
    }
    if (queued < MAX_QUEUE_REQUESTS && !queue.empty()) {
        HttpQueueItem item = std::move(queue.front());
        queue.pop_front();
        auto info = std::make_shared<HttpRequestInfo>();
        info->url = std::move(item.url);
        info->callback = std::move(item.callback);
        info->timeLeft = item.timeout;
        info->requestParams = std::move(item.requestParams);
        info->isTexture = item.isTexture;
        info->queueId = item.id;
        StartTransfer(std::move(info));
    }
}

}  // namespace zb
