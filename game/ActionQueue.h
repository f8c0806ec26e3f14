// The local queue of player actions for the game server: each action gets the next local id and the time, joins
// the stored unsent actions ("localHistory") and is saved in one write together with the player record as it is
// now, so that a stored action and the record change it reports reach the device together or not at all.
//
// It lives here, below the server connection (net/ depends on game/), so that the player-state code can queue
// actions without depending on the connection. The connection installs its intake to take each queued action
// into its send queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/ActionData.h"

namespace zb {

class ActionQueue {
  public:
    using Listener = std::function<void(const std::shared_ptr<ActionData>&)>;

    // Stamps `action` with the next local id and the current Unix time, stores it (unless its code is one that is
    // sent but never kept: the social update and log-out, the wheel and the no-op) with the current record, tells
    // the listener and returns the id.
    static int64_t QueueAction(std::shared_ptr<ActionData> action);
    static bool IsKeptInHistory(int32_t actionCode);

    // Who else hears each queued action (the flow's tests and tools); an empty function removes it.
    static void SetListener(Listener listener);
    // The server connection's intake, a slot of its own beside the listener: both hear every action.
    static void SetConnection(Listener connection);

  private:
    static inline Listener listener_;
    static inline Listener connection_;
};

}  // namespace zb
