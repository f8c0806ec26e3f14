/*
 * Offsets an object randomly around a recorded pose each frame, with an intensity that fades or
 * stays constant. The static calls replace any running shake of the same kind and start a new one;
 * Update then runs it and removes the component once the intensity is used up.
 */
#include "core/ObjectShake.h"

#include "core/Utils.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {

void ObjectShakeBase::recordOrigin() {
    originPosition = gameObject()->localPosition();
    originRotation = gameObject()->localRotation();
}

void ObjectShakeBase::Shake(float intensity, float duration) {
    recordOrigin();
    // Linear fading: intensity 0.5 over 2 seconds loses 0.25 per second and reaches 0 after 2
    // seconds.
    shakeDecay = intensity / duration;
    shakeIntensity = intensity;
}

void ObjectShakeBase::ShakeForever(float intensity) {
    recordOrigin();
    shakeIntensity = intensity;
    // Without decay Update never ends the shake by itself; it runs until stopped or replaced.
    shakeDecay = 0;
    Utils::DebugLog("Adding shake");
}

void ObjectShakeBase::onStop() {
    gameObject()->setLocalPosition(originPosition);
    gameObject()->setLocalRotation(originRotation);
}

void ObjectShakeBase::Update() {
    if (!(shakeIntensity > 0)) {
        onStop();
        Destroy(this);
        return;
    }
    // Measured from the origin, not the current position, so offsets do not add up. Movement by
    // other code during the shake is overwritten.
    gameObject()->setLocalPosition(originPosition + Random::insideUnitSphere() * shakeIntensity);
    if (tilts_) {
        // Set as built, without normalising: a slight wobble of the rotation.
        const float x = originRotation.x + Random::Range(-shakeIntensity, shakeIntensity) * 0.2f;
        const float y = originRotation.y + Random::Range(-shakeIntensity, shakeIntensity) * 0.2f;
        const float z = originRotation.z + Random::Range(-shakeIntensity, shakeIntensity) * 0.2f;
        const float w = originRotation.w + Random::Range(-shakeIntensity, shakeIntensity) * 0.2f;
        gameObject()->setLocalRotation({x, y, z, w});
    }
    shakeIntensity -= shakeDecay * Time::deltaTime();
}

// The old shake is stopped first, which restores the pose; otherwise the new one would record a
// shaken pose as its origin.
template <class T>
void ObjectShakeBase::AddShakeTo(GameObject* obj, float intensity, float duration, bool forever) {
    if (!obj || !(intensity > 0)) return;
    StopOn<T>(obj);
    T* shake = obj->AddComponent<T>();
    if (forever)
        shake->ShakeForever(intensity);
    else
        shake->Shake(intensity, duration);
}

template <class T>
void ObjectShakeBase::StopOn(GameObject* obj) {
    if (!obj) return;
    if (T* shake = obj->GetComponent<T>()) {
        shake->onStop();
        // Removed at once, so that the old component is gone before AddShakeTo attaches its
        // successor.
        DestroyImmediate(shake);
    }
}

void ObjectShake::AddShake(GameObject* obj, float intensity, float duration) {
    AddShakeTo<ObjectShake>(obj, intensity, duration, false);
}
void ObjectShake::AddShakeForever(GameObject* obj, float intensity) {
    // The duration of 0 is unused, because the endless branch does not divide by it.
    AddShakeTo<ObjectShake>(obj, intensity, 0, true);
}
void ObjectShake::Stop(GameObject* obj) {
    StopOn<ObjectShake>(obj);
}

void ObjectShakePosition::AddShake(GameObject* obj, float intensity, float duration) {
    AddShakeTo<ObjectShakePosition>(obj, intensity, duration, false);
}
void ObjectShakePosition::AddShakeForever(GameObject* obj, float intensity) {
    AddShakeTo<ObjectShakePosition>(obj, intensity, 0, true);
}
void ObjectShakePosition::Stop(GameObject* obj) {
    StopOn<ObjectShakePosition>(obj);
}

}  // namespace zb
