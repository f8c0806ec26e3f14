// The game's services as the executable sets them up before its first scene (the compiled tables, the settings in
// memory, the texts, the player's record) with the scenes a level needs, and the board of the scene "game": where it
// is, whether it is at rest, and where the window shows one of its squares. For the tests and benchmarks that play a
// shipped level the way --level does.
#pragma once

#include <filesystem>

#include "board/BoardTileObject.h"
#include "board/PetBoard.h"
#include "core/WindowEvent.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIManager.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/EndGameWindow.h"
#include "level/InitScript.h"
#include "level/TutorialTurnCheck.h"
#include "meta/MapScene.h"

namespace zb::test {

inline void StartLevelServices() {
    GUIManager::Clear();
    GUIWindow::ClearWindowsOpen();
    InitScript::ResetStatics();
    Resources::SetFolder(ZB_RESOURCE_DIR);
    Prefs::OpenInMemory();
    GameUtils::InstallTextSource();
    GameManager::Instance()->Restore();
    // These levels show the board, not its lessons: a player past every tutorial.
    GUITutorials::Reset();
    for (const TutorialData* r : GUITutorials::Instance().All())
        GameManager::Instance()->data.tutorialsDone.push_back(r->tutorialId);
    RegisterBoardTemplates();
    MapScene::Register();
    RegisterBoardScene();
}

// After the engine is gone.
inline void StopLevelServices() {
    LevelStartValues::Clear();
    GameUtils::SetGameActive(false);
    InitScript::ResetStatics();
    Prefs::Close();
    Resources::SetFolder({});
}

inline PetBoard* LevelBoard() {
    GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
    BoardInitializer* init = holder ? holder->GetComponent<BoardInitializer>() : nullptr;
    return init ? init->gameBoard.get() : nullptr;
}

// What a process start leaves unset: the start-up, window, interface and level-flow statics a test run changed.
// Loads the board scene "game" over what is there for `level` of `set` (first try, no boosters) and waits until the
// board is built; the board, not started yet, or null when it was not built.
inline PetBoard* LoadLevelBoard(HeadlessRunner& runner, std::shared_ptr<Constants::LevelSet> set,
                                std::shared_ptr<Constants::Level> level) {
    BoardInitializer::LEVEL_SET = std::move(set);
    BoardInitializer::LEVEL = std::move(level);
    BoardInitializer::CURRENT_TRY = 1;
    BoardInitializer::BOOSTERS = {};
    SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
    PetBoard* b = nullptr;
    runner.RunUntil(
        [&] {
            GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
            auto* init = holder ? holder->GetComponent<BoardInitializer>() : nullptr;
            b = init ? init->gameBoard.get() : nullptr;
            return b && b->Width() > 0 && !b->mainTiles.empty();
        },
        240);
    return b;
}

inline void ForgetRunStatics() {
    InitScript::ResetStatics();
    GUIWindow::ClearWindowsOpen();
    GUIManager::Clear();
    GUIServices::Install(nullptr);
    GameFlowServices::Install(nullptr);
    UIManager::uiCameras().clear();
    LevelStartValues::Clear();
    GameUtils::SetGameActive(false);
}

// A start of the game as the executable makes it: the stored settings of the data folder `saves`, the game's
// scenes and the first scene.
inline void LaunchGame(const std::filesystem::path& saves) {
    Prefs::Close();
    Prefs::Open(saves);
    MobilePrefs::ForgetInstance();
    RegisterBoardTemplates();
    MapScene::Register();
    RegisterBoardScene();
    InitScript::RegisterScene();
    SceneManager::LoadScene(InitScript::kSceneName);
}

// A won level as the board reports it, and the command that shows it in the end-of-level window.
inline LevelDoneInfo WonLevel(int32_t mapId, int32_t levelId, int32_t tryNo, int32_t stars, int32_t score,
                              int32_t crackers = 0) {
    LevelDoneInfo i;
    i.mapId = mapId;
    i.levelId = levelId;
    i.tryNo = tryNo;
    i.stars = stars;
    i.score = score;
    i.crackers = crackers;
    return i;
}
inline WindowEvent EndWindowShow(const LevelDoneInfo& info) {
    WindowEvent e(EndGameWindow::kName, "Show", 0.0f);
    e.obj = info;
    return e;
}

// The level's board once it takes moves, or null.
inline PetBoard* LevelBoardInPlay() {
    PetBoard* b = LevelBoard();
    return b && b->currentState == GameBoard::GameState::Play ? b : nullptr;
}

// Built, in play and with every piece in its place.
inline bool LevelAtRest() {
    const PetBoard* b = LevelBoard();
    return b && b->Width() > 0 && b->AtRest();
}

// A square's centre in screen pixels (origin bottom-left), through the pieces' container as it is drawn (moved and
// scaled with the board).
inline Vector2 ScreenOfSquare(const GameBoard& b, int32_t x, int32_t y) {
    return BoardSquareOnScreen(b, {x, y}, Camera::main());
}

}  // namespace zb::test
