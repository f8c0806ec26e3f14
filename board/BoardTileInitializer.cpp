/*
 * Turns a tile description into a placed tile in two stages. Placement checks the coordinates,
 * settles a random id, builds the tile object and its scene object, and then writes the layer
 * cells. InitBehavior comes afterwards, because it needs the tile object that placement made.
 * Subclasses supply the scene object, colour and behaviour through the virtual calls made along
 * the way.
 */
#include "board/BoardTileInitializer.h"

#include <algorithm>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/ObjectPool.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace zb {

using BC = BoardConstants;

GameObject* BoardTileInitializer::containerOf(int32_t layer) const {
    if (!gameBoard) return nullptr;
    const BoardConts& c = gameBoard->Conts();
    switch (layer) {
        case BC::BOARD_LAYER_BG2:
            return c.bg2TileCont.get();
        case BC::BOARD_LAYER_BG:
            return c.bgTileCont.get();
        case BC::BOARD_LAYER_MAIN:
            return c.mainTileCont.get();
        default:
            return c.fgTileCont.get();
    }
}

BoardTile* BoardTileInitializer::initTile(const BoardTilePtr& tile, int32_t x, int32_t y, int32_t layer,
                                          GameObject* parent, bool rewriteExisting, bool setLayerTile) {
    if (!tile || !gameBoard) return nullptr;
    if (!gameBoard->IsOnBoard(x, y)) {
        LogWarning("BoardTileInitializer: tile " + std::to_string(tile->id) + " placed off the board at [" +
                   std::to_string(x) + "," + std::to_string(y) + "]; skipped");
        return nullptr;
    }
    // A cell is written only when setLayerTile is on and the cell is either free or open to
    // rewriting. The tile is still set up and returned when its cell is refused.
    auto maySet = [&](int32_t cx, int32_t cy) {
        return setLayerTile && (rewriteExisting || gameBoard->GetLayerTile(layer, cx, cy) == nullptr);
    };
    // Empty tiles get a tile object for position and state but no scene object, and an existing
    // tile object is kept.
    if (tile->IsEmpty() || tile->IsEmptyFallThrough()) {
        tile->SetPosition(x, y);
        tile->setIsStatic(true);
        if (!tile->tileObject) addBoardTileObject(*tile, gameBoard);
        BoardTileObject* o = tile->Object();
        const Vector2 c = gameBoard->GetCenterPositionFromCoordinates(x, y);
        o->SetCurrentTargetPosition(c.x, c.y);
        o->isStable = true;
        if (maySet(x, y)) gameBoard->SetLayerTile(layer, x, y, tile);
        return tile.get();
    }
    // A null tile clears its cell when rewriting is allowed, and the caller gets no tile back.
    if (tile->IsNull()) {
        if (maySet(x, y)) gameBoard->SetLayerTile(layer, x, y, nullptr);
        return nullptr;
    }
    // The random id must be settled before the scene object is made, since its name and colour are
    // derived from the tile.
    if (tile->IsMatchable() && tile->param == BC::MATCHABLE_RANDOM_ID) tile->param = gameBoard->GetRandomMatchableId();
    tile->SetPosition(x, y);
    addBoardTileObject(*tile, gameBoard);
    initBoardTileObject(*tile, parent);
    if (!tile->isMultitile) {
        if (maySet(x, y)) gameBoard->SetLayerTile(layer, x, y, tile);
        return tile.get();
    }
    // A multi-square tile sits in every cell it covers; cells beyond the board edge are left out.
    const int32_t sizeX = std::max(tile->sizeX, 1);
    const int32_t sizeY = std::max(tile->sizeY, 1);
    // On a board 9 wide, a tile of width 2 at x = 8 gives min(2, 9 - 8) = 1 column. The anchor is
    // already known to be on the board, so at least one cell remains.
    const int32_t maxI = std::min(sizeX, gameBoard->Width() - x);
    const int32_t maxJ = std::min(sizeY, gameBoard->Height() - y);
    if (maxI < sizeX || maxJ < sizeY)
        LogWarning("BoardTileInitializer: tile " + std::to_string(tile->id) + " of " + std::to_string(sizeX) + "x" +
                   std::to_string(sizeY) + " at " + tile->PositionString() + " leaves the board; cut at the edge");
    // The level fills every cell of the layer with an empty tile first, and the cells right of the anchor are placed
    // before it: the tile takes the cells it covers from those empty tiles.
    auto mayClaim = [&](int32_t cx, int32_t cy) {
        const BoardTile* held = setLayerTile ? gameBoard->GetLayerTile(layer, cx, cy) : nullptr;
        return maySet(cx, cy) || (held && held->IsEmpty());
    };
    // Each claimed cell holds the same tile, whose own x and y stay at the anchor.
    for (int32_t i = 0; i < maxI; ++i)
        for (int32_t j = 0; j < maxJ; ++j)
            if (mayClaim(x + i, y + j)) gameBoard->SetLayerTile(layer, x + i, y + j, tile);
    return tile.get();
}

void BoardTileInitializer::initBoardTileObject(BoardTile& tile, GameObject* parent) {
    BoardTileObject* o = tile.Object();
    if (!o) return;
    if (parent) {
        const std::string name = getBoardSceneObjectName(tile);
        if (!name.empty()) {
            bool pooled = false;
            if (GameObject* kind = instantiateObject(tile, name, pooled)) {
                o->Init(kind, parent);
                // Init leaves mainObj unset when the holder could not be made. The kind object
                // then has no owner, so it is returned to the pool or destroyed here.
                if (o->mainObj) {
                    o->mainObjPooled = pooled;
                } else if (pooled) {
                    ObjectPool::Instance()->Reclaim(kind);
                } else {
                    zb::Destroy(kind);
                }
            }
        }
    }
    const Vector2 c = gameBoard->GetCenterPositionFromCoordinates(tile.x, tile.y);
    o->SetCurrentTargetPosition(c.x, c.y);
    // SetCurrentTargetPosition clears isStable, so the flag has to be raised after it for the tile
    // to count as at rest.
    o->isStable = true;
    o->objColor = getBoardSceneObjectColor(tile);
}

// Calling this again is harmless: a tile that already has a behaviour keeps it, and SetUp is not
// repeated.
void BoardTileInitializer::InitBehavior(BoardTile* tile) {
    if (!tile || !tile->Object() || tile->Object()->behavior) return;
    std::unique_ptr<BoardTileBehavior> b = getTileBehavior(tile->id, tile->param);
    if (!b) return;
    b->Init(gameBoard, tile);
    BoardTileBehavior* raw = b.get();
    tile->Object()->behavior = std::move(b);
    // SetUp runs last, when the board and tile pointers are set and the behaviour can be reached
    // through its tile object.
    raw->SetUp();
}

GameObject* BoardTileInitializer::instantiateObject(const BoardTile& /*tile*/, const std::string& name, bool& pooled) {
    pooled = false;
    const Template* t = Template::Find(name);
    return t ? t->Instantiate() : nullptr;
}

void BoardTileInitializer::addBoardTileObject(BoardTile& tile, GameBoard* board) {
    // Assigning a new object destroys the previous one, together with its behaviour and scene
    // objects.
    tile.tileObject = std::make_unique<BoardTileObject>(&tile, board);
}

}  // namespace zb
