// The move engine's test fixture: the stand-in level board driven by a camera and the real input path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardMoveFarType.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "level/PetTileInitializer.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/StandInBoard.h"

namespace zb::test {

// A board fixture with a camera (one world unit a pixel) and the slide move type.
class MoveBoardTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Platform::SetScreenSize(1000, 1400);
        GameObject* camObj = GameObject::Create("MainCamera");
        camObj->setLocalPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 700;
        conts.mainTileCont->setLocalPosition({-400, 600, 0});
    }
    void TearDown() override {
        if (driver) driver->board = nullptr;
        level.reset();
        BoardTest::TearDown();
    }

    TestLevelBoard& Level(const std::vector<std::string>& rows, std::vector<int32_t> kinds = {1, 2, 3, 4, 5},
                          bool generators = true) {
        level = std::make_unique<TestLevelBoard>();
        Install(*level, std::make_unique<BoardMoveFarType>(), rows, std::move(kinds), generators);
        return *level;
    }

    // Builds `b` from the rows with the move type, in play, driven every frame and fixed step.
    void Install(GameBoard& b, std::unique_ptr<BoardMatchType> matcher, const std::vector<std::string>& rows,
                 std::vector<int32_t> kinds, bool generators) {
        auto state = std::make_unique<BoardInitialState>();
        state->width = static_cast<int32_t>(rows[0].size());
        state->height = static_cast<int32_t>(rows.size());
        for (const std::string& r : rows)
            for (char c : r) state->mainTiles.push_back(c == '0' ? RandomPiece() : TileFromChar(c));
        state->metaTiles.assign(state->mainTiles.size(), 0);
        if (generators)
            for (int32_t x = 0; x < state->width; ++x)
                state->metaTiles[static_cast<size_t>(x)] = BoardConstants::META_GENERATE_TILE;
        state->matchableParams = kinds;
        for (int32_t k : kinds) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
        state->moves = 40;
        if (driver) driver->board = nullptr;
        b.Initialize(std::move(state), conts, nullptr, std::move(matcher), std::make_unique<PetTileInitializer>(3), {},
                     BoardSettings::Played(), cam);
        b.currentState = GameBoard::GameState::Play;
        if (!driver) driver = conts.boardCont->AddComponent<Driver>();
        driver->board = &b;
        shown = &b;
    }

    static BoardTilePtr RandomPiece() {
        return std::make_shared<BoardTile>(Constants::TILE_OBJECT_MATCHABLE, BoardConstants::BOARD_LAYER_MAIN,
                                           BoardConstants::TILE_SPECIAL_MATCHABLE, 0, 0);
    }

    // The screen point of a square's centre.
    Vector2 Screen(int32_t x, int32_t y) const {
        const Vector2 c = shown->GetCenterPositionFromCoordinates(x, y);
        const Vector3 s = cam->WorldToScreenPoint(shown->GetWorldFromBoardCoords(c));
        return {s.x, s.y};
    }

    // Press on one square, drag over to another, release, all through the scripted input.
    void Slide(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
        const int32_t f = frame;
        runner->Script({{ScriptedInput::Press, f + 1, 0, Screen(fx, fy)},
                        {ScriptedInput::Move, f + 3, 0, Screen(tx, ty)},
                        {ScriptedInput::Release, f + 6, 0, Screen(tx, ty)}});
        Step(8);
    }
    void Step(int32_t n) {
        runner->StepFrames(n);
        frame += n;
    }
    bool AtRestInPlay() const { return shown->AtRest(); }
    bool SettleToPlay(int32_t maxFrames = 1200) {
        for (int32_t i = 0; i < maxFrames; ++i) {
            if (AtRestInPlay()) return true;
            Step(1);
        }
        return AtRestInPlay();
    }
    std::string Main() const {
        std::string out;
        for (int32_t y = 0; y < shown->height; ++y) {
            for (int32_t x = 0; x < shown->width; ++x) {
                const BoardTile* t = shown->GetMainTile(x, y);
                out += !t                        ? '#'
                       : t->IsMatchable()        ? static_cast<char>('0' + t->param)
                       : t->IsEffectStandalone() ? 'E'
                       : t->IsEmpty()            ? '.'
                                                 : 'R';
            }
            out += '\n';
        }
        return out;
    }

    // Forwards the engine's frame to the board, as the board scene's component does.
    struct Driver : Component {
        GameBoard* board = nullptr;
        void Update() override {
            if (board) board->Update();
        }
        void FixedUpdate() override {
            if (board) board->FixedUpdate();
        }
    };

    Camera* cam = nullptr;
    std::unique_ptr<TestLevelBoard> level;
    GameBoard* shown = nullptr;  // the board the helpers look at
    Driver* driver = nullptr;
    int32_t frame = 0;
};

}  // namespace zb::test
