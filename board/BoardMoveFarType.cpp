/*
 * Lets the player drag a piece any distance along its row or column, with the pieces in between
 * moving over by one, and answers whether the board still has such a move. In play, a press saves
 * the main layout, each held frame restores it and shifts the line afresh, and the release commits
 * or reverts the result. During the drag only the grid slots change; each tile's own x and y keep
 * naming its home square until the commit. The move check finds hints and, when there are none,
 * plans a shuffle without leaving changes on the board.
 */
#include "board/BoardMoveFarType.h"

#include <algorithm>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoardMove.h"
#include "board/KindChange.h"
#include "config/Constants.h"
#include "core/Utils.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace zb {

using BC = BoardConstants;
using D = SquareTile::Direction;

// Second source for the start of a touch, looked at after the common pointer reading finds
// nothing.
std::vector<Touch> BoardMoveFarType::touches;

void BoardMoveFarType::Init(GameBoard* board) {
    initGenericBoard(board);
    // The cast gives null for a board of another class. Play and power-up input then do nothing,
    // while the move check goes on working through genericBoard.
    gameBoard = dynamic_cast<GameBoardMove*>(board);
}

// ------------------------------------------------------------------------------------------------- pointer

bool BoardMoveFarType::readPointer(Vector2& position) const {
    if (GetPointerState(position)) return true;
    if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        position = touches.front().position;
        Utils::DebugLog("Found touch");
        return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------------- play input

void BoardMoveFarType::OnUpdatePlay() {
    if (!gameBoard) return;
    GameBoardMove& b = *gameBoard;
    Vector2 screen;
    const bool down = readPointer(screen);
    if (!down) {
        if (pointerWasDown) release();
        pointerWasDown = false;
        return;
    }
    // Only the first frame of a press can pick a piece. A press that starts on nothing and then
    // slides onto a piece picks nothing until the pointer is released.
    if (!selectedTile && !standaloneEffectTile && !pointerWasDown) {
        SquareTile* s = getSquareFromPointer(screen);
        BoardTile* t = s ? b.GetMainTile(s->X(), s->Y()) : nullptr;
        // A non-empty matchLimit allows a drag to start from its first square alone, and a set
        // effectLimit forbids drags altogether.
        if (t && b.CanMainTileBeMatched(t, false) && b.CanMainTileBeMoved(t, false) &&
            b.CanMainTileStartMoving(t, false) && (matchLimit.empty() || matchLimit[0] == s) && !effectLimit) {
            selectedTile = t;
            selectedSquare = s;
            lastSelectedSquare = nullptr;
            b.HighlightTiles(getHighlightedSquares(s));
        } else if (t && t->IsEffectStandalone() && b.CanMainTileBeRemoved(t)) {
            standaloneEffectTile = t;
            b.HighlightStandalone(s, standaloneEnabled, standaloneDirection, t->effectId);
        }
        // This is the layout that every held frame and a refused release go back to, so it has to
        // be saved before the first shift.
        b.SaveMainTiles();
    }
    if (selectedTile) {
        // The tile's x and y still name the square it was picked up from, however far it has been
        // dragged.
        SquareTile* own = b.GetSquareBoard().GetTile(selectedTile->x, selectedTile->y);
        if (const auto local = localPoint(screen); local && selectedTile->Object()) {
            const Vector2 p = b.GetBoardPosFromLocalCoords(*local);
            selectedTile->Object()->SetCurrentPosition(p.x, p.y, -5000);
        }
        // Each frame starts again from the saved layout. Without this the shifts of successive
        // frames would add up, and the search for a reachable square would read an already shifted
        // line.
        b.RestoreMainTiles();
        SquareTile* t = getSquareFromPointer(screen);
        SquareTile* target = selectedSquare;
        // Off the board, back home or off both lines, the pointer names no move: the neighbours
        // slide home and no destination is kept.
        if (!t || t == own || (t->X() != own->X() && t->Y() != own->Y())) {
            clearMatchingCross();
            selectedSquare = nullptr;
            target = nullptr;
        } else if (SquareTile* reach = getMatchableTarget(own, t)) {
            // The reached square can be nearer than the pointer. Dragging from x = 2 to x = 6 with
            // an immovable piece at x = 5 moves the tile to x = 4.
            moveCrossMatchables(selectedTile, reach);
            selectedSquare = reach;
            target = reach;
        }
        // Matched groups are searched for again only when the destination changes, not in every
        // held frame. The shift has to be done by now, because the groups are read from the
        // shifted grid.
        if (target != lastSelectedSquare) {
            lastSelectedSquare = target;
            updateHighlightedTiles();
        }
    } else if (standaloneEffectTile) {
        // The square under the pointer gives the firing direction, and returning to the piece's
        // own square cancels it. A pointer off the board or off both lines keeps the last choice.
        SquareTile* own = b.GetSquareBoard().GetTile(standaloneEffectTile->x, standaloneEffectTile->y);
        if (SquareTile* s = getSquareFromPointer(screen)) {
            if (s == own) {
                standaloneEnabled = false;
            } else if (s->X() == own->X() || s->Y() == own->Y()) {
                standaloneEnabled = true;
                for (D d : {D::Right, D::Left, D::Top, D::Bot})
                    if (own->IsTileInDirection(*s, d, std::max(b.Width(), b.Height()))) {
                        standaloneDirection = d;
                        break;
                    }
            }
        }
        b.HighlightStandalone(own, standaloneEnabled, standaloneDirection, standaloneEffectTile->effectId);
    }
    pointerWasDown = true;
}

// Ends a drag or a standalone aim. The grid still holds the shift of the last held frame, so the
// groups found first are those the move would make. The selection is cleared last, because the
// steps before it still need selectedTile.
void BoardMoveFarType::release() {
    GameBoardMove& b = *gameBoard;
    if (selectedTile) {
        const std::vector<MatchedGroup> groups = b.GetMatchedGroups();
        SquareTile* start = b.GetSquareBoard().GetTile(selectedTile->x, selectedTile->y);
        // A move is refused when it matches nothing, when an effect is demanded instead, or when
        // it breaks matchLimit: the first entry is the start square, an optional second one the
        // destination.
        const bool refused = groups.empty() || effectLimit ||
                             (!matchLimit.empty() &&
                              (matchLimit[0] != start || (matchLimit.size() > 1 && matchLimit[1] != selectedSquare)));
        BoardTile* tile = selectedTile;
        if (refused) {
            // The restore has to come before clearMatchingCross, which writes each slot's
            // coordinates into its tile. On the shifted grid it would make the shift permanent.
            b.RestoreMainTiles();
            clearMatchingCross();
            initTileMove();
            onSelectedTileReturn(tile, [this] { onTileMoveCallback(); });
        } else {
            // A matched tile whose home slot now holds something else was moved by this drag. This
            // has to run before the commit, which makes home and slot equal and erases the
            // difference.
            for (const MatchedGroup& g : groups)
                for (BoardTile* t : g.group)
                    if (b.GetMainTile(t->x, t->y) != t && t->Object()) t->Object()->wasMoved = true;
            commitMatchingCross();
            initTileMove();
            // The limits are met and are dropped before the callback starts the matching. After
            // the commit the tile's x and y name its new square, so the return below brings it
            // there and not to where it was picked up.
            matchLimit.clear();
            effectLimit = nullptr;
            onSelectedTileReturn(tile, [this] { onTileMoveMatchCallback(); });
        }
    } else if (standaloneEffectTile && standaloneEnabled && matchLimit.empty()) {
        SquareTile* own = b.GetSquareBoard().GetTile(standaloneEffectTile->x, standaloneEffectTile->y);
        if (!effectLimit || effectLimit == own) {
            matchLimit.clear();
            effectLimit = nullptr;
            b.InitMatchingEffectStandalone(own->X(), own->Y(), standaloneDirection);
        }
    }
    clearHighlightedTiles();
    selectedTile = nullptr;
    standaloneEffectTile = nullptr;
    selectedSquare = nullptr;
    standaloneEnabled = false;
    b.DisableHighlight();
}

// A power-up is used by a press and release on the same square. While the pointer is held
// selectedSquare follows it and initialSelectedSquare stays, so sliding away before the release
// cancels the use.
void BoardMoveFarType::OnUpdateSelectPowerup() {
    if (!gameBoard) return;
    GameBoardMove& b = *gameBoard;
    Vector2 screen;
    const bool down = GetPointerState(screen);
    if (down) {
        SquareTile* s = getSquareFromPointer(screen);
        if (initialSelectedSquare && pointerWasDown) {
            selectedSquare = s;
        } else if (!selectedSquare && !pointerWasDown && s) {
            const BoardTile* t = b.GetMainTile(s->X(), s->Y());
            // A square without a main tile can be chosen; one with an empty or fall-through tile
            // cannot.
            if (!t || (!t->IsEmpty() && !t->IsEmptyFallThrough())) {
                Utils::DebugLog("selected square");
                selectedSquare = initialSelectedSquare = s;
            }
        }
    } else if (pointerWasDown && selectedSquare) {
        const BoardTile* t = b.GetMainTile(selectedSquare->X(), selectedSquare->Y());
        // Destroying all pieces of a kind needs a matchable piece under the pointer to name the
        // kind. The other power-ups accept any chosen square.
        const bool qualifies = b.CurrentPowerupId() != BC::TILE_EFFECT_DESTROY_ALL_TYPE ||
                               (t && t->IsMatchable() && b.CanMainTileBeMatched(t, true));
        if (qualifies && selectedSquare == initialSelectedSquare && (!effectLimit || effectLimit == selectedSquare)) {
            Utils::DebugLog("initializing powerup");
            SquareTile* s = selectedSquare;
            matchLimit.clear();
            effectLimit = nullptr;
            b.InitPowerup(s->X(), s->Y());
        }
        selectedSquare = initialSelectedSquare = nullptr;
    }
    pointerWasDown = down;
}

// --------------------------------------------------------------------------------------------- the slide

SquareTile* BoardMoveFarType::getLastMatchableTileInDirectionBeforeTile(SquareTile* origin, D dir,
                                                                        SquareTile* target) const {
    // Walks from the neighbour of origin until it meets target, an immovable piece or the edge.
    // From x = 1 towards x = 5 with a block at x = 4 the answer is x = 3; a block at x = 2 gives
    // null. A null target means walking as far as possible.
    SquareTile* last = nullptr;
    for (SquareTile* s = origin ? origin->GetNeighbor(dir) : nullptr; s; s = s->GetNeighbor(dir)) {
        if (!genericBoard->CanMainTileBeMoved(genericBoard->GetMainTile(s->X(), s->Y()), true)) break;
        last = s;
        if (s == target) return target;
    }
    return last;
}

// Gives null for a square on neither line. The two squares must differ: equal ones would take the
// row branch and walk right, past a target that is never met.
SquareTile* BoardMoveFarType::getMatchableTarget(SquareTile* origin, SquareTile* target) const {
    if (!origin || !target) return nullptr;
    if (target->Y() == origin->Y())
        return getLastMatchableTileInDirectionBeforeTile(origin, target->X() < origin->X() ? D::Left : D::Right,
                                                         target);
    if (target->X() == origin->X())
        return getLastMatchableTileInDirectionBeforeTile(origin, target->Y() < origin->Y() ? D::Top : D::Bot, target);
    return nullptr;
}

std::vector<SquareTile*> BoardMoveFarType::getHighlightedSquaresInDirection(SquareTile* origin, D dir) const {
    std::vector<SquareTile*> out;
    // A null origin also gives a null last square, so the loop below is not reached with one.
    SquareTile* last = getLastMatchableTileInDirectionBeforeTile(origin, dir, nullptr);
    if (!last) return out;
    for (SquareTile* s = origin->GetNeighbor(dir); s; s = s->GetNeighbor(dir)) {
        out.push_back(s);
        if (s == last) break;
    }
    return out;
}

std::vector<SquareTile*> BoardMoveFarType::getHighlightedSquares(SquareTile* origin) const {
    // The origin comes first, followed by the reachable stretch of each of the four arms.
    std::vector<SquareTile*> out{origin};
    for (D d : {D::Left, D::Right, D::Top, D::Bot}) {
        auto part = getHighlightedSquaresInDirection(origin, d);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

void BoardMoveFarType::moveCrossMatchables(BoardTile* tile, SquareTile* target) {
    SquareTile* own = genericBoard->GetSquareBoard().GetTile(tile->x, tile->y);
    if (!own || !target) return;
    if (target->Y() == own->Y() && target != own)
        moveCrossMatchablesDirection(tile, target->X() < own->X() ? D::Left : D::Right, target);
    else if (target->X() == own->X() && target != own)
        moveCrossMatchablesDirection(tile, target->Y() < own->Y() ? D::Top : D::Bot, target);
}

void BoardMoveFarType::moveCrossMatchablesDirection(BoardTile* tile, D dir, SquareTile* target) {
    GameBoard& b = *genericBoard;
    SquareTile* own = b.GetSquareBoard().GetTile(tile->x, tile->y);
    // Taken from the home slot, so the layout must have been restored before. The shared pointer
    // keeps the piece alive while its slot is overwritten.
    BoardTilePtr moving = b.mainTiles[static_cast<size_t>(b.GetIndex(own->X(), own->Y()))];
    const D back = SquareTile::GetOppositeDirection(dir);
    SquareTile* q = own->GetNeighbor(dir);
    // Every piece up to the target steps one square back towards the gap. With A B C D in a row,
    // dragging A onto C gives B C A D. The shifted pieces animate to their new slots, but their x
    // and y are not touched.
    for (; q; q = q->GetNeighbor(dir)) {
        SquareTile* p = q->GetNeighbor(back);
        BoardTilePtr t = b.mainTiles[static_cast<size_t>(b.GetIndex(q->X(), q->Y()))];
        if (t) onCrossTileMove(t.get(), p->X(), p->Y());
        b.SetMainTile(p->X(), p->Y(), t);
        if (q == target) break;
    }
    b.SetMainTile(target->X(), target->Y(), moving);
    // Pieces beyond the target may have been shifted by a longer drag in an earlier frame, so they
    // are sent back to their home squares.
    for (SquareTile* s = target->GetNeighbor(dir); s; s = s->GetNeighbor(dir))
        if (BoardTile* t = b.GetMainTile(s->X(), s->Y())) onCrossTileMove(t);
}

// Sends the pieces on the dragged tile's row and column back to their slots. The crossing square
// is left out because the dragged tile follows the pointer or is returned separately. Expects the
// saved layout to be in the grid.
void BoardMoveFarType::clearMatchingCross() {
    if (!selectedTile) return;
    GameBoard& b = *genericBoard;
    const int32_t cx = selectedTile->x, cy = selectedTile->y;
    for (int32_t i = 0; i < b.Width(); ++i)
        if (i != cx)
            if (BoardTile* t = b.GetMainTile(i, cy)) {
                t->SetPosition(i, cy);
                onCrossTileMove(t);
            }
    for (int32_t j = 0; j < b.Height(); ++j)
        if (j != cy)
            if (BoardTile* t = b.GetMainTile(cx, j)) {
                t->SetPosition(cx, j);
                onCrossTileMove(t);
            }
}

void BoardMoveFarType::commitMatchingCross() {
    GameBoard& b = *genericBoard;
    // Copied up front, because the commit rewrites the selected tile's own x and y partway
    // through.
    const int32_t cx = selectedTile->x, cy = selectedTile->y;
    struct Carried {
        BoardTilePtr tile;
        int32_t fromX, fromY, toX, toY;
    };
    std::vector<Carried> carried;
    auto commit = [&](int32_t x, int32_t y) {
        BoardTile* t = b.GetMainTile(x, y);
        if (!t) return;
        // The tile's x and y are still its old square here, which is where a cover connected to it
        // lies. The cover has to be noted before SetPosition overwrites them.
        BoardTile* fg = b.GetFgTile(t->x, t->y);
        if (fg && fg->IsConnectedMain() && (t->x != x || t->y != y))
            carried.push_back({b.fgTiles[static_cast<size_t>(b.GetIndex(t->x, t->y))], t->x, t->y, x, y});
        t->SetPosition(x, y);
    };
    for (int32_t i = 0; i < b.Width(); ++i) commit(i, cy);
    // The crossing slot is visited a second time here. Its tile already has matching coordinates,
    // so its cover is not carried twice.
    for (int32_t j = 0; j < b.Height(); ++j) commit(cx, j);
    // All cleared before any is placed: two covers moving along one line must not erase each other.
    for (const Carried& c : carried) b.SetFgTile(c.fromX, c.fromY, nullptr);
    for (const Carried& c : carried) {
        b.SetFgTile(c.toX, c.toY, c.tile);
        c.tile->SetPosition(c.toX, c.toY);
        Utils::DebugLog("Moving connected tile");
    }
}

void BoardMoveFarType::initTileMove() {
    // The state lasts until one of the move callbacks sets Play again, so each call has to be
    // followed by one.
    genericBoard->SetStateAnimateForever();
}

void BoardMoveFarType::updateHighlightedTiles() {
    // The old selection is cleared first, so pieces that left the groups since the last change
    // lose their highlight.
    clearHighlightedTiles();
    for (const MatchedGroup& g : gameBoard->GetMatchedGroups())
        for (BoardTile* t : g.group)
            if (t->Object() && t->Object()->Behavior()) t->Object()->Behavior()->Select();
}

void BoardMoveFarType::clearHighlightedTiles() {
    // The highlighted pieces are not remembered anywhere, so every square is visited.
    for (const SquareTile* s : genericBoard->GetSquareBoard().GetTilesFromBottom())
        if (BoardTile* t = genericBoard->GetMainTile(s->X(), s->Y()); t && t->Object() && t->Object()->Behavior())
            t->Object()->Behavior()->Deselect();
}

void BoardMoveFarType::onCrossTileMove(BoardTile* tile) {
    onCrossTileMove(tile, tile->x, tile->y);
}

// Moves just the visible object towards a square; the tile's coordinates stay as they are, which
// lets the drag preview a shift.
void BoardMoveFarType::onCrossTileMove(BoardTile* tile, int32_t x, int32_t y) {
    if (tile->Object())
        tile->Object()->AnimateToPosition(genericBoard->Settings().TILE_SPEED_SELECTION_MOVE, x, y, false);
}

void BoardMoveFarType::onSelectedTileReturn(BoardTile* tile, const std::function<void()>& callback) {
    const BoardSettings& s = genericBoard->Settings();
    // The time is that of crossing one square, whatever the real distance: size 1 at speed 10
    // takes 0.1. A speed of zero skips the animation and with it the division.
    if (tile->Object() && s.TILE_SPEED_SELECTION_MOVE > 0)
        tile->Object()->AnimateToPositionTime(s.TILE_SIZE / s.TILE_SPEED_SELECTION_MOVE, tile->x, tile->y, false);
    // Runs at once, not when the animation ends, so the board has left the animate state before
    // release finishes.
    callback();
}

void BoardMoveFarType::onTileMoveCallback() {
    genericBoard->SetState(GameBoard::GameState::Play);
}

void BoardMoveFarType::onTileMoveMatchCallback() {
    genericBoard->SetState(GameBoard::GameState::Play);
    if (gameBoard) gameBoard->InitMatching();
}

// ------------------------------------------------------------------------------------------ the move check

bool BoardMoveFarType::checkTilesMatch(const std::vector<std::pair<int32_t, int32_t>>& points,
                                       const BoardTile* movedTile) const {
    const BoardTile* first = nullptr;
    for (const auto& [x, y] : points) {
        // The asked-about tile stands in for whatever the grid holds at its coordinates. With a
        // null movedTile the grid alone is judged.
        const BoardTile* t =
            movedTile && movedTile->x == x && movedTile->y == y ? movedTile : genericBoard->GetMainTile(x, y);
        // A piece asked about before it is placed has no tile object yet: judged by its kind and its square's
        // covers, never by availability.
        if (!t || !genericBoard->CanMainTileBeMatched(t, t != movedTile)) return false;
        if (!first) first = t;
        if (t->param != first->param) return false;
    }
    return true;
}

bool BoardMoveFarType::isMatch3Around(int32_t x, int32_t y, const BoardTile* tile) const {
    // The square is the end, the middle or the start of a line of three, in each direction. Longer
    // lines contain one of these triples. They are not clipped to the board: at x = 0 the first
    // one asks for x = -1 and -2, which GetMainTile has to answer.
    const std::vector<std::pair<int32_t, int32_t>> triples[] = {
        {{x, y}, {x - 1, y}, {x - 2, y}}, {{x, y}, {x - 1, y}, {x + 1, y}}, {{x, y}, {x + 1, y}, {x + 2, y}},
        {{x, y}, {x, y - 1}, {x, y - 2}}, {{x, y}, {x, y - 1}, {x, y + 1}}, {{x, y}, {x, y + 1}, {x, y + 2}},
    };
    for (const auto& t : triples)
        if (checkTilesMatch(t, tile)) return true;
    return false;
}

bool BoardMoveFarType::WillBeMatched(BoardTile* tile) {
    return tile && isMatch3Around(tile->x, tile->y, tile);
}

bool BoardMoveFarType::alike(const BoardTile* a, const BoardTile* b) const {
    return a && b && genericBoard->CanMainTileBeMatched(a, true) && genericBoard->CanMainTileBeMatched(b, true) &&
           genericBoard->CanMainTilesBeMatched(a, b, true);
}

// Finds a piece of the wanted kind that can be dragged onto the square. Only the unbroken movable
// stretch in each direction is searched, so the pieces on the way can give place. The first hit in
// the order of dirs is returned.
SquareTile* BoardMoveFarType::checkMoveToMatch3(const BoardTile* kind, SquareTile* square,
                                                const std::vector<D>& dirs) const {
    GameBoard& b = *genericBoard;
    for (D d : dirs)
        for (SquareTile* s : getHighlightedSquaresInDirection(square, d)) {
            const BoardTile* t = b.GetMainTile(s->X(), s->Y());
            if (b.CanMainTileBeMatched(t, true) && b.CanMainTileBeMoved(t, true) &&
                b.CanMainTilesBeMatched(kind, t, true) && b.CanMainTileStartMoving(t, true))
                return s;
        }
    return nullptr;
}

CanMatchInfo BoardMoveFarType::getBoardMatchableMoves(bool getFirst) const {
    GameBoard& b = *genericBoard;
    CanMatchInfo info(BC::MATCH_CHECK_OK);
    auto movable = [&](const BoardTile* t) { return b.CanMainTileBeMoved(t, true); };
    // Each square is tried as the start of a line of three to the right and downwards, which
    // covers every such line once.
    for (SquareTile* s : b.GetSquareBoard().GetTilesFromBottom()) {
        const BoardTile* a = b.GetMainTile(s->X(), s->Y());
        // Two of the three squares must already be alike, and the piece on the third must be
        // movable, since the drag pushes it away. The direction lists leave out the way through
        // the pair: a gap in the middle of a row is filled from above or below only.
        auto three = [&](SquareTile* n1, SquareTile* n2, std::vector<D> far, std::vector<D> mid, std::vector<D> near) {
            if (!n1 || !n2) return false;
            const BoardTile* t1 = b.GetMainTile(n1->X(), n1->Y());
            const BoardTile* t2 = b.GetMainTile(n2->X(), n2->Y());
            auto add = [&](std::vector<SquareTile*> base, SquareTile* from, SquareTile* to) {
                if (!from) return false;
                info.hints.emplace_back(std::move(base), from, to);
                // Returning getFirst stops the whole search at the first hint when one is enough;
                // otherwise the hints go on collecting.
                return getFirst;
            };
            if (a && alike(a, t1) && movable(t2) && add({s, n1}, checkMoveToMatch3(a, n2, far), n2)) return true;
            if (a && alike(a, t2) && movable(t1) && add({s, n2}, checkMoveToMatch3(a, n1, mid), n1)) return true;
            if (t1 && alike(t1, t2) && movable(a) && add({n1, n2}, checkMoveToMatch3(t1, s, near), s)) return true;
            return false;
        };
        if (three(s->Right(), s->GetTileInDirection(D::Right, 2), {D::Top, D::Right, D::Bot}, {D::Top, D::Bot},
                  {D::Top, D::Left, D::Bot}))
            return info;
        if (three(s->Bot(), s->GetTileInDirection(D::Bot, 2), {D::Left, D::Bot, D::Right}, {D::Left, D::Right},
                  {D::Left, D::Top, D::Right}))
            return info;
    }
    if (info.hints.empty()) return CanMatchInfo(BC::MATCH_CHECK_NO_MORE_MOVES);
    return info;
}

std::optional<CanMatchInfo> BoardMoveFarType::shuffleAttempts(const std::vector<BoardTilePtr>& tiles,
                                                              const std::vector<SquareTile*>& squares) {
    GameBoard& b = *genericBoard;
    // The attempts work on the real grid so that the usual match checks can be used. Both ways out
    // restore it, so the result is a plan and the caller has to apply it.
    b.SaveMainTiles();
    for (int32_t attempt = 0; attempt < kShuffleAttempts; ++attempt) {
        for (SquareTile* s : squares) b.SetMainTile(s->X(), s->Y(), nullptr);
        std::vector<BoardTilePtr> remaining = tiles;
        std::vector<ShuffleItem> items;
        bool complete = true;
        for (SquareTile* s : squares) {
            // Pieces rejected for this square leave only the copy. They stay in remaining and can
            // still go to a later square.
            std::vector<BoardTilePtr> copy = remaining;
            BoardTilePtr placed;
            while (!copy.empty()) {
                BoardTilePtr t = Utils::GetRandomItemAndRemove(copy);
                b.SetMainTile(s->X(), s->Y(), t);
                // Squares not yet filled hold no piece and match nothing, so only lines complete
                // at this point are refused.
                if (!isMatch3Around(s->X(), s->Y(), nullptr)) {
                    placed = t;
                    break;
                }
            }
            // Every remaining piece would complete a line here, so the whole attempt is dropped
            // and a new one begins.
            if (!placed) {
                complete = false;
                break;
            }
            remaining.erase(std::find(remaining.begin(), remaining.end(), placed));
            // Placing a piece in the grid leaves its x and y alone, so they still give the square
            // the shuffle moves it from.
            items.emplace_back(placed, b.GetSquareBoard().GetTile(placed->x, placed->y), s);
        }
        // A layout without ready matches is not enough: it must also offer a move, or the next
        // attempt is made.
        if (complete && getBoardMatchableMoves(true).result == BC::MATCH_CHECK_OK) {
            b.RestoreMainTiles();
            CanMatchInfo info(BC::MATCH_CHECK_SHUFFLE);
            info.shuffle = std::move(items);
            info.shuffleTiles = tiles;
            return info;
        }
    }
    b.RestoreMainTiles();
    return std::nullopt;
}

std::optional<CanMatchInfo> BoardMoveFarType::CheckCanMatch(bool getHints, bool forceShuffle) {
    if (!genericBoard) return std::nullopt;
    GameBoard& b = *genericBoard;
    if (!forceShuffle) {
        // Without hints the search stops at the first move; with hints it gathers all of them.
        CanMatchInfo m = getBoardMatchableMoves(!getHints);
        if (m.result == BC::MATCH_CHECK_OK) return m;
        // A standalone effect piece that can be selected counts as a move, but it offers no pair
        // to show, so a request for hints goes on to the shuffle.
        if (!getHints)
            for (BoardTile* t : b.GetObjectsById(BC::BOARD_LAYER_MAIN, Constants::TILE_OBJECT_EFFECT_STANDALONE))
                if (b.CanMainTileBeSelected(t)) return CanMatchInfo(BC::MATCH_CHECK_OK);
    }
    std::vector<BoardTilePtr> tiles;
    std::vector<SquareTile*> squares;
    for (SquareTile* s : b.GetSquareBoard().GetTilesFromTop()) {
        BoardTile* t = b.GetMainTile(s->X(), s->Y());
        // Tiles and squares are filled in step: pieces that cannot match, cannot move or must not
        // be shuffled keep their places.
        if (b.CanMainTileBeMatched(t, true) && b.CanMainTileBeMoved(t, true) && !t->IsPreventShuffle()) {
            tiles.push_back(b.mainTiles[static_cast<size_t>(b.GetIndex(s->X(), s->Y()))]);
            squares.push_back(s);
        }
    }
    if (auto found = shuffleAttempts(tiles, squares)) return found;
    CanMatchInfo none(BC::MATCH_CHECK_NO_MORE_MOVES);
    none.shuffleTiles = tiles;
    // A forced search ends here. This also stops the recursion below, which calls with
    // forceShuffle set and so cannot reach the kind change again.
    if (forceShuffle) return none;

    Utils::DebugLog("No tiles can be matched - change types & shuffle");
    const KindChange plan = KindChange::Plan(tiles, b.GetAllMatchableIds());
    if (!plan.found) return none;
    // The kinds are changed only for the search: the pieces on the board keep what they show. A found shuffle
    // carries the change (tileChangeType), and whoever applies it replaces the pieces, so that what is shown and
    // what is matched agree; a search that finds nothing leaves the board as it was.
    std::vector<std::pair<BoardTilePtr, int32_t>> changed;
    for (const BoardTilePtr& t : plan.tiles) {
        changed.emplace_back(t, t->param);
        t->param = plan.kind;
    }
    const int32_t kind = plan.kind;
    const int32_t count = plan.count;
    std::optional<CanMatchInfo> result;
    // With fewer than three the search is skipped and result stays empty, which leads to the
    // answer none.
    if (count >= BC::MIN_MATCH_TILES) {
        result = CheckCanMatch(getHints, true);
        Utils::DebugLog("CheckCanMatch res: %d", result ? result->result : 0);
    }
    // Undone on every path, whether the search succeeded, failed or was skipped.
    for (auto& [t, param] : changed) t->param = param;
    // The forced call also returns a record when it fails, so the result code has to be checked,
    // not just its presence.
    if (result && result->result == BC::MATCH_CHECK_SHUFFLE) {
        for (ShuffleItem& item : result->shuffle)
            for (const auto& c : changed)
                if (item.tile == c.first) item.tileChangeType = kind;
        return result;
    }
    return none;
}

}  // namespace zb
