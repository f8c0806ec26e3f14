/*
 * Maps screen points to interface items by ray casts through the cameras, and carries each touch
 * from its start to its end. An item pressed by a touch stays bound to that finger in `pressed_`,
 * and later phases go to it alone. Handles are stored rather than pointers, because items may be
 * destroyed while held.
 */
#include "engine/ui/UIManager.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"

namespace zb {
namespace {

Handle<UIManager>& instance() {
    static Handle<UIManager> h;
    return h;
}

std::vector<Camera*> searchCameras() {
    std::vector<Camera*> cams;
    for (auto& h : UIManager::uiCameras())
        if (Camera* c = h.get(); c && c->isActiveAndEnabled()) cams.push_back(c);
    if (cams.empty()) cams = Camera::allCameras();
    // The sort is stable, so cameras of equal depth keep their list order: depths 0, 5, 0 become
    // 5, first 0, second 0.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    return cams;
}

// The nearest collider hit under the point through the front-most camera that hits anything.
const RaycastHit* nearestHit(Vector2 screen, RaycastHit& storage) {
    // A camera whose view misses the point or whose ray hits nothing passes the search on to the
    // next one. The result points into the caller's `storage` and lives only as long as that does.
    for (Camera* cam : searchCameras()) {
        const CameraView view = cam->view();
        if (!view.pixelRect().Contains(screen)) continue;
        const Ray ray = view.ScreenPointToRay({screen.x, screen.y, 0});
        const float range = view.farClipPlane - view.nearClipPlane;
        // A layer must be in both the camera's culling mask and the manager's mask to be hit.
        if (Physics::Raycast(ray, storage, range, view.cullingMask & UIManager::raycastLayerMask())) return &storage;
    }
    return nullptr;
}

}  // namespace

UIManager* UIManager::Instance() {
    return ManagerInstance(instance(), "UIManager", {.survivesSceneLoad = true, .refusedWhileQuitting = true});
}

std::vector<Handle<Camera>>& UIManager::uiCameras() {
    static std::vector<Handle<Camera>> cams;
    return cams;
}

uint32_t& UIManager::raycastLayerMask() {
    static uint32_t mask = ~0u;
    return mask;
}

GameObject* UIManager::RaycastForObject(Vector2 screen) {
    RaycastHit h;
    const RaycastHit* hit = nearestHit(screen, h);
    return hit ? hit->collider->gameObject() : nullptr;
}

UIItem* UIManager::RaycastForUIItem(Vector2 screen) {
    GameObject* g = RaycastForObject(screen);
    if (!g) return nullptr;
    UIItem* item = g->GetComponent<UIItem>();
    // A disabled item yields null too, and the search doesn't go on to what lies behind it.
    return item && item->isActiveAndEnabled() ? item : nullptr;
}

void UIManager::Update() {
    for (const Touch& t : Input::touches()) {
        const int32_t id = t.fingerId;
        if (t.phase == TouchPhase::Began) {
            if (UIItem* item = RaycastForUIItem(t.position)) {
                pressed_[id] = Handle<UIItem>(item);
                item->Press(id);
            }
            // A touch that begins off every item gets no entry, so sliding onto an item later
            // doesn't press it.
            continue;
        }
        auto it = pressed_.find(id);
        if (it == pressed_.end()) continue;
        UIItem* item = it->second.get();
        if (!item) {
            pressed_.erase(it);
            continue;
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A cancelled touch is never `over`, so it ends the press without a click.
            const bool over = t.phase == TouchPhase::Ended && RaycastForUIItem(t.position) == item;
            pressed_.erase(it);
            item->Release(over);
        } else {
            // Runs each frame of the hold; Enter and Exit ignore repeats, so events come only when
            // the pointer crosses the item's edge.
            const bool over = RaycastForUIItem(t.position) == item;
            if (over)
                item->Enter();
            else
                item->Exit();
        }
    }
    // Touches that vanished without an end (input reset) release their items.
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        bool present = false;
        for (const Touch& t : Input::touches()) present |= t.fingerId == it->first;
        if (!present) {
            if (UIItem* item = it->second.get()) item->Release(false);
            it = pressed_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zb
