// A scrollable area: a content container moved along one axis within a visible length. The scroll position `Value`
// runs from 0 (start) to 1 (end of the content); a drag on the background item scrolls, with some inertia after, and
// so does the mouse wheel over the area. The content draws only inside the background item's collider rectangle.
#pragma once

#include "engine/ui/UIItemControl.h"

namespace zb {

class UIScrollableArea : public UIItemControl {
  public:
    enum class Axes { XAxis, YAxis };
    Axes scrollAxes = Axes::YAxis;
    Handle<GameObject> contentContainer;
    Handle<UIItem> backgroundUIItem;  // dragging on it scrolls; the control's own item when not set
    bool allowSwipeScrolling = true;
    float decelerationPerSecond = 4.0f;  // inertia: the speed falls by this fraction of itself per second
    UIEvent OnScroll;
    // The content container is clipped to the background item's box collider (a clip region on the container).
    bool clipContent = true;
    // Screen pixels one wheel notch scrolls.
    static constexpr float kWheelNotchPixels = 60.0f;

    float VisibleAreaLength() const { return visibleLength_; }
    void setVisibleAreaLength(float v);
    float ContentLength() const { return contentLength_; }
    void setContentLength(float v);
    float Value() const { return value_; }
    // Clamped to 0..1; moves the content and fires OnScroll on a change.
    void setValue(float v);
    // Local units the content can move: content length less the visible length, never below 0.
    float ScrollRange() const;
    bool isDragging() const { return dragging_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void place();
    void syncClip();
    bool pointerOver(Vector2 screen) const;
    float unitsPerPixel() const;
    float visibleLength_ = 100.0f;
    float contentLength_ = 100.0f;
    float value_ = 0.0f;
    bool dragging_ = false;
    float dragStartValue_ = 0.0f;
    Vector2 dragStartPointer_;
    float lastPointer_ = 0.0f;
    float velocity_ = 0.0f;  // value per second
    int32_t downHandler_ = 0, releaseHandler_ = 0;
    int32_t dragTouch_ = -1;
};

}  // namespace zb
