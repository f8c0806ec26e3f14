/*
 * Adds up the score from two sources. Matched groups go through GroupValue, scaled by a
 * coefficient that grows with each group until OnMatchFinished resets the index. Single tiles take
 * a fixed value from getTileScore, which the coefficient does not touch. Points are shown on the
 * board at the square that earned them, and the change callback runs after the total is updated.
 */
#include "board/BoardScore.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/MatchedGroup.h"
#include "board/TileCatalogue.h"
#include "config/Constants.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

// The first group counts 1.0, the second 1.2, and from index 10 on the coefficient stays at 3.0.
float BoardScore::getMatchCoef() const {
    if (matchIndex_ <= 0) return 1.0f;
    return std::min(1.0f + 0.2f * static_cast<float>(matchIndex_), 3.0f);
}

// The base is 40 below four pieces, 50 for four, 90 for eight and 100 from nine up. The result is
// a multiple of 10: five pieces at 1.4 give 60 * 1.4 = 84, which rounds to 80.
int32_t BoardScore::GroupValue(int32_t size, float coef) {
    const int32_t base = size < 4 ? 40 : size >= 9 ? 100 : 50 + (size - 4) * 10;
    // Both roundings take a half to the even neighbour (the default floating-point rounding mode).
    const float value = std::nearbyint(static_cast<float>(base) * coef);
    return 10 * static_cast<int32_t>(std::nearbyint(value / 10.0f));
}

void BoardScore::OnTilesMatched(const MatchedGroup& group, const std::vector<SquareTile*>& removed) {
    // The value depends on the group's size, not on how many squares were removed, and is paid for
    // each non-null square. Three pieces as a second group give 40 * 1.2 = 48, rounded to 50, so
    // three squares add 150.
    const int32_t value = GroupValue(group.size, getMatchCoef());
    for (SquareTile* s : removed) {
        if (!s) continue;
        if (board_) board_->ShowScore(s->X(), s->Y(), value, Color::white());
        score_ += value;
    }
    scoreChanged();
    // Raised after scoring, so a group is never scaled by its own step; it rises even when no
    // square was removed.
    matchIndex_ += 1;
}

int32_t BoardScore::getTileScore(const BoardTile& tile) {
    // The matchable flag is tested before the id, so a matchable tile is worth 40 whatever its id.
    if (tile.IsMatchable()) return 40;
    switch (tile.id) {
        case C::TILE_OBJECT_BLOCKER1:
            return 50;
        case C::TILE_OBJECT_BLOCKER_STATIC2:
            return 200;
        case C::TILE_OBJECT_BG_REMOVE1:
            return 0;
        case C::TILE_OBJECT_BG_REMOVE2:
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC:
            return 50;
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC:
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH:
            return 60;
        case C::TILE_OBJECT_BRING_DOWN1:
        case C::TILE_OBJECT_BRING_DOWN2:
        case C::TILE_OBJECT_MOVE_UP_LIVES:
            return 250;
        case C::TILE_OBJECT_BLOCKER_SPREAD:
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM:
            return 50;
        default:
            break;
    }
    if (TileCatalogue::IsBg2Collect(tile.id)) return 200;
    switch (tile.id) {
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1:
            return 20;
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2:
            return 80;
        case C::TILE_OBJECT_FG_BLOCKER_SPREAD:
            return 10;
        default:
            break;
    }
    if (tile.id != C::TILE_OBJECT_EFFECT_STANDALONE) return 0;
    switch (tile.effectId) {
        case BC::TILE_EFFECT_NONE:
            return 0;
        case BC::TILE_EFFECT_CROSS:
        case BC::TILE_EFFECT_X:
        case BC::TILE_EFFECT_BOMB_MEDIUM:
            return 200;
        case BC::TILE_EFFECT_3DIRECTION:
        case BC::TILE_EFFECT_3HORIZONTAL:
        case BC::TILE_EFFECT_3VERTICAL:
        case BC::TILE_EFFECT_BOMB_LARGE:
            return 250;
        case BC::TILE_EFFECT_DESTROY_ALL_TYPE:
        case BC::TILE_EFFECT_BOMB_HUGE:
            return 300;
        // Any other effect is worth 150; only a standalone tile with no effect scores nothing.
        default:
            return 150;
    }
}

void BoardScore::add(const BoardTile& tile, int32_t value) {
    if (value > 0) {
        if (board_) board_->ShowScore(tile.x, tile.y, value, Color::white());
        score_ += value;
    }
    // Runs for a zero value too, which AddScoreType can pass; OnTileDestroyed returns before that.
    scoreChanged();
}

void BoardScore::OnTileDestroyed(const BoardTile& tile) {
    const BoardTileObject* o = tile.Object();
    if (o && (o->isMatched || o->noScore)) return;
    const int32_t value = getTileScore(tile);
    if (value <= 0) return;
    add(tile, value);
}

void BoardScore::AddScoreType(const BoardTile& tile, int32_t type) {
    const BoardTileObject* o = tile.Object();
    if (o && o->noScore) return;
    // The stand-alone tile carries no flags and no effect, so the score follows from the type id
    // alone: the matchable 40 cannot apply, and the standalone effect type gives 0. The real tile
    // supplies only the position.
    BoardTile bare(type, 0, 0, 0, 0);
    add(tile, getTileScore(bare));
}

}  // namespace zb
