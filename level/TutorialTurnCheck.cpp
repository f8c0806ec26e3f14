/*
 * Plays one level's tutorial from start to finish on a headless runner and collects what goes
 * wrong as text. CheckTutorialTurns refuses missing data before it touches shared state, then sets
 * the active game and the BoardInitializer statics, loads the scene, queues "Start" and hands the
 * turns in order to one Check, which writes into the shared report. Each turn starts from the
 * board the previous one left, so a turn that returns false ends the loop. The teardown after it
 * runs whether or not a board was built.
 */
#include "level/TutorialTurnCheck.h"

#include "board/BoardTileObject.h"
#include "board/PetBoard.h"
#include "config/Level.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/LevelTutorialBase.h"
#include "gui/TutorialBubble.h"
#include "level/BoardInitializer.h"

namespace zb {

namespace {

using S = GameBoard::GameState;
// Limits for RunUntil, counted in frames rather than seconds: a condition met earlier ends the
// wait earlier.
constexpr int32_t kBuildFrames = 240;
constexpr int32_t kRestFrames = 60 * 20;
constexpr int32_t kAcceptFrames = 30;

std::string at(TutorialPoint p) {
    return Sprintf::s("(%d, %d)", p.x, p.y);
}

// The bounds test comes first, so GetTile is asked only about coordinates on the board. A square
// can exist without a piece, which is why turn() tests GetMainTile as well.
bool hasSquare(const PetBoard& b, TutorialPoint p) {
    return b.IsOnBoard(p.x, p.y) && b.GetSquareBoard().GetTile(p.x, p.y) != nullptr;
}

class Check {
  public:
    Check(HeadlessRunner& runner, TutorialTurnReport& report) : runner_(runner), report_(report) {}

    // Records the problem and returns; whether to go on is the caller's choice. Nothing sets fits
    // back to true, so one problem fails the level.
    void fail(const std::string& problem) {
        report_.fits = false;
        report_.problems.push_back(problem);
    }

    // One turn on the board; false when the turns after it cannot be judged.
    bool turn(PetBoard& b, size_t index, const LevelTutorialData::Turn& t) {
        // The index counts from zero and the report from one: index 0 reads "turn 1: ".
        const std::string name = "turn " + std::to_string(index + 1) + ": ";
        if (!runner_.RunUntil([&] { return b.AtRest(); }, kRestFrames)) {
            fail(name + "the board did not come to rest");
            return false;
        }
        runner_.StepFrames(2);  // the turn's command reaches the board
        // A missing piece is noted without ending the turn, as the move itself may still be
        // playable; one run can so list several bad squares.
        for (TutorialPoint p : t.highlightSquares)
            if (!hasSquare(b, p) || !b.GetMainTile(p.x, p.y)) fail(name + "no piece to light at " + at(p));
        // Read before the drag, because acceptance is judged by a change from this count.
        const int32_t moves = b.MovesLeft();
        if (!t.matchSquares.empty() || !t.effectSquares.empty()) {
            // If a turn fills both lists, matchSquares decides and effectSquares is not played.
            const bool isDrag = !t.matchSquares.empty();
            const std::vector<TutorialPoint>& squares = isDrag ? t.matchSquares : t.effectSquares;
            // The size test guards the two index reads behind it. Only the first two squares make
            // the move: where it starts and where it ends.
            if (squares.size() < 2 || !hasSquare(b, squares[0]) || !hasSquare(b, squares[1])) {
                fail(name + "its move needs two squares of the board");
                return false;
            }
            const BoardTile* piece = b.GetMainTile(squares[0].x, squares[0].y);
            if (!isDrag && !(piece && piece->IsEffectStandalone())) {
                fail(name + "no special piece at " + at(squares[0]));
                return false;
            }
            SlideOnBoard(runner_, b, squares[0], squares[1]);
            // Either sign will do: the move counter differs from before, say 19 after 20, or the
            // board has left Play. The wait begins after the eight frames SlideOnBoard has already
            // stepped.
            const bool taken =
                runner_.RunUntil([&] { return b.MovesLeft() != moves || b.currentState != S::Play; }, kAcceptFrames);
            if (!taken) {
                fail(name + (isDrag ? "the drag " : "the special piece ") + at(squares[0]) + " to " + at(squares[1]) +
                     " is not taken");
                return false;
            }
            return true;
        }
        // A turn without squares is one that waits for the bubble's button. Matching left on is
        // reported, but the button is still tried.
        if (b.matchingEnabled) fail(name + "matching stays on while the bubble waits");
        GUITutorialCont* cont = GUITutorialCont::Instance();
        TutorialBubble* bubble = cont ? cont->tutorialBubble.get() : nullptr;
        if (!bubble || !bubble->callback) {
            fail(name + "no bubble waits for its continue button");
            return false;
        }
        bubble->OnButton();
        runner_.StepFrames(2);
        if (!b.matchingEnabled) fail(name + "the continue button leaves matching off");
        return true;
    }

  private:
    HeadlessRunner& runner_;
    TutorialTurnReport& report_;
};

}  // namespace

// Without a pieces' container the square's centre is taken as a world position as it is; without
// any camera the world position itself is returned, unprojected.
Vector2 BoardSquareOnScreen(const GameBoard& b, TutorialPoint p, const Camera* cam) {
    const Vector2 c = b.GetCenterPositionFromCoordinates(p.x, p.y);
    GameObject* pieces = b.Conts().mainTileCont.get();
    const Vector3 world = pieces ? pieces->TransformPoint({c.x, c.y, 0}) : Vector3{c.x, c.y, 0};
    if (!cam) cam = b.Cam();
    const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

// Frames are relative to the runner's current one: from frame 100 the press falls on 101, the move
// on 103, the release on 106, and stepping ends at 108, past the release. Both points are computed
// beforehand, so a camera moving during the drag is not followed.
void SlideOnBoard(HeadlessRunner& runner, const PetBoard& b, TutorialPoint from, TutorialPoint to) {
    const int32_t f = runner.frame();
    runner.Script({{ScriptedInput::Press, f + 1, 0, BoardSquareOnScreen(b, from)},
                   {ScriptedInput::Move, f + 3, 0, BoardSquareOnScreen(b, to)},
                   {ScriptedInput::Release, f + 6, 0, BoardSquareOnScreen(b, to)}});
    runner.StepFrames(8);
}

std::string TutorialTurnReport::Text() const {
    std::string out = fits ? "fits" : "does not fit";
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

TutorialTurnReport CheckTutorialTurns(HeadlessRunner& runner, int32_t mapId, std::shared_ptr<Constants::Level> level,
                                      std::shared_ptr<Constants::LevelSet> set) {
    TutorialTurnReport report;
    Check check(runner, report);
    if (!level || !set) {
        check.fail("no level to check");
        return report;
    }
    const TutorialData* record = GUITutorials::Instance().GetTutorial(level->id);
    const auto* tutorial = record ? dynamic_cast<const LevelTutorialBase*>(record->tutorial.get()) : nullptr;
    if (!tutorial || record->levelId != level->id) {
        check.fail("level " + std::to_string(level->id) + " has no level tutorial");
        return report;
    }
    GameManager* gm = GameManager::Instance();
    // A tutorial already done is refused here, since the final wait for IsTutorialDone would
    // otherwise succeed at once and prove nothing.
    if (!gm || gm->IsTutorialDone(level->id)) {
        check.fail("the tutorial of level " + std::to_string(level->id) + " is already done in the record");
        return report;
    }

    // Filled only when the container is created here, so the teardown destroys that one and leaves
    // an existing container alone.
    Handle<GameObject> ownGui;
    if (!GUITutorialCont::Instance()) {
        GameObject* gui = GameObject::Create("TutorialCheckGUI");
        GUITutorialCont::Build(gui);
        ownGui = Handle<GameObject>(gui);
    }
    const bool wasActive = GameUtils::GameActive();
    const int32_t wasMap = GameUtils::ActiveGameMapId(), wasLevel = GameUtils::ActiveGameId();
    GameUtils::SetGameActive(true);
    GameUtils::SetActiveGameMapId(mapId);
    GameUtils::SetActiveGameId(level->id);
    BoardInitializer::LEVEL_SET = std::move(set);
    // Copied while the set is moved, because level->id is still needed for the messages, the final
    // wait and the lookup of completion.
    BoardInitializer::LEVEL = level;
    BoardInitializer::CURRENT_TRY = 1;
    BoardInitializer::BOOSTERS.clear();

    SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
    PetBoard* board = nullptr;
    // The scene loads asynchronously, so the holder is looked up afresh on each poll until its
    // board has a width and tiles or the frames run out.
    runner.RunUntil(
        [&] {
            GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
            auto* init = holder ? holder->GetComponent<BoardInitializer>() : nullptr;
            board = init ? init->gameBoard.get() : nullptr;
            return board && board->Width() > 0 && !board->mainTiles.empty();
        },
        kBuildFrames);
    if (!board) {
        check.fail("the board of level " + std::to_string(level->id) + " was not built");
    } else {
        runner.StepFrames(2);
        if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(BoardEvent("Start", 0, 0));
        const auto& turns = tutorial->levelTutorialData.turns;
        for (size_t i = 0; i < turns.size(); ++i)
            if (!check.turn(*board, i, turns[i])) break;
        // The last turn returns as soon as its move is taken, so completion needs a wait of its
        // own. It is skipped once a problem is known.
        if (report.fits && !runner.RunUntil([&] { return gm->IsTutorialDone(level->id); }, kRestFrames))
            check.fail("the tutorial did not finish after its last turn");
    }

    // The event is queued, so frames must be stepped for it to be handled before the check's own
    // container is destroyed and the former game values return.
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(BoardEvent("Destroy", 0, 0));
    runner.StepFrames(3);
    if (GameObject* g = ownGui.get()) Destroy(g);
    runner.StepFrames(1);
    GameUtils::SetGameActive(wasActive);
    GameUtils::SetActiveGameMapId(wasMap);
    GameUtils::SetActiveGameId(wasLevel);
    return report;
}

}  // namespace zb
