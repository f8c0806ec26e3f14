// A component: behaviour attached to a scene object, driven by the engine through its lifecycle hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Message.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return enabled_ && objectActive_ && !destroying_; }
    bool started() const { return started_; }

    // Lifecycle hooks, in the order the engine calls them. The base versions of the per-frame hooks mark themselves
    // unused so that the frame loop stops calling them: an override never calls Component::Update() and the like.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skip_ |= kSkipFixed; }
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Named-message handlers of this class (see ZB_MESSAGES); none by default.
    virtual const MessageTable* messageTable() const { return nullptr; }

    // Shorthands over the owning object.
    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroying_ = false;     // destruction requested; hooks no longer run
    enum : uint8_t { kSkipFixed = 1, kSkipUpdate = 2, kSkipLate = 4 };
    uint8_t skip_ = 0;
    bool isRenderer_ = false;
    bool objectActive_ = false;  // mirrors the object's activeInHierarchy (the frame loop reads it for every hook)
    size_t renderSlot_ = SIZE_MAX;
    size_t hookSlot_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // index in the engine's fixed/update/late lists
    bool pending_ = true;                                  // added this frame; joins the update list next frame
    size_t slot_ = SIZE_MAX;                               // index in the engine's update list
};

}  // namespace zb
