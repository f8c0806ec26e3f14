// The social login: checks the stored session at start (renewing a lapsed one), logs in through the social network's
// plug-in when the player asks, hands the access token to the game server (action 91) so that it links the social
// account with the server user, switches the device to another server user when the server says the account
// belongs to one, and logs out (action 93). Everything else reaches it by FacebookEvent on the bus and asks
// IsFacebookEnabled. The token never reaches the log, and an account switch takes only a real user (an id above 0
// with an auth hash).
#pragma once

#include "core/SafeEventListener.h"

namespace zb {

class ActionResponse;
class GameObject;

class InitFacebookScript : public SafeEventListener {
  public:
    static constexpr const char* kName = "InitFacebookScript";

    // Set while a login the player started waits for the server's answer: only that answer shows "Connected".
    bool connectedFacebookCallback = false;

    // A valid plug-in session and a social id in the player's record.
    static bool IsFacebookEnabled();
    static void InviteFriends();

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    void safeDestroyInner() override;

    // The start check: the token again for a linked player, a renewal for a lapsed session.
    void checkSession();
    void connect();
    void sendToken();
    void logOut();
    void getConnectInfoCallback(const ActionResponse& response);

    // The object of that name with the script, under `parent` (the scene's root when null).
    static InitFacebookScript* Build(GameObject* parent);
};

}  // namespace zb
