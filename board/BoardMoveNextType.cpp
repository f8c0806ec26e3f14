/*
 * Turns a press and a drag into one trial exchange per gesture. OnUpdatePlay gathers the two
 * pieces over several updates, swaps them in the board's main tile array and asks for matched
 * groups. The answer picks the animation, and the board stays in its animate-forever state until a
 * timer callback puts it back to Play.
 */
#include "board/BoardMoveNextType.h"

#include "board/BoardTileObject.h"
#include "board/GameBoardMove.h"
#include "core/ThreadsafeTimer.h"

namespace zb {

void BoardMoveNextType::Init(GameBoard* board) {
    initGenericBoard(board);
    // The cast gives null for a board of another class, and OnUpdatePlay then does nothing.
    gameBoard = dynamic_cast<GameBoardMove*>(board);
}

void BoardMoveNextType::OnUpdatePlay() {
    if (!gameBoard) return;
    GameBoardMove& b = *gameBoard;
    Vector2 screen;
    const bool down = GetPointerState(screen);
    SquareTile* s = down ? getSquareFromPointer(screen) : nullptr;
    BoardTile* t = s ? b.GetMainTile(s->X(), s->Y()) : nullptr;
    // Only a fresh press picks the first piece: sliding onto the board with the pointer already
    // down selects nothing.
    if (down && !firstTile && !pointerWasDown && t) {
        if (t->IsEffectStandalone() && b.CanMainTileBeSelected(t))
            b.InitMatchingEffectStandalone(t->x, t->y, SquareTile::Direction::Right);
        else if (b.CanMainTileBeMoved(t, true))
            firstTile = t;
    }
    // Overwritten on each update while the pointer is held, so on the press itself it is the same
    // piece as the first.
    if (down && t && b.CanMainTileBeMoved(t, true)) secondTile = t;
    if (firstTile && secondTile && pointerWasDown) {
        SquareTile* a = b.GetSquareBoard().GetTile(firstTile->x, firstTile->y);
        SquareTile* c = b.GetSquareBoard().GetTile(secondTile->x, secondTile->y);
        if (a && c && a->IsNeighbor4(c)) {
            BoardTile* first = firstTile;
            BoardTile* second = secondTile;
            b.SaveMainTiles();
            // Only the array entries trade places here. The pieces keep their old x and y, so
            // undoing a failed trial takes no more than restoring the array.
            std::swap(b.mainTiles[static_cast<size_t>(b.GetIndex(a->X(), a->Y()))],
                      b.mainTiles[static_cast<size_t>(b.GetIndex(c->X(), c->Y()))]);
            if (b.GetMatchedGroups().empty()) {
                b.RestoreMainTiles();
                b.SetStateAnimateForever();
                onTilesSwapFailed(first, second, [this] { onTileMoveCallback(); });
            } else {
                first->SetPosition(c->X(), c->Y());
                second->SetPosition(a->X(), a->Y());
                b.SetStateAnimateForever();
                onTilesSwapped(first, second, [this] { onTileMoveMatchCallback(); });
            }
            // Holding on cannot start a second exchange, since a new first piece needs an update
            // that saw the pointer up.
            firstTile = secondTile = nullptr;
        }
    }
    if (!down) firstTile = secondTile = nullptr;
    pointerWasDown = down;
}

// Returns the duration that the callers use as their timer delay, 0 for a tile without an object.
float BoardMoveNextType::travel(BoardTile* tile, int32_t x, int32_t y) {
    if (!tile->Object()) return 0;
    return tile->Object()->AnimateToPosition(genericBoard->Settings().TILE_SPEED_SELECTION_MOVE, x, y, true);
}

void BoardMoveNextType::onTilesSwapped(BoardTile* first, BoardTile* second, std::function<void()> callback) {
    travel(first, first->x, first->y);
    const float t = travel(second, second->x, second->y);
    // The weak pointer expires with this move type, so a late timer never runs a callback that
    // captured a dead `this`.
    std::weak_ptr<bool> alive = alive_;
    ThreadsafeTimer::Instance()->Later(t, [alive, callback] {
        if (alive.lock()) callback();
    });
}

// Neither piece's x and y change on this path, so each still names its home square for the way
// back.
void BoardMoveNextType::onTilesSwapFailed(BoardTile* first, BoardTile* second, std::function<void()> callback) {
    travel(first, second->x, second->y);
    const float t = travel(second, first->x, first->y);
    std::weak_ptr<bool> alive = alive_;
    // The pieces are shared with the board's layer: held here until they are home.
    BoardTilePtr a = first->shared_from_this(), c = second->shared_from_this();
    ThreadsafeTimer::Instance()->Later(t, [this, alive, a, c, callback] {
        if (!alive.lock()) return;
        travel(a.get(), a->x, a->y);
        const float back = travel(c.get(), c->x, c->y);
        ThreadsafeTimer::Instance()->Later(back, [alive, callback] {
            if (alive.lock()) callback();
        });
    });
}

void BoardMoveNextType::onTileMoveCallback() {
    genericBoard->SetState(GameBoard::GameState::Play);
}

void BoardMoveNextType::onTileMoveMatchCallback() {
    // Play comes first, so that a state set by InitMatching is not overwritten.
    genericBoard->SetState(GameBoard::GameState::Play);
    if (gameBoard) gameBoard->InitMatching();
}

}  // namespace zb
