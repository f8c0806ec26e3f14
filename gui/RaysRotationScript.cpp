/*
 * Each call sets the whole local rotation, so angles replace one another instead of adding up.
 */
#include "gui/RaysRotationScript.h"

#include "engine/scene/GameObject.h"

namespace zb {

void RaysRotationScript::raysRotationZ(float angle) {
    gameObject()->setLocalEulerAngles({0, 0, angle});
}

}  // namespace zb
