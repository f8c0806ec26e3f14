// The push manager: registers the device for push messages with the push plug-in and hands every new registration
// token to the game server once (action 7), keeping the tokens sent in the player's record so that a restart does
// not send one again. Received messages are only logged, by their keys: tokens and message contents never reach the
// log.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "platform/PushPlugin.h"

namespace zb {

class GCMMgr : public Component {
  public:
    static constexpr const char* kName = "GCMMgr";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void registrationSucceeded(const std::string& token);
    void notificationReceived(const PushPlugin::Message& message);
};

}  // namespace zb
