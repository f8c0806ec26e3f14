/*
 * Runs a level from its opening to its end by answering the board engine's callbacks with goals,
 * score, hints, sounds, effects and window events. A move comes in through onMatchStarted, its
 * tiles leave through onTileDestroy, which feeds the goals, the difficulty helper and the score,
 * and onMatchFinished then decides between play, out of moves and victory. Victory detonates the
 * special pieces, turns leftover moves into bombs round by round and closes in endGame. Delayed
 * steps go through later, which drops them once the board is gone. The interface, services and
 * difficulty helper may be absent, so calls to them are guarded.
 */
#include "board/PetBoard.h"

#include <algorithm>
#include <cmath>

#include "board/BoardConstants.h"
#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/SquareBoard.h"
#include "board/SquareTile.h"
#include "board/TileCatalogue.h"
#include "board/TileTweens.h"
#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"

namespace zb {

namespace {
using BC = BoardConstants;
using C = Constants;
using S = GameBoard::GameState;
// This is both the length of the shrink tween and the wait before a tile leaves its square, in
// shrinkAway as well as in startFlight, so changing it moves both together.
constexpr float kShrinkTime = 0.3f;
// Bombs and appear effects live this long.
constexpr float kEffectLife = 1.5f;
}  // namespace

// life_ is a shared cell holding this pointer. Callbacks that may outlive the board keep a weak
// pointer to the cell and check both that it still exists and that it isn't null.
PetBoard::PetBoard()
    : score(this), effectTool(this, C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS), life_(std::make_shared<PetBoard*>(this)) {}

// The cell is emptied first, so a callback that still manages to lock it during teardown finds
// null and does nothing.
PetBoard::~PetBoard() {
    *life_ = nullptr;
    if (BoardTutorialListener* t = BoardTutorialListener::installed) t->OnBoardGone(this);
}

// The effect tool is built anew because the effects type is fixed at its construction. Both d and
// s may be null; their uses elsewhere check for that.
void PetBoard::SetHelpers(BoardGoals g, std::unique_ptr<DynamicDifficulty> d, int32_t effectsType,
                          std::shared_ptr<LevelServices> s) {
    goals = std::move(g);
    dd = std::move(d);
    effectTool = BoardEffectTool(this, effectsType);
    services = std::move(s);
}

// The object is looked up by its path on each call instead of being cached, so no pointer to a
// destroyed interface is kept. The result is null when the object or its component is absent, and
// callers must test it.
BoardUIInterface* PetBoard::ui() const {
    GameObject* o = GameObject::FindGlobal(BoardUIInterface::kPath);
    return o ? o->GetComponent<BoardUIInterface>() : nullptr;
}

// Runs a step after a delay, passing it the board by reference. The closure holds the life cell
// weakly, so a step that comes due after the board's destruction is skipped instead of touching
// freed memory.
void PetBoard::later(float seconds, std::function<void(PetBoard&)> step) {
    std::weak_ptr<PetBoard*> life = life_;
    auto run = [life, step = std::move(step)] {
        const auto alive = life.lock();
        if (alive && *alive) step(**alive);
    };
    // The timer on the board's container is preferred, with the shared timer as a fallback when
    // there is no container. With neither one the step is dropped and never runs.
    GameObject* owner = Conts().boardCont.get();
    if (owner)
        ThreadsafeTimer::Add(owner)->Later(seconds, Callback(owner, std::move(run)));
    else if (ThreadsafeTimer* t = ThreadsafeTimer::Instance())
        t->Later(seconds, Callback(std::move(run)));
}

// Windows are reached by queued events and not by direct calls. Without an event manager the
// request is silently lost.
void PetBoard::queueWindow(const std::string& name, const std::string& action, const std::string& category) {
    WindowEvent e(name, action, 0, 0, 0, 0);
    e.category = category;
    if (EventManager* m = EventManager::Instance()) m->QueueEvent(std::move(e));
}

// The effect id goes in twice, once as the tile's param through the constructor and once as
// effectId. Both must agree, so special pieces should be made here.
BoardTilePtr PetBoard::newSpecial(int32_t effectId) const {
    auto t = std::make_shared<BoardTile>(C::TILE_OBJECT_EFFECT_STANDALONE, BC::BOARD_LAYER_MAIN,
                                         BC::TILE_SPECIAL_EFFECT_STANDALONE, effectId, 0);
    t->effectId = effectId;
    return t;
}

// Swaps a square's main piece for a special one. The old scene object is destroyed before
// ReplaceTile, while it can still be reached through the old tile.
void PetBoard::placeSpecial(SquareTile* square, int32_t effectId) {
    if (!square) return;
    if (BoardTile* old = GetMainTile(square->X(), square->Y()))
        if (old->Object()) old->Object()->Destroy();
    addSpecialAppearEffect(square->X(), square->Y());
    ReplaceTile(square->X(), square->Y(), BC::BOARD_LAYER_MAIN, newSpecial(effectId), false);
    sound("powerup_appear");
}

// Gathers main-layer pieces that may be both matched and removed. With kindsOnly the piece's param
// must also be one of the matchable ids; Start asks for that, while initFinalSplash takes the
// wider set.
std::vector<BoardTile*> PetBoard::plainCandidates(bool kindsOnly) const {
    const std::vector<int32_t> kinds = GetAllMatchableIds();
    std::vector<BoardTile*> out;
    for (SquareTile* s : GetSquareBoard().GetTilesFromBottom()) {
        BoardTile* t = GetMainTile(s->X(), s->Y());
        if (!t || !CanMainTileBeMatched(t, true) || !CanMainTileBeRemoved(t)) continue;
        if (kindsOnly && std::find(kinds.begin(), kinds.end(), t->param) == kinds.end()) continue;
        out.push_back(t);
    }
    return out;
}

// ------------------------------------------------------------------------------------------------ commands

void PetBoard::Start(const std::vector<int32_t>& boosters) {
    // Without boosters play begins at once. With them the state stays Init while the pieces
    // appear. For example, booster 1 and booster 3 give four effects, placed at 0.5, 1.0, 1.5 and
    // 2.0 seconds, and play opens at 2.5.
    currentState = S::Play;
    if (boosters.empty()) return;
    currentState = S::Init;
    std::vector<int32_t> effects;
    for (int32_t b : boosters) {
        ++powerupsUsed;
        if (b == C::POWERUP_BOOSTER1)
            effects.insert(effects.end(), {BC::TILE_EFFECT_BOMB_MEDIUM, BC::TILE_EFFECT_BOMB_MEDIUM});
        if (b == C::POWERUP_BOOSTER2)
            effects.insert(effects.end(), {BC::TILE_EFFECT_CROSS, BC::TILE_EFFECT_BOMB_LARGE});
        if (b == C::POWERUP_BOOSTER3)
            effects.insert(effects.end(), {BC::TILE_EFFECT_3DIRECTION, BC::TILE_EFFECT_BOMB_HUGE});
    }
    std::vector<BoardTile*> candidates = plainCandidates(true);
    float delay = 0;
    for (int32_t effectId : effects) {
        delay += 0.5f;
        if (candidates.empty()) break;
        // Picking also removes the piece from the list, so two effects never aim at the same
        // piece.
        BoardTile* picked = Utils::GetRandomItemAndRemove(candidates);
        std::weak_ptr<BoardTile> weak = picked->weak_from_this();
        later(delay, [weak, effectId](PetBoard& b) {
            BoardTilePtr t = weak.lock();
            // The piece may have gone meanwhile; its square then gets nothing.
            if (!t || b.GetMainTile(t->x, t->y) != t.get()) return;
            b.placeSpecial(b.GetSquareBoard().GetTile(t->x, t->y), effectId);
        });
    }
    // The state is checked again because something else, such as a pause, may have changed it
    // during the wait, and that must not be overwritten with Play.
    later(delay + 0.5f, [](PetBoard& b) {
        if (b.currentState == S::Init) b.currentState = S::Play;
    });
}

// Adds moves and counts the call as one used powerup, whatever the amount.
void PetBoard::AddMoves(int32_t amount) {
    movesLeft += amount;
    if (BoardUIInterface* u = ui()) u->SetMoves(movesLeft);
    // Only a board stopped for lack of moves resumes; a board mid-move or mid-win keeps its own course.
    if (currentState == S::Done && !gameHasEnded) currentState = S::Play;
    // The board was out of moves when it was paused. Clearing the mark keeps Resume from putting
    // it back into Done now that there are moves again.
    if (currentState == S::Paused && pausedFromDone_ && !gameHasEnded) pausedFromDone_ = false;
    ++powerupsUsed;
}

// A board that has stopped in Done is paused here, with a mark that remembers where it came from.
// Other states are left to PauseGame, whose answer is passed on.
bool PetBoard::Pause() {
    if (currentState == S::Done) {
        pausedFromDone_ = true;
        currentState = S::Paused;
        return true;
    }
    pausedFromDone_ = false;
    return PauseGame();
}

// Mirrors Pause: a marked board returns to Done, otherwise ResumeGame takes over. Returns false,
// changing nothing, when the board isn't paused.
bool PetBoard::Resume() {
    if (currentState != S::Paused) return false;
    if (pausedFromDone_) {
        pausedFromDone_ = false;
        currentState = S::Done;
        return true;
    }
    return ResumeGame();
}

// The delay is in seconds, since onUpdatePlay compares it with summed frame times.
void PetBoard::SetHintDelay(int32_t delay) {
    Utils::DebugLog("SetHintDelay: %d", delay);
    HINT_DELAY = static_cast<float>(delay);
}

// ------------------------------------------------------------------------------------------------ tutorial turns

void PetBoard::SetTutorialTurn(const TutorialTurnSquares& turn) {
    // A turn that names a square the board lacks limits nothing: a level whose forced move cannot be made would be
    // locked for good. The content check keeps the shipped turns on their boards.
    auto squaresOf = [this](const std::vector<TutorialPoint>& points, std::vector<SquareTile*>& out) {
        for (const TutorialPoint& p : points) {
            SquareTile* s = IsOnBoard(p.x, p.y) ? GetSquareBoard().GetTile(p.x, p.y) : nullptr;
            if (!s) {
                LogWarning("SetTutorialTurn: no square at [" + std::to_string(p.x) + "," + std::to_string(p.y) +
                           "]; the move is not limited");
                return false;
            }
            out.push_back(s);
        }
        return true;
    };
    // Match squares take precedence over effect squares when a turn names both. A match needs at
    // least two squares; with one, neither the limit nor the hand is set.
    std::vector<SquareTile*> squares;
    if (!turn.matchSquares.empty()) {
        if (squaresOf(turn.matchSquares, squares) && squares.size() >= 2) {
            if (Matcher()) Matcher()->LimitToMatch(squares);
            showTutorialHand(squares);
        }
    } else if (!turn.effectSquares.empty()) {
        if (squaresOf(turn.effectSquares, squares)) {
            if (Matcher()) Matcher()->LimitToEffect(squares.front());
            // The hand gets at most two points, the first being the effect's own square. The
            // matcher has already been limited to that square, so cutting the list changes just
            // the hand's path.
            if (squares.size() > 2) squares.resize(2);
            showTutorialHand(squares);
        }
    } else {
        // A turn with neither kind of square asks for no move at all, so matching is switched off.
        // That also keeps hints away, as onUpdatePlay tests the same flag.
        matchingEnabled = false;
    }
    // Without new highlights the pieces lit by an earlier turn stay lit; onMatchStarted puts them
    // out.
    if (turn.highlightSquares.empty()) return;
    unhighlightTutorialTiles();
    for (const TutorialPoint& p : turn.highlightSquares) {
        BoardTile* t = IsOnBoard(p.x, p.y) ? GetMainTile(p.x, p.y) : nullptr;
        if (!t) continue;
        // The list shares ownership, so a piece that leaves the board while lit can still be
        // reached by unhighlightTutorialTiles.
        tutorialHighlightedTiles.push_back(t->shared_from_this());
        if (t->Object() && t->Object()->Behavior()) t->Object()->Behavior()->TutorialHighlight();
    }
}

// Limits the player to the effect on one square and points the hand at it. Coordinates off the
// board, or without a square, leave everything as it was.
void PetBoard::SetTutorialPowerup(int32_t x, int32_t y) {
    SquareTile* s = IsOnBoard(x, y) ? GetSquareBoard().GetTile(x, y) : nullptr;
    if (!s) return;
    if (Matcher()) Matcher()->LimitToEffect(s);
    showTutorialHand({s});
}

// Builds a hand from a template and hands it the squares' centres. Returns null if the container,
// the template's object or the hand component is absent; in the last case the useless object is
// destroyed first.
BoardTutorialHand* PetBoard::makeHand(const char* templateName, const std::vector<SquareTile*>& squares) {
    GameObject* cont = Conts().tutorialCont.get();
    GameObject* o = cont ? Instantiate(templateName, cont) : nullptr;
    if (!o) return nullptr;
    auto* hand = o->GetComponent<BoardTutorialHand>();
    if (!hand) {
        LogWarning(std::string("PetBoard: the template ") + templateName + " has no hand");
        Destroy(o);
        return nullptr;
    }
    std::vector<Vector3> points;
    for (SquareTile* s : squares) {
        const Vector2 c = GetCenterPositionFromCoordinates(s->X(), s->Y());
        // The strongly negative depth puts the hand in front of the pieces, as smaller z is nearer
        // to the viewer here.
        points.emplace_back(c.x, c.y, -1000.0f);
    }
    hand->SetBoard(this);
    hand->Init(points);
    return hand;
}

void PetBoard::showTutorialHand(const std::vector<SquareTile*>& squares) {
    // A hand replaced while shown would loop on with nobody to remove it.
    if (BoardTutorialHand* old = tutorialHand.get()) old->Remove(true);
    // The handle is emptied before the new hand is made, so a failed makeHand leaves no hand
    // recorded. Otherwise onUpdatePlay would go on suppressing hints for one that is gone.
    tutorialHand = {};
    if (BoardTutorialHand* h = makeHand("TutorialBoardHand", squares)) {
        h->Show(true);
        tutorialHand = Handle<BoardTutorialHand>(h);
    }
}

// Unlike SetTutorialTurn, points without a square are simply skipped and the hand is made from the
// rest. It is kept apart from the tutorial hand, so it doesn't block hints and isn't removed when
// a move starts.
void PetBoard::initVideoHand(const std::vector<TutorialPoint>& points) {
    std::vector<SquareTile*> squares;
    for (const TutorialPoint& p : points)
        if (SquareTile* s = IsOnBoard(p.x, p.y) ? GetSquareBoard().GetTile(p.x, p.y) : nullptr) squares.push_back(s);
    if (BoardTutorialHand* old = videoHand.get()) old->Remove(true);
    videoHand = {};
    if (BoardTutorialHand* h = makeHand("VideoBoardHand", squares)) {
        h->Show(false);
        videoHand = Handle<BoardTutorialHand>(h);
    }
}

// Each link is tested because a remembered piece may have lost its scene object since it was lit.
// Clearing the list also gives up the shared ownership.
void PetBoard::unhighlightTutorialTiles() {
    for (const BoardTilePtr& t : tutorialHighlightedTiles)
        if (t && t->Object() && t->Object()->Behavior()) t->Object()->Behavior()->TutorialUnhighlight();
    tutorialHighlightedTiles.clear();
}

// The hand steps aside while the player holds the board and comes back when the board is let go.
void PetBoard::updateTutorialHand(bool pressed) {
    BoardTutorialHand* h = tutorialHand.get();
    if (!h) return;
    if (pressed)
        h->Remove(false);
    else
        h->Show(true);
}

// Reports a centre and a size for a region given in squares, with y negated for the receiver. The
// size reaches 1.2 tiles beyond the given span: with a TILE_SIZE of 100, an sx of 2 gives (2 +
// 1.2) * 100 = 320.
void PetBoard::GetBoardTutorialData(float px, float py, float sx, float sy,
                                    const std::function<void(GameObject*, Vector2, Vector2)>& callback) const {
    if (!callback) return;
    const Vector2 c = GetCenterPositionFromCoordinatesFraction(px, py);
    const float ts = Settings().TILE_SIZE;
    callback(Conts().tutorialCont.get(), {c.x, -c.y}, {(sx + 1.2f) * ts, (sy + 1.2f) * ts});
}

// ------------------------------------------------------------------------------------------------ hints

void PetBoard::disableHint() {
    // Puts out the lit pieces and restarts the timer but keeps the chosen hint. The same move is
    // thus shown again next time, until onMatchStarted resets it.
    timeFromLastHint = 0;
    for (const BoardTilePtr& t : hintTiles)
        if (t && t->Object() && t->Object()->Behavior()) t->Object()->Behavior()->HintUnhighlight();
    hintShown = false;
    hintTiles.clear();
}

// Runs the hint cycle during play. One timer measures both the dark wait and the lit time: with a
// delay of 5 and a duration of 2, a hint lights just after 5 seconds, goes out about 2 later and
// returns after another 5.
void PetBoard::onUpdatePlay() {
    Vector2 pos;
    const bool pressed = BoardMatchType::GetPointerState(pos);
    updateTutorialHand(pressed);
    // Touching the board, a tutorial hand or disabled matching keeps the timer at zero, so the
    // full delay starts over once the condition ends.
    if (pressed || tutorialHand || !matchingEnabled) {
        disableHint();
        return;
    }
    timeFromLastHint += Time::deltaTime();
    if (hintShown && timeFromLastHint > HINT_DURATION) {
        Utils::DebugLog("disabling hint");
        disableHint();
    } else if (!hintShown && timeFromLastHint > HINT_DELAY) {
        // Resetting here makes the lit time count from this moment. It also matters when no hint
        // is found: the next search then waits a whole delay instead of running on each frame.
        disableHint();
        // The matcher is asked just when no hint is remembered, and one of its suggestions is
        // picked at random.
        if (!hint && Matcher()) {
            std::optional<CanMatchInfo> info = Matcher()->CheckCanMatch(true, false);
            if (info && !info->hints.empty()) hint = Utils::GetRandomItem(info->hints);
        }
        if (!hint) return;
        auto light = [&](SquareTile* s, const SquareTile* to) {
            BoardTile* t = s ? GetMainTile(s->X(), s->Y()) : nullptr;
            if (!t) return;
            hintTiles.push_back(t->shared_from_this());
            BoardTileBehavior* b = t->Object() ? t->Object()->Behavior() : nullptr;
            if (!b) return;
            if (to)
                b->HintHighlight(s->GetDirection(*to));
            else
                b->HintHighlight();
        };
        // The piece to move is lit with the direction of its move, and the pieces it would join
        // are lit without one.
        light(hint->moveFrom, hint->moveTo);
        for (SquareTile* s : hint->baseTiles) light(s, nullptr);
        hintShown = true;
    }
}

// ------------------------------------------------------------------------------------------------ level opening

void PetBoard::onInitDone() {
    // Completes the level's opening once the board is set up: it fills the interface, fixes the
    // goal counts, primes the difficulty helper and then tells the tutorials. The interface's Init
    // comes before the values that are set on it.
    BoardUIInterface* u = ui();
    if (u) {
        u->Init(goals, TileInitializer(), Init() ? Init()->starScores : std::vector<int32_t>{});
        u->SetMoves(movesLeft);
        u->SetScore(score.Score());
    }
    updateTilesOnScreen();
    for (BoardGoals::GoalItem& g : goals.goals) {
        if (u) u->SetGoalValue(g);
        // Such a goal takes its size from the board itself, replacing whatever count it came with.
        // Tiles generated later raise it in onTileGenerate.
        if (g.allOnScreen) g.left = g.max = goalTilesOnBoard(g);
        if (u) u->SetGoalValue(g);
        // Remembers how many matching squares the level opened with, for on-screen goals.
        if (goals.type == C::GOAL_ON_SCREEN) g.initialOnScreenValue = getAllTilesOnScreen(g.id, g.type);
    }
    if (dd) {
        // A static empty instance is used because gen is a reference and needs an object that
        // outlives this statement when the level has no generate data.
        static const GenerateInfo none;
        const GenerateInfo& gen = Init() && Init()->generate ? *Init()->generate : none;
        dd->Init(gen, Init() ? Init()->difficultyGoals : std::vector<DifficultyGoal>{});
        dd->ComputeDynamicDifficultyInfo(goals, currentMove, numMovesTotal, powerupsUsed);
    }
    std::weak_ptr<PetBoard*> life = life_;
    // The score's listener captures the life cell instead of this, so it too does nothing after
    // the board has gone.
    score.OnChange([life] {
        const auto alive = life.lock();
        if (!alive || !*alive) return;
        if (BoardUIInterface* u2 = (*alive)->ui()) u2->SetScore((*alive)->score.Score());
    });
    if (BoardTutorialListener* t = BoardTutorialListener::installed)
        t->OnGameInit(services ? services->ActiveMapId() : 0, services ? services->ActiveLevelId() : 0);
    queueWindow("Transition", "Call");
    queueWindow("InitScript", "Call");
}

void PetBoard::updateTilesOnScreen() {
    // For on-screen goals, left is recomputed from the board and not counted down, so it can rise
    // again when tiles disappear. With a max of 10, 7 on screen leave 3, and 12 leave 0 instead of
    // -2.
    if (goals.type != C::GOAL_ON_SCREEN) return;
    BoardUIInterface* u = ui();
    for (BoardGoals::GoalItem& g : goals.goals) {
        g.left = std::max(g.max - getAllTilesOnScreen(g.id, g.type), 0);
        if (u) u->SetGoalValue(g);
    }
}

int32_t PetBoard::goalTilesOnBoard(const BoardGoals::GoalItem& goal) const {
    // Every layer, the second background's collectables of every size included; a tile over several squares once.
    std::vector<const BoardTile*> found;
    for (SquareTile* s : GetSquareBoard().GetTilesFromBottom())
        for (int32_t layer = BC::BOARD_LAYER_BG2; layer <= BC::BOARD_LAYER_FG; ++layer) {
            const BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
            // Tiles are compared by address, so two separate tiles of the same kind count as two.
            if (t && goal.Contains(*t) && std::find(found.begin(), found.end(), t) == found.end()) found.push_back(t);
        }
    return static_cast<int32_t>(found.size());
}

int32_t PetBoard::getAllTilesOnScreen(int32_t id, int32_t param) const {
    // Counts squares rather than distinct tiles, unlike goalTilesOnBoard: a tile reported by
    // several squares counts for each of them. A param of 0 accepts any param, and a square whose
    // foreground tile prevents it isn't counted.
    int32_t n = 0;
    for (int32_t layer = BC::BOARD_LAYER_BG2; layer <= BC::BOARD_LAYER_FG; ++layer) {
        for (SquareTile* s : GetSquareBoard().GetTilesFromBottom()) {
            const BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
            if (!t || t->id != id || (t->param != param && param != 0)) continue;
            const BoardTile* fg = GetFgTile(s->X(), s->Y());
            if (!fg || !fg->IsPreventOnScreen()) ++n;
        }
    }
    return n;
}

// ------------------------------------------------------------------------------------------------ moves

void PetBoard::onMatchStarted(int32_t matchType) {
    // A powerup uses up one of its own stock and costs no move; other match types cost a move.
    BoardUIInterface* u = ui();
    if (matchType == BC::MATCH_TYPE_POWERUP) {
        if (u) {
            u->DeactivatePowerup();
            u->DecrementPowerup();
        }
        ++powerupsUsed;
    } else {
        decrementMoves();
        if (u) u->SetMoves(movesLeft);
    }
    if (matchType == BC::MATCH_TYPE_NORMAL) sound("whoosh");
    disableHint();
    // The remembered hint points to squares whose pieces are about to change, so a new one must be
    // searched for after this move.
    hint.reset();
    // Tutorial: the move is under way, so its hand and lit pieces go before the tutorials hear of it.
    if (BoardTutorialHand* h = tutorialHand.get()) h->Remove(true);
    tutorialHand = {};
    unhighlightTutorialTiles();
    if (BoardTutorialListener* t = BoardTutorialListener::installed) t->OnGameMatchStart(this);
}

void PetBoard::onShuffleFinished() {
    // Praise starts at a match index of 5: 5 and 6 give "sweet", 7 and 8 "amazing", 9 to 11
    // "excellent", 12 and up "brilliant". The index is read before the score is told that the move
    // is over.
    const int32_t n = score.MatchIndex();
    if (n >= 5 && !gameHasEnded) {
        queueWindow("MatchText", "Show", n >= 12 ? "brilliant" : n >= 9 ? "excellent" : n >= 7 ? "amazing" : "sweet");
        sound("sweet");
    }
    score.OnMatchFinished();
}

void PetBoard::onInitShuffle() {
    // The difficulty is worked out afresh from the goals and the moves made so far, for use when
    // generateTileTop next asks for a piece.
    if (dd) dd->ComputeDynamicDifficultyInfo(goals, currentMove, numMovesTotal, powerupsUsed);
}

void PetBoard::onShuffleTilesBecameStable() {
    sound("fall_down");
}

// ------------------------------------------------------------------------------------------------ tile events

BoardGoals::GoalItem* PetBoard::getGoal(int32_t id, int32_t param) {
    // The first fitting goal wins, and a goal type of 0 accepts any param. The pointer leads into
    // the goals vector, so it must not be kept across a change of that vector; flights store an
    // index for this reason.
    for (BoardGoals::GoalItem& g : goals.goals)
        if (g.id == id && (g.type == param || g.type == 0)) return &g;
    return nullptr;
}

// A goal already at zero is left alone and the interface isn't called, so surplus tiles are
// harmless.
void PetBoard::decrementGoal(BoardGoals::GoalItem& goal) {
    if (goal.left <= 0) return;
    goal.left = std::max(goal.left - 1, 0);
    if (BoardUIInterface* u = ui()) u->SetGoalValue(goal);
}

void PetBoard::shrinkAway(BoardTile* tile) {
    // The shrink is only the look; the tile leaves its square on the board's timer, so a tween that dies with its
    // object can never leave a square waiting for ever.
    if (GameObject* holder = tile->Object() ? tile->Object()->boardObj.get() : nullptr)
        qTween::AddTween(
            holder, qTweenParams::BuildF(1, 0, kShrinkTime, EaseType::easeOutSine, TileTweens::LocalScale(holder)));
    std::weak_ptr<BoardTile> weak = tile->weak_from_this();
    later(kShrinkTime, [weak](PetBoard& b) {
        BoardTilePtr t = weak.lock();
        if (!t) return;
        // The local shared pointer keeps the tile alive after it leaves its square, so its scene
        // object can still be reached and destroyed.
        b.SafeRemoveTile(t.get());
        if (t->Object()) t->Object()->Destroy();
    });
}

// The shared record of one tile on its way to a goal icon. The flight's queue and the board's
// backup timer both hold it, and landed tells the later of them that the goal has already been
// counted.
struct PetBoard::Flight {
    BoardTilePtr tile;
    size_t goalIndex = 0;
    bool landed = false;
};

// Requires a tile with a scene object and a holder, which onTileDestroy checks before choosing a
// flight. The raised collectingAnimations count is brought down again by landFlight.
std::shared_ptr<PetBoard::Flight> PetBoard::startFlight(BoardTile* tile, size_t goalIndex) {
    auto flight = std::make_shared<Flight>();
    flight->tile = tile->shared_from_this();
    flight->goalIndex = goalIndex;
    flights_.push_back(flight);
    ++collectingAnimations;
    GameObject* holder = tile->Object()->boardObj.get();
    Vector3 p = holder->localPosition();
    p.z -= 1500;  // over everything else on the board
    holder->setLocalPosition(p);
    // The tile leaves its square soon after it went; the flight only carries its looks.
    std::weak_ptr<BoardTile> weak = tile->weak_from_this();
    // Leaving the square has a queue of its own, separate from the one that carries the flight, so
    // the square is freed long before the tile reaches its icon.
    qQueue* leave = qQueue::AddQueue(holder);
    leave->AddDelay(kShrinkTime);
    leave->AddFunction([weak, life = std::weak_ptr<PetBoard*>(life_)] {
        const auto alive = life.lock();
        if (BoardTilePtr t = weak.lock(); t && alive && *alive) (*alive)->SafeRemoveTile(t.get());
    });
    return flight;
}

// May be reached from the queue and again from endFlight; the flag makes the goal and the
// animation counter drop once per flight. The index is checked against the goals' current size.
void PetBoard::landFlight(const std::shared_ptr<Flight>& flight) {
    if (flight->landed) return;
    flight->landed = true;
    if (flight->goalIndex < goals.goals.size()) decrementGoal(goals.goals[flight->goalIndex]);
    collectingAnimations = std::max(collectingAnimations - 1, 0);
}

// Closes a flight, landing it first if that hasn't happened. Both the queue and the backup timer
// ask for this; the first call erases the record from flights_ and the second stops at the search.
void PetBoard::endFlight(const std::shared_ptr<Flight>& flight) {
    landFlight(flight);
    const auto it = std::find(flights_.begin(), flights_.end(), flight);
    if (it == flights_.end()) return;
    BoardTilePtr tile = flight->tile;
    flights_.erase(it);
    // This repeats the removal set up in startFlight, for the case where the holder died and took
    // its queue along before the tile could leave its square.
    SafeRemoveTile(tile.get());
    if (tile->Object()) tile->Object()->Destroy();
}

// Carries a tile to its goal icon in stages: a short lift with a slight swell, a curved path of
// one second, then a final swell and fade of 0.3 seconds. The goal counts on arrival, not when the
// tile is destroyed.
void PetBoard::flyToGoal(BoardTile* tile, GameObject* icon, size_t goalIndex) {
    const std::shared_ptr<Flight> flight = startFlight(tile, goalIndex);
    BoardTileObject* o = tile->Object();
    GameObject* holder = o->boardObj.get();
    const Vector3 t = icon->position() + Vector3{0, 0, -10};
    Vector3 f = holder->position();
    // Deeper layers are kept apart in flight. With an icon at z -40, t.z is -50, and a tile on
    // layer 2 flies from -50 - 100 - 20 = -170.
    f.z = t.z - 100 - 10 * static_cast<float>(tile->layer);
    // The path bends to one side of the straight line, by a random angle and length.
    const float dx = t.x - f.x, dy = t.y - f.y;
    const float a = std::atan2(dy, dx);
    // The curve's middle point lies up to 45 degrees to either side of the direct line. For a
    // distance of 400 it sits between 100 and 300 from the start, since half the distance is
    // multiplied by 0.5 to 1.5.
    const float angle = Random::Range(a - Mathf::PI / 4, a + Mathf::PI / 4);
    const float len = std::sqrt(dx * dx + dy * dy) * 0.5f * Random::Range(0.5f, 1.5f);
    const Vector3 c{f.x + std::cos(angle) * len, f.y + std::sin(angle) * len, t.z};
    if (BoardTileBehavior* b = o->Behavior()) b->RemoveShadow();
    // The flight ends at the inverse of the board's scale, so a SCALE of 0.5 ends at 2. A scale of
    // zero or less falls back to 1 and avoids a division by zero.
    const float scale = Settings().SCALE > 0 ? 1 / Settings().SCALE : 1;
    const std::weak_ptr<PetBoard*> life = life_;
    // Wraps a board method taking a flight into a plain callback that checks the life cell first,
    // because the holder's queue may outlast the board.
    auto onBoard = [life, flight](void (PetBoard::*step)(const std::shared_ptr<Flight>&)) {
        return [life, flight, step] {
            const auto alive = life.lock();
            if (alive && *alive) ((*alive)->*step)(flight);
        };
    };
    qQueue* q = qQueue::AddQueue(holder);
    q->AddTween(holder, qTweenParams::BuildF(1, 1.2f, 0.2f, EaseType::easeInOutSine, std::string("qtuLocalScale")), 0);
    q->AddTween(holder, qTweenParams::Build3(holder->position(), f, 0.2f, EaseType::linear, std::string("qtuPosition")),
                0.2f);
    // The burst is started through a handle, so it is skipped if the holder has gone by then. It
    // is also optional: without its template the flight goes on unchanged.
    Handle<GameObject> h(holder);
    q->AddFunction([h] {
        GameObject* at = h.get();
        GameObject* effect = at && Template::Find("CollectEffect") ? Instantiate("CollectEffect", at) : nullptr;
        if (!effect) return;
        effect->setLocalPosition({0, 0, 100});
        effect->setLocalScale({1, 1, 1});
    });
    auto nodes = std::make_shared<const std::vector<Vector3>>(std::vector<Vector3>{f, c, t});
    q->AddTween(holder, qTweenParams::Build(nodes, 10, 1, EaseType::easeInSine, std::string("qtuPosition")), 0);
    q->AddTween(holder, qTweenParams::BuildF(1.2f, scale, 1, EaseType::linear, std::string("qtuLocalScale")), 1);
    q->AddFunction([life] {
        if (const auto alive = life.lock(); alive && *alive) (*alive)->sound("collected");
    });
    q->AddTween(holder, qTweenParams::BuildF(scale, 1.4f * scale, 0.3f, EaseType::linear, std::string("qtuLocalScale")),
                0);
    q->AddTween(holder, qTweenParams::BuildF(1, 0, 0.3f, EaseType::linear, std::string("qtuSpritesAlpha")), 0);
    q->AddFunction(onBoard(&PetBoard::landFlight), 0.3f);
    // The object goes from the board's timer, never from inside its own queue.
    q->AddFunction([life, flight] {
        if (const auto alive = life.lock(); alive && *alive)
            (*alive)->later(0, [flight](PetBoard& b) { b.endFlight(flight); });
    });
    // Should the object go before the flight ends, the goal still counts and the move still ends.
    later(q->GetTime() + 0.5f, [flight](PetBoard& b) { b.endFlight(flight); });
    // Only main-layer tiles leave a match effect on their square; the last argument tells this
    // flying case from the shrinking one in onTileDestroy.
    if (tile->layer == BC::BOARD_LAYER_MAIN) AddMatchEffect(tile->x, tile->y, o->objColor, true);
}

// The flight for the second background's collectables. It shares the bookkeeping of flyToGoal but
// moves in a straight line, and it wobbles or turns depending on the piece's proportions.
void PetBoard::flyBackgroundToGoal(BoardTile* tile, GameObject* icon, size_t goalIndex) {
    const std::shared_ptr<Flight> flight = startFlight(tile, goalIndex);
    BoardTileObject* o = tile->Object();
    // The tweens move the inner picture when there is one, otherwise the holder itself.
    GameObject* looks = o->mainObj.get() ? o->mainObj.get() : o->boardObj.get();
    const Vector3 t = icon->position() + Vector3{0, 0, -10};
    Vector3 f = looks->position();
    const Vector3 deep{f.x, f.y, t.z - 100 - 10 * static_cast<float>(tile->layer)};
    const float boardScale = Settings().SCALE > 0 ? Settings().SCALE : 1;
    const bool lying = tile->sizeX > tile->sizeY;
    // It shrinks until its longer side measures one tile.
    const float end = 1 / static_cast<float>(std::max(lying ? tile->sizeX : tile->sizeY, 1)) / boardScale;
    const std::weak_ptr<PetBoard*> life = life_;
    auto pos = [](Vector3 a, Vector3 b, float time, EaseType e) {
        return qTweenParams::Build3(a, b, time, e, std::string("qtuPosition"));
    };
    auto scale = [](float a, float b, float time) {
        return qTweenParams::BuildF(a, b, time, EaseType::easeInOutSine, std::string("qtuLocalScale"));
    };
    auto turn = [](float a, float b, float time, EaseType e) {
        return qTweenParams::BuildF(a, b, time, e, std::string("qtuLocalRotationZ"));
    };
    later(0.4f, [](PetBoard& b) { b.sound("gnome"); });
    qQueue* q = qQueue::AddQueue(looks);
    q->AddTween(looks, pos(f, deep, 0.2f, EaseType::linear), 0);
    if (!lying) {
        // Each turn below starts at the angle where the one before it ended, 0, 7.5, -15, 15, -7.5
        // and back to 0, so a changed value has to be changed in its neighbour too or the piece
        // will jump.
        q->AddTween(looks, scale(1, 1.3f, 0.3f), 0);
        // An upright piece wobbles on its way.
        q->AddTween(looks, turn(0, 7.5f, 0.2f, EaseType::easeInOutSine), 0.2f);
        q->AddTween(looks, turn(7.5f, -15, 0.2f, EaseType::easeInOutSine), 0.2f);
        q->AddTween(looks, turn(-15, 15, 0.2f, EaseType::easeInOutSine), 0.2f);
        q->AddTween(looks, pos(deep, t, 1, EaseType::linear), 0);
        q->AddTween(looks, turn(15, -7.5f, 0.2f, EaseType::easeInOutSine), 0.2f);
        q->AddTween(looks, turn(-7.5f, 0, 0.2f, EaseType::easeInOutSine), 0.1f);
    } else {
        // A lying piece turns upright.
        q->AddTween(looks, turn(0, 90, 1, EaseType::easeOutBounceGnome), 0);
        q->AddTween(looks, scale(1, 1.3f, 0.3f), 0.6f);
        q->AddTween(looks, pos(deep, t, 1, EaseType::linear), 0.3f);
    }
    // Both branches leave the piece at 1.3, which is where this shrink begins.
    q->AddTween(looks, scale(1.3f, end, 0.7f), 0.7f);
    q->AddFunction([life] {
        if (const auto alive = life.lock(); alive && *alive) (*alive)->sound("collected");
    });
    q->AddTween(looks, qTweenParams::BuildF(end, 1.4f * end, 0.3f, EaseType::linear, std::string("qtuLocalScale")), 0);
    q->AddTween(looks, qTweenParams::BuildF(1, 0, 0.3f, EaseType::linear, std::string("qtuSpritesAlpha")), 0);
    // As in flyToGoal, the goal counts at this point, while removing the object is left to the
    // board's timer.
    q->AddFunction(
        [life, flight] {
            if (const auto alive = life.lock(); alive && *alive) (*alive)->landFlight(flight);
        },
        0.3f);
    q->AddFunction([life, flight] {
        if (const auto alive = life.lock(); alive && *alive)
            (*alive)->later(0, [flight](PetBoard& b) { b.endFlight(flight); });
    });
    // The backup: if the looks are destroyed and the queue with them, this still lands and ends
    // the flight. After a normal flight it finds nothing to do.
    later(q->GetTime() + 0.5f, [flight](PetBoard& b) { b.endFlight(flight); });
}

int32_t PetBoard::goalIdOf(const BoardTile& tile) {
    // The second background's collectables of every size count for one goal.
    return TileCatalogue::IsBg2Collect(tile.id) ? C::TILE_OBJECT_BG2_COLLECT1x1 : tile.id;
}

// Finds the goal a tile counts for and marks the tile, so a tile reported by both destroy
// callbacks counts once. A tile without a goal stays unmarked.
BoardGoals::GoalItem* PetBoard::claimGoal(BoardTile& tile) {
    if (tile.goalCounted) return nullptr;
    BoardGoals::GoalItem* goal = getGoal(goalIdOf(tile), tile.param);
    if (goal) tile.goalCounted = true;
    return goal;
}

void PetBoard::onTileDestroyAnimated(BoardTile* tile) {
    if (!tile) return;
    // Its own animation carries it off the board: no flight, the goal counts at once. (The difficulty help is not
    // told, as it never was for these kinds: the shipped levels' tuning rests on that.)
    BoardGoals::GoalItem* goal = claimGoal(*tile);
    if (goal && goals.type == C::GOAL_COLLECT && !gameHasEnded) decrementGoal(*goal);
}

// Handles a tile's destruction. It flies to its goal icon if there is one and the game is still
// on; otherwise it shrinks away where it stands. Difficulty, score and the count of matchables are
// updated at once in both cases.
void PetBoard::onTileDestroy(BoardTile* tile) {
    if (!tile) return;
    if (tile->Object()) tile->Object()->isAnimating = true;
    const int32_t id = goalIdOf(*tile);
    const int32_t param = tile->param;
    BoardGoals::GoalItem* goal = claimGoal(*tile);
    GameObject* icon = nullptr;
    if (goal && goals.type == C::GOAL_COLLECT) {
        BoardUIInterface* u = ui();
        icon = u ? u->GetGoalPosition(id, param) : nullptr;
        // Without an icon there is nowhere to fly, so the goal counts immediately.
        if (!icon) decrementGoal(*goal);
    }
    // An icon is looked up just for a claimed goal, so whenever this is true, goal isn't null and
    // the index worked out from it below is valid.
    const bool flies = icon && !gameHasEnded && tile->Object() && tile->Object()->boardObj.get();
    if (icon && !flies && !gameHasEnded) decrementGoal(*goal);  // nothing on screen to fly: it counts at once
    if (flies) {
        // The goal counts when the tile reaches its icon; the move does not end before that.
        const size_t index = static_cast<size_t>(goal - goals.goals.data());
        // The id has been through goalIdOf, so collectables of all sizes take this branch, not
        // just the smallest.
        if (id == C::TILE_OBJECT_BG2_COLLECT1x1)
            flyBackgroundToGoal(tile, icon, index);
        else
            flyToGoal(tile, icon, index);
    } else {
        shrinkAway(tile);
        if (tile->layer == BC::BOARD_LAYER_MAIN && tile->Object())
            AddMatchEffect(tile->x, tile->y, tile->Object()->objColor, false);
    }
    if (tile->id == C::TILE_OBJECT_MATCHABLE) ++matchablesCollected;
    if (dd) dd->TileRemoved(*tile, goals);
    score.OnTileDestroyed(*tile);
}

// New tiles can change on-screen goals, so those are recounted first. For goals over all tiles,
// max and left rise together and progress is kept: 5 left of 8 becomes 6 of 9, still 3 collected.
void PetBoard::onTileGenerate(BoardTile* tile) {
    updateTilesOnScreen();
    BoardUIInterface* u = ui();
    for (BoardGoals::GoalItem& g : goals.goals) {
        if (tile && g.allOnScreen && g.Contains(*tile)) {
            ++g.max;
            ++g.left;
        }
        if (u) u->SetGoalValue(g);
    }
}

void PetBoard::onGeneratedItem(const GenerateInfo::GenerateItem& item) {
    if (dd) dd->RemoveGenerated(item);
}

void PetBoard::addScoreType(BoardTile* tile, int32_t type) {
    if (tile) score.AddScoreType(*tile, type);
}

BoardTile* PetBoard::generateTileTop(int32_t x, int32_t y, Vector2 pos) {
    // The difficulty helper chooses the kind during play. After the game has ended, or without a
    // helper, the kind is random.
    const int32_t kind =
        gameHasEnded || !dd ? GetRandomMatchableId() : dd->GetTileParam(GetSquareBoard().GetTile(x, y));
    auto t = std::make_shared<BoardTile>(C::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_MATCHABLE,
                                         kind, 0);
    return GenerateMainTile(t, x, y, false, pos);
}

void PetBoard::onTilesMatched(const MatchedGroup& group, const std::vector<SquareTile*>& removed) {
    score.OnTilesMatched(group, removed);
    // The sound climbs with the match index and stays within five names: an index of 0 plays
    // match1 and an index of 7 plays match5.
    sound("match" + std::to_string(std::clamp(score.MatchIndex(), 1, 5)));
    // This return skips the flash of the background cells further down as well as the special
    // piece.
    if (effectsDisabled) return;
    if (const auto info = effectTool.GetEffectFromMatchedGroup(group); info && info->square) {
        // The square's piece is still going: the special piece takes its place at once.
        if (BoardTile* old = GetMainTile(info->square->X(), info->square->Y())) SafeRemoveTile(old);
        GenerateMainTile(newSpecial(info->effectId), info->square->X(), info->square->Y(), true, {0, 0});
        sound("match_gen_effect");
    }
    if (group.type == BC::GROUP_3) return;
    // A bigger group flashes the background cells under it.
    for (const SquareTile* s : group.groupTiles) {
        if (!s) continue;
        // Highlights are stored by square index. The size check covers a board without highlights,
        // and a negative index is rejected too, as the cast turns it into a huge number.
        const size_t i = static_cast<size_t>(GetIndex(s->X(), s->Y()));
        if (i < highlightTiles.size())
            if (BgHighlight* h = highlightTiles[i].get()) h->ShowMatch();
    }
}

// Shows an effect's look and counts its use; effects fired after the game has ended aren't
// counted. A line marked half flies one way, a full one also flies the opposite way, so a single
// diagonal of the X needs one call.
void PetBoard::onTileEffectFired(SquareTile* origin, int32_t effectId, SquareTile::Direction dir, bool /*isSelected*/) {
    using D = SquareTile::Direction;
    if (!gameHasEnded && services) services->AddEffectUsed();
    if (!origin) return;
    const int32_t x = origin->X(), y = origin->Y();
    auto line = [this](const SquareTile* s, D d, bool half) {
        if (s) triggerEffectLine(s->X(), s->Y(), d, half);
    };
    switch (effectId) {
        case BC::TILE_EFFECT_DIRECTION:
            line(origin, dir, true);
            break;
        case BC::TILE_EFFECT_HORIZONTAL:
            line(origin, D::Right, false);
            break;
        case BC::TILE_EFFECT_VERTICAL:
            line(origin, D::Top, false);
            break;
        case BC::TILE_EFFECT_3DIRECTION: {
            // The three parallel rockets start side by side across the flight direction: left and
            // right for an upright shot, top and bottom for a sideways one. At the board's edge a
            // missing neighbour is null and line skips it.
            const bool upright = dir == D::Top || dir == D::Bot;
            line(origin, dir, true);
            line(origin->GetNeighbor(upright ? D::Left : D::Top), dir, true);
            line(origin->GetNeighbor(upright ? D::Right : D::Bot), dir, true);
            break;
        }
        case BC::TILE_EFFECT_3VERTICAL:
            line(origin, D::Top, false);
            line(origin->Left(), D::Top, false);
            line(origin->Right(), D::Top, false);
            break;
        case BC::TILE_EFFECT_X:
            line(origin, D::TopLeft, false);
            line(origin, D::TopRight, false);
            break;
        case BC::TILE_EFFECT_CROSS:
            line(origin, D::Top, false);
            line(origin, D::Right, false);
            break;
        case BC::TILE_EFFECT_BOMB_SMALL:
        case BC::TILE_EFFECT_BOMB_MEDIUM:
            addBombEffect(x, y, false);
            break;
        case BC::TILE_EFFECT_BOMB_LARGE:
        case BC::TILE_EFFECT_BOMB_HUGE:
            addBombEffect(x, y, true);
            break;
        default:
            break;
    }
}

// Returns null without a container or template, which lets callers treat looks as optional. The
// object is placed at the centre of the square.
GameObject* PetBoard::effectAt(std::string_view name, int32_t x, int32_t y, float z) {
    GameObject* cont = Conts().effectsCont.get();
    if (!cont || !Template::Find(name)) return nullptr;
    GameObject* effect = Instantiate(name, cont);
    if (!effect) return nullptr;
    const Vector2 c = GetCenterPositionFromCoordinates(x, y);
    effect->setLocalPosition({c.x, c.y, z});
    return effect;
}

void PetBoard::triggerEffectLine(int32_t x, int32_t y, SquareTile::Direction dir, bool isHalf) {
    const Vector2 c = GetCenterPositionFromCoordinates(x, y);
    const Vector3 from{c.x, c.y, -10000};
    const Vector2 screen = services ? services->VirtualScreenSize() : LevelServices().VirtualScreenSize();
    // The longer side of the screen is used as the distance in all directions, so a rocket
    // starting at any square gets past the board.
    const float reach = std::max(screen.x, screen.y);
    // The rocket passes one square per removal step, as the pieces it removes go.
    const float tile = Settings().TILE_SIZE;
    // With a reach of 1200, tiles of 100 and a removal delay of 0.05, the flight takes 1200 * 0.05
    // / 100 = 0.6 seconds. A tile size of zero gives no time instead of a division by zero.
    const float time = tile > 0 ? reach * Settings().TILE_REMOVE_DELAY / tile : 0;
    auto fly = [&](SquareTile::Direction d) {
        const Vector2 o = SquareTile::GetDirectionOffset(d);
        // The y offset is subtracted because direction offsets count downwards while scene
        // positions grow upwards.
        triggerEffectFromTo(from, {from.x + o.x * reach, from.y - o.y * reach, from.z}, time);
    };
    fly(dir);
    if (!isHalf) fly(SquareTile::GetOppositeDirection(dir));
}

void PetBoard::triggerEffectFromTo(Vector3 from, Vector3 to, float time) {
    GameObject* cont = Conts().effectsCont.get();
    GameObject* rocket = cont && Template::Find("RocketEffect") ? Instantiate("RocketEffect", cont) : nullptr;
    // The sound plays even when the rocket's template is absent. A full line calls this twice,
    // once for each way.
    sound("line_effect");
    if (!rocket) return;
    rocket->setLocalPosition(from);
    for (ParticleSystem* ps : rocket->GetComponentsInChildren<ParticleSystem>()) ps->Play();
    qTween::AddTween(rocket, qTweenParams::Build3(from, to, time, EaseType::linear, std::string("qtuLocalPosition"),
                                                  std::string("qtcDestroy")));
}

void PetBoard::addBombEffect(int32_t x, int32_t y, bool isBig) {
    if (GameObject* bomb = effectAt(isBig ? "BombEffectBig" : "BombEffect", x, y, -5000)) Destroy(bomb, kEffectLife);
    sound("bomb_effect");
}

void PetBoard::addSpecialAppearEffect(int32_t x, int32_t y) {
    // The object's own script plays its bursts and removes it; without one the board does both.
    GameObject* effect = effectAt("SpecialAppearEffect", x, y, -5000);
    if (!effect) return;
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>())
        if (!ps->isPlaying()) ps->Play();
    Destroy(effect, kEffectLife);
}

// Shows a tile going through a teleporter: it slides to the edge of its old square while shrinking
// away, then grows while sliding in from the edge of the new one. Without a holder nothing is
// changed.
void PetBoard::onTileTeleport(BoardTile* tile, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                              SquareTile::Direction directionFrom, SquareTile::Direction directionTo) {
    BoardTileObject* o = tile ? tile->Object() : nullptr;
    GameObject* holder = o ? o->boardObj.get() : nullptr;
    if (!holder) return;
    const float half = Settings().TILE_SIZE * 0.5f;
    const Vector2 from = GetCenterPositionFromCoordinates(fromX, fromY);
    const Vector2 to = GetCenterPositionFromCoordinates(toX, toY);
    const Vector2 out = SquareTile::GetDirectionOffset(directionFrom);
    const Vector2 in = SquareTile::GetDirectionOffset(directionTo);
    // Both points lie half a tile from a centre. With tiles of 100 and an offset of (1, 0),
    // leaving (50, -50) gives an exit at (100, -50), and arriving at (350, -50) an entry at (300,
    // -50).
    const Vector2 exit{from.x + out.x * half, from.y - out.y * half};
    const Vector2 entry{to.x - in.x * half, to.y + in.y * half};
    // The flag stays up until the queue's last function clears it, so the tile counts as animating
    // for the whole trip.
    o->isAnimating = true;
    o->isStable = true;
    std::weak_ptr<BoardTile> weak = tile->weak_from_this();
    auto place = [weak](Vector2 p) {
        if (BoardTilePtr t = weak.lock())
            if (t->Object()) t->Object()->SetCurrentPosition(p.x, p.y);
    };
    // Into the teleporter and out of its partner.
    qQueue* q = qQueue::AddQueue(holder);
    q->AddTween(holder, qTweenParams::Build2(from, exit, 0.05f, EaseType::easeInSine, place), 0);
    q->AddTween(holder, qTweenParams::BuildF(1, 0, 0.05f, EaseType::linear, std::string("qtuLocalScale")), 0.05f);
    q->AddTween(holder, qTweenParams::Build2(entry, to, 0.05f, EaseType::easeOutSine, place), 0);
    q->AddTween(holder, qTweenParams::BuildF(0, 1, 0.05f, EaseType::linear, std::string("qtuLocalScale")), 0.05f);
    q->AddFunction([weak] {
        if (BoardTilePtr t = weak.lock())
            if (t->Object()) t->Object()->isAnimating = false;
    });
}

void PetBoard::onShuffleTiles(const std::vector<ShuffleItem>& items) {
    queueWindow("MatchText", "Show", "shuffling");
    // Half is taken off because coordinates name square centres: a width of 9 gives column 4, a
    // width of 8 gives 3.5, between the two middle columns.
    const Vector2 mid = GetCenterPositionFromCoordinatesFraction(static_cast<float>(width) * 0.5f - 0.5f,
                                                                 static_cast<float>(height) * 0.5f - 0.5f);
    for (const ShuffleItem& item : items) {
        BoardTileObject* o = item.tile ? item.tile->Object() : nullptr;
        GameObject* holder = o ? o->boardObj.get() : nullptr;
        if (!holder || !item.moveTo) continue;
        // Every piece gathers in the middle of the board, then goes to its new square; a piece of a new kind
        // starts where the old one stood.
        const Vector3 p = holder->localPosition();
        const Vector2 start = item.moveFrom ? GetCenterPositionFromCoordinates(item.moveFrom->X(), item.moveFrom->Y())
                                            : Vector2{p.x, p.y};
        const Vector2 end = GetCenterPositionFromCoordinates(item.moveTo->X(), item.moveTo->Y());
        o->isAnimating = true;
        // The object's logical position is set to the new square straight away, while the tweens
        // move just the holder. Both agree again when the last function runs.
        o->sceneX = o->targetX = end.x;
        o->sceneY = o->targetY = end.y;
        o->isStable = true;
        const Vector3 a{start.x, start.y, p.z};
        // The gathering point is brought forward, so the moving pieces pass in front of the rest;
        // the second tween returns them to their own depth.
        const Vector3 m{mid.x, mid.y, p.z - 3000};
        holder->setLocalPosition(a);
        std::weak_ptr<BoardTile> weak = item.tile;
        qQueue* q = qQueue::AddQueue(holder);
        q->AddTween(holder, qTweenParams::Build3(a, m, 1, EaseType::easeInOutSine, std::string("qtuLocalPosition")), 1);
        q->AddTween(
            holder,
            qTweenParams::Build3(m, {end.x, end.y, p.z}, 1, EaseType::easeInOutSine, std::string("qtuLocalPosition")),
            1);
        q->AddFunction([weak] {
            BoardTilePtr t = weak.lock();
            if (!t || !t->Object()) return;
            // The position is set from the board's coordinates at the end, which removes any rest
            // left by the tweens, and only then is the animating flag dropped.
            t->Object()->SetCurrentPositionFromBoardCoordinates();
            t->Object()->isAnimating = false;
        });
    }
}

// ------------------------------------------------------------------------------------------------ end of level

bool PetBoard::GoalsDone() const {
    // An empty goal list counts as done, because all_of is true for an empty range.
    return std::all_of(goals.goals.begin(), goals.goals.end(), [](const auto& g) { return g.left <= 0; });
}

// Counts the level as tried once, either past half of the moves or at the end of the game. Of 30
// moves the 15th gives exactly 0.5 and doesn't count yet; the 16th does. Without a move total,
// only the end of the game counts.
void PetBoard::updateCurrentTry() {
    if (currentLevelTryUpdated) return;
    const bool half = numMovesTotal > 0 && static_cast<float>(currentMove) / static_cast<float>(numMovesTotal) > 0.5f;
    if (!half && !gameHasEnded) return;
    currentLevelTryUpdated = true;
    if (services) services->CountTry(services->ActiveMapId(), services->ActiveLevelId());
}

// Decides what follows a completed move. On-screen goals are recounted first, since the decision
// rests on them, and goals are checked before moves, so reaching them with the last move wins.
void PetBoard::onMatchFinished() {
    updateTilesOnScreen();
    if (matchablesCollected > 0) {
        if (services) services->AddCollectedMatchables(matchablesCollected);
        // The count is cleared after being handed over, so the next move reports just its own
        // pieces.
        matchablesCollected = 0;
    }
    updateCurrentTry();
    currentState = S::Play;
    if (BoardTutorialListener* t = BoardTutorialListener::installed) t->OnGameMatchEnd(this);
    if (!GoalsDone()) {
        if (movesLeft > 0) return;
        // Done with gameHasEnded still false is the state from which AddMoves can bring the board
        // back into play.
        currentState = S::Done;
        WindowEvent e("OutOfMovesWindow", "Show", 0, 0, 0, 0);
        if (services) {
            e.param = services->ActiveMapId();
            e.param2 = services->ActiveLevelId();
        }
        e.obj = goals;
        if (EventManager* m = EventManager::Instance()) m->QueueEvent(std::move(e));
        return;
    }
    // Set before the second updateCurrentTry, which then counts the try even if less than half of
    // the moves were used.
    gameHasEnded = true;
    updateCurrentTry();
    currentState = S::Nop;
    later(0.3f, [](PetBoard& b) { b.queueWindow("GoalsComplete", "Show"); });
    later(0.6f, [](PetBoard& b) { b.sound("transition_in"); });
    later(1.3f, [](PetBoard& b) { b.queueWindow("GoalsComplete", "Hide"); });
    // The existing special pieces go off in a single round here; whatever remains is dealt with by
    // the final splash and its closing detonation.
    later(1.7f, [](PetBoard& b) { b.detonateEffects([&b] { b.initFinalSplash(); }, false); });
}

// Ends the level as lost when no move is possible, unless the goals are already met. The message
// stays for 2.5 seconds before the return to the map, and without services the board simply
// remains in Done.
void PetBoard::onNoMoreMoves() {
    // A winning move that leaves no move and no shuffle still wins: the goals come first.
    if (GoalsDone() && !gameHasEnded) {
        onMatchFinished();
        return;
    }
    queueWindow("MatchText", "Show", "nomoves");
    currentState = S::Done;
    later(2.5f, [](PetBoard& b) {
        if (!b.services) return;
        b.services->ReturnToMapWithLevel(b.services->ActiveMapId(), b.services->ActiveLevelId());
        b.services->UpdateStats();
    });
}

// Keeps the callback and the mode in members, because a detonation may take several rounds and
// each must find them again. With all set, rounds repeat until no special piece is left; otherwise
// the callback follows after one.
void PetBoard::detonateEffects(std::function<void()> callback, bool all) {
    detonateCallback = std::move(callback);
    detonateAll = all;
    detonateEffectsImpl();
}

void PetBoard::detonateEffectsImpl() {
    currentState = S::Nop;
    std::vector<BoardTile*> specials;
    for (SquareTile* s : GetSquareBoard().GetTilesFromBottom()) {
        BoardTile* t = GetMainTile(s->X(), s->Y());
        // Pieces that can't be selected are left out. If they counted, a blocked special piece
        // could keep the repeated rounds going without end.
        if (t && t->IsEffectStandalone() && CanMainTileBeSelected(t)) specials.push_back(t);
    }
    if (specials.empty()) {
        if (detonateCallback) {
            auto cb = detonateCallback;  // the callback may set a new one
            cb();
        }
        return;
    }
    std::weak_ptr<PetBoard*> life = life_;
    // The follow-up is handed over before the hits are added, so it is in place when the pieces
    // those hits remove have settled.
    initShuffle([life] {
        const auto alive = life.lock();
        if (!alive || !*alive) return;
        PetBoard& b = **alive;
        if (b.detonateAll)
            b.detonateEffectsImpl();
        else if (b.detonateCallback) {
            auto cb = b.detonateCallback;
            cb();
        }
    });
    for (BoardTile* t : specials)
        addHit(t->x, t->y, GetSquareBoard().GetTile(t->x, t->y), SquareTile::Direction::Top, 0, true);
}

// Turns leftover moves into bombs, sets them off and calls itself again after the board settles,
// until no moves or too few pieces remain. Then all special pieces are detonated and the level
// ends.
void PetBoard::initFinalSplash() {
    Utils::DebugLog("initfinalsplash: %b", finalSplashDisabled);
    currentState = S::Nop;
    std::vector<BoardTile*> candidates = plainCandidates(false);
    // At most a quarter of the plain pieces become bombs in one round. With 10 moves and 30
    // pieces, 7 bombs are placed and the other 3 moves wait for the next round; with fewer than 4
    // pieces the splash stops.
    const int32_t n = std::min(movesLeft, static_cast<int32_t>(candidates.size()) / 4);
    if (n <= 0 || finalSplashDisabled) {
        detonateEffects([this] { endGame(); }, true);
        return;
    }
    // The list is shared between the placing steps and the one that sets the bombs off, since all
    // of them run after this method has returned.
    auto bombs = std::make_shared<std::vector<std::weak_ptr<BoardTile>>>();
    float delay = 0;
    for (int32_t i = 0; i < n; ++i) {
        BoardTile* picked = Utils::GetRandomItemAndRemove(candidates);
        std::weak_ptr<BoardTile> weak = picked->weak_from_this();
        delay += 0.25f;
        later(delay, [weak, bombs](PetBoard& b) {
            // The move is spent before the piece is checked, so it is used up even if that piece
            // has gone. This keeps the rounds moving towards their end.
            b.decrementMoves();
            if (BoardUIInterface* u = b.ui()) u->SetMoves(b.movesLeft);
            BoardTilePtr t = weak.lock();
            if (!t || b.GetMainTile(t->x, t->y) != t.get()) return;
            const int32_t x = t->x, y = t->y;
            b.placeSpecial(b.GetSquareBoard().GetTile(x, y), BC::TILE_EFFECT_BOMB_MEDIUM);
            // The bomb is read back from the square, because the list must hold the new piece and
            // not the one it replaced.
            if (BoardTile* bomb = b.GetMainTile(x, y)) bombs->push_back(bomb->weak_from_this());
        });
    }
    // Fires half a second after the last bomb is placed. Bombs that no longer exist by then are
    // skipped.
    later(delay + 0.5f, [bombs](PetBoard& b) {
        b.initShuffle([&b] { b.initFinalSplash(); });
        for (const auto& w : *bombs)
            if (BoardTilePtr t = w.lock())
                b.addHit(t->x, t->y, b.GetSquareBoard().GetTile(t->x, t->y), SquareTile::Direction::Top, 0, true);
    });
}

// Closes a won level. Score and powerups are entered before FillLevelDone receives the data, and
// the finished record is kept in levelDone as well as sent with the window event.
void PetBoard::endGame() {
    currentState = S::Done;
    LevelDoneData data;
    if (services) {
        data.mapId = services->ActiveMapId();
        data.levelId = services->ActiveLevelId();
    }
    data.score = score.Score();
    data.powerups = powerupsUsed;
    if (services) services->FillLevelDone(data);
    levelDone = data;
    WindowEvent e("EndGameWindow", "Show", 0, 0, 0, 0);
    e.obj = data;
    if (EventManager* m = EventManager::Instance()) m->QueueEvent(std::move(e));
    // The board is hidden last, after the event has been queued.
    if (GameObject* c = Conts().boardCont.get()) c->SetActive(false);
}

}  // namespace zb
