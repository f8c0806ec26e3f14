// The client side of the game-server protocol. (This holds the levels report sent with every synchronisation, the
// taking over of the server's level updates and the queuing of actions, which the stored local queue of
// game/ActionQueue does; sending and the requests join with their issue.)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ActionData.h"
#include "net/SyncResult.h"

namespace zb {

class ConnectionManager : public Component {
  public:
    // Made on first use on an object "ConnectionManager" of its own.
    static ConnectionManager* Instance();

    // The "levels" field of a synchronisation request: per map with levels (ascending id), the id and version of
    // each level in play order, as the level lookup gives it: {"1":[[1,3],[2,1]],"2":[[1,1]]}; {} without levels.
    std::string getLevelDataJson() const;

    // A read synchronisation reply: with RESULT_OK every level update is logged and stored; otherwise none.
    void syncCallback(const SyncResult& result);

    using ActionCallback = std::function<void(const ActionResponse&)>;
    using ActionErrorCallback = std::function<void()>;

    // Stores the action with the current player record for sending later; its local id.
    int64_t QueueAction(std::shared_ptr<ActionData> data);
    // Queues the action with its callbacks and sends at once when synchronised; its local id.
    int64_t SendAction(std::shared_ptr<ActionData> data, ActionCallback callback, ActionErrorCallback errorCallback);
    void SendActions();
    // Asks the server for news now (an empty action).
    void Refresh();
    void Synchronize();
    void ClearHistory(bool regenerateDeviceHash);
    bool IsSynchronized() const { return isSynchronized_; }
    void Nop() {}

    void OnDestroy() override;

  private:
    static inline Handle<ConnectionManager> instance_;
    bool isSynchronized_ = false;
};

}  // namespace zb
