// The reply of the synchronisation request, as read from its JSON, the player's record in "data" included (read
// by the record's lenient reader: an unreadable record comes back with `isValid` false).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/LevelUpdate.h"
#include "core/JsonValue.h"
#include "game/GameData.h"

namespace zb {

class SyncResult {
  public:
    int32_t result = -1;
    std::string sessionId;
    int32_t gameSessionId = 0;
    int32_t highestLevelId = 0;
    int32_t livesFromUserId = 0;
    // Null when the reply has no "data".
    std::shared_ptr<GameData> data;
    std::vector<int64_t> localHistory;
    // The server's level updates, in reply order.
    std::vector<std::shared_ptr<Constants::LevelUpdate>> levels;

    // Reads the members in order; a member of the wrong kind ends the reading silently, with the result as filled
    // so far.
    static SyncResult Deserialize(const JsonValue& reply);
};

}  // namespace zb
