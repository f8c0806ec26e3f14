// The client side of the game-server protocol. (This holds the levels report sent with every synchronisation and
// the taking over of the server's level updates; the action queue and the requests join with their issue.)
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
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

    void OnDestroy() override;

  private:
    static inline Handle<ConnectionManager> instance_;
};

}  // namespace zb
