// A progress bar: a value in 0..1 shown by a clipped sprite's width, a sliced sprite's width or an object's x scale.
#pragma once

#include <string>

#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/ui/UIItemControl.h"

namespace zb {

class UIProgressBar : public UIItemControl {
  public:
    Handle<ClippedSprite> clippedSpriteBar;
    Handle<SlicedSprite> slicedSpriteBar;
    float emptySlicedWidth = 0.0f;   // sliced bar: dimensions x at 0
    float fullSlicedWidth = 100.0f;  // sliced bar: dimensions x at 1
    Handle<GameObject> scalableBar;  // its local x scale follows the value
    UIEvent OnProgressChanged, OnProgressComplete;
    Handle<GameObject> sendMessageTarget;
    std::string SendMessageOnProgressCompleteMethodName;

    float Value() const { return value_; }
    // Clamped to 0..1; reaching 1 fires OnProgressComplete once until the value drops again.
    void setValue(float v);

    void Start() override { show(); }

  private:
    void show();
    float value_ = 0.0f;
    bool complete_ = false;
};

}  // namespace zb
