/*
 * Tells whether a tile counts towards a goal.
 */
#include "board/BoardGoals.h"

#include "board/BoardTile.h"
#include "board/TileCatalogue.h"
#include "config/Constants.h"

namespace zb {

bool BoardGoals::GoalItem::Contains(const BoardTile& tile) const {
    // The 1x1 id stands for the whole collect family; the goal's type is ignored for it.
    if (id == Constants::TILE_OBJECT_BG2_COLLECT1x1) return TileCatalogue::IsBg2Collect(tile.id);
    return tile.id == id && (type == 0 || type == tile.param);
}

}  // namespace zb
