/*
 * Turns pointer strokes into match requests to the board in two styles: a line joined piece by
 * piece, and a rectangle spanned between two corner pieces. In both, a press picks the first
 * piece, dragging changes the selection, and the release runs checkRemoveTiles, which hands the
 * pieces to the board and clears the selection. Press and release are found by comparing the
 * pointer's state with pointerWasDown from the previous update. Init has to be given a
 * GameBoardConnect; with another board the cast yields null and OnUpdatePlay returns at once.
 */
#include "board/BoardConnectType.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTileObject.h"
#include "board/GameBoardConnect.h"
#include "core/Utils.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/Engine.h"

namespace zb {

using BC = BoardConstants;
using D = SquareTile::Direction;

void BoardConnectType::Init(GameBoard* board) {
    initGenericBoard(board);
    gameBoard = dynamic_cast<GameBoardConnect*>(board);
}

// Adjacency is tested against the last piece joined, not the whole line, and a piece already in
// the line is refused. gameBoard is not checked here, so callers rely on the null check in
// OnUpdatePlay.
bool BoardConnectType::joinable(BoardTile* t) const {
    return t && selectedTile && gameBoard->AreTilesNeighbors8(t, selectedTile) &&
           gameBoard->CanMainTilesBeConnected(t, selectedTile) &&
           std::find(selectedTilesList.begin(), selectedTilesList.end(), t) == selectedTilesList.end();
}

// Each piece after the first adds one connection, so connectionsList stays one shorter than
// selectedTilesList; stepping back relies on this to drop the matching pair.
void BoardConnectType::addSelectedTile(BoardTile* tile) {
    selectedTile = tile;
    selectedTilesList.push_back(tile);
    onTileSelected(tile);
    if (selectedTilesList.size() >= 2) {
        BoardTile* prev = selectedTilesList[selectedTilesList.size() - 2];
        SquareBoard& sb = gameBoard->GetSquareBoard();
        connectionsList.emplace_back(initTilesConnection(sb.GetTile(prev->x, prev->y), sb.GetTile(tile->x, tile->y)));
    }
}

void BoardConnectType::OnUpdatePlay() {
    if (!gameBoard) return;
    GameBoardConnect& b = *gameBoard;
    Vector2 screen;
    const bool down = GetPointerState(screen);
    const auto local = down ? localPoint(screen) : std::nullopt;
    BoardTile* t = down ? getTileFromPointer(screen) : nullptr;
    // A stroke starts only on the update where the pointer goes down: pressing beside the pieces
    // and sliding onto one selects nothing.
    if (down && !pointerWasDown && selectedTilesList.empty() && t) {
        // A standalone effect fires on the press itself and is not selected, so the rest of that
        // drag joins nothing.
        if (t->IsEffectStandalone() && b.CanMainTileBeSelected(t)) {
            b.InitMatchingEffectStandalone(t->x, t->y, D::Bot);
        } else if (b.CanMainTileBeMatched(t, true)) {
            addSelectedTile(t);
            if (local) lastPointerPosition = *local;
        }
    } else if (down && selectedTile && local) {
        if (joinable(t)) {
            addSelectedTile(t);
            lastPointerPosition = *local;
        } else if (selectedTilesList.size() > 1 && t == selectedTilesList[selectedTilesList.size() - 2] &&
                   b.GetTileDistanceFromMidFromMouseCoords(local->x, local->y) < kStepBackDistance) {
            // Stepping back: with A, B, C joined and the pointer near the middle of B, C is
            // deselected, the B to C connection destroyed and B becomes the end again.
            onTileDeselected(selectedTilesList.back());
            selectedTilesList.pop_back();
            if (!connectionsList.empty()) {
                if (GameObject* c = connectionsList.back().get()) zb::Destroy(c);
                connectionsList.pop_back();
            }
            selectedTile = t;
            lastPointerPosition = *local;
        } else if (t != selectedTile) {
            // A fast stroke: the way since the last piece is sampled for pieces it passed over.
            const float step = b.Settings().TILE_SIZE * kSampleStep;
            const float dx = local->x - lastPointerPosition.x, dy = local->y - lastPointerPosition.y;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // For example, a way of 250 with a step of 50 gives five samples, at 0, 50, 100, 150
            // and 200. Each piece added becomes the new selectedTile, so the next sample is tested
            // against it and a chain can grow within one update.
            const int32_t n = step > 0 ? static_cast<int32_t>(std::floor(dist / step)) : 0;
            for (int32_t i = 0; i < n && dist > 0; ++i) {
                const float px = lastPointerPosition.x + dx / dist * step * static_cast<float>(i);
                const float py = lastPointerPosition.y + dy / dist * step * static_cast<float>(i);
                if (SquareTile* s = b.getCoordinatesFromPosition(px, py))
                    if (BoardTile* passed = b.GetMainTile(s->X(), s->Y()); joinable(passed)) addSelectedTile(passed);
            }
        }
    }
    if (!down && pointerWasDown && !selectedTilesList.empty()) checkRemoveTiles();
    // Set last, because the press and release tests above need the previous update's value.
    pointerWasDown = down;
}

void BoardConnectType::checkRemoveTiles() {
    if (static_cast<int32_t>(selectedTilesList.size()) >= BC::MIN_MATCH_TILES_CONNECT) {
        Utils::DebugLog("InitMatching");
        gameBoard->InitMatchingLine(selectedTilesList);
    }
    // Runs for lines too short to match as well, so their pieces shrink back. The tiles are read
    // after InitMatchingLine and must still exist then.
    for (BoardTile* t : selectedTilesList) onTileDeselected(t);
    for (const Handle<GameObject>& c : connectionsList)
        if (GameObject* o = c.get()) zb::Destroy(o);
    connectionsList.clear();
    selectedTile = nullptr;
    // The next press starts a line only if this list is empty.
    selectedTilesList.clear();
}

namespace {
void Pulse(BoardTile* tile, float from, float to) {
    if (!tile || !tile->Object()) return;
    if (GameObject* o = tile->Object()->boardObj.get())
        qTween::AddTween(o, qTweenParams::BuildF(from, to, 0.25f, EaseType::easeOutSine, std::string("qtuLocalScale")));
}
}  // namespace

void BoardConnectType::onTileSelected(BoardTile* tile) {
    Pulse(tile, 1.0f, 1.2f);
}
// Mirrors the scales of onTileSelected; change both together, or pieces will not return to their
// normal size.
void BoardConnectType::onTileDeselected(BoardTile* tile) {
    Pulse(tile, 1.2f, 1.0f);
}

void BoardRectangleType::Init(GameBoard* board) {
    initGenericBoard(board);
    gameBoard = dynamic_cast<GameBoardConnect*>(board);
}

void BoardRectangleType::OnUpdatePlay() {
    if (!gameBoard) return;
    GameBoardConnect& b = *gameBoard;
    Vector2 screen;
    const bool down = GetPointerState(screen);
    BoardTile* t = down ? getTileFromPointer(screen) : nullptr;
    if (down && !pointerWasDown && t) {
        if (t->IsEffectStandalone() && b.CanMainTileBeSelected(t)) {
            b.InitMatchingEffectStandalone(t->x, t->y, D::Right);
        } else if (b.CanMainTileBeMatched(t, true)) {
            // Both corners start on the same piece, so a tap without a drag matches nothing at
            // release.
            firstTile = selectedTile = t;
            if (const auto local = localPoint(screen)) lastPointerPosition = *local;
        }
    } else if (down && firstTile && t) {
        // Any piece may become the second corner while dragging; whether it fits is decided at
        // release. Off the pieces, the last corner stays.
        selectedTile = t;
    }
    if (!down && pointerWasDown && firstTile) checkRemoveTiles();
    pointerWasDown = down;
}

void BoardRectangleType::checkRemoveTiles() {
    GameBoardConnect& b = *gameBoard;
    if (selectedTile && selectedTile != firstTile && b.CanMainTilesBeConnected(selectedTile, firstTile)) {
        std::vector<BoardTile*> tiles;
        // Taking the minimum and maximum lets the drag run in any direction: corners (4,1) and
        // (2,3) cover x 2 to 4 and y 1 to 3, nine cells, of which those that cannot connect to
        // firstTile are left out.
        for (int32_t x = std::min(firstTile->x, selectedTile->x); x <= std::max(firstTile->x, selectedTile->x); ++x)
            for (int32_t y = std::min(firstTile->y, selectedTile->y); y <= std::max(firstTile->y, selectedTile->y); ++y)
                if (BoardTile* t = b.GetMainTile(x, y); b.CanMainTilesBeConnected(firstTile, t)) tiles.push_back(t);
        b.InitMatchingRectangle(tiles);
    }
    // Cleared even without a match; otherwise a later press on an unmatchable piece would carry on
    // the old rectangle.
    firstTile = selectedTile = nullptr;
}

}  // namespace zb
