#include "app/DirectLevel.h"

#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/GUIUtils.h"
#include "level/BoardArt.h"
#include "level/BoardInitializer.h"
#include "level/InitScript.h"
#include "level/LevelFlow.h"
#include "level/MenuScene.h"
#include "meta/MapScene.h"

namespace zb {

std::string DirectLevel::Prepare(int32_t mapId, int32_t levelId, std::vector<int32_t> boosters) {
    const std::string name = std::to_string(mapId) + ":" + std::to_string(levelId);
    if (!GameUtils::ReadableTable(&Constants::getLEVEL_SET)) return "--level " + name + ": the level set is unreadable";
    // Only the tables are asked: the stored settings are not open yet, and nothing may be read from them before.
    if (!GameUtils::TableLevel(mapId, levelId)) return "--level " + name + ": the game's tables hold no such level";
    LevelFlow::RegisterTemplates();
    SceneManager::Register(kSceneName, [mapId, levelId, boosters] {
        // The interface (windows around a level included), then the map behind it, as start-up leaves them.
        if (GameObject::FindGlobal("/GUI") == nullptr) MenuScene::Build();
        MapScene::Build(false);
        auto* direct = GameObject::Create("DirectLevel")->AddComponent<DirectLevel>();
        direct->mapId = mapId;
        direct->levelId = levelId;
        direct->boosters = boosters;
    });
    return {};
}

void DirectLevel::Start() {
    GameManager* gm = GameManager::Instance();
    auto stored = gm->GetLevel(mapId, levelId);
    LevelStartValues::LEVEL_SET = GameUtils::ReadableTable(&Constants::getLEVEL_SET);
    LevelStartValues::LEVEL = GameUtils::GetLevel(mapId, levelId);
    LevelStartValues::CURRENT_TRY = stored->stars >= Constants::MIN_STARS_CLEARED ? -1 : stored->tries + 1;
    LevelStartValues::BOOSTERS = boosters;
    GameUtils::SetGameActive(true);
    GameUtils::SetActiveGameMapId(mapId);
    GameUtils::SetActiveGameId(levelId);
    // The map is here already: the end windows go back to it instead of loading another.
    InitScript::MAP_STARTED = true;
    GUIUtils::HideMapUI(false);
    GUIUtils::ShowBoardUI(false);
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent("MapManager", "HideCamera", 0.0f));
    SceneManager::LoadSceneAsync(InitScript::kGameScene, LoadSceneMode::Additive);
    LogInfo("zembrolia: level " + std::to_string(mapId) + ":" + std::to_string(levelId));
}

void DirectLevel::Update() {
    // The board lays itself out on the virtual screen from its top-left corner, as the interface does; the
    // interface's root carries that corner's place in the world, so the board's root goes to the same place (a
    // board loaded again for another try included).
    GameObject* board = GameObject::FindGlobal("/Game");
    const GameObject* gui = GameObject::FindGlobal("/GUI");
    if (board && gui && board->position() != gui->position()) board->setPosition(gui->position());
    GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
    const BoardInitializer* init = holder ? holder->GetComponent<BoardInitializer>() : nullptr;
    if (!init || !init->gameBoard || init->gameBoard->Width() <= 0) return;
    BoardArt::ClipToBoard(*init->gameBoard);
    if (started_) return;
    started_ = true;
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(BoardEvent("Start", 0, 0));
}

}  // namespace zb
