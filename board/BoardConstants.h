// The board-wide numbers every board class reads: square meta bits, effect ids, the bits of a tile's flag word,
// layers, conveyor shapes, group and match kinds, move-check results, generated-item codes and the tile template.
// Values of different groups coincide (BOARD_LAYER_MAIN and GROUP_4 are both 2): compare within one group only.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/Constants.h"

namespace zb {

struct BoardConstants {
    // Square meta flags (bits of a square's meta word, set by the level import).
    static constexpr int32_t META_NONE = 0;
    static constexpr int32_t META_GENERATE_TILE = 1;
    static constexpr int32_t META_REMOVE_BOTTOM = 2;
    static constexpr int32_t META_MARK = 4;
    static constexpr int32_t META_REMOVE_TOP = 8;

    // Effects a special piece fires (the tables' own ids).
    static constexpr int32_t TILE_EFFECT_NONE = Constants::TILE_EFFECT_NONE;
    static constexpr int32_t TILE_EFFECT_DIRECTION = Constants::TILE_EFFECT_DIRECTION;
    static constexpr int32_t TILE_EFFECT_HORIZONTAL = Constants::TILE_EFFECT_HORIZONTAL;
    static constexpr int32_t TILE_EFFECT_VERTICAL = Constants::TILE_EFFECT_VERTICAL;
    static constexpr int32_t TILE_EFFECT_CROSS = Constants::TILE_EFFECT_CROSS;
    static constexpr int32_t TILE_EFFECT_X = Constants::TILE_EFFECT_X;
    static constexpr int32_t TILE_EFFECT_3DIRECTION = Constants::TILE_EFFECT_3DIRECTION;
    static constexpr int32_t TILE_EFFECT_3HORIZONTAL = Constants::TILE_EFFECT_3HORIZONTAL;
    static constexpr int32_t TILE_EFFECT_3VERTICAL = Constants::TILE_EFFECT_3VERTICAL;
    static constexpr int32_t TILE_EFFECT_DESTROY_ALL_TYPE = Constants::TILE_EFFECT_DESTROY_ALL_TYPE;
    static constexpr int32_t TILE_EFFECT_BOMB_SMALL = Constants::TILE_EFFECT_BOMB_SMALL;
    static constexpr int32_t TILE_EFFECT_BOMB_MEDIUM = Constants::TILE_EFFECT_BOMB_MEDIUM;
    static constexpr int32_t TILE_EFFECT_BOMB_LARGE = Constants::TILE_EFFECT_BOMB_LARGE;
    static constexpr int32_t TILE_EFFECT_BOMB_HUGE = Constants::TILE_EFFECT_BOMB_HUGE;

    // Bits of BoardTile::special.
    static constexpr int32_t TILE_SPECIAL_NONE = 0;
    static constexpr int32_t TILE_SPECIAL_EMPTY = 0x1;
    static constexpr int32_t TILE_SPECIAL_EMPTY_FALL_THROUGH = 0x2;
    static constexpr int32_t TILE_SPECIAL_NULL = 0x4;
    static constexpr int32_t TILE_SPECIAL_MATCHABLE = 0x8;
    static constexpr int32_t TILE_SPECIAL_PREVENT_MATCH = 0x10;
    static constexpr int32_t TILE_SPECIAL_PREVENT_MOVE = 0x20;
    static constexpr int32_t TILE_SPECIAL_EFFECT = 0x40;
    static constexpr int32_t TILE_SPECIAL_EFFECT_STANDALONE = 0x80;
    static constexpr int32_t TILE_SPECIAL_STATIC = 0x100;
    static constexpr int32_t TILE_SPECIAL_GENERATED = 0x200;
    static constexpr int32_t TILE_SPECIAL_MOVE_FOREGROUND = 0x400;
    static constexpr int32_t TILE_SPECIAL_CONNECTED_MAIN = 0x800;
    static constexpr int32_t TILE_SPECIAL_PREVENT_START_MOVING = 0x1000;
    static constexpr int32_t TILE_SPECIAL_PREVENT_ON_SCREEN = 0x2000;
    static constexpr int32_t TILE_SPECIAL_DO_NOT_MOVE_DOWN = 0x4000;
    static constexpr int32_t TILE_SPECIAL_CAPTURE_EFFECT = 0x8000;
    static constexpr int32_t TILE_SPECIAL_PREVENT_SHUFFLE = 0x10000;

    // Tile ids and layers.
    static constexpr int32_t MATCHABLE_RANDOM_ID = 0;
    static constexpr int32_t BOARD_LAYER_BG2 = 0;
    static constexpr int32_t BOARD_LAYER_BG = 1;
    static constexpr int32_t BOARD_LAYER_MAIN = 2;
    static constexpr int32_t BOARD_LAYER_FG = 3;

    // Conveyor shapes.
    static constexpr int32_t CONVEYOR_HORIZONTAL = 1;
    static constexpr int32_t CONVEYOR_VERTICAL = 2;
    static constexpr int32_t CONVEYOR_TOP_LEFT = 3;
    static constexpr int32_t CONVEYOR_TOP_RIGHT = 4;
    static constexpr int32_t CONVEYOR_BOT_LEFT = 5;
    static constexpr int32_t CONVEYOR_BOT_RIGHT = 6;
    static constexpr int32_t CONVEYOR_TOP_LEFT_CCW = 7;
    static constexpr int32_t CONVEYOR_TOP_RIGHT_CCW = 8;
    static constexpr int32_t CONVEYOR_BOT_LEFT_CCW = 9;
    static constexpr int32_t CONVEYOR_BOT_RIGHT_CCW = 10;

    // Values of matching and hitting.
    static constexpr int32_t HIT_EFFECT_VALUE = 5;
    static constexpr int32_t MATCH_NEIGHBOR_VALUE = 1;
    static constexpr int32_t MIN_MATCH_TILES_CONNECT = 3;
    static constexpr int32_t MIN_MATCH_TILES = 3;

    // Matched-group kinds.
    static constexpr int32_t GROUP_3 = 1;
    static constexpr int32_t GROUP_4 = 2;
    static constexpr int32_t GROUP_5 = 3;
    static constexpr int32_t GROUP_L = 4;
    static constexpr int32_t GROUP_T = 5;

    // What started a removal.
    static constexpr int32_t MATCH_TYPE_NORMAL = 1;
    static constexpr int32_t MATCH_TYPE_EFFECT = 2;
    static constexpr int32_t MATCH_TYPE_POWERUP = 3;

    // Move-check results.
    static constexpr int32_t MATCH_CHECK_OK = 1;
    static constexpr int32_t MATCH_CHECK_SHUFFLE = 2;
    static constexpr int32_t MATCH_CHECK_NO_MORE_MOVES = 3;

    // Generated items: when they become due, and where they are placed (the tables' own codes).
    static constexpr int32_t GENERATE_ITEMS_TYPE_NONE = Constants::GENERATE_ITEMS_TYPE_NONE;
    static constexpr int32_t GENERATE_ITEMS_TYPE_CUSTOM_DELAY = Constants::GENERATE_ITEMS_TYPE_CUSTOM_DELAY;
    static constexpr int32_t GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN = Constants::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_GENERATORS =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_RANDOM_ON_SCREEN =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_RANDOM_ON_SCREEN;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM_RANGE =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM_RANGE;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP_RANGE =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP_RANGE;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_BOTTOM =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_BOTTOM;
    static constexpr int32_t GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_MARKED =
        Constants::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_MARKED;

    // The template every tile's scene object is made from.
    static constexpr std::string_view BOARD_TILE_OBJECT = "BoardTileObject";
};

}  // namespace zb
