// The scene-object, asset and platform helpers of Utils.
#include <string>

#include "core/Utils.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace zb {

std::vector<uint8_t> Utils::GetBinaryAsset(std::string_view name) {
    return Resources::LoadBytes(name);
}

std::string Utils::GetTextAsset(std::string_view name) {
    return Resources::LoadText(name);
}

// Each object gets its own flag written, parents before children, so a mix of active and inactive
// objects below go is lost: switching off and on again leaves them all active.
void Utils::ObjectActive(GameObject* go, bool val) {
    if (go == nullptr) return;
    go->SetActive(val);
    for (GameObject* child : GetAllChildren(go)) child->SetActive(val);
}

void Utils::DestroyChildren(GameObject* go, bool immediate) {
    if (go == nullptr) return;
    // Collected first: destroying detaches children and would disturb a walk over the live list.
    for (GameObject* child : GetDirectChildren(go)) {
        if (immediate) {
            DestroyImmediate(child);
        } else {
            Destroy(child);
        }
    }
}

// The vector is the caller's own copy, so it does not follow children added or removed later, and
// its pointers do not keep the objects alive.
std::vector<GameObject*> Utils::GetDirectChildren(GameObject* go) {
    if (go == nullptr) return {};
    return go->children();
}

std::vector<GameObject*> Utils::GetAllChildren(GameObject* go) {
    std::vector<GameObject*> result;
    if (go == nullptr) return result;
    std::vector<GameObject*> queue{go};
    // Walked by index because push_back may reallocate the queue, which would invalidate
    // iterators; the size is read again on each pass to take in new entries.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (GameObject* child : queue[i]->children()) {
            queue.push_back(child);
            result.push_back(child);
        }
    }
    return result;
}

GameObject* Utils::GetObjectByName(GameObject* go, std::string_view name) {
    if (go == nullptr) return nullptr;
    // Each child is compared as it joins the queue, so a match nearer the top wins, and the earlier of siblings.
    std::vector<GameObject*> queue{go};
    for (size_t i = 0; i < queue.size(); ++i) {
        // With children A and B, and another B below A, the direct child B is returned, as both
        // children are compared before A's own are looked at.
        for (GameObject* child : queue[i]->children()) {
            if (child->name() == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

GameObject* Utils::GetObjectByNameFragment(GameObject* go, std::string_view name) {
    if (go == nullptr) return nullptr;
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(false)) {
        GameObject* owner = r->gameObject();
        // Case matters, and an empty fragment matches the first owner.
        if (owner->name().find(name) != std::string::npos) return owner;
    }
    return nullptr;
}

void Utils::SetObjectLocalX(GameObject* obj, float x) {
    if (obj == nullptr) return;
    Vector3 p = obj->localPosition();
    p.x = x;
    // p is a copy, so the object moves only through this call.
    obj->setLocalPosition(p);
}

void Utils::ObjectOnscreen(GameObject* go, bool val) {
    if (go == nullptr) return;
    Vector3 p = go->localPosition();
    // The former y is not kept: an object at y = 50 that is hidden and shown again ends at 0. Its
    // active flag is not touched.
    p.y = val ? 0.0f : -30000.0f;
    go->setLocalPosition(p);
}

bool Utils::IsEditor() {
    return Platform::IsEditor();
}

bool Utils::IsMobile() {
    return Platform::IsMobile();
}

}  // namespace zb
