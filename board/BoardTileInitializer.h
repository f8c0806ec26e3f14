// The tile factory's procedure: places a tile on its layer, makes its tile object and scene object, tints it and
// attaches its behaviour. Five decisions are virtual; the game's factory (PetTileInitializer) fills them from its
// tables. The base names no scene object and attaches no behaviour.
#pragma once

#include <memory>
#include <string>

#include "board/BoardTile.h"
#include "board/BoardTileBehavior.h"
#include "engine/base/Math.h"

namespace zb {

class GameBoard;
class GameObject;

class BoardTileInitializer {
  public:
    virtual ~BoardTileInitializer() = default;
    void Init(GameBoard* board) { gameBoard = board; }

    // Places the tile on one layer, under that layer's scene container.
    BoardTile* InitMainTile(const BoardTilePtr& tile, int32_t x, int32_t y, bool rewriteExisting, bool setLayerTile) {
        return initOnLayer(BoardConstants::BOARD_LAYER_MAIN, tile, x, y, rewriteExisting, setLayerTile);
    }
    BoardTile* InitBgTile(const BoardTilePtr& tile, int32_t x, int32_t y, bool rewriteExisting, bool setLayerTile) {
        return initOnLayer(BoardConstants::BOARD_LAYER_BG, tile, x, y, rewriteExisting, setLayerTile);
    }
    BoardTile* InitBg2Tile(const BoardTilePtr& tile, int32_t x, int32_t y, bool rewriteExisting, bool setLayerTile) {
        return initOnLayer(BoardConstants::BOARD_LAYER_BG2, tile, x, y, rewriteExisting, setLayerTile);
    }
    BoardTile* InitFgTile(const BoardTilePtr& tile, int32_t x, int32_t y, bool rewriteExisting, bool setLayerTile) {
        return initOnLayer(BoardConstants::BOARD_LAYER_FG, tile, x, y, rewriteExisting, setLayerTile);
    }
    BoardTile* initOnLayer(int32_t layer, const BoardTilePtr& tile, int32_t x, int32_t y, bool rewriteExisting,
                           bool setLayerTile) {
        return initTile(tile, x, y, layer, containerOf(layer), rewriteExisting, setLayerTile);
    }
    void InitBehavior(BoardTile* tile);
    std::string GetBoardSceneObjectName(const BoardTile& tile) { return getBoardSceneObjectName(tile); }

    GameBoard* gameBoard = nullptr;

  protected:
    // A copy of the named template, or null when there is none. `pooled` tells whether it came from the pool.
    virtual GameObject* instantiateObject(const BoardTile& tile, const std::string& name, bool& pooled);
    virtual void addBoardTileObject(BoardTile& tile, GameBoard* board);
    virtual std::string getBoardSceneObjectName(const BoardTile& /*tile*/) { return {}; }
    virtual Color getBoardSceneObjectColor(const BoardTile& /*tile*/) { return Color::white(); }
    virtual std::unique_ptr<BoardTileBehavior> getTileBehavior(int32_t /*id*/, int32_t /*param*/) { return nullptr; }

  private:
    GameObject* containerOf(int32_t layer) const;
    BoardTile* initTile(const BoardTilePtr& tile, int32_t x, int32_t y, int32_t layer, GameObject* parent,
                        bool rewriteExisting, bool setLayerTile);
    void initBoardTileObject(BoardTile& tile, GameObject* parent);
};

}  // namespace zb
