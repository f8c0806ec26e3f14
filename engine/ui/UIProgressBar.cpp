/*
 * Stores a clamped value, updates whichever bar objects are set, then tells the listeners.
 * Handlers may destroy the bar or set another value, so both are checked again after each event.
 */
#include "engine/ui/UIProgressBar.h"

namespace zb {

void UIProgressBar::setValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    show();
    Handle<UIProgressBar> self(this);
    OnProgressChanged.Invoke();
    if (!self) return;
    if (value_ >= 1.0f && !complete_) {
        // Set before the event, so a handler that changes the value while staying at 1 can't fire
        // completion twice.
        complete_ = true;
        OnProgressComplete.Invoke();
        if (self) DoSendMessage(sendMessageTarget.get(), SendMessageOnProgressCompleteMethodName);
    } else if (value_ < 1.0f) {
        complete_ = false;
    }
}

void UIProgressBar::show() {
    if (ClippedSprite* s = clippedSpriteBar.get()) {
        Rect r = s->ClipRect();
        r.width = value_;
        s->setClipRect(r);
    }
    if (SlicedSprite* s = slicedSpriteBar.get()) {
        Vector2 d = s->dimensions();
        // Linear between the two widths: empty 20, full 120 and value 0.25 give 45.
        d.x = emptySlicedWidth + (fullSlicedWidth - emptySlicedWidth) * value_;
        s->setDimensions(d);
    }
    if (GameObject* g = scalableBar.get()) {
        Vector3 sc = g->localScale();
        sc.x = value_;
        g->setLocalScale(sc);
    }
}

}  // namespace zb
