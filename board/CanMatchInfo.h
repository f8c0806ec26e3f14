// The move check's answer (result, hints, the moves of a reshuffle) and its two item records. Created fresh for
// every check and owned by its caller; the tiles and squares in them are the board's own.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardConstants.h"
#include "board/BoardTile.h"
#include "board/SquareTile.h"

namespace zb {

struct HintInfo {
    std::vector<SquareTile*> baseTiles;
    SquareTile* moveFrom = nullptr;
    SquareTile* moveTo = nullptr;
    HintInfo() = default;
    HintInfo(std::vector<SquareTile*> base, SquareTile* from, SquareTile* to)
        : baseTiles(std::move(base)), moveFrom(from), moveTo(to) {}
};

struct ShuffleItem {
    BoardTilePtr tile;
    SquareTile* moveFrom = nullptr;
    SquareTile* moveTo = nullptr;
    int32_t tileChangeType = -1;  // -1: the piece keeps its kind; above MATCHABLE_RANDOM_ID: its new kind
    ShuffleItem() = default;
    ShuffleItem(BoardTilePtr t, SquareTile* from, SquareTile* to) : tile(std::move(t)), moveFrom(from), moveTo(to) {}
};

struct CanMatchInfo {
    int32_t result = 0;  // a MATCH_CHECK_* code; 0 from the empty constructor, treated like MATCH_CHECK_OK
    std::vector<ShuffleItem> shuffle;
    std::vector<BoardTilePtr> shuffleTiles;
    std::vector<HintInfo> hints;
    CanMatchInfo() = default;
    explicit CanMatchInfo(int32_t r) : result(r) {}
};

}  // namespace zb
