// A scene object: name, active flag, layer, tag, transform hierarchy and an ordered list of components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"

namespace zb {

class Scene;
class Template;

class GameObject final : public Object {
  public:
    // Creates an object in the scene being built (or the active scene), under `parent` when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    // ---- identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int32_t layer() const { return layer_; }
    void setLayer(int32_t l) { layer_ = l; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // The template this object was instantiated from (null for hand-made objects).
    const Template* sourceTemplate() const { return template_; }
    Scene* scene() const;
    // "/Root/Child/Leaf".
    std::string path() const;

    // ---- activity
    bool activeSelf() const { return activeSelf_; }
    // Active only when it and all its parents are active.
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroying_; }
    void SetActive(bool on);
    bool destroying() const { return destroying_; }

    // ---- transform
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    void Translate(Vector3 d) { localPosition_ += d; }
    void Rotate(Vector3 eulerDeg) { localRotation_ = localRotation_ * Quaternion::Euler(eulerDeg); }
    // Turns the object so that its forward (z) points at `worldPoint`, its up as near `worldUp` as possible; a point
    // at its own position leaves it as it is.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up()) {
        Vector3 d = worldPoint - position();
        if (d.sqrMagnitude() > 0.0f) setRotation(Quaternion::LookRotation(d, worldUp));
    }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // ---- hierarchy
    GameObject* parent() const { return parent_; }
    // Keeps the world pose by default, as the platform does.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    GameObject* GetChild(int32_t i) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    GameObject* root();
    bool IsChildOf(const GameObject* other) const;
    // A direct child by name, or a relative path "a/b/c" of child names.
    GameObject* Find(std::string_view nameOrPath) const;
    // Breadth-first search among all descendants by exact name (inactive ones included).
    GameObject* FindDeep(std::string_view name) const;
    // All descendants, breadth first (not this object).
    std::vector<GameObject*> DescendantsBreadthFirst() const;

    // ---- global lookups
    // A name finds an active object anywhere; a path starting with "/" walks from a root object.
    static GameObject* FindGlobal(std::string_view nameOrPath);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every live component, in attach order.
    std::vector<Component*> allComponents() const;

    // ---- messages
    // Reaches every live component of this object with a handler of that name, in attach order; silent when none.
    // Returns how many handlers ran.
    int SendMessage(std::string_view method, const MessageValue& value = {});

  private:
    friend class Engine;
    friend class Template;
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (GameObject* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    const Template* template_ = nullptr;
    int32_t sceneId_ = 0;
    size_t slot_ = SIZE_MAX;  // index in the engine's object table
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace zb
