/*
 * Advances a running angle of its own by the frame time and writes it as the object's y angle.
 */
#include "core/DonutRotation.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace zb {

void DonutRotation::Update() {
    angle = std::fmod(angle + VELOCITY * Time::deltaTime(), 360.0f);
    // fmod keeps the sign, so with a negative VELOCITY -10 can come out; it becomes 350.
    if (angle < 0) angle += 360.0f;
    const Vector3 e = gameObject()->localEulerAngles();
    gameObject()->setLocalRotation(Quaternion::Euler(e.x, angle, e.z));
}

}  // namespace zb
