/*
 * Links the player's game account with a Facebook login and keeps the link in step with the
 * server. Work arrives as FacebookEvent messages, some of them queued by checkSession when the
 * component wakes. Connecting logs in, sends the access token to the server and lets
 * getConnectInfoCallback act on the reply; an existing session skips the login and goes straight
 * to the token. connectedFacebookCallback carries one fact between these steps: whether the player
 * has just logged in and should see the "Connected" dialog.
 */
#include "level/InitFacebookScript.h"

#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "game/ActionData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "net/ConnectionManager.h"
#include "platform/SocialLoginPlugin.h"

namespace zb {
namespace {

// The invite dialog's app link: the maker's page of the game.
constexpr const char* kAppLink = "https://www.zembrolia.example/app";

// The settings window is hidden along with it, so the dialog does not have to share the screen
// with it.
void queueDialog(const char* category) {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->QueueEvent(WindowEvent("FacebookConnectDialog", "Show", category, Callback()));
    bus->QueueEvent(WindowEvent("SettingsWindow", "Hide", 0.0f));
}

void queueSocialUpdate() {
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::FACEBOOK, true, 0, 0));
}

std::vector<std::string> readPermissions() {
    std::vector<std::string> out;
    for (std::string_view p : Config::FACEBOOK_PERMISSIONS_READ) out.emplace_back(p);
    return out;
}

}  // namespace

// Needs both halves: a live session on the device and a link in the player's record. After a
// session has run out, the record alone is not enough.
bool InitFacebookScript::IsFacebookEnabled() {
    return SocialLoginPlugin::Instance().IsSessionValid() && GameManager::Instance()->IsFacebookValid();
}

void InitFacebookScript::InviteFriends() {
    SocialLoginPlugin::Instance().AppInvite(kAppLink, "");
}

void InitFacebookScript::Awake() {
    // Registered before checkSession, because the events queued there are handled by this same
    // component.
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "FacebookEvent");
    checkSession();
}

void InitFacebookScript::safeDestroyInner() {
    SocialLoginPlugin::Instance().Unsubscribe();
}

// Applies only to a registered player whose record already has a link; for others, start-up does
// nothing here. A session that is no longer valid is dropped and the plugin set up again before a
// new login is asked for.
void InitFacebookScript::checkSession() {
    Utils::DebugLog("Check fb");
    if (!MobilePrefs::Instance().IsUserRegistered() || !GameManager::Instance()->IsFacebookValid()) return;
    EventManager* bus = EventManager::Instance();
    SocialLoginPlugin& social = SocialLoginPlugin::Instance();
    if (!social.IsSessionValid()) {
        Utils::DebugLog("fb session not valid - reauthorize");
        social.LogOut();
        social.Init();
        if (bus) bus->QueueEvent(FacebookEvent(FacebookEvent::REAUTHORIZE));
    } else {
        Utils::DebugLog("fb session valid");
        if (bus) bus->QueueEvent(FacebookEvent(FacebookEvent::CHECK_EXISTING));
    }
}

void InitFacebookScript::HandleEvent(const IEvent& evt) {
    const auto* e = dynamic_cast<const FacebookEvent*>(&evt);
    if (!e) return;
    switch (e->type) {
        case FacebookEvent::CHECK_EXISTING:
            // Refreshing an existing session is not a new login, so its reply must not open the
            // "Connected" dialog.
            connectedFacebookCallback = false;
            sendToken();
            break;
        case FacebookEvent::REGISTER:
        case FacebookEvent::REAUTHORIZE:
            // A login needs a registered and synchronised player. If that is missing, a REGISTER
            // request gets a dialog explaining it, while a REAUTHORIZE, which checkSession queues
            // by itself, ends silently.
            if (MobilePrefs::Instance().IsUserRegistered() && ConnectionManager::Instance()->IsSynchronized()) {
                connect();
            } else if (e->type == FacebookEvent::REGISTER) {
                queueDialog("NotRegistered");
            }
            break;
        case FacebookEvent::LOG_OUT:
            logOut();
            break;
        default:
            break;
    }
}

void InitFacebookScript::connect() {
    Utils::DebugLog("Connecting with facebook");
    SocialLoginPlugin& social = SocialLoginPlugin::Instance();
    const Handle<InitFacebookScript> self(this);
    // The handlers are in place before LogIn starts, so even an immediate result reaches them.
    // Either result removes the subscription.
    social.Subscribe({[self] {
                          Utils::DebugLog("Login succeeded");
                          SocialLoginPlugin::Instance().Unsubscribe();
                          if (InitFacebookScript* s = self.get()) {
                              s->connectedFacebookCallback = true;
                              s->sendToken();
                          }
                      },
                      [](const std::string&) {
                          Utils::DebugLog("Login failed");
                          SocialLoginPlugin::Instance().Unsubscribe();
                          // A failed login still sends the update, so that windows waiting for the
                          // outcome can redraw.
                          queueSocialUpdate();
                      }});
    social.LogIn(readPermissions());
}

void InitFacebookScript::sendToken() {
    SocialLoginPlugin& social = SocialLoginPlugin::Instance();
    if (!social.IsSessionValid()) return;
    Utils::DebugLog("Updating fb token: ");
    auto action = std::make_shared<ActionData>(Constants::ACTION_FACEBOOK_UPDATE);
    action->stringParam1 = social.AccessToken();
    const Handle<InitFacebookScript> self(this);
    ConnectionManager::Instance()->SendAction(
        std::move(action),
        [self](const ActionResponse& response) {
            if (InitFacebookScript* s = self.get()) s->getConnectInfoCallback(response);
        },
        nullptr);
}

void InitFacebookScript::getConnectInfoCallback(const ActionResponse& response) {
    Utils::DebugLog("getConnectInfoCallback");
    if (connectedFacebookCallback) {
        queueDialog("Connected");
        // Cleared once used, so a later token refresh does not show the dialog again.
        connectedFacebookCallback = false;
    }
    if (response.intParam1 == Constants::RESULT_OK) {
        // The server tells the linked account's social id; the record takes it at once, so the windows show the
        // connection without waiting for the next synchronisation.
        if (response.stringParam1.size() > 1 && response.stringParam1 != GameManager::Instance()->Fbuid()) {
            GameManager::Instance()->SetFbuid(response.stringParam1);
            queueSocialUpdate();
        }
        return;
    }
    // Results other than OK and RESYNCHRONIZE end here and leave the player's identity untouched.
    if (response.intParam1 != Constants::RESULT_RESYNCHRONIZE) return;
    Utils::DebugLog("Synchronize");
    // The account belongs to another server user: the device becomes that user, but only a real one. A switch to
    // user 0 or without a hash would leave a registered player with no account.
    if (response.longParam1 <= 0 || response.stringParam1.empty()) {
        Utils::DebugLog("Synchronize: the reply names no user (id %d); nothing changed",
                        static_cast<int32_t>(response.longParam1));
        return;
    }
    MobilePrefs& prefs = MobilePrefs::Instance();
    // The new id and hash are stored before Synchronize, so that it runs as the new user and not
    // the old one.
    prefs.SetUserId(response.longParam1);
    prefs.SetAuthHash(response.stringParam1);
    ConnectionManager* connection = ConnectionManager::Instance();
    connection->ClearHistory(true);
    connection->Synchronize();
}

// Ends the device session, tells the server and clears the stored id. The id is cleared right away
// at the end, without waiting for the server; the windows and the "Disconnected" dialog follow
// only with the reply.
void InitFacebookScript::logOut() {
    Utils::DebugLog("Logging out facebook");
    SocialLoginPlugin::Instance().LogOut();
    ConnectionManager::Instance()->SendAction(
        std::make_shared<ActionData>(Constants::ACTION_FACEBOOK_LOG_OUT),
        [](const ActionResponse&) {
            Utils::DebugLog("Logged out!");
            GameManager* gm = GameManager::Instance();
            gm->SetFbuid("");
            gm->Commit();
            queueSocialUpdate();
            queueDialog("Disconnected");
        },
        nullptr);
    GameManager* gm = GameManager::Instance();
    gm->SetFbuid("");
    gm->Commit();
}

InitFacebookScript* InitFacebookScript::Build(GameObject* parent) {
    GameObject* g = GameObject::Create(kName, parent);
    return g->AddComponent<InitFacebookScript>();
}

}  // namespace zb
