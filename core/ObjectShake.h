// Shakes that jiggle an object around its resting place for a time or until stopped, and put it back exactly where
// it was: ObjectShake moves and tilts it, ObjectShakePosition only moves it. At most one of each kind per object.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace zb {

class GameObject;

// What both shakes share; each kind is its own class so that one never finds or stops the other.
class ObjectShakeBase : public Component {
  public:
    Vector3 originPosition;
    Quaternion originRotation;
    float shakeDecay = 0;      // intensity lost per second; 0 for an endless shake
    float shakeIntensity = 0;  // the current intensity in local units

    void Shake(float intensity, float duration);
    void ShakeForever(float intensity);
    // Back to the recorded origin.
    void onStop();
    void Update() override;

  protected:
    explicit ObjectShakeBase(bool tilts) : tilts_(tilts) {}

    template <class T>
    static void AddShakeTo(GameObject* obj, float intensity, float duration, bool forever);
    template <class T>
    static void StopOn(GameObject* obj);

  private:
    void recordOrigin();
    bool tilts_;
};

class ObjectShake : public ObjectShakeBase {
  public:
    ObjectShake() : ObjectShakeBase(true) {}
    // An intensity of 0 or less does nothing (an earlier shake keeps running).
    static void AddShake(GameObject* obj, float intensity, float duration);
    static void AddShakeForever(GameObject* obj, float intensity);
    static void Stop(GameObject* obj);
};

class ObjectShakePosition : public ObjectShakeBase {
  public:
    ObjectShakePosition() : ObjectShakeBase(false) {}
    static void AddShake(GameObject* obj, float intensity, float duration);
    static void AddShakeForever(GameObject* obj, float intensity);
    static void Stop(GameObject* obj);
};

}  // namespace zb
