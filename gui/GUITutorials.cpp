/*
 * Builds and queries the one list of tutorial records. init() fills it through addLevelTutorial()
 * and addGUITutorial(), which both end in store(). The list owns its records, so the raw pointers
 * handed out by the lookups are borrowed and die with Reset() or when a record is replaced.
 * Whether a tutorial is active is not stored: IsTutorialActive() works it out on each call from
 * the progress in GameManager and the running game in GameUtils.
 */
#include "gui/GUITutorials.h"

#include <exception>

#include "config/Constants.h"
#include "config/PetAccessoryInfo.h"
#include "config/PowerupItem.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/BandAidTutorial.h"
#include "gui/BoosterTutorial.h"
#include "gui/LevelTutorialBase.h"
#include "gui/PetAccTutorial.h"
#include "gui/PetCrackersTutorial.h"
#include "gui/PetPlayTutorial.h"
#include "gui/PetUnlockTutorial.h"
#include "gui/PowerupTutorial.h"
#include "gui/ResetHappinessTutorial.h"

namespace zb {

namespace {
using C = Constants;

// A table that cannot be read leaves its tutorial unreachable rather than active everywhere.
int32_t powerupUnlockLevel(int32_t powerupId) {
    try {
        if (auto p = GameUtils::GetPowerup(powerupId)) return p->unlockLevel;
    } catch (const std::exception& e) {
        LogError(std::string("GUITutorials: power-up table: ") + e.what());
    }
    LogWarning("GUITutorials: no unlock level for power-up " + std::to_string(powerupId));
    // A thrown error and a missing entry both end here. The record then gets 1073741824 as its
    // fromLevel, so the level test in IsTutorialActive() fails for any highest level below that.
    return GUITutorials::kUnreachableLevel;
}

int32_t accessoryLevel(int32_t petId, int32_t accessoryId) {
    try {
        if (auto a = GameUtils::GetPetAccessory(petId, accessoryId)) return a->level;
    } catch (const std::exception& e) {
        LogError(std::string("GUITutorials: pet table: ") + e.what());
    }
    LogWarning("GUITutorials: no level for accessory " + std::to_string(accessoryId) + " of pet " +
               std::to_string(petId));
    return GUITutorials::kUnreachableLevel;
}
}  // namespace

GUITutorials& GUITutorials::Instance() {
    if (!s_Instance) {
        s_Instance.reset(new GUITutorials());
        // The instance is stored before init() runs, so a call to Instance() during the set-up
        // gets the partly filled registry instead of starting a second build.
        s_Instance->init();
    }
    return *s_Instance;
}

void GUITutorials::Reset() {
    s_Instance.reset();
}

void GUITutorials::store(std::unique_ptr<TutorialData> record) {
    record->tutorial->tutorialId = record->tutorialId;
    // The back pointer stays valid when the unique_ptr moves into the list or the vector grows,
    // because only the pointer moves and the record keeps its address.
    record->tutorial->tutorialData = record.get();
    for (auto& r : tutorials_)
        if (r->tutorialId == record->tutorialId) {
            // An id is held once: a later record takes the slot, and so the order, of the earlier
            // one, which is destroyed here.
            r = std::move(record);
            return;
        }
    tutorials_.push_back(std::move(record));
}

void GUITutorials::addGUITutorial(int32_t number, std::unique_ptr<TutorialBase> tutorial, int32_t fromLevel,
                                  int32_t tutorialDone) {
    // Numbers become ids by adding 10000, which matches the TUTORIAL_ constants: 13 gives 10013,
    // TUTORIAL_POWERUP1. Level tutorials use the bare level id, so the two ranges stay apart while
    // level ids are below 10000.
    const int32_t id = number + 10000;
    store(std::make_unique<TutorialData>(id, std::move(tutorial), fromLevel, 0, tutorialDone));
}

void GUITutorials::addLevelTutorial(int32_t levelId, LevelTutorialData data) {
    store(std::make_unique<TutorialData>(levelId, std::make_unique<LevelTutorialBase>(std::move(data)), 0, levelId, 0));
}

TutorialData* GUITutorials::GetTutorial(int32_t id) const {
    for (const auto& r : tutorials_)
        if (r->tutorialId == id) return r.get();
    return nullptr;
}

bool GUITutorials::IsTutorialActive(int32_t id) const {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager nothing is active, since progress cannot be read.
    if (!gm || gm->IsTutorialDone(id)) return false;
    const TutorialData* r = GetTutorial(id);
    if (!r) return false;
    if (gm->GetHighestUnlockedLevelId(C::MAP_MAIN) < r->fromLevel) return false;
    // A levelId of 0 means the tutorial is not tied to a level. Otherwise it needs a running game
    // on exactly that level: a record for level 7 is inactive on the map and on level 8.
    if (r->levelId != 0 && !(GameUtils::GameActive() && GameUtils::ActiveGameId() == r->levelId)) return false;
    // A tutorialDone of 0 means no prerequisite.
    return r->tutorialDone == 0 || gm->IsTutorialDone(r->tutorialDone);
}

std::vector<TutorialData*> GUITutorials::GetActiveTutorials() const {
    std::vector<TutorialData*> out;
    for (const auto& r : tutorials_)
        if (IsTutorialActive(r->tutorialId)) out.push_back(r.get());
    return out;
}

std::vector<TutorialData*> GUITutorials::All() const {
    std::vector<TutorialData*> out;
    for (const auto& r : tutorials_) out.push_back(r.get());
    return out;
}

bool GUITutorials::IsPowerupTutorialLevel() {
    if (GameUtils::ActiveGameMapId() != C::MAP_MAIN) return false;
    const GUITutorials& reg = Instance();
    GameManager* gm = GameManager::Instance();
    for (int32_t id = TUTORIAL_POWERUP1; id <= TUTORIAL_POWERUP4; ++id) {
        const TutorialData* r = reg.GetTutorial(id);
        // The level must equal the unlock level, unlike the "at least" test in IsTutorialActive():
        // with an unlock level of 9, level 9 counts and level 10 does not. The loop relies on the
        // four ids being consecutive.
        if (r && GameUtils::ActiveGameId() == r->fromLevel && gm && !gm->IsTutorialDone(id)) return true;
    }
    return false;
}

void GUITutorials::init() {
    for (auto& [levelId, data] : LevelTutorialBase::ShippedTurns()) addLevelTutorial(levelId, std::move(data));

    addGUITutorial(1, std::make_unique<BandAidTutorial>(), 1, 0);
    addGUITutorial(2, std::make_unique<PetUnlockTutorial>(), 2, 0);
    addGUITutorial(3, std::make_unique<PetCrackersTutorial>(), 3, 0);
    // Tutorial 5 waits until 10002 is done, and 6 in turn waits for 10005.
    addGUITutorial(5, std::make_unique<PetPlayTutorial>(), 5, TUTORIAL_PET_UNLOCK);
    addGUITutorial(6, std::make_unique<ResetHappinessTutorial>(), 6, TUTORIAL_PET_PLAY);
    addGUITutorial(10, std::make_unique<Booster1Tutorial>(), powerupUnlockLevel(C::POWERUP_BOOSTER1), 0);
    addGUITutorial(11, std::make_unique<Booster2Tutorial>(), powerupUnlockLevel(C::POWERUP_BOOSTER2), 0);
    addGUITutorial(12, std::make_unique<Booster3Tutorial>(), powerupUnlockLevel(C::POWERUP_BOOSTER3), 0);
    addGUITutorial(13, std::make_unique<Powerup1Tutorial>(), powerupUnlockLevel(C::POWERUP_POWERUP1), 0);
    addGUITutorial(14, std::make_unique<Powerup2Tutorial>(), powerupUnlockLevel(C::POWERUP_POWERUP2), 0);
    addGUITutorial(15, std::make_unique<Powerup3Tutorial>(), powerupUnlockLevel(C::POWERUP_POWERUP3), 0);
    addGUITutorial(16, std::make_unique<Powerup4Tutorial>(), powerupUnlockLevel(C::POWERUP_POWERUP4), 0);
    addGUITutorial(21, std::make_unique<PetAccTutorial>(), accessoryLevel(1, 1), 0);

    // A player who unlocked a pet before never sees how to unlock one.
    GameManager* gm = GameManager::Instance();
    // This has to follow the registrations, because IsTutorialActive() answers false for an id
    // without a record. It also skips the write when the tutorial is already done.
    if (gm && gm->GetNumUnlockedPets() >= 1 && IsTutorialActive(TUTORIAL_PET_UNLOCK))
        gm->SetTutorialDone(TUTORIAL_PET_UNLOCK);
}

}  // namespace zb
