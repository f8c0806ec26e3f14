/*
 * Answers questions about levels, pets, power-ups and texts from the registry's tables, the values
 * in MobilePrefs and the live GameManager. Level updates enter through AddUpdatedLevel, are pruned
 * by CheckUpdatedLevels and take effect in GetLevel; ClampTuning runs at each of these three
 * points. GetLevelsList, GetNextLevel and GetHighestLevel return the tables' own records without
 * updates, so their result needs a further GetLevel call to gain the tuning. The player's variant
 * then decides whether the A or B numbers count. Level, pet and power-up record lookups turn an
 * unreadable table into null, zero or an empty list.
 */
#include "game/GameUtils.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <string>

#include "config/ExportTranslation.h"
#include "config/Game.h"
#include "config/Level.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "core/BuildInfo.h"
#include "core/EventManager.h"
#include "core/T.h"
#include "core/Utf16.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "game/HashGenerator.h"
#include "game/MobilePrefs.h"

namespace zb {

namespace {

using Level = Constants::Level;
using LevelUpdate = Constants::LevelUpdate;

// The table's level, or null. A table of maps that cannot be read has no levels (the registry has logged why).
std::shared_ptr<Level> TableLevel(int32_t mapId, int32_t levelId) {
    try {
        auto maps = Constants::getMAPS();
        const auto* map = maps->Find(mapId);
        if (!map || !(*map)->levels) return nullptr;
        const auto* level = (*map)->levels->Find(levelId);
        // The shared pointer is returned by value, so the record stays alive after the local
        // handle to the table is gone.
        return level ? *level : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string Describe(const LevelUpdate& u) {
    return "level " + std::to_string(u.id) + " of map " + std::to_string(u.mapId) + " version " +
           std::to_string(u.version);
}

// Writes into `level` itself, so it must get a private copy, never a shared table record. Fields
// not named here keep the table's value; variantsEnabled is one, so an update cannot switch
// variants on or off.
void ApplyTuning(Level& level, const LevelUpdate& u) {
    level.movesA = u.movesA;
    level.movesB = u.movesB;
    level.star1ScoreA = u.star1ScoreA;
    level.star1ScoreB = u.star1ScoreB;
    level.star2ScoreA = u.star2ScoreA;
    level.star2ScoreB = u.star2ScoreB;
    level.star3ScoreA = u.star3ScoreA;
    level.star3ScoreB = u.star3ScoreB;
    level.version = u.version;
    level.difficultyA = u.difficultyA;
    level.difficultyB = u.difficultyB;
}

// The digit at `pos` of a version text; a text too short for it (it is fixed in the registry) counts 0 there.
int32_t DigitAt(const TableText& text, size_t pos) {
    return text && pos < text->size() ? Utils::CharToNumber(static_cast<unsigned char>((*text)[pos])) : 0;
}

// The ordered list of the map, as opposed to the id lookup that TableLevel uses. Null stands alike
// for an unreadable table, an unknown map and a map without a list.
std::shared_ptr<std::vector<std::shared_ptr<Level>>> MapLevels(int32_t mapId) {
    const auto maps = GameUtils::ReadableTable(&Constants::getMAPS);
    if (!maps) return nullptr;
    const auto* map = maps->Find(mapId);
    return map && *map ? (*map)->levelsList : nullptr;
}

bool UsesVariantB(const Level& level) {
    return level.variantsEnabled && GameUtils::GetVariant() == 1;
}

// The row for the number of unlocked pets: the first whose amount reaches it, else the last.
template <class Row>
std::shared_ptr<Row> ProgressionRow(const std::shared_ptr<std::vector<std::shared_ptr<Row>>>& rows) {
    // Rows must be sorted by rising amount for the first match to be the closest one. With amounts
    // 2, 5 and 9, three unlocked pets select the row of 5, and ten pass every row and get the row
    // of 9.
    if (!rows || rows->empty()) return nullptr;
    const int32_t unlocked = GameManager::Instance()->GetNumUnlockedPets();
    for (const auto& row : *rows) {
        if (row && row->amount >= unlocked) return row;
    }
    // Null rows are skipped in the loop but not here, so callers still have to check the result.
    return rows->back();
}

// One row per power-up id. `name` and `details` hold untranslated texts that go through T::_ at
// each lookup, so the table can stay constant whatever the language; `objectName` is returned as
// it stands.
struct PowerupNames {
    int32_t id;
    const char* objectName;
    const char* name;
    const char* details;
    int32_t effect;
};
constexpr PowerupNames kPowerupNames[] = {
    {Constants::POWERUP_BOOSTER1, "Booster1", "Two Bombs", "Start the game with 2 Bombs.",
     Constants::TILE_EFFECT_BOMB_SMALL},
    {Constants::POWERUP_BOOSTER2, "Booster2", "Dynamite + Cross Rocket",
     "Start the game with a Dynamite and a Cross Rocket.", Constants::TILE_EFFECT_BOMB_SMALL},
    {Constants::POWERUP_BOOSTER3, "Booster3", "TNT + Triple Rocket",
     "Start the game with a crate of TNT and a Triple Rocket", Constants::TILE_EFFECT_BOMB_SMALL},
    {Constants::POWERUP_POWERUP1, "Powerup1", "Firecracker", "Place a Firecracker to remove tiles around.",
     Constants::TILE_EFFECT_BOMB_SMALL},
    {Constants::POWERUP_POWERUP2, "Powerup2", "Cross Rocket",
     "Place a Cross Rocket to remove tiles in a row and a column.", Constants::TILE_EFFECT_CROSS},
    {Constants::POWERUP_POWERUP3, "Powerup3", "Triple Rocket", "Place a crate of TNT for a huge explosion.",
     Constants::TILE_EFFECT_3VERTICAL},
    {Constants::POWERUP_POWERUP4, "Powerup4", "Rainbow Blast", "Collect all pieces of the same type.",
     Constants::TILE_EFFECT_DESTROY_ALL_TYPE},
};

const PowerupNames* NamesOf(int32_t id) {
    for (const PowerupNames& n : kPowerupNames) {
        if (n.id == id) return &n;
    }
    return nullptr;
}

// Reports whether it had to raise the value, which lets ClampTuning collect one answer over
// several fields.
bool RaiseTo(int32_t& value, int32_t floor) {
    if (value >= floor) return false;
    value = floor;
    return true;
}

}  // namespace

// The flag changes before the event is queued, so a listener that asks GameActive already sees the
// new state. Passing false again queues another event; without an event manager just the flag is
// set.
void GameUtils::SetGameActive(bool value) {
    gameActive = value;
    if (!value) {
        if (EventManager* bus = EventManager::Instance())
            bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::LIVES, true, 0, 0));
    }
}

// The order matters: each star score is raised to the one below it after that one has been fixed.
// Scores 0, 50, 20 become 1, 50, 50. Equal scores are accepted, and `|=` does not short-circuit,
// so a first change does not stop the later checks.
bool GameUtils::ClampTuning(LevelUpdate& u) {
    bool changed = false;
    changed |= RaiseTo(u.movesA, 1);
    changed |= RaiseTo(u.movesB, 1);
    changed |= RaiseTo(u.star1ScoreA, 1);
    changed |= RaiseTo(u.star2ScoreA, u.star1ScoreA);
    changed |= RaiseTo(u.star3ScoreA, u.star2ScoreA);
    changed |= RaiseTo(u.star1ScoreB, 1);
    changed |= RaiseTo(u.star2ScoreB, u.star1ScoreB);
    changed |= RaiseTo(u.star3ScoreB, u.star2ScoreB);
    return changed;
}

std::shared_ptr<Level> GameUtils::TableLevel(int32_t mapId, int32_t levelId) {
    // The `zb::` prefix picks the free function above; without it the method would call itself.
    return zb::TableLevel(mapId, levelId);
}

std::shared_ptr<Level> GameUtils::GetLevel(int32_t mapId, int32_t levelId) {
    std::shared_ptr<Level> level = TableLevel(mapId, levelId);
    if (!level) return nullptr;
    // The earliest of several updates with the same version stays chosen.
    const LevelUpdate* chosen = nullptr;
    // Starting from the table's own version means an update must be strictly newer to win. With
    // the table at 3 and updates at 3, 5 and 5, the first 5 is chosen.
    int32_t best = level->version;
    for (const auto& u : MobilePrefs::Instance().UpdatedLevels()) {
        if (u && u->id == levelId && u->mapId == mapId && u->version > best) {
            chosen = u.get();
            best = u->version;
        }
    }
    // This is the shared table record, not a copy, so a caller that changed it would change the
    // table too.
    if (!chosen) return level;
    LevelUpdate tuning = *chosen;
    ClampTuning(tuning);  // already checked when stored; a list set by other means is checked here
    // Tuning goes onto a duplicate because writing to the table record would also raise its
    // version, and CheckUpdatedLevels would then compare updates with an altered number.
    std::shared_ptr<Level> copy = level->Duplicate();
    ApplyTuning(*copy, tuning);
    return copy;
}

void GameUtils::AddUpdatedLevel(std::shared_ptr<LevelUpdate> newLevel) {
    if (!newLevel) return;
    // `list` is a copy, so the early return below leaves the stored updates untouched even if an
    // entry has already been erased from it.
    auto list = MobilePrefs::Instance().UpdatedLevels();
    for (auto it = list.begin(); it != list.end();) {
        const auto& stored = *it;
        if (stored && stored->id == newLevel->id && stored->mapId == newLevel->mapId) {
            // An equal version does not return here: the newcomer replaces the stored update, so
            // the same version can be sent again with other numbers.
            if (newLevel->version < stored->version) return;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    // Clamps the object the caller passed in, so anyone else holding that pointer sees the raised
    // numbers as well.
    if (ClampTuning(*newLevel))
        LogWarning("Level update for " + Describe(*newLevel) + " had unplayable moves or star scores; raised");
    list.push_back(std::move(newLevel));
    MobilePrefs::Instance().SetUpdatedLevels(std::move(list));
}

void GameUtils::CheckUpdatedLevels() {
    // Without a readable table of maps every update would look unknown; pruning then would lose them all.
    try {
        // Called just to see whether it throws; the result is not needed.
        Constants::getMAPS();
    } catch (const std::exception&) {
        LogWarning("Stored level updates are kept unchecked: the table of maps could not be read");
        return;
    }
    auto list = MobilePrefs::Instance().UpdatedLevels();
    std::erase_if(list, [](const std::shared_ptr<LevelUpdate>& u) {
        if (!u) return true;
        // The comparison needs the table's record, not GetLevel's: that one may already carry this
        // update's version, and the update would be dropped as overtaken by itself.
        std::shared_ptr<Level> level = TableLevel(u->mapId, u->id);
        return !level || u->version <= level->version;
    });
    for (const auto& u : list) {
        // Null entries were erased above, so `u` can be dereferenced. The raised values go back
        // with the list below.
        if (ClampTuning(*u))
            LogWarning("Stored level update for " + Describe(*u) + " had unplayable moves or star scores; raised");
    }
    MobilePrefs::Instance().SetUpdatedLevels(std::move(list));
}

// Registration changes the source from the device hash to the user id, so a player's variant can
// change at that moment. The unsigned cast keeps the result at 0 or 1 for a negative id too: -3
// gives 1, where `% 2` would give -1.
int32_t GameUtils::GetVariant() {
    const MobilePrefs& prefs = MobilePrefs::Instance();
    if (prefs.IsUserRegistered()) return static_cast<int32_t>(static_cast<uint64_t>(prefs.UserId()) & 1u);
    return GetVariantDevice();
}

// The parity of the sum of the hash's first four UTF-16 units. "1A2B" sums to 49 + 65 + 50 + 66 =
// 230 and gives 0; "1A2C" sums to 231 and gives 1. A shorter or empty hash counts as variant A.
int32_t GameUtils::GetVariantDevice() {
    const std::u16string units = Utf16::ToUnits(MobilePrefs::Instance().DeviceHash());
    if (units.size() < 4) return 0;
    int32_t sum = 0;
    for (size_t i = 0; i < 4; ++i) sum += static_cast<int32_t>(units[i]);
    return std::abs(sum) % 2;
}

// Positions 0, 2 and 4 step over the dots, so each part of the version has to be a single digit.
// Nothing is caught here: a failed read of the game record reaches the caller.
int32_t GameUtils::GetAndroidVersion() {
    const auto game = Constants::getGAME();
    return DigitAt(game->version, 0) * 10000 + DigitAt(game->version, 2) * 1000 + DigitAt(game->version, 4) * 100 +
           DigitAt(game->rc, 0) * 10 + DigitAt(game->rc, 1);
}

int32_t GameUtils::GetLanguage() {
    std::string device = Platform::Language();
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(device.begin(), device.end(), device.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    try {
        for (const auto& record : *Constants::getTRANSLATIONSList()) {
            // A record without a code cannot be picked; the codes are compared as written.
            if (record->codeAndroid && device.compare(0, record->codeAndroid->size(), *record->codeAndroid) == 0) {
                return record->id;
            }
        }
    } catch (const std::exception&) {
        // The registry has logged the failed table; the player gets English.
    }
    return Constants::LANGUAGE_ENGLISH;
}

// Null entries are left out, so callers can dereference every element. The vector is new, but the
// records in it are the table's own.
std::vector<std::shared_ptr<Level>> GameUtils::GetLevelsList(int32_t mapId) {
    const auto levels = MapLevels(mapId);
    if (!levels) return {};
    std::vector<std::shared_ptr<Level>> out;
    for (const auto& level : *levels) {
        if (level) out.push_back(level);
    }
    return out;
}

std::shared_ptr<Level> GameUtils::GetNextLevel(int32_t mapId, int32_t levelId) {
    const auto levels = GetLevelsList(mapId);
    // Written as `i + 1 < size()` because `size() - 1` would wrap round to a huge number for an
    // empty list.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        if (levels[i]->id == levelId) return levels[i + 1];
    }
    return nullptr;
}

// Highest means last in table order; ids are not compared.
std::shared_ptr<Level> GameUtils::GetHighestLevel(int32_t mapId) {
    const auto levels = GetLevelsList(mapId);
    return levels.empty() ? nullptr : levels.back();
}

// This getter and the four below read the record they are given and look up no update, so the
// server's tuning counts only if the caller passes a level from GetLevel.
int32_t GameUtils::GetLevelMoves(const Level& level) {
    return UsesVariantB(level) ? level.movesB : level.movesA;
}
int32_t GameUtils::GetLevelStar1Score(const Level& level) {
    return UsesVariantB(level) ? level.star1ScoreB : level.star1ScoreA;
}
int32_t GameUtils::GetLevelStar2Score(const Level& level) {
    return UsesVariantB(level) ? level.star2ScoreB : level.star2ScoreA;
}
int32_t GameUtils::GetLevelStar3Score(const Level& level) {
    return UsesVariantB(level) ? level.star3ScoreB : level.star3ScoreA;
}
int32_t GameUtils::GetLevelDifficulty(const Level& level) {
    return UsesVariantB(level) ? level.difficultyB : level.difficultyA;
}

// With star scores 100, 200 and 300, a score of 50 gives 1, 200 gives 2 and 300 gives 3. The third
// score is tested first, so if clamping made the second and third equal, reaching them gives 3.
int32_t GameUtils::GetLevelStars(const Level& level, int32_t score) {
    if (score >= GetLevelStar3Score(level)) return 3;
    if (score < GetLevelStar2Score(level)) return 1;
    return 2;
}

// Pays for each star boundary crossed between the old and new result: going from 1 to 3 stars pays
// the second and third amounts, and an equal or worse result pays nothing.
int32_t GameUtils::GetLevelCrackers(int32_t oldStars, int32_t newStars) {
    int32_t crackers = 0;
    if (oldStars <= 0 && newStars > 0) crackers += Constants::CRACKERS_STAR1;
    if (oldStars <= 1 && newStars > 1) crackers += Constants::CRACKERS_STAR2;
    if (oldStars <= 2 && newStars >= 3) crackers += Constants::CRACKERS_STAR3;
    return crackers;
}

std::shared_ptr<Constants::PetInfo> GameUtils::GetPet(int32_t petId) {
    const auto pets = GameUtils::ReadableTable(&Constants::getPETS);
    const auto* pet = pets ? pets->Find(petId) : nullptr;
    return pet ? *pet : nullptr;
}

std::shared_ptr<Constants::PowerupItem> GameUtils::GetPowerup(int32_t powerupId) {
    const auto powerups = GameUtils::ReadableTable(&Constants::getPOWERUPS);
    const auto* item = powerups ? powerups->Find(powerupId) : nullptr;
    return item ? *item : nullptr;
}

std::shared_ptr<Constants::PetAccessoryInfo> GameUtils::GetPetAccessory(int32_t petId, int32_t accessoryId) {
    const auto pet = GetPet(petId);
    if (!pet || !pet->accessories) return nullptr;
    for (const auto& accessory : *pet->accessories) {
        if (accessory && accessory->id == accessoryId) return accessory;
    }
    return nullptr;
}

int32_t GameUtils::GetNumUnlockedPetAccessories() {
    const auto pets = GameUtils::ReadableTable(&Constants::getPETSList);
    if (!pets) return 0;
    GameManager* gm = GameManager::Instance();
    const int32_t highest = gm->GetHighestUnlockedLevelId(Constants::MAP_MAIN);
    int32_t n = 0;
    for (const auto& pet : *pets) {
        // Whether a pet is unlocked is the player's state and comes from the manager; its
        // accessories come from the table.
        if (!gm->GetPet(pet->id)->isUnlocked || !pet->accessories) continue;
        for (const auto& accessory : *pet->accessories) {
            // The comparison is strict: with level 12 as the highest unlocked, an accessory of
            // level 11 counts and one of level 12 does not yet.
            if (accessory && accessory->level < highest) ++n;
        }
    }
    return n;
}

// Band aids are keyed by level id. If two pets name the same level, the earlier one in the table
// wins.
std::shared_ptr<Constants::PetInfo> GameUtils::GetPetFromLevelId(int32_t levelId) {
    const auto pets = GameUtils::ReadableTable(&Constants::getPETSList);
    if (!pets) return nullptr;
    for (const auto& pet : *pets) {
        if (pet->bandAids && pet->bandAids->ContainsKey(levelId)) return pet;
    }
    return nullptr;
}

std::shared_ptr<Constants::PetsProgInfo> GameUtils::GetPetsProgression() {
    return ProgressionRow(GameUtils::ReadableTable(&Constants::getPET_PROGRESSION));
}

int32_t GameUtils::GetPetsCollectCost() {
    const auto row = ProgressionRow(GameUtils::ReadableTable(&Constants::getPET_PROGRESSION_COLLECT));
    return row ? row->feedCost : 0;
}

std::string GameUtils::GetPowerupObjectName(int32_t powerupId) {
    const PowerupNames* n = NamesOf(powerupId);
    return n ? n->objectName : "";
}

std::string GameUtils::GetPowerupName(int32_t powerupId) {
    const PowerupNames* n = NamesOf(powerupId);
    return n ? T::_(n->name) : "";
}

std::string GameUtils::GetPowerupDetails(int32_t powerupId) {
    const PowerupNames* n = NamesOf(powerupId);
    return n ? T::_(n->details) : "";
}

int32_t GameUtils::GetEffectIdFromPowerup(int32_t powerupId) {
    const PowerupNames* n = NamesOf(powerupId);
    return n ? n->effect : Constants::TILE_EFFECT_BOMB_SMALL;
}

// The id is not checked against the known power-ups: 4 gives "PowerupBig4", and an unknown id
// gives a name as well.
std::string GameUtils::GetBigPowerup(int32_t powerupId) {
    return "PowerupBig" + std::to_string(powerupId);
}

// Pet 2 with accessory 3 gives "Pet2Acc3", or "Pet2Acc3GUI" for the interface.
std::string GameUtils::GetPetAccessoryName(int32_t petId, int32_t accessoryId, bool isGui) {
    return "Pet" + std::to_string(petId) + "Acc" + std::to_string(accessoryId) + (isGui ? "GUI" : "");
}

// Builds from the template rather than from the object's present state, so changes made to the
// object since its creation, apart from its placement and scale, are not carried over.
GameObject* GameUtils::Clone(GameObject* obj) {
    if (!obj) return nullptr;
    const Template* source = obj->sourceTemplate();
    if (!source) {
        LogWarning("GameUtils::Clone: \"" + obj->name() + "\" was not made from a template; nothing to copy");
        return nullptr;
    }
    GameObject* copy = source->Instantiate(obj->position(), obj->rotation());
    // World scale is written as local scale, so the sizes match as long as the copy has no scaled
    // parent.
    if (copy) copy->setLocalScale(obj->lossyScale());
    return copy;
}

// Replaces the alpha instead of multiplying it, so parts that differed in transparency end up
// equal. Text colours are read first to keep their red, green and blue.
void GameUtils::SetSpritesTextsAlpha(GameObject* obj, float alpha) {
    if (!obj) return;
    for (BaseSprite* sprite : obj->GetComponentsInChildren<BaseSprite>(true)) sprite->setAlpha(alpha);
    for (TextMesh* text : obj->GetComponentsInChildren<TextMesh>(true)) {
        Color c = text->color();
        c.a = alpha;
        text->setColor(c);
    }
}

int32_t GameUtils::GetPlatform() {
    return BuildInfo::ANDROID_VERSION == Constants::ANDROID_VERSION_AMAZON ? Constants::PLATFORM_AMAZON
                                                                           : Constants::PLATFORM_GOOGLE;
}

std::string GameUtils::GetPlatformHumanReadable() {
    return GetPlatform() == Constants::PLATFORM_AMAZON ? "amazon" : "google";
}

// The casts keep the id's low 32 bits: 4294967301 becomes 5. Generate also mixes in clocks, so a
// hash cannot be recomputed from these values later and has to be stored to be kept.
std::string GameUtils::GenerateHash() {
    GameManager* gm = GameManager::Instance();
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(gm->UserId())));
    return HashGenerator::Generate({low, gm->Coins(), gm->TimeFromRegistration()}, {});
}

// Both sources are passed as functions, so installing reads no table. The assertion guards the
// language ids that cross between T and Constants.
void GameUtils::InstallTextSource() {
    static_assert(T::LANGUAGE_ENGLISH == Constants::LANGUAGE_ENGLISH);
    T::SetSource({&GameUtils::GetLanguage, [](int32_t language) -> std::optional<T::TextPairs> {
                      auto translations = Constants::getTRANSLATIONS();
                      const auto* record = translations->Find(language);
                      // An unknown language yields nullopt, while a known one without texts yields
                      // an empty list, so the two cases stay distinct.
                      if (!record || !*record) return std::nullopt;
                      T::TextPairs pairs;
                      if ((*record)->translations) {
                          pairs.reserve((*record)->translations->size());
                          for (const auto& item : *(*record)->translations) {
                              // An entry without an original has no text to be found by; one
                              // without a translation is kept with an empty text.
                              if (!item || !item->original) continue;
                              pairs.emplace_back(*item->original, item->translated.value_or(""));
                          }
                      }
                      return pairs;
                  }});
}

}  // namespace zb
