// Shared operations of the game flow: the flag of the level being played, level lookups with the server's level
// updates applied, the player's tuning variant and language. (The other helpers join with their users.)
#pragma once

#include <cstdint>
#include <memory>

#include "config/Constants.h"

namespace zb {

class GameUtils {
  public:
    GameUtils() = default;

    // True while a board level is played, from entering its scene until it is done or the player leaves.
    static bool GameActive() { return gameActive; }
    // Becoming false queues a LIVES value update, so that the lives display refreshes after a level.
    static void SetGameActive(bool value);

    // The level to play: the table's record, or a fresh copy with the newest applicable stored update applied;
    // null when the map or the level is unknown (or the table of maps cannot be read).
    static std::shared_ptr<Constants::Level> GetLevel(int32_t mapId, int32_t levelId);
    // Stores `newLevel` in place of any stored update of the same level, unless a stored one has a higher version.
    static void AddUpdatedLevel(std::shared_ptr<Constants::LevelUpdate> newLevel);
    // Drops the stored updates that this release's tables overtake or do not know; once at start-up. Keeps them
    // all when the table of maps cannot be read.
    static void CheckUpdatedLevels();

    // 0 for variant A, 1 for B: from the user id once registered, otherwise from the device hash.
    static int32_t GetVariant();
    static int32_t GetVariantDevice();

    // The client version number sent to the server, from the digits of the game record's version ("1.0.2") and
    // rc ("01"): A.B.C and DE give A*10000 + B*1000 + C*100 + D*10 + E, so 10201 for this release.
    static int32_t GetAndroidVersion();

    // The id of the first translation whose codeAndroid begins the device's language; LANGUAGE_ENGLISH otherwise.
    static int32_t GetLanguage();
    // Gives the text lookup (T) the player's language and that language's texts from the translation table.
    static void InstallTextSource();

    // Raises moves and star scores that would break a board (below 1, or star scores out of order) and says
    // whether anything changed. Server updates are checked with it before they are stored or applied.
    static bool ClampTuning(Constants::LevelUpdate& update);

  private:
    static inline bool gameActive = false;
};

}  // namespace zb
