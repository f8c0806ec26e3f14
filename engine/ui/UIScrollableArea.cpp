/*
 * Turns drags, wheel turns and leftover speed into changes of one 0..1 value, from which the
 * content's position is derived. The background item's down event starts a drag, Update() follows
 * that touch, and the speed of its last step carries on as inertia. Pointer movement in pixels is
 * converted to local units and divided by the scroll range to give a change in value. The clip
 * rectangle is refreshed every frame from the background's collider.
 */
#include "engine/ui/UIScrollableArea.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRegion.h"
#include "engine/ui/UIManager.h"

namespace zb {

void UIScrollableArea::Awake() {
    UIItemControl::Awake();
    // Has to be settled before OnEnable, which attaches the drag handlers to this item.
    if (!backgroundUIItem) backgroundUIItem = uiItem;
    place();
}

void UIScrollableArea::OnEnable() {
    if (UIItem* bg = backgroundUIItem.get()) {
        downHandler_ = bg->OnDown.Add([this] {
            // OnDown also fires when the held pointer slides back onto the item; the `dragging_`
            // test keeps the running drag and its start point.
            if (!allowSwipeScrolling || dragging_) return;
            UIItem* b = backgroundUIItem.get();
            dragTouch_ = b ? b->touchId() : -1;
            // The drag starts only if the item's touch is in the input list, so a press made by a
            // script with id -1 and no such touch starts none.
            for (const Touch& t : Input::touches())
                if (t.fingerId == dragTouch_) {
                    dragging_ = true;
                    dragStartPointer_ = t.position;
                    dragStartValue_ = value_;
                    lastPointer_ = scrollAxes == Axes::YAxis ? t.position.y : t.position.x;
                    velocity_ = 0.0f;
                }
        });
        releaseHandler_ = bg->OnRelease.Add([this] { dragging_ = false; });
    }
}

// The handlers capture `this`, so they must be taken off before the area goes away; the ids come
// from OnEnable.
void UIScrollableArea::OnDisable() {
    if (UIItem* bg = backgroundUIItem.get()) {
        bg->OnDown.Remove(downHandler_);
        bg->OnRelease.Remove(releaseHandler_);
    }
    dragging_ = false;
    velocity_ = 0.0f;
}

void UIScrollableArea::setVisibleAreaLength(float v) {
    visibleLength_ = std::max(0.0f, v);
    place();
}

// The value stays the same fraction when a length changes, so the content shifts without OnScroll:
// at value 0.5 and visible length 100, growing from 300 to 500 moves the offset from 100 to 200.
void UIScrollableArea::setContentLength(float v) {
    contentLength_ = std::max(0.0f, v);
    place();
}

float UIScrollableArea::ScrollRange() const {
    return std::max(0.0f, contentLength_ - visibleLength_);
}

void UIScrollableArea::setValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    place();
    OnScroll.Invoke();
}

void UIScrollableArea::place() {
    GameObject* c = contentContainer.get();
    if (!c) return;
    Vector3 p = c->localPosition();
    // Scrolling towards the end moves the content up (y) or to the left (x).
    if (scrollAxes == Axes::YAxis)
        p.y = value_ * ScrollRange();
    else
        p.x = -value_ * ScrollRange();
    c->setLocalPosition(p);
}

float UIScrollableArea::unitsPerPixel() const {
    Camera* cam = nullptr;
    for (auto& h : UIManager::uiCameras())
        if (h) cam = h.get();
    if (!cam) cam = Camera::main();
    if (!cam || !gameObject()) return 1.0f;
    const CameraView v = cam->view();
    // The depth of the area in front of the camera, since the world size of a pixel can depend on
    // distance.
    const float dist = v.worldToCamera.MultiplyPoint3x4(gameObject()->position()).z;
    return v.WorldUnitsPerPixel(dist);
}

void UIScrollableArea::syncClip() {
    GameObject* content = contentContainer.get();
    UIItem* bg = backgroundUIItem.get();
    if (!content) return;
    ClipRegion* clip = content->GetComponent<ClipRegion>();
    Rect r;
    bool found = false;
    if (bg) {
        if (auto* box = bg->gameObject()->GetComponent<BoxCollider>()) {
            // From centre and size to corner and size: centre (0, 0) with size (200, 100) gives
            // (-100, -50, 200, 100).
            r = {box->center.x - box->size.x * 0.5f, box->center.y - box->size.y * 0.5f, box->size.x, box->size.y};
            found = true;
        } else if (auto* box2 = bg->gameObject()->GetComponent<BoxCollider2D>()) {
            r = {box2->offset.x - box2->size.x * 0.5f, box2->offset.y - box2->size.y * 0.5f, box2->size.x,
                 box2->size.y};
            found = true;
        }
    }
    if (!clipContent || !found) {
        // The region is only switched off, so it can be reused when clipping comes back.
        if (clip) clip->setEnabled(false);
        return;
    }
    if (!clip) clip = content->AddComponent<ClipRegion>();
    if (!clip->enabled()) clip->setEnabled(true);
    clip->frame = Handle<GameObject>(bg->gameObject());
    clip->rect = r;
}

bool UIScrollableArea::pointerOver(Vector2 screen) const {
    const GameObject* hit = UIManager::RaycastForObject(screen);
    const GameObject* self = gameObject();
    const UIItem* bg = backgroundUIItem.get();
    // Climbs from the hit object through its parents, so a button inside the content counts as the
    // area.
    for (const GameObject* g = hit; g; g = g->parent())
        if (g == self || (bg && g == bg->gameObject())) return true;
    return false;
}

void UIScrollableArea::Update() {
    syncClip();
    const float range = ScrollRange();
    const Vector2 wheel = Input::mouseScrollDelta();
    if (!dragging_ && range > 0.0f && wheel != Vector2{}) {
        const Vector3 mouse = Input::mousePosition();
        if (pointerOver({mouse.x, mouse.y})) {
            // Turning the wheel up brings earlier content back (y); to the right, later content (x).
            const float notches = scrollAxes == Axes::YAxis ? -wheel.y : wheel.x - wheel.y;
            velocity_ = 0.0f;
            // One notch down (wheel.y = -1) at 1 unit per pixel over a range of 300 adds 60 / 300
            // = 0.2 to the value.
            setValue(value_ + notches * kWheelNotchPixels * unitsPerPixel() / range);
        }
    }
    if (dragging_) {
        bool found = false;
        for (const Touch& t : Input::touches()) {
            if (t.fingerId != dragTouch_) continue;
            found = true;
            const float along = scrollAxes == Axes::YAxis ? t.position.y : t.position.x;
            const float start = scrollAxes == Axes::YAxis ? dragStartPointer_.y : dragStartPointer_.x;
            // Dragging up (y) or left (x) brings later content into view.
            const float sign = scrollAxes == Axes::YAxis ? 1.0f : -1.0f;
            if (range > 0.0f) {
                const float before = value_;
                // Measured from the drag's start rather than the last frame, so rounding doesn't
                // add up: 100 pixels up at 1 unit per pixel over a range of 400 is 0.25 above the
                // start value.
                setValue(dragStartValue_ + sign * (along - start) * unitsPerPixel() / range);
                const float dt = Time::unscaledDeltaTime();
                // Uses the clamped value, so pushing against an end leaves no speed: 0.20 to 0.25
                // in 0.02 s is 2.5 per second.
                if (dt > 0.0f) velocity_ = (value_ - before) / dt;
            }
            lastPointer_ = along;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) dragging_ = false;
        }
        // The touch vanished without an end phase.
        if (!found) dragging_ = false;
        return;
    }
    if (velocity_ != 0.0f) {
        const float dt = Time::unscaledDeltaTime();
        setValue(value_ + velocity_ * dt);
        // At 4 per second and a 0.02 s frame, the speed keeps 0.92 of itself. The floor at 0 stops
        // a long frame from reversing the direction.
        velocity_ *= std::max(0.0f, 1.0f - decelerationPerSecond * dt);
        if (std::fabs(velocity_) < 1e-3f || value_ <= 0.0f || value_ >= 1.0f) velocity_ = 0.0f;
    }
}

}  // namespace zb
