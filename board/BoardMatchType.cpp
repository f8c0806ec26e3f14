/*
 * Reads the pointer and converts its screen position step by step: to the board's local units,
 * then to a square, then to the main tile on it. A failure at any step gives nothing or null to
 * the next.
 */
#include "board/BoardMatchType.h"

#include "board/GameBoard.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace zb {

// A touch counts here just in the frame it begins; a held finger is seen through mouse button 0.
// When nothing is down the position is reset to zero, so read it only after a true result.
bool BoardMatchType::GetPointerState(Vector2& position) {
    // A touch is also mouse button 0: the touch is read first.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        position = Input::GetTouch(0).position;
        return true;
    }
    if (Input::GetMouseButton(0)) {
        const Vector3 m = Input::mousePosition();
        position = {m.x, m.y};
        return true;
    }
    position = {0, 0};
    return false;
}

std::optional<Vector2> BoardMatchType::localPoint(Vector2 screen) const {
    Camera* cam = genericBoard ? genericBoard->Cam() : nullptr;
    if (!cam) return std::nullopt;
    // Without a main container the origin stays zero, and world units are used as local ones.
    // Scale and rotation of the container are not applied.
    const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
    Vector3 origin{0, 0, 0};
    if (GameObject* c = genericBoard->Conts().mainTileCont.get()) origin = c->position();
    return Vector2{world.x - origin.x, world.y - origin.y};
}

SquareTile* BoardMatchType::getSquareFromPointer(Vector2 screen) const {
    const auto local = localPoint(screen);
    return local ? genericBoard->GetTileFromLocalCoords(*local) : nullptr;
}

BoardTile* BoardMatchType::getTileFromPointer(Vector2 screen) const {
    SquareTile* s = getSquareFromPointer(screen);
    return s ? genericBoard->GetMainTile(s->X(), s->Y()) : nullptr;
}

}  // namespace zb
