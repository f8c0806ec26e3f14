// The analytics manager's connection to the game: events go onto the server connection's action queue as action 80
// (stored until the server confirms them, sent once the connection has synchronised), the session count is the
// player's statistics (each new count also reported to the server as a statistics action), and the context comes
// from the player's record. Start-up installs it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/AnalyticsManager.h"

namespace zb {

class GameAnalytics : public AnalyticsConnection {
  public:
    // A fresh analytics manager over this connection (start-up, each run).
    static void Install();

    void QueueEvent(const AnalyticsEvent& event) override;
    int32_t AddSession() override;
    AnalyticsPlayer Player() override;
    std::string NewSessionId() override;
};

}  // namespace zb
