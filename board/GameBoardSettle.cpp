// The settle phase of GameBoard: the step operations the move board's settle pass calls (motion, foreground fall,
// gravity with side slides and teleporters, refill, slides from the sides, bottom exits), the chain of stages after
// a move, and the conveyor step.
#include <algorithm>
#include <limits>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/BoardUtils.h"
#include "core/Utils.h"
#include "engine/base/Log.h"

namespace zb {

using BC = BoardConstants;
using D = SquareTile::Direction;

namespace {
// A tile without an object counts as not stable. The tile pointer itself must not be null.
bool Stable(const BoardTile* t) {
    return t->Object() && t->Object()->isStable;
}
}  // namespace

// ------------------------------------------------------------------------------------------------- states

void GameBoard::SetStateAnimateAndCallback(std::function<void()> callback, float time) {
    // The callback is just stored here. The state is Animate for `time`, with Callback lined up as
    // the state to follow.
    timeLeft = time;
    currentState = GameState::Animate;
    nextState = GameState::Callback;
    stateCallback = std::move(callback);
}

// The largest float serves as "no end", since taking a frame's time from it leaves it unchanged.
// nextState and stateCallback keep whatever an earlier call put there.
void GameBoard::SetStateAnimateForever() {
    timeLeft = std::numeric_limits<float>::max();
    currentState = GameState::Animate;
}

// -------------------------------------------------------------------------------------------------- steps

std::vector<BoardTilePtr> GameBoard::shuffleMoveTiles(bool& becameStable) {
    // Moves every unstable piece of the main and foreground layers one step and collects those
    // whose UpdatePosition reports arrival. becameStable ends up true exactly when the returned
    // list is not empty. The list holds shared pointers, so a landed tile stays alive while the
    // caller works through it.
    becameStable = false;
    std::vector<BoardTilePtr> landed;
    if (!squareBoard_) return landed;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        if (BoardTile* t = GetMainTile(s->X(), s->Y()); t && t->Object() && !t->Object()->isStable) {
            if (t->Object()->UpdatePosition(settings_.TILE_ACCELERATION, settings_.TILE_MAX_SPEED)) {
                becameStable = true;
                // The drop animation belongs to main pieces; a foreground tile that lands below is
                // reported without one.
                if (BoardTileBehavior* b = t->Object()->Behavior()) b->AnimateDrop();
                landed.push_back(sharedOf(t));
            }
        }
        if (BoardTile* f = GetFgTile(s->X(), s->Y()); f && f->Object() && !f->Object()->isStable) {
            if (f->Object()->UpdatePosition(settings_.TILE_ACCELERATION, settings_.TILE_MAX_SPEED)) {
                becameStable = true;
                landed.push_back(sharedOf(f));
            }
        }
    }
    return landed;
}

// Each square without a foreground tile looks up its own column for the nearest one and pulls it
// down in a single move, however many squares lie between. The scan at the start avoids the column
// walks when no movable foreground tile is at rest.
bool GameBoard::shuffleMoveDownForeground() {
    bool any = false;
    for (const BoardTilePtr& f : fgTiles)
        if (f && f->IsMoveForeground() && Stable(f.get())) any = true;
    if (!any) return false;
    bool result = false;
    for (SquareTile* target : squareBoard_->GetTilesFromBottom()) {
        if (HasForegroundTile(target->X(), target->Y())) continue;
        const BoardTile* m = GetMainTile(target->X(), target->Y());
        // A foreground tile may come to rest over a piece or over a vacant square, but not over an
        // empty or fall-through main tile.
        if (m && (m->IsEmpty() || m->IsEmptyFallThrough())) continue;
        for (SquareTile* o = target; o; o = o->Top()) {
            const BoardTile* om = GetMainTile(o->X(), o->Y());
            // An empty main tile cuts the column, so nothing above it can come down. A
            // fall-through tile does not: the walk goes on past it.
            if (om && om->IsEmpty()) break;
            if (!HasForegroundTile(o->X(), o->Y())) continue;
            BoardTile* f = GetFgTile(o->X(), o->Y());
            if (f->IsMoveForeground() && o != target) {
                moveFgTileTo(f, target->X(), target->Y(), true);
                result = true;
            }
            // The nearest foreground tile ends the search even when it cannot move, so a fixed one
            // holds back those above it.
            break;
        }
    }
    return result;
}

// Tells whether the piece on `side` may slide diagonally into `origin`. The result names the
// piece, the square it would enter and whether it is a piece that cannot be matched.
std::optional<GameBoard::SideMoveInfo> GameBoard::isSquareSideApplicable(SquareTile* side, SquareTile* origin) const {
    if (!side) return std::nullopt;
    // A piece already standing on a bottom exit is not drawn away sideways.
    if (std::find(removeBottomTiles.begin(), removeBottomTiles.end(), side) != removeBottomTiles.end())
        return std::nullopt;
    BoardTile* t = GetMainTile(side->X(), side->Y());
    if (!CanMainTileBeMovedDown(t, true)) return std::nullopt;
    SquareTile* below = side->Bot();
    if (!below) return std::nullopt;
    const BoardTile* b = GetMainTile(below->X(), below->Y());
    // The side piece must stand on an empty main tile, a place it cannot fall into. If the square
    // below is merely vacant (no tile at all), the piece can drop straight down and is refused
    // here.
    if (!b || !b->IsEmpty()) return std::nullopt;
    return SideMoveInfo{t, origin, !t->IsMatchable()};
}

// Gravity for the main layer: every vacant square searches upward for a piece in its column, a
// teleporter feeding the column and pieces on either side, then takes at most one of them.
bool GameBoard::shuffleMoveDown() {
    bool result = false;
    for (SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        // Vacant means a null main tile. A tile for which IsEmpty is true still occupies its
        // square, so such a square is never filled.
        if (GetMainTile(s->X(), s->Y()) || !CanBeMovedDownThroughTile(s)) continue;
        BoardTile* falling = nullptr;
        std::optional<TeleporterItem> teleporter;
        std::optional<SideMoveInfo> left, right;
        for (SquareTile* o = s; o; o = o->Top()) {
            BoardTile* t = GetMainTile(o->X(), o->Y());
            if (t) {
                // Fall-through tiles are skipped, so a piece can pass them in one move: with row 0
                // vacant, row 1 fall-through and a piece in row 2, the piece goes straight to row
                // 0.
                if (t->IsEmptyFallThrough()) continue;
                // Whatever tile is met here ends the walk. If it cannot move down, `falling` stays
                // null and it blocks everything above it.
                if (CanMainTileBeMovedDown(t, true)) falling = t;
                break;
            }
            if (!CanBeMovedDownThroughTile(o)) break;
            const size_t i = static_cast<size_t>(GetIndex(o->X(), o->Y()));
            // A later hit overwrites an earlier one, so the highest teleporter on the way up is
            // kept. The two side candidates below work the other way round: the first, lowest one
            // found stays.
            if (i < teleporterTiles.size() && teleporterTiles[i]) teleporter = teleporterTiles[i];
            if (!left) left = isSquareSideApplicable(o->TopLeft(), o);
            if (!right) right = isSquareSideApplicable(o->TopRight(), o);
        }
        std::vector<SideMoveInfo> sides;
        if (left) sides.push_back(*left);
        if (right) sides.push_back(*right);
        bool side = false;
        if (falling || teleporter) {
            // Drawn whenever there is something to fall, even with no side to slide from: the stream of draws
            // must not depend on the sides.
            const float r = BoardUtils::GetRandomFloat(0, 1);
            // With something able to fall, a slide happens just for draws under the setting: at
            // 0.25, a draw of 0.1 slides and 0.6 falls. Without a faller or teleporter, an
            // available side is taken for certain.
            side = !sides.empty() && r < settings_.MOVE_SIDE_PROBABILITY;
        } else {
            side = !sides.empty();
        }
        if (side) {
            const SideMoveInfo pick = BoardUtils::GetRandomItem(sides);
            // The piece enters the square beside which it was found, which can be higher than `s`.
            // From there it still has to fall in a later pass.
            moveTileTo(pick.topTile, pick.targetSquare->X(), pick.targetSquare->Y(), true, false, true);
            result = true;
            continue;
        }
        // A piece found in the column goes before a teleporter passed on the way to it.
        if (falling) {
            moveTileTo(falling, s->X(), s->Y(), true, false, true);
            result = true;
        } else if (teleporter) {
            BoardTile* t = GetMainTile(teleporter->fromX, teleporter->fromY);
            // Both ends are read again from the board, because moves earlier in this same pass may
            // have taken the source piece or filled the destination.
            if (CanMainTileBeMovedDown(t, true) && CanMainTileBeMoved(t, true) &&
                !GetMainTile(teleporter->toX, teleporter->toY)) {
                moveTileTo(t, teleporter->toX, teleporter->toY, true, true, true);
                onTileTeleport(t, teleporter->fromX, teleporter->fromY, teleporter->toX, teleporter->toY, D::Bot,
                               D::Top);
            }
        }
    }
    return result;
}

// Finds where a new piece should appear: one tile above the highest piece in the column from the
// generator down, or above the generator's own centre if that is higher. With the centre at 300, a
// tile size of 60 and a piece waiting at 360, the answer is 420; with no such piece it is 360.
// `gen` must not be null.
Vector2 GameBoard::getNextHighestColumnTopPosition(SquareTile* gen) const {
    const Vector2 c = GetCenterPositionFromCoordinates(gen->X(), gen->Y());
    float y = c.y;
    for (SquareTile* s = gen; s; s = s->Bot()) {
        const BoardTile* t = GetMainTile(s->X(), s->Y());
        // sceneY is where the piece is drawn now, not the square it is bound for, so pieces still
        // falling in from above are counted and the new one does not overlap them.
        if (t && !t->IsEmpty() && !t->IsEmptyFallThrough() && t->Object()) y = std::max(y, t->Object()->sceneY);
    }
    return {c.x, y + settings_.TILE_SIZE};
}

BoardTile* GameBoard::generateTileTopAll(int32_t x, int32_t y, Vector2 pos) {
    // The generate helper has first say. When there is none, or it returns null, the ordinary top
    // generation decides.
    if (generate)
        if (BoardTilePtr t = generate->CheckGenerateAtGenerator(x, y, pos)) return t.get();
    return generateTileTop(x, y, pos);
}

bool GameBoard::shuffleGenerateTiles() {
    bool result = false;
    for (SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        if (GetMainTile(s->X(), s->Y()) || !CanBeMovedDownThroughTile(s)) continue;
        SquareTile* gen = nullptr;
        // The nearest generator reached through vacant squares is used. Any main tile ends the
        // walk, fall-through ones included, so a generator behind a tile does not feed this
        // square.
        for (SquareTile* o = s; o && !GetMainTile(o->X(), o->Y()); o = o->Top())
            if (std::find(generatorTiles.begin(), generatorTiles.end(), o) != generatorTiles.end()) {
                gen = o;
                break;
            }
        if (!gen) continue;
        const Vector2 pos = getNextHighestColumnTopPosition(gen);
        BoardTile* t = generateTileTopAll(s->X(), s->Y(), pos);
        if (!t) continue;
        // The square is taken at once, while the piece is still above the board. This lets the
        // next vacant square of the column see the piece and place its own one higher.
        SetMainTile(s->X(), s->Y(), sharedOf(t));
        const Vector2 c = GetCenterPositionFromCoordinates(s->X(), s->Y());
        // Just the target is set to the square's centre; the piece travels there from its starting
        // position during the motion steps.
        if (t->Object()) t->Object()->SetTargetPosition(c.x, c.y);
        result = true;
    }
    return result;
}

// Last resort for vacant squares that nothing in their column will fill. It moves at most one
// piece per call and returns, so the column can be judged afresh before another slide.
bool GameBoard::shuffleMoveFromSides() {
    for (SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        if (GetMainTile(s->X(), s->Y()) || !CanBeMovedDownThroughTile(s)) continue;
        bool fed = false;
        SquareTile* passed = nullptr;
        for (SquareTile* o = s; o; o = o->Top()) {
            BoardTile* t = GetMainTile(o->X(), o->Y());
            if (!t) {
                if (!CanBeMovedDownThroughTile(o)) break;
                passed = o;
                continue;
            }
            // A piece above that can fall by itself will fill this column, so no side piece is
            // wanted.
            if (CanMainTileBeMovedDown(t, false) && !t->IsEmptyFallThrough()) {
                fed = true;
                break;
            }
            if (CanMainTileBeMovedDown(t, true) && t->IsEmptyFallThrough()) {
                passed = o;
                continue;
            }
            break;
        }
        if (fed || !passed) continue;
        // Goes back down from the highest square reached towards `s`, so a slide enters as high as
        // possible and the piece falls the rest of the way.
        for (SquareTile* t = passed; t && !GetMainTile(t->X(), t->Y()) && CanBeMovedDownThroughTile(t); t = t->Bot()) {
            std::vector<BoardTile*> candidates;
            bool allAvailable = true;
            for (SquareTile* n : {t->TopLeft(), t->TopRight()}) {
                if (!n) continue;
                BoardTile* m = GetMainTile(n->X(), n->Y());
                if (!m) continue;
                // A neighbour that is not available now may still become a candidate. In that case
                // the descent stops and lower squares are left waiting.
                if (!(m->Object() && m->Object()->IsAvailable())) allAvailable = false;
                if (CanMainTileBeMovedDown(m, true)) candidates.push_back(m);
            }
            if (!candidates.empty()) {
                BoardTile* pick = BoardUtils::GetRandomItem(candidates);
                moveTileTo(pick, t->X(), t->Y(), true, false, true);
                return true;
            }
            if (!allAvailable || t == s) break;
        }
    }
    return false;
}

// Offers each available piece on a bottom exit to its behaviour through OnHitBottom, and destroys
// the piece if the answer is true. Pieces still in motion or without a behaviour are passed over.
bool GameBoard::shuffleCheckBottom() {
    bool result = false;
    for (SquareTile* s : removeBottomTiles) {
        BoardTile* t = GetMainTile(s->X(), s->Y());
        if (!t || !t->Object() || !t->Object()->IsAvailable() || !t->Object()->Behavior()) continue;
        if (t->Object()->Behavior()->OnHitBottom()) {
            DestroyTile(t, false, false);
            result = true;
        }
    }
    return result;
}

// The order carries meaning: each step runs only if those before it returned false. Pieces on the
// board thus fall before new ones are made, and side slides wait until no square can be refilled
// from above. False means that no step reported a change.
bool GameBoard::refillStep() {
    return shuffleMoveDownForeground() || shuffleMoveDown() || shuffleGenerateTiles() || shuffleMoveFromSides() ||
           shuffleCheckBottom();
}

// Exchanges the main tiles of two squares at a third of the top speed. If one square is vacant,
// the single tile moves across; if both are, or a square is null, nothing happens.
void GameBoard::SwapMainTiles(SquareTile* a, SquareTile* b) {
    if (!a || !b) return;
    BoardTile* ta = GetMainTile(a->X(), a->Y());
    BoardTile* tb = GetMainTile(b->X(), b->Y());
    const float speed = settings_.TILE_MAX_SPEED / 3;
    if (ta && tb) {
        // The first move writes over the other tile's place on the board. These handles keep both
        // tiles alive until the second move is done.
        BoardTilePtr ka = sharedOf(ta), kb = sharedOf(tb);
        moveLayerTileTo(ta->layer, ta, b->X(), b->Y(), false, false);
        moveLayerTileTo(tb->layer, tb, a->X(), a->Y(), false, false);
        if (ta->Object()) ta->Object()->AnimateToPosition(speed, true);
        if (tb->Object()) tb->Object()->AnimateToPosition(speed, true);
    } else if (ta || tb) {
        BoardTile* t = ta ? ta : tb;
        SquareTile* to = ta ? b : a;
        moveLayerTileTo(t->layer, t, to->X(), to->Y(), true, false);
        if (t->Object()) t->Object()->AnimateToPosition(speed, true);
    }
}

// Counts the steps a piece needs to leave the board upward or downward, following teleporters, and
// gives -1 for a sideways direction or when no exit is reached. Starting on the exit gives 1; two
// plain squares above it gives 3, or 2 if the square between is fall-through, as those are not
// counted.
int32_t GameBoard::GetMoveHeightFollowTeleporters(int32_t x, int32_t y, D dir) const {
    if (dir != D::Bot && dir != D::Top) return -1;
    const SquareTile* cur = squareBoard_ ? squareBoard_->GetTile(x, y) : nullptr;
    if (!cur) return -1;
    const auto& exits = dir == D::Bot ? removeBottomTiles : removeTopTiles;
    int32_t count = 1;
    // Teleporters that lead back into each other would walk for ever: a walk longer than the board has no exit.
    const int64_t limit = static_cast<int64_t>(width) * height + 1;
    for (int64_t steps = 0; steps < limit; ++steps) {
        // A tile on an exit square (where it starts, or where a teleporter puts it) is one step from leaving: its
        // progress must reach the full count there.
        if (std::find(exits.begin(), exits.end(), cur) != exits.end()) return count;
        const size_t i = static_cast<size_t>(GetIndex(cur->X(), cur->Y()));
        const auto& tp = dir == D::Bot ? (i < teleporterTilesReverse.size() ? teleporterTilesReverse[i] : std::nullopt)
                                       : (i < teleporterTiles.size() ? teleporterTiles[i] : std::nullopt);
        if (tp) {
            // Going down enters a teleporter at its "from" end and leaves at its "to" end; going
            // up runs it backwards. The jump counts as one step. A teleporter leading to its own
            // square or off the board is ignored, and the walk goes on to the neighbour.
            const SquareTile* next =
                dir == D::Bot ? squareBoard_->GetTile(tp->toX, tp->toY) : squareBoard_->GetTile(tp->fromX, tp->fromY);
            if (next && next != cur) {
                cur = next;
                ++count;
                continue;
            }
        }
        cur = cur->GetNeighbor(dir);
        if (!cur) return -1;
        const BoardTile* t = GetMainTile(cur->X(), cur->Y());
        if (t && t->IsEmpty()) return -1;
        if (!(t && t->IsEmptyFallThrough())) ++count;
    }
    return -1;
}

// ------------------------------------------------------------------------------------------------- stages

void GameBoard::initShuffle(std::function<void()> callback) {
    // Starts a settle phase. Effects, hits and matches still queued from before are dropped, and
    // the flags return to their starting values. The hook runs last, so it sees the new state and
    // callback in place.
    tileEffectQueue.clear();
    delayedHits.clear();
    delayedMatches.clear();
    firstShuffle = true;
    matchingFinished = false;
    shuffleFinished = false;
    currentState = GameState::Shuffle;
    shuffleCallback = std::move(callback);
    onInitShuffle();
}

void GameBoard::matchStarted(int32_t matchType) {
    // Once-per-move marks are cleared before the hook runs, so whatever it triggers counts for the
    // new move.
    forAllTileBehaviors([](BoardTile* t) { t->Object()->Behavior()->OncePerMoveClear(); });
    onMatchStarted(matchType);
}

void GameBoard::postShuffle() {
    // First link of the chain after a move: conveyors, generated items, behaviours' end of move,
    // then the check for possible moves. The links are joined by initShuffle callbacks, so the
    // board settles before the next stage looks at it.
    forAllTileBehaviors([](BoardTile* t) { t->Object()->Behavior()->TurnShuffleEnded(); });
    initShuffle([this] { postShuffleConveyor(); });
}

void GameBoard::postShuffleConveyor() {
    if (conveyors.empty()) {
        postBehaviorShuffle();
        return;
    }
    std::vector<int32_t> layers{BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_FG};
    // The background goes to the front of the list, giving the order background, main, foreground.
    if (!settings_.DISABLE_CONVEYOR_BACKGROUND_MOVEMENT) layers.insert(layers.begin(), BC::BOARD_LAYER_BG);
    for (const Conveyor& c : conveyors) {
        if (c.items.empty()) continue;
        for (int32_t layer : layers) {
            // Tiles are passed along hand to hand: the one at the next square is saved before the
            // carried one overwrites it. On a loop A, B, C holding a, b, c, a goes to B, b to C
            // and c to A. This relies on each item connecting to the item that follows it.
            BoardTilePtr carried = sharedOf(GetLayerTile(layer, c.items.front().x, c.items.front().y));
            for (const ConveyorItem& item : c.items) {
                if (!IsOnBoard(item.connectionX, item.connectionY)) continue;
                BoardTilePtr next = sharedOf(GetLayerTile(layer, item.connectionX, item.connectionY));
                if (carried) {
                    moveLayerTileTo(layer, carried.get(), item.connectionX, item.connectionY, false, false);
                } else {
                    // A gap travels like a tile: with nothing carried, the next square is cleared.
                    SetLayerTile(layer, item.connectionX, item.connectionY, nullptr);
                }
                // A cover bound to its main piece raises no conveyor or teleport event of its own.
                if (carried && !carried->IsConnectedMain()) {
                    const SquareTile* from = squareBoard_->GetTile(item.x, item.y);
                    const SquareTile* to = squareBoard_->GetTile(item.connectionX, item.connectionY);
                    // Squares that touch get the conveyor event. Otherwise the belt has jumped, so
                    // the object is put straight at its new centre and reported as a teleport.
                    if (from && to && from->IsNeighbor4(to)) {
                        onTileConveyor(carried.get(), item.x, item.y, item.connectionX, item.connectionY);
                    } else if (BoardTileObject* o = carried->Object()) {
                        const Vector2 p = GetCenterPositionFromCoordinates(item.connectionX, item.connectionY);
                        o->SetCurrentTargetPosition(p.x, p.y);
                        const ConveyorItem* at = c.GetItemByCoords(item.connectionX, item.connectionY);
                        // Directions are forced into 0 to 3 before the cast, so -1 becomes 0 and 7
                        // becomes 3. If no belt item sits at the arrival square, the departure
                        // direction is used for both ends.
                        onTileTeleport(carried.get(), item.x, item.y, item.connectionX, item.connectionY,
                                       static_cast<D>(std::clamp(item.direction, 0, 3)),
                                       static_cast<D>(std::clamp(at ? at->direction : item.direction, 0, 3)));
                    }
                }
                carried = next;
            }
        }
    }
    initShuffle([this] { postBehaviorShuffle(); });
}

void GameBoard::postBehaviorShuffle() {
    // Another settle is needed only if items were put on the board; otherwise the next stage runs
    // directly.
    if (generate && generate->CheckGenerateItemsOnBoard()) {
        initShuffle([this] { postGenerateItemsShuffle(); });
        return;
    }
    postGenerateItemsShuffle();
}

// The settle begins once the wait is over. `next` is copied into the callback because it must
// outlive this call.
void GameBoard::waitThenSettle(float time, std::function<void()> next) {
    SetStateAnimateAndCallback([this, next] { initShuffle(next); }, time);
}

// Tells every behaviour that the move has ended. True puts the tile in the queue to be asked
// again; false means it is finished, and its wait counts. Waits overlap, so the longest is used:
// 0.2 and 0.5 give 0.5.
void GameBoard::postGenerateItemsShuffle() {
    Utils::DebugLog("postGenerateItemsShuffle");
    checkMoveEndedQueue.clear();
    float time = 0;
    std::vector<BoardTilePtr> queue;
    forAllTileBehaviors([&](BoardTile* t) {
        float wait = 0;
        if (t->Object()->Behavior()->MoveEnded(wait))
            queue.push_back(sharedOf(t));
        else
            time = std::max(time, wait);
    });
    checkMoveEndedQueue = std::move(queue);
    if (time <= 0)
        initShuffle([this] { checkMoveEnded(); });
    else
        waitThenSettle(time, [this] { checkMoveEnded(); });
}

// Asks the queued tiles again, round after round, with a settle between rounds. Every repeat needs
// a shorter queue, so the rounds must come to an end.
void GameBoard::checkMoveEnded() {
    if (checkMoveEndedQueue.empty()) {
        postBehaviorMoveEnded();
        return;
    }
    float time = 0;
    std::vector<BoardTilePtr> kept;
    for (const BoardTilePtr& t : checkMoveEndedQueue) {
        BoardTileBehavior* b = t && t->Object() ? t->Object()->Behavior() : nullptr;
        // A tile that has lost its object or behaviour since the last round drops out, which also
        // makes the queue shorter.
        if (!b) continue;
        float wait = 0;
        if (b->MoveEnded(wait))
            kept.push_back(t);
        else
            time = std::max(time, wait);
    }
    // With three queued and two kept, the board settles and the two are asked again. If both are
    // then kept with no wait, there is no progress, and the chain goes on after one last settle. A
    // wait above zero comes from a tile that was not kept, so that branch shortens the queue too.
    const bool fewer = kept.size() < checkMoveEndedQueue.size();
    if (fewer) checkMoveEndedQueue = std::move(kept);
    if (time > 0)
        waitThenSettle(time, [this] { checkMoveEnded(); });
    else if (fewer)
        initShuffle([this] { checkMoveEnded(); });
    else
        initShuffle([this] { postBehaviorMoveEnded(); });
}

void GameBoard::postBehaviorMoveEnded() {
    std::optional<CanMatchInfo> info = matcher_ ? matcher_->CheckCanMatch(false, false) : std::nullopt;
    const int32_t result = info ? info->result : 0;
    if (result == BC::MATCH_CHECK_NO_MORE_MOVES) {
        currentState = GameState::Done;
        onNoMoreMoves();
        return;
    }
    if (result == BC::MATCH_CHECK_SHUFFLE) {
        // The pieces trade squares and a cover that travels with its piece (ice) goes along. Every such cover is
        // lifted before any is laid down: moved one piece at a time, a cover would stay on the square it left as
        // well, or be laid over by another, and a cover held by two squares is cleared from only one of them, so
        // the board would wait for it for ever.
        struct Carried {
            BoardTilePtr cover;
            int32_t fromX, fromY, toX, toY;
        };
        std::vector<Carried> carried;
        for (const ShuffleItem& item : info->shuffle) {
            if (!item.tile || !item.moveTo) continue;
            BoardTile* fg = GetFgTile(item.tile->x, item.tile->y);
            if (fg && fg->IsConnectedMain() && (item.tile->x != item.moveTo->X() || item.tile->y != item.moveTo->Y()))
                carried.push_back({sharedOf(fg), item.tile->x, item.tile->y, item.moveTo->X(), item.moveTo->Y()});
        }
        for (const Carried& c : carried) SetFgTile(c.fromX, c.fromY, nullptr);
        for (const ShuffleItem& item : info->shuffle)
            if (item.tile && item.moveTo)
                moveTileTo(item.tile.get(), item.moveTo->X(), item.moveTo->Y(), false, false, false);
        for (const Carried& c : carried) {
            // The board's slot and the tile's own coordinates are separate records, and both must
            // name the new square.
            SetFgTile(c.toX, c.toY, c.cover);
            c.cover->SetPosition(c.toX, c.toY);
        }
        // A kind change is applied by a new piece of that kind, so the board shows what it matches.
        for (ShuffleItem& item : info->shuffle)
            if (item.tile && item.tileChangeType > BC::MATCHABLE_RANDOM_ID)
                if (BoardTile* fresh = recolour(item.tile.get(), item.tileChangeType)) item.tile = sharedOf(fresh);
        DebugBoardTiles(BC::BOARD_LAYER_MAIN);
        // By now a recoloured entry points to its new piece, so the hook receives the tiles that
        // are really on the board.
        onShuffleTiles(info->shuffle);
        // After the trade the board settles once more and play resumes through finishMatching,
        // without another check for possible moves.
        initShuffle([this] { finishMatching(); });
        return;
    }
    // Play is set before the hook, so a state chosen inside onMatchFinished is not overwritten.
    currentState = GameState::Play;
    onMatchFinished();
}

void GameBoard::finishMatching() {
    currentState = GameState::Play;
    onMatchFinished();
}

}  // namespace zb
