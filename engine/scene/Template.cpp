/*
 * Keeps the named templates and turns them into object trees. Register stores a builder under a
 * name, Find hands out the entry, and Instantiate creates the root, marks it with its template and
 * lets the builder fill it. Waking is suspended while a tree is being built, so components do not
 * wake in a half-made one.
 */
#include "engine/scene/Template.h"

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace zb {
namespace {

// Entries are never removed, so a Template* stays a stable identity for the whole run.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> m;
    return m;
}

}  // namespace

const Template* Template::Register(std::string name, Builder builder) {
    auto& m = registry();
    auto it = m.find(name);
    // Plain new, because the constructor is private and make_unique could not call it.
    if (it == m.end()) it = m.emplace(name, std::unique_ptr<Template>(new Template(name))).first;
    it->second->builder_ = std::move(builder);
    return it->second.get();
}

const Template* Template::Find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

std::vector<const Template*> Template::All() {
    std::vector<const Template*> out;
    for (auto& [n, t] : registry()) out.push_back(t.get());
    return out;
}

GameObject* Template::Instantiate(GameObject* parent) const {
    Engine& e = Engine::Get();
    e.suspendWake();
    GameObject* root = GameObject::Create(name_, parent);
    // Set before the builder runs, so the root already carries its identity while it is being
    // filled.
    root->template_ = this;
    if (builder_) Engine::Guard(("template " + name_).c_str(), [&] { builder_(*root); });
    e.resumeWake();
    return root;
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, GameObject* parent) const {
    Engine& e = Engine::Get();
    // Held until position and rotation are set, around the inner call's own pair, so components
    // wake in their final place.
    e.suspendWake();
    GameObject* root = Instantiate(parent);
    root->setPosition(position);
    root->setRotation(rotation);
    e.resumeWake();
    return root;
}

GameObject* Instantiate(std::string_view templateName, GameObject* parent) {
    const Template* t = Template::Find(templateName);
    if (!t) {
        LogWarning("Instantiate: no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return t->Instantiate(parent);
}

}  // namespace zb
