// One level update as the server sends it, on arbitrary bytes: read from any JSON tree it round-trips through its
// JSON text and its binary form, and clamping its tuning settles at once (a clamped update clamps to itself).
#include <cstdint>

#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "fuzz/LevelUpdateCheck.h"
#include "game/GameUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zb::fuzz::QuietLog();
    const std::optional<zb::JsonValue> parsed = zb::fuzz::ParsedJson(data, size);
    if (!parsed) return 0;
    const zb::JsonValue& value = *parsed;
    auto update = zb::Constants::LevelUpdate::Deserialize(value);
    zb::fuzz::CheckLevelUpdate(update);
    zb::GameUtils::ClampTuning(*update);
    if (zb::GameUtils::ClampTuning(*update))
        zb::fuzz::Fail("clamping a clamped tuning changed it", update->Serialize());
    if (update->movesA < 1 || update->star3ScoreA < update->star2ScoreA || update->star2ScoreA < update->star1ScoreA)
        zb::fuzz::Fail("a clamped tuning is out of order", update->Serialize());
    return 0;
}
