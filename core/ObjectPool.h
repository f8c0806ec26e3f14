// The object pool: copies of object templates that are no longer needed wait switched off under a hidden container and
// are handed out again instead of new copies. Marker components on the copies steer what happens when one comes back.
// Objects taken from the pool are given back with Reclaim, never destroyed by their users.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SafeDestroyScript.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class ObjectPoolDisable;
class Template;

// On every copy the pool makes: what the copy looked like when it was made.
class ObjectPoolReclaim : public Component {
  public:
    const Template* template_ = nullptr;
    Vector3 originalScale = Vector3::one();
    Quaternion originalRotation;
    int32_t originalLayer = 0;
    std::string originalTag;
    std::vector<Handle<Component>> originalComponents;
    // Waiting in the pool (not handed out); keeps a copy from being queued twice.
    bool waiting = false;
    Handle<ObjectPoolDisable> disable;

    void Init();
    void Reclaim();
};

// On every copy the pool makes: the objects of the copy that were inactive when it was made.
class ObjectPoolDisable : public Component {
  public:
    std::vector<Handle<GameObject>> inactiveObjects;
    void Init();
    void Enable();
};

// Put on by MarkRollback: the object's pose, layer, tag and components, restored once on return.
class ObjectPoolRollback : public Component {
  public:
    Vector3 originalPosition;
    Quaternion originalRotation;
    Vector3 originalScale = Vector3::one();
    int32_t originalLayer = 0;
    std::string originalTag;
    std::vector<Handle<Component>> originalComponents;
    float psSize = 0;
    float psSpeed = 0;

    void Init();
    void Rollback();
};

// The copy is destroyed, not pooled, when it comes back.
class ObjectPoolDestroy : public Component {};
// An object under a pooled copy that is destroyed when the copy comes back.
class ObjectPoolRemove : public Component {};

// A component that resets itself when its object comes back to the pool.
class ObjectPoolReclaimCustom : public Component {
  public:
    virtual void OnReclaim() {}
};

class ObjectPool : public SafeDestroyScript {
  public:
    class PoolItem {
      public:
        static constexpr int32_t MAX_OBJECTS = 50;
        const Template* template_ = nullptr;
        std::vector<Handle<GameObject>> objects;  // waiting copies: taken from the front, returned to the back

        GameObject* GetInstance(bool forceCreate);
        // Puts a copy into the list; false when the list is full and the copy was destroyed instead.
        bool Reclaim(GameObject* obj);
        void Clear();
        // Waiting copies still alive.
        int32_t waitingCount() const;
        ObjectPool* owner = nullptr;
    };

    struct PreinitData {
        std::string res;
        const Template* template_ = nullptr;
        int32_t count = 0;
    };

    static constexpr float PREINIT_TIME_PER_SECOND = 0.05f;

    static ObjectPool* Instance();
    bool PreinitEnabled() const { return preinitEnabled; }
    void setPreinitEnabled(bool on) { preinitEnabled = on; }
    void PreinitItem(const std::string& res, int32_t count);

    // A copy of the template of that name; null (with a log line) when no template has that name.
    GameObject* GetObject(std::string_view resource);
    GameObject* GetObject(const Template* tmpl);
    // Gives an object back; giving back a copy that is already waiting does nothing.
    void Reclaim(GameObject* go);
    static void MarkRollback(GameObject* go);
    static void MarkDestroy(GameObject* go);
    static void MarkRemove(GameObject* go);
    void ClearAll();

    // Waiting copies of a template (0 for one the pool has never seen).
    int32_t WaitingCount(const Template* tmpl) const;
    GameObject* container() const { return poolContainer.get(); }

    void Update() override;
    void safeDestroy() override;

    // The real-time clock that measures pre-instantiation (seconds); tests replace it.
    static std::function<double()> realClock;

    std::vector<PreinitData> preinitObjs;  // in the order first asked for
    bool preinitEnabled = true;
    float preinitTime = 0;
    Handle<GameObject> poolContainer;
    std::map<const Template*, std::unique_ptr<PoolItem>> poolItems;

  private:
    PoolItem& getPoolItem(const Template* tmpl);
    void initParams();
    static Handle<ObjectPool> _instance;
};

}  // namespace zb
