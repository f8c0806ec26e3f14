// Object templates by name: a registered builder that makes an object tree. The registry entry is the template's
// identity, so every instance made from one template shares it (the object pool keys on it).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

class GameObject;

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    // Registering a name again replaces the builder and keeps the identity.
    static const Template* Register(std::string name, Builder builder);
    static const Template* Find(std::string_view name);
    static std::vector<const Template*> All();

    const std::string& name() const { return name_; }
    // What builds the tree (another registration may wrap it and register the name again).
    const Builder& builder() const { return builder_; }
    // A new tree named after the template; its components wake once the whole tree is built.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, GameObject* parent = nullptr) const;

  private:
    explicit Template(std::string name) : name_(std::move(name)) {}
    std::string name_;
    Builder builder_;
};

// By name; null and a log line when no such template is registered.
GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);

}  // namespace zb
