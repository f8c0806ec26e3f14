// A one-line text input: a tap on its item focuses it; typed text goes in, Backspace takes the last character out,
// Return or a tap elsewhere ends the input. The label shows the text, or `emptyDisplayText` when empty.
#pragma once

#include <string>

#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItemControl.h"

namespace zb {

class UITextInput : public UIItemControl {
  public:
    Handle<TextMesh> inputLabel;
    std::string emptyDisplayText;
    int32_t maxCharacterLength = 0;  // in characters; 0: unlimited
    UIEvent OnTextChange, OnFocus, OnLoseFocus;

    const std::string& Text() const { return text_; }
    // Cut to maxCharacterLength; fires OnTextChange on a change.
    void setText(std::string t);
    bool IsFocus() const { return focus_; }
    void SetFocus(bool on);

    void Awake() override;
    // Fields set after the component was added take effect here at the latest.
    void Start() override { show(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void show();
    std::string text_;
    bool focus_ = false;
    bool focusedThisFrame_ = false;
    int32_t clickHandler_ = 0;
};

}  // namespace zb
