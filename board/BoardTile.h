// One thing placed on one layer of the board: a piece, a blocker, a background cell, a collectable. The flags are
// bits of one word (BoardConstants::TILE_SPECIAL_*); each has a reading and a writing accessor. A tile that covers
// several squares sits in each of them, so the layers hold tiles by shared pointer; the tile owns its tile object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardConstants.h"
#include "board/SquareTile.h"

namespace zb {

class BoardTileObject;

class BoardTile : public std::enable_shared_from_this<BoardTile> {
  public:
    struct AdditionalParameter {
        int32_t id = 0;
        int32_t param = 0;
        int32_t param2 = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    BoardTile();
    BoardTile(int32_t id, int32_t layer, int32_t special, int32_t param, int32_t param2);
    ~BoardTile();
    BoardTile(const BoardTile&) = delete;
    BoardTile& operator=(const BoardTile&) = delete;

    int32_t id = 0;
    int32_t layer = 0;
    int32_t special = 0;
    int32_t param = 0;
    int32_t param2 = 0;
    std::vector<AdditionalParameter> parameters;
    bool isMultitile = false;
    int32_t sizeX = 1;
    int32_t sizeY = 1;
    int32_t effectId = BoardConstants::TILE_EFFECT_NONE;
    SquareTile::Direction effectDirection = SquareTile::Direction::Top;
    bool effectSelected = false;
    // Its effect is queued: a special piece fires once, however it goes.
    bool effectFired = false;
    // It has counted for the level's goals as it left the board (the level board counts each tile once).
    bool goalCounted = false;
    int32_t x = 0;
    int32_t y = 0;
    std::unique_ptr<BoardTileObject> tileObject;

    // A number unique for the whole run (never reused, unlike an address): lists that outlive a board key on it.
    uint64_t serial() const { return serial_; }

    BoardTileObject* Object() const { return tileObject.get(); }
    void SetPosition(int32_t nx, int32_t ny) {
        x = nx;
        y = ny;
    }
    void updateSpecial(int32_t bits, bool enable) { special = enable ? (special | bits) : (special & ~bits); }
    bool hasSpecial(int32_t bits) const { return (bits & special) != 0; }

#define ZB_TILE_FLAG(Name, Bit)                      \
    bool Name() const {                              \
        return (special & BoardConstants::Bit) != 0; \
    }                                                \
    void set##Name(bool on) {                        \
        updateSpecial(BoardConstants::Bit, on);      \
    }
    ZB_TILE_FLAG(IsEmpty, TILE_SPECIAL_EMPTY)
    ZB_TILE_FLAG(IsEmptyFallThrough, TILE_SPECIAL_EMPTY_FALL_THROUGH)
    ZB_TILE_FLAG(IsNull, TILE_SPECIAL_NULL)
    ZB_TILE_FLAG(IsMatchable, TILE_SPECIAL_MATCHABLE)
    ZB_TILE_FLAG(IsPreventMatch, TILE_SPECIAL_PREVENT_MATCH)
    ZB_TILE_FLAG(IsPreventMove, TILE_SPECIAL_PREVENT_MOVE)
    ZB_TILE_FLAG(IsEffect, TILE_SPECIAL_EFFECT)
    ZB_TILE_FLAG(IsEffectStandalone, TILE_SPECIAL_EFFECT_STANDALONE)
    ZB_TILE_FLAG(IsStatic, TILE_SPECIAL_STATIC)
    ZB_TILE_FLAG(IsGenerated, TILE_SPECIAL_GENERATED)
    ZB_TILE_FLAG(IsMoveForeground, TILE_SPECIAL_MOVE_FOREGROUND)
    ZB_TILE_FLAG(IsConnectedMain, TILE_SPECIAL_CONNECTED_MAIN)
    ZB_TILE_FLAG(IsPreventStartMoving, TILE_SPECIAL_PREVENT_START_MOVING)
    ZB_TILE_FLAG(IsPreventOnScreen, TILE_SPECIAL_PREVENT_ON_SCREEN)
    ZB_TILE_FLAG(IsDoNotMoveDown, TILE_SPECIAL_DO_NOT_MOVE_DOWN)
    ZB_TILE_FLAG(IsCaptureEffect, TILE_SPECIAL_CAPTURE_EFFECT)
    ZB_TILE_FLAG(IsPreventShuffle, TILE_SPECIAL_PREVENT_SHUFFLE)
#undef ZB_TILE_FLAG

    // The board's square at (x, y); null when the tile has no tile object (it is on no board yet).
    SquareTile* Square() const;
    // "[x,y:layer]", for log lines.
    std::string PositionString() const;

  private:
    uint64_t serial_;
};

using BoardTilePtr = std::shared_ptr<BoardTile>;

}  // namespace zb
