/*
 * Plays level boards without a person: Play waits for the board to rest, picks a move, sends it as
 * a scripted pointer slide and repeats until the level is won, lost, stuck or out of frames.
 * AutoplayLevel wraps one such playout in WithStartedLevelBoard, which sets up a headless runner,
 * a camera and the scene "game" and ends them afterwards. ReportLevel repeats this with successive
 * seeds and sums the results, and RunAutoplay prints them for one level or a whole map. The level
 * reaches the scene through static fields of BoardInitializer, so these are filled before the
 * scene loads.
 */
#include "level/AutoPlayer.h"

#include <algorithm>

#include "board/BoardTileObject.h"
#include "board/PetBoard.h"
#include "board/SquareTile.h"
#include "config/Level.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameUtils.h"
#include "level/BoardInitializer.h"
#include "level/TutorialTurnCheck.h"

namespace zb {

namespace {
using S = GameBoard::GameState;
// Frames a slide takes from press to release, and frames to wait for the board to take it up.
constexpr int32_t kSlideFrames = 6;
constexpr int32_t kAcceptFrames = 30;
}  // namespace

std::string AutoPlayResult::Line() const {
    return std::string(won     ? "won"
                       : ended ? "lost"
                               : "unfinished") +
           " moves " + std::to_string(movesUsed) + " score " + std::to_string(score) + " stars " +
           std::to_string(stars) + " frames " + std::to_string(frames) + " goals " + goalsLeft;
}

// The Play state alone is not enough: one tile object that is not available yet also counts as
// unrest. Empty squares and tiles without an object are passed over.
bool AutoPlayer::atRest(const PetBoard& board) const {
    if (board.currentState != S::Play) return false;
    for (const BoardTilePtr& t : board.mainTiles)
        if (t && t->Object() && !t->Object()->IsAvailable()) return false;
    return true;
}

Vector2 AutoPlayer::screen(const PetBoard& board, int32_t x, int32_t y) const {
    // The board reads the pointer in its container's scaled squares: aim at the centre of the drawn square.
    return BoardSquareOnScreen(board, {x, y}, cam_);
}

void AutoPlayer::slide(const PetBoard& board, int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
    // Events are timed from the current frame: at frame 100 the press falls on 101, the move on
    // 103 and the release on 106. Stepping 8 frames leaves two after the release for the board to
    // react.
    const int32_t f = runner_.frame();
    runner_.Script({{ScriptedInput::Press, f + 1, 0, screen(board, fx, fy)},
                    {ScriptedInput::Move, f + 3, 0, screen(board, tx, ty)},
                    {ScriptedInput::Release, f + kSlideFrames, 0, screen(board, tx, ty)}});
    runner_.StepFrames(kSlideFrames + 2);
}

AutoPlayResult AutoPlayer::Play(PetBoard& board, int32_t maxFrames) {
    AutoPlayResult r;
    const int32_t start = runner_.frame();
    int32_t refused = 0;
    auto spent = [&] { return runner_.frame() - start; };
    while (spent() < maxFrames) {
        // Tested before the rest check, so a win is noticed even while the finale keeps the tiles
        // moving.
        if (board.levelDone) {
            r.won = r.ended = true;
            break;
        }
        if (board.currentState == S::Done && !board.gameHasEnded) {
            r.ended = true;  // out of moves (nobody buys more) or no move possible
            break;
        }
        if (!atRest(board)) {
            runner_.StepFrames(1);
            continue;
        }
        std::optional<CanMatchInfo> info = board.Matcher() ? board.Matcher()->CheckCanMatch(true, false) : std::nullopt;
        // Recorded at the first rest only; a board that offers no match there gives 0, which stays
        // distinct from -1.
        if (r.firstHints < 0) r.firstHints = info ? static_cast<int32_t>(info->hints.size()) : 0;
        int32_t fx = -1, fy = -1, tx = -1, ty = -1;
        if (info && !info->hints.empty()) {
            const HintInfo& h =
                info->hints[static_cast<size_t>(random_.RandomRange(0, static_cast<int32_t>(info->hints.size())))];
            if (h.moveFrom && h.moveTo)
                fx = h.moveFrom->X(), fy = h.moveFrom->Y(), tx = h.moveTo->X(), ty = h.moveTo->Y();
        } else {
            // No line to make: aim the first special piece, bottom up, at a neighbour.
            for (SquareTile* s : board.GetSquareBoard().GetTilesFromBottom()) {
                const BoardTile* t = board.GetMainTile(s->X(), s->Y());
                if (!t || !t->IsEffectStandalone() || !board.CanMainTileBeSelected(t)) continue;
                for (SquareTile* n : s->GetNeighbors4()) {
                    fx = s->X(), fy = s->Y(), tx = n->X(), ty = n->Y();
                    break;
                }
                if (fx >= 0) break;
            }
        }
        // A slide that was not taken up is followed by another pick; the 21st refusal in a row
        // ends the playout, as does finding no move at all.
        if (fx < 0 || refused > 20) {
            r.ended = false;  // stuck with nothing to play
            break;
        }
        const int32_t movesBefore = board.MovesLeft();
        slide(board, fx, fy, tx, ty);
        // The board has taken the slide up when it leaves Play or its move count changes. Watching
        // both also catches a move that resolved while slide was still stepping.
        runner_.RunUntil([&] { return board.currentState != S::Play || board.MovesLeft() != movesBefore; },
                         kAcceptFrames);
        if (board.MovesLeft() == movesBefore && board.currentState == S::Play) {
            ++refused;
            continue;
        }
        refused = 0;
        r.trace.push_back(std::to_string(fx) + "," + std::to_string(fy) + ">" + std::to_string(tx) + "," +
                          std::to_string(ty));
    }
    // The trace holds accepted slides only, so refused ones do not count as moves.
    r.movesUsed = static_cast<int32_t>(r.trace.size());
    // Two goals with 3 of 10 and 0 of 5 left give "3/10 0/5".
    for (const BoardGoals::GoalItem& g : board.goals.goals)
        r.goalsLeft += Sprintf::s(r.goalsLeft.empty() ? "%d/%d" : " %d/%d", g.left, g.max);
    r.score = board.score.Score();
    r.stars = board.levelDone ? board.levelDone->stars : 0;
    r.frames = spent();
    return r;
}

}  // namespace zb

namespace zb {

namespace {
// Simulated seconds a playout may take before it counts as unfinished.
constexpr int32_t kPlayoutFrames = 60 * 600;
}  // namespace

bool WithStartedLevelBoard(int32_t mapId, int32_t levelId, uint32_t seed, const StartedBoardUse& use) {
    std::shared_ptr<Constants::Level> level = GameUtils::GetLevel(mapId, levelId);
    std::shared_ptr<Constants::LevelSet> set = Constants::getLEVEL_SET();
    if (!level || !set) return false;
    HeadlessOptions ho;
    ho.seed = seed;
    ho.seeded = true;
    ho.draw = false;  // nobody looks at these frames
    HeadlessRunner runner(ho);
    Random::InitState(seed);
    // Slides are aimed at screen points, so the screen size is fixed before the camera and the
    // board exist.
    Platform::SetScreenSize(1080, 1920);
    Camera* cam = CreateBoardCamera("AutoplayCamera");
    GameObject* camObj = cam->gameObject();
    // The camera is made before the scene loads and has to survive that load; for the same reason
    // it is destroyed by hand at the end.
    DontDestroyOnLoad(camObj);
    GameUtils::SetActiveGameMapId(mapId);
    GameUtils::SetActiveGameId(levelId);
    BoardInitializer::LEVEL_SET = set;
    BoardInitializer::LEVEL = level;
    BoardInitializer::CURRENT_TRY = 1;
    BoardInitializer::BOOSTERS.clear();
    SceneManager::LoadScene("game");
    BoardInitializer* init = nullptr;
    runner.RunUntil(
        [&] {
            GameObject* holder = GameObject::FindGlobal("/Game/BoardInitializer");
            init = holder ? holder->GetComponent<BoardInitializer>() : nullptr;
            // A board with a width above 0 has been laid out. The wait ends after 120 frames at
            // the latest, and then init can still be null.
            return init && init->gameBoard && init->gameBoard->Width() > 0;
        },
        120);
    if (init && init->gameBoard) {
        // The event is queued, not sent at once, so two frames pass before the board is handed
        // over.
        if (EventManager* m = EventManager::Instance()) m->QueueEvent(BoardEvent("Start", 0, 0));
        runner.StepFrames(2);
        use(runner, *cam, *init->gameBoard, *level);
    }
    if (EventManager* m = EventManager::Instance()) m->QueueEvent(BoardEvent("Destroy", 0, 0));
    runner.StepFrames(2);
    Destroy(camObj);
    // One more frame, still under this runner, lets the deferred destruction of the camera take
    // place.
    runner.StepFrames(1);
    return true;
}

// After a win movesLeft comes from the level's allowance: with movesA at 25 and 18 moves made it
// is 7, whatever the finale has spent.
std::optional<AutoPlayResult> AutoplayLevel(int32_t mapId, int32_t levelId, uint32_t seed) {
    AutoPlayResult r;
    const bool found = WithStartedLevelBoard(
        mapId, levelId, seed, [&](HeadlessRunner& runner, Camera& cam, PetBoard& board, const Constants::Level& level) {
            AutoPlayer player(runner, &cam, static_cast<int32_t>(seed));
            r = player.Play(board, kPlayoutFrames);
            // On a win the board spends the moves left on its finale; what the player kept is the moves not made.
            r.movesLeft = r.won ? std::max(level.movesA - r.movesUsed, 0) : board.MovesLeft();
        });
    if (!found) return std::nullopt;
    return r;
}

void LevelReport::Add(const AutoPlayResult& r) {
    ++runs;
    // A lost run counts in runs only, so it lowers the pass rate but leaves the means and the star
    // counts alone.
    if (!r.won) return;
    ++won;
    movesLeftSum += r.movesLeft;
    scoreSum += r.score;
    ++stars[std::clamp(r.stars, 0, 3)];
}

const char* LevelReport::CsvHeader() {
    return "level,pass_rate,mean_moves_left,mean_score,stars";
}

std::string LevelReport::CsvLine() const {
    // Moves left and score are means over the won runs; stars counts the won runs by stars earned (0/1/2/3).
    char line[160];
    // Level 12 with 4 wins in 10 runs, 10 moves left and 50000 points in total gives
    // "12,0.400,2.50,12500,0/1/2/1" when the wins earned 1, 2, 2 and 3 stars.
    std::snprintf(line, sizeof line, "%d,%.3f,%.2f,%.0f,%d/%d/%d/%d", level, PassRate(), MeanMovesLeft(), MeanScore(),
                  stars[0], stars[1], stars[2], stars[3]);
    return line;
}

LevelReport ReportLevel(int32_t mapId, int32_t levelId, int32_t runs, uint32_t seed, std::FILE* runLines) {
    LevelReport report;
    report.level = levelId;
    for (int32_t i = 0; i < runs; ++i) {
        // Seed 100 with three runs plays 100, 101 and 102, so a printed run can be repeated alone
        // from its seed.
        const uint32_t runSeed = seed + static_cast<uint32_t>(i);
        std::optional<AutoPlayResult> r = AutoplayLevel(mapId, levelId, runSeed);
        // The level is missing for every seed alike, so the first miss ends the loop.
        if (!r) break;
        report.Add(*r);
        if (runLines) std::fprintf(runLines, "run %d seed %u: %s\n", i + 1, runSeed, r->Line().c_str());
    }
    return report;
}

int RunAutoplay(int32_t mapId, int32_t levelId, int32_t runs, uint32_t seed, std::FILE* out, std::FILE* errors) {
    if (levelId < 0) {
        const auto* map = Constants::getMAPS()->Find(mapId);
        if (!map || !(*map)->levelsList || (*map)->levelsList->empty()) {
            std::fprintf(errors, "autoplay: no map %d in the game's tables\n", mapId);
            return 1;
        }
        std::fprintf(out, "%s\n", LevelReport::CsvHeader());
        for (const auto& level : *(*map)->levelsList) {
            if (!level) continue;
            // No run lines are asked for here, so the output stays pure CSV.
            std::fprintf(out, "%s\n", ReportLevel(mapId, level->id, runs, seed, nullptr).CsvLine().c_str());
            std::fflush(out);
        }
        return 0;
    }
    // Checked up front because ReportLevel answers an unknown level with an empty report, not with
    // an error.
    if (!GameUtils::GetLevel(mapId, levelId) || !Constants::getLEVEL_SET()) {
        std::fprintf(errors, "autoplay: no level %d:%d in the game's tables\n", mapId, levelId);
        return 1;
    }
    const LevelReport report = ReportLevel(mapId, levelId, runs, seed, out);
    std::fprintf(out, "pass rate %d/%d (%.1f%%)\n", report.won, report.runs, 100.0 * report.PassRate());
    return 0;
}

}  // namespace zb
