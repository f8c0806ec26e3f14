// The reply of the synchronisation request, as read from its JSON. (The player's record in "data" joins with the
// record's reader.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/LevelUpdate.h"
#include "core/JsonValue.h"

namespace zb {

class SyncResult {
  public:
    int32_t result = -1;
    std::string sessionId;
    int32_t gameSessionId = 0;
    int32_t highestLevelId = 0;
    int32_t livesFromUserId = 0;
    std::vector<int64_t> localHistory;
    // The server's level updates, in reply order.
    std::vector<std::shared_ptr<Constants::LevelUpdate>> levels;

    // Reads the members in order; a member of the wrong kind ends the reading silently, with the result as filled
    // so far.
    static SyncResult Deserialize(const JsonValue& reply);
};

}  // namespace zb
