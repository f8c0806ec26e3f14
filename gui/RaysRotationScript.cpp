#include "gui/RaysRotationScript.h"

#include "engine/GameObject.h"

namespace zb {

void RaysRotationScript::raysRotationZ(float angle) {
    gameObject()->setLocalEulerAngles({0, 0, angle});
}

}  // namespace zb
