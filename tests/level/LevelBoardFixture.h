// A level of the test's own on the real board scene "game" with the board's interface: a level record drawn as rows
// of pieces, with tiles put on its layers and goals of its own, imported and built by the board scene, started, and
// played with the scripted pointer as a player plays it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/PetBoard.h"
#include "config/Level.h"
#include "config/LevelSet.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "engine/scene/Scene.h"
#include "level/BoardInitializer.h"
#include "level/GameUI.h"
#include "level/TutorialHooks.h"
#include "level/TutorialTurnCheck.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/LevelScene.h"
#include "tests/support/PlainLevel.h"
#include "tiles/LayeredBehavior.h"

namespace zb::test {

// Row 1 holds 1 1 2 1: sliding the 2 at (2,1) one square right lines up (0,1), (1,1) and (2,1). Nothing else lines
// up, and the squares next to that line are (0..2,0), (0..2,2) and (3,1).
inline const std::vector<std::string> kLineRows = {"34534", "11213", "45345", "53453", "34534"};

class LevelBoardTest : public LevelFlowTest {
  protected:
    using C = Constants;
    using BC = BoardConstants;

    void SetUp() override {
        LevelFlowTest::SetUp();
        // The board's own tables as shipped; the player's (maps, power-ups, pets) stay the fixture's.
        CopyShippedTables(true);
        Constants::clearResourceTableCaches();
        AllTutorialsDone();
        TutorialHooks::Clear();
        RegisterBoardScene();
        CreateBoardCamera("BoardCamera");
        ui = GameUI::Build(gui);
        set = std::make_shared<C::LevelSet>();
        set->boardType = C::BOARD_TYPE_MOVE_FAR;
        set->effectsType = C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS;
        set->maxWidth = 8;
        set->maxHeight = 10;
        Frames(1);
    }
    void TearDown() override {
        Leave();
        BoardInitializer::LEVEL_SET.reset();
        BoardInitializer::LEVEL.reset();
        TutorialHooks::Clear();
        LevelFlowTest::TearDown();
    }

    // The level of `rows` (kinds as digits, rows from the top), refilled from the top row, 20 moves, and a goal
    // that no single move meets (50 pieces of kind 2).
    static std::shared_ptr<C::Level> LevelOf(const std::vector<std::string>& rows) {
        auto level = LevelFromRows(1, rows);
        (*level->goalParams)[0]->param = 50;
        return level;
    }
    // A tile on one layer of the level's square (x, y); on the main layer it replaces the piece.
    static void Put(C::Level& level, int32_t layer, int32_t x, int32_t y, int32_t id, int32_t param = 0) {
        const auto& list = layer == BC::BOARD_LAYER_BG2    ? level.background2Tiles
                           : layer == BC::BOARD_LAYER_BG   ? level.backgroundTiles
                           : layer == BC::BOARD_LAYER_MAIN ? level.mainTiles
                                                           : level.foregroundTiles;
        auto& cell = (*list)[static_cast<size_t>(x + y * level.width)];
        cell->id = id;
        cell->param = param;
    }
    // A goal of `count` tiles of `id` (0: every one on the board at the opening).
    static void AddGoal(C::Level& level, int32_t id, int32_t count, int32_t type = 0) {
        level.goalParams->push_back(std::make_shared<C::GoalParam>(id, type, count));
    }

    // The level built by the board scene, started and at rest; null when it was not built.
    PetBoard* Play(std::shared_ptr<C::Level> level) {
        Leave();
        PetBoard* b = LoadLevelBoard(*runner, set, std::move(level));
        if (!b) return nullptr;
        Frames(2);
        EventManager::Instance()->QueueEvent(BoardEvent("Start", 0, 0));
        runner->RunUntil([&] { return b->AtRest(); }, 600);
        return b->AtRest() ? b : nullptr;
    }
    // The board scene goes, as when the player leaves the level.
    void Leave() {
        if (!GameObject::FindGlobal("/Game")) return;
        EventManager::Instance()->QueueEvent(BoardEvent("Destroy", 0, 0));
        runner->RunUntil([] { return GameObject::FindGlobal("/Game") == nullptr; }, 60);
    }
    // A slide with the pointer; true when the board took it as a move and settled after it (in play again, or won).
    bool Slide(PetBoard& b, TutorialPoint from, TutorialPoint to) {
        const int32_t moves = b.MovesLeft();
        SlideOnBoard(*runner, b, from, to);
        if (!runner->RunUntil([&] { return b.MovesLeft() != moves; }, 60)) return false;
        return runner->RunUntil([&] { return b.AtRest() || b.gameHasEnded; }, 60 * 20);
    }

    static BoardTileBehavior* Behaviour(const PetBoard& b, int32_t layer, int32_t x, int32_t y) {
        const BoardTile* t = b.GetLayerTile(layer, x, y);
        return t && t->Object() ? t->Object()->Behavior() : nullptr;
    }

    // The layer count of a blocker or cover (0: one layer left); -1 when the square has none.
    static int32_t LayerLevel(const PetBoard& b, int32_t layer, int32_t x, int32_t y) {
        const auto* t = dynamic_cast<LayeredBehavior*>(Behaviour(b, layer, x, y));
        return t ? t->level : -1;
    }

    GameUI* ui = nullptr;
    std::shared_ptr<C::LevelSet> set;
};

}  // namespace zb::test
