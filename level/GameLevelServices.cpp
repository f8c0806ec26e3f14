/*
 * Carries out the level's requests through the game's managers: player record, statistics, server
 * actions, sound and interface. Where the game manager is missing, the counting methods do nothing
 * and FillLevelDone falls back to defaults. AddCollectedMatchables and AddEffectUsed only change
 * the counters; reporting them is left to a separate UpdateStats call.
 */
#include "level/GameLevelServices.h"

#include <memory>

#include "config/Constants.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUIUtils.h"
#include "net/ConnectionManager.h"
#include "platform/AudioMgr.h"

namespace zb {

int32_t GameLevelServices::ActiveMapId() const {
    return GameUtils::ActiveGameMapId();
}

int32_t GameLevelServices::ActiveLevelId() const {
    return GameUtils::ActiveGameId();
}

void GameLevelServices::PlaySound(std::string_view name) {
    AudioMgr::Instance().PlaySound(name);
}

// One try is counted in three places: the level's record, an action for the server and the
// player's statistics. A level without a record still gets the other two.
void GameLevelServices::CountTry(int32_t mapId, int32_t levelId) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (std::shared_ptr<LevelData> level = gm->GetLevel(mapId, levelId)) {
        ++level->tries;
        gm->UpdateLevel(level);
    }
    auto action = std::make_shared<ActionData>();
    action->action = Constants::ACTION_INCREMENT_TRIES;
    action->intParam1 = mapId;
    action->intParam2 = levelId;
    if (ConnectionManager* cm = ConnectionManager::Instance()) cm->QueueAction(action);
    if (const auto& stats = gm->Stats()) {
        ++stats->levelsPlayed;
        gm->UpdateStats();
    }
}

void GameLevelServices::AddCollectedMatchables(int32_t count) {
    if (GameManager* gm = GameManager::Instance())
        if (const auto& stats = gm->Stats()) stats->SetColMatchables(stats->ColMatchables() + count);
}

void GameLevelServices::AddEffectUsed() {
    if (GameManager* gm = GameManager::Instance())
        if (const auto& stats = gm->Stats()) stats->SetEffectsUsed(stats->EffectsUsed() + 1);
}

void GameLevelServices::UpdateStats() {
    if (GameManager* gm = GameManager::Instance()) gm->UpdateStats();
}

// The caller must have set `mapId`, `levelId` and `score`; the other values are worked out from
// them and the player's record.
void GameLevelServices::FillLevelDone(LevelDoneData& data) {
    GameManager* gm = GameManager::Instance();
    std::shared_ptr<LevelData> record = gm ? gm->GetLevel(data.mapId, data.levelId) : nullptr;
    std::shared_ptr<Constants::Level> level = GameUtils::GetLevel(data.mapId, data.levelId);
    data.tryNo = record ? record->tries : 0;
    // A won level has at least one star, whatever its table says.
    data.stars = level ? GameUtils::GetLevelStars(*level, data.score) : 1;
    // `record->stars` has to be the result from before this win, so this must run before the
    // record takes the new stars. No record counts as 0 stars.
    data.crackers = GameUtils::GetLevelCrackers(record ? record->stars : 0, data.stars);
    data.bandAid = record && gm ? gm->GetLevelUncollectedBandAidStar(*record) : 0;
    // The test for above 0 matters, as 0 means no band-aid and any star count would reach it. A
    // band-aid on star 2 is collected with 2 or 3 stars, not with 1.
    data.bandAidCollected = data.bandAid > 0 && data.stars >= data.bandAid;
}

void GameLevelServices::ReturnToMapWithLevel(int32_t mapId, int32_t levelId) {
    GUIUtils::ShowSelectLevel(mapId, levelId, true);
    GUIUtils::ReturnToMap();
}

Vector2 GameLevelServices::VirtualScreenSize() const {
    // Without a GUI manager the base class's size is used.
    GUIManager* m = GUIManager::Instance();
    return m ? Vector2{m->VirtualWidth(), m->VirtualHeight()} : LevelServices::VirtualScreenSize();
}

}  // namespace zb
