#include "game/GameUtils.h"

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
#include "core/EventManager.h"
#include "core/T.h"
#include "core/Utf16.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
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
        return level ? *level : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string Describe(const LevelUpdate& u) {
    return "level " + std::to_string(u.id) + " of map " + std::to_string(u.mapId) + " version " +
           std::to_string(u.version);
}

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

bool RaiseTo(int32_t& value, int32_t floor) {
    if (value >= floor) return false;
    value = floor;
    return true;
}

}  // namespace

void GameUtils::SetGameActive(bool value) {
    gameActive = value;
    if (!value) {
        if (EventManager* bus = EventManager::Instance())
            bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::LIVES, true, 0, 0));
    }
}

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

std::shared_ptr<Level> GameUtils::GetLevel(int32_t mapId, int32_t levelId) {
    std::shared_ptr<Level> level = TableLevel(mapId, levelId);
    if (!level) return nullptr;
    // The earliest of several updates with the same version stays chosen.
    const LevelUpdate* chosen = nullptr;
    int32_t best = level->version;
    for (const auto& u : MobilePrefs::Instance().UpdatedLevels()) {
        if (u && u->id == levelId && u->mapId == mapId && u->version > best) {
            chosen = u.get();
            best = u->version;
        }
    }
    if (!chosen) return level;
    LevelUpdate tuning = *chosen;
    ClampTuning(tuning);  // already checked when stored; a list set by other means is checked here
    std::shared_ptr<Level> copy = level->Duplicate();
    ApplyTuning(*copy, tuning);
    return copy;
}

void GameUtils::AddUpdatedLevel(std::shared_ptr<LevelUpdate> newLevel) {
    if (!newLevel) return;
    auto list = MobilePrefs::Instance().UpdatedLevels();
    for (auto it = list.begin(); it != list.end();) {
        const auto& stored = *it;
        if (stored && stored->id == newLevel->id && stored->mapId == newLevel->mapId) {
            if (newLevel->version < stored->version) return;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    if (ClampTuning(*newLevel))
        LogWarning("Level update for " + Describe(*newLevel) + " had unplayable moves or star scores; raised");
    list.push_back(std::move(newLevel));
    MobilePrefs::Instance().SetUpdatedLevels(std::move(list));
}

void GameUtils::CheckUpdatedLevels() {
    // Without a readable table of maps every update would look unknown; pruning then would lose them all.
    try {
        Constants::getMAPS();
    } catch (const std::exception&) {
        LogWarning("Stored level updates are kept unchecked: the table of maps could not be read");
        return;
    }
    auto list = MobilePrefs::Instance().UpdatedLevels();
    std::erase_if(list, [](const std::shared_ptr<LevelUpdate>& u) {
        if (!u) return true;
        std::shared_ptr<Level> level = TableLevel(u->mapId, u->id);
        return !level || u->version <= level->version;
    });
    for (const auto& u : list) {
        if (ClampTuning(*u))
            LogWarning("Stored level update for " + Describe(*u) + " had unplayable moves or star scores; raised");
    }
    MobilePrefs::Instance().SetUpdatedLevels(std::move(list));
}

int32_t GameUtils::GetVariant() {
    const MobilePrefs& prefs = MobilePrefs::Instance();
    if (prefs.IsUserRegistered()) return static_cast<int32_t>(static_cast<uint64_t>(prefs.UserId()) & 1u);
    return GetVariantDevice();
}

int32_t GameUtils::GetVariantDevice() {
    const std::u16string units = Utf16::ToUnits(MobilePrefs::Instance().DeviceHash());
    if (units.size() < 4) return 0;
    int32_t sum = 0;
    for (size_t i = 0; i < 4; ++i) sum += static_cast<int32_t>(units[i]);
    return std::abs(sum) % 2;
}

int32_t GameUtils::GetAndroidVersion() {
    const auto game = Constants::getGAME();
    return DigitAt(game->version, 0) * 10000 + DigitAt(game->version, 2) * 1000 + DigitAt(game->version, 4) * 100 +
           DigitAt(game->rc, 0) * 10 + DigitAt(game->rc, 1);
}

int32_t GameUtils::GetLanguage() {
    std::string device = Platform::Language();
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

void GameUtils::InstallTextSource() {
    static_assert(T::LANGUAGE_ENGLISH == Constants::LANGUAGE_ENGLISH);
    T::SetSource({&GameUtils::GetLanguage, [](int32_t language) -> std::optional<T::TextPairs> {
                      auto translations = Constants::getTRANSLATIONS();
                      const auto* record = translations->Find(language);
                      if (!record || !*record) return std::nullopt;
                      T::TextPairs pairs;
                      if ((*record)->translations) {
                          pairs.reserve((*record)->translations->size());
                          for (const auto& item : *(*record)->translations) {
                              if (!item || !item->original) continue;
                              pairs.emplace_back(*item->original, item->translated.value_or(""));
                          }
                      }
                      return pairs;
                  }});
}

}  // namespace zb
