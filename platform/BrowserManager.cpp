/*
 * Sends named calls to the host page and takes in its JSON answers. The first lookup that finds
 * the manager asks the page for the start parameters, and the reply comes back through
 * ExternalCallCallback. That method checks size, syntax and member types before it changes any
 * state, then stores the texts at once and lets a timer raise paramsInitialized a moment later.
 */
#include "platform/BrowserManager.h"

#include <exception>

#include "core/Json.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

Handle<BrowserManager>& shared() {
    static Handle<BrowserManager> instance;
    return instance;
}

void refuse(std::string_view why) {
    std::string line = "Browser callback ignored: ";
    line += why;
    LogLine(LogLevel::Warning, line);
}

// A member that is absent or a text; false for any other kind.
bool readText(const JsonObject& obj, std::string_view key, std::optional<std::string>& out) {
    const JsonValue* v = obj.Find(key);
    // An absent member counts as success and leaves `out` untouched, so the caller tells "absent"
    // from "wrong type".
    if (!v) return true;
    if (!v->GetString()) return false;
    out = *v->GetString();
    return true;
}

}  // namespace

BrowserManager* BrowserManager::Instance() {
    if (BrowserManager* known = shared().get()) return known;
    GameObject* obj = GameObject::FindGlobal("/BrowserManager");
    BrowserManager* mgr = obj ? obj->GetComponent<BrowserManager>() : nullptr;
    if (!mgr) return nullptr;
    shared() = Handle<BrowserManager>(mgr);
    DontDestroyOnLoad(obj);
    // This request goes out only if `page` is already set: ExternalCall drops a call without one,
    // and later calls return the known manager without asking again.
    mgr->init();
    return mgr;
}

void BrowserManager::Forget() {
    shared() = Handle<BrowserManager>();
}

void BrowserManager::init() {
    ExternalCall(kStartParamsFunction);
}

void BrowserManager::ExternalCall(const std::string& functionName, const std::optional<std::string>& param) {
    if (page) page->Call(functionName, param);
}

void BrowserManager::LoadingDone() {
    ExternalCall("LoadingDone");
}

void BrowserManager::ExternalCallCallback(std::string_view data) {
    if (data.size() > kMaxAnswerBytes) {
        refuse("the answer is too long");
        return;
    }
    JsonValue root;
    try {
        root = Json::Deserialize(data);
    } catch (const std::exception& e) {
        refuse(e.what());
        return;
    }
    const JsonObject* obj = root.GetObject();
    if (!obj) {
        refuse("not a JSON object");
        return;
    }
    std::optional<std::string> name, param, param2;
    if (!readText(*obj, "name", name) || !readText(*obj, "param", param) || !readText(*obj, "param2", param2)) {
        refuse("a member is not a text");
        return;
    }
    std::string line = "Browser callback ";
    // Only the name is logged, not the two parameter texts.
    line += name.value_or("");
    Utils::DebugLog(line);
    if (!name) {
        refuse("no name");
        return;
    }
    if (*name == "SetParams") {
        // Both values are replaced together, so an answer without one of them clears what an
        // earlier answer left there.
        GAME_DATA = std::move(param);
        LANGUAGE = std::move(param2);
        if (ThreadsafeTimer* timer = ThreadsafeTimer::Instance())
            timer->Later(kParamsDelay, Callback(this, &BrowserManager::setParamsInitialized));
    }
}

}  // namespace zb
