/*
 * Turns the picture of a straight belt piece to its running direction, provided both the tile and
 * its object exist.
 */
#include "board/ConveyorBehavior.h"

#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "config/Constants.h"
#include "engine/GameObject.h"

namespace zb {

float ConveyorBehavior::Rotation(int32_t kind, int32_t direction) {
    if (kind == BoardConstants::CONVEYOR_HORIZONTAL && direction == Constants::DIRECTION_LEFT) return 180;
    if (kind == BoardConstants::CONVEYOR_VERTICAL && direction == Constants::DIRECTION_TOP) return 90;
    if (kind == BoardConstants::CONVEYOR_VERTICAL && direction == Constants::DIRECTION_BOT) return -90;
    // Corner kinds and horizontal belts not running left land here, and SetUp then leaves the
    // picture's rotation as it stands.
    return 0;
}

void ConveyorBehavior::SetUp() {
    if (!boardTile || !boardTile->Object()) return;
    const float angle = Rotation(boardTile->param, boardTile->param2);
    if (angle == 0) return;
    if (GameObject* m = boardTile->Object()->mainObj.get()) m->setLocalEulerAngles({0, 0, angle});
}

}  // namespace zb
