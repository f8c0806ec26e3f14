// Shared operations of the game flow: the level being played, level lookups with the server's level updates
// applied, the player's A/B variant of a level's numbers, stars and crackers, power-up and pet lookups and names,
// scene helpers, and the platform, version, language and device hash.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"

namespace zb {

class GameObject;

class GameUtils {
  public:
    GameUtils() = default;

    // True while a board level is played, from entering its scene until it is done or the player leaves.
    static bool GameActive() { return gameActive; }
    // Becoming false queues a LIVES value update, so that the lives display refreshes after a level.
    static void SetGameActive(bool value);
    static int32_t ActiveGameMapId() { return activeGameMapId; }
    static void SetActiveGameMapId(int32_t value) { activeGameMapId = value; }
    static int32_t ActiveGameId() { return activeGameId; }
    static void SetActiveGameId(int32_t value) { activeGameId = value; }

    // The map's levels in table order; empty for an unknown map.
    static std::vector<std::shared_ptr<Constants::Level>> GetLevelsList(int32_t mapId);
    // The level after `levelId` in table order; null when it is the last, absent, or the map is unknown.
    static std::shared_ptr<Constants::Level> GetNextLevel(int32_t mapId, int32_t levelId);
    // The map's last level in table order; null for an unknown map.
    static std::shared_ptr<Constants::Level> GetHighestLevel(int32_t mapId);

    // The level to play: the table's record, or a fresh copy with the newest applicable stored update applied;
    // null when the map or the level is unknown (or the table of maps cannot be read).
    static std::shared_ptr<Constants::Level> GetLevel(int32_t mapId, int32_t levelId);
    // The level as the shipped tables hold it, without the stored updates (reads no stored value); null when the
    // tables hold no such level.
    static std::shared_ptr<Constants::Level> TableLevel(int32_t mapId, int32_t levelId);
    // Stores `newLevel` in place of any stored update of the same level, unless a stored one has a higher version.
    static void AddUpdatedLevel(std::shared_ptr<Constants::LevelUpdate> newLevel);
    // Drops the stored updates that this release's tables overtake or do not know; once at start-up. Keeps them
    // all when the table of maps cannot be read.
    static void CheckUpdatedLevels();

    // 0 for variant A, 1 for B: from the user id once registered, otherwise from the device hash.
    static int32_t GetVariant();
    static int32_t GetVariantDevice();
    // The B number when the level enables variants and the player has variant B; the A number otherwise.
    static int32_t GetLevelMoves(const Constants::Level& level);
    static int32_t GetLevelStar1Score(const Constants::Level& level);
    static int32_t GetLevelStar2Score(const Constants::Level& level);
    static int32_t GetLevelStar3Score(const Constants::Level& level);
    static int32_t GetLevelDifficulty(const Constants::Level& level);
    // 3 from the third star score, 1 below the second, else 2: a won level never gets 0 stars.
    static int32_t GetLevelStars(const Constants::Level& level, int32_t score);
    // The crackers of the stars newly reached (0 to 45).
    static int32_t GetLevelCrackers(int32_t oldStars, int32_t newStars);

    // Table records, or null.
    static std::shared_ptr<Constants::PetInfo> GetPet(int32_t petId);
    static std::shared_ptr<Constants::PowerupItem> GetPowerup(int32_t powerupId);
    static std::shared_ptr<Constants::PetAccessoryInfo> GetPetAccessory(int32_t petId, int32_t accessoryId);
    // Accessories of the unlocked pets whose unlock level is below the main map's highest unlocked level.
    static int32_t GetNumUnlockedPetAccessories();
    // The first pet whose band aids name the level, or null.
    static std::shared_ptr<Constants::PetInfo> GetPetFromLevelId(int32_t levelId);
    // The first progression row whose amount reaches the number of unlocked pets, else the last; null when the
    // table is empty or unreadable.
    static std::shared_ptr<Constants::PetsProgInfo> GetPetsProgression();
    // The feed cost of the collect progression row chosen the same way; 0 without rows.
    static int32_t GetPetsCollectCost();

    // Names of a power-up (empty texts, and the small bomb, for an unknown id); texts are translated.
    static std::string GetPowerupObjectName(int32_t powerupId);
    static std::string GetPowerupName(int32_t powerupId);
    static std::string GetPowerupDetails(int32_t powerupId);
    static int32_t GetEffectIdFromPowerup(int32_t powerupId);
    static std::string GetBigPowerup(int32_t powerupId);
    static std::string GetPetAccessoryName(int32_t petId, int32_t accessoryId, bool isGui);

    // A new instance of the object's template at the object's world position and rotation, its local scale the
    // object's world scale; null for null and (logged) for an object not made from a template.
    static GameObject* Clone(GameObject* obj);
    // The alpha of every sprite and text mesh on the object and below it.
    static void SetSpritesTextsAlpha(GameObject* obj, float alpha);

    static int32_t GetPlatform();
    static std::string GetPlatformHumanReadable();
    // 32 upper-case hexadecimal characters seeded with the user id's low 32 bits, the coins and the time since
    // registration; the device hash.
    static std::string GenerateHash();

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

    // A table of the registry, or null when it cannot be read (the registry has logged why).
    template <class Get>
    static auto ReadableTable(Get get) -> decltype(get()) {
        try {
            return get();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

  private:
    static inline bool gameActive = false;
    static inline int32_t activeGameMapId = 0;
    static inline int32_t activeGameId = 0;
};

}  // namespace zb
