/*
 * Listens to the push plug-in while the component is enabled and turns its callbacks into method
 * calls. Start asks for the registration; the token comes back through the callback, is compared
 * with the saved list and, if new, is queued for the server and added to that list. The
 * subscription in OnEnable has to be in place before Start registers, or an early answer would
 * find no listener.
 */
#include "level/GCMMgr.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/Utils.h"
#include "game/ActionData.h"
#include "game/GameManager.h"
#include "net/ConnectionManager.h"

namespace zb {

void GCMMgr::OnEnable() {
    // The callbacks hold a handle instead of `this`, so one that arrives after the component is
    // gone gets null and does nothing.
    const Handle<GCMMgr> self(this);
    PushPlugin::Instance().Subscribe(
        {[self](const PushPlugin::Message& m) {
             if (GCMMgr* g = self.get()) g->notificationReceived(m);
         },
         [self](const std::string& token) {
             if (GCMMgr* g = self.get()) g->registrationSucceeded(token);
         },
         [](const std::string& error) { Utils::DebugLog("registrationFailedEvent: " + error); },
         [](const std::string& error) { Utils::DebugLog("unregistrationFailedEvent: " + error); },
         [] { Utils::DebugLog("UnregistrationSucceededEvent"); }});
}

void GCMMgr::OnDisable() {
    PushPlugin::Instance().Unsubscribe();
}

void GCMMgr::Start() {
    Utils::DebugLog("Initializing GCM");
    PushPlugin& push = PushPlugin::Instance();
    push.Register(Config::GCM_SENDER_ID());
    push.CheckForNotifications();
}

void GCMMgr::registrationSucceeded(const std::string& token) {
    Utils::DebugLog("registrationSucceededEvent: ");
    if (token.empty()) return;
    GameManager* gm = GameManager::Instance();
    std::vector<std::string> tokens = gm->PushTokensAndroid();
    if (std::find(tokens.begin(), tokens.end(), token) != tokens.end()) return;
    auto action = std::make_shared<ActionData>(Constants::ACTION_ADD_PUSH_TOKEN_ANDROID);
    action->stringParam1 = token;
    ConnectionManager::Instance()->QueueAction(std::move(action));
    // `tokens` is a local copy, so the new token is remembered only through the write-back below;
    // from then on the search above stops it.
    tokens.push_back(token);
    gm->SetPushTokensAndroid(std::move(tokens));
}

void GCMMgr::notificationReceived(const PushPlugin::Message& message) {
    Utils::DebugLog("notificationReceivedEvent");
    // The keys only: a message may carry what the log must not hold.
    std::string keys;
    // The comma goes in front of each key but the first: keys "a" and "b" are logged as [a,b], an
    // empty message as [].
    for (const auto& [key, value] : message) {
        if (!keys.empty()) keys += ',';
        keys += key;
    }
    Utils::DebugLog("notification keys: [" + keys + "]");
}

}  // namespace zb
