/*
 * Turns clicks and polled keyboard input into an edited string. OnEnable hooks the item's click to
 * SetFocus, and OnDisable unhooks it. While focused, Update edits a copy of the text and hands it
 * to setText, which trims, compares, stores and announces it. Both setters call show before firing
 * events, so listeners find the label already redrawn.
 */
#include "engine/ui/UITextInput.h"

#include "engine/platform/Input.h"
#include "engine/toolkit/TextMetrics.h"

namespace zb {

void UITextInput::Awake() {
    UIItemControl::Awake();
    show();
}

void UITextInput::OnEnable() {
    if (UIItem* it = item()) clickHandler_ = it->OnClick.Add([this] { SetFocus(true); });
}

void UITextInput::OnDisable() {
    if (UIItem* it = uiItem.get()) it->OnClick.Remove(clickHandler_);
    clickHandler_ = 0;
    focus_ = false;
    show();
}

void UITextInput::setText(std::string t) {
    if (maxCharacterLength > 0)
        t = std::string(TextMetrics::FirstCodePoints(t, static_cast<size_t>(maxCharacterLength)));
    // Compared after the cut: with a limit of 3, typing d after abc gives abc again, and no event
    // fires.
    if (t == text_) return;
    text_ = std::move(t);
    show();
    OnTextChange.Invoke();
}

void UITextInput::SetFocus(bool on) {
    if (on == focus_) return;
    focus_ = on;
    focusedThisFrame_ = on;
    show();
    (on ? OnFocus : OnLoseFocus).Invoke();
}

void UITextInput::Update() {
    if (!focus_) return;
    // A press anywhere but on this input ends the typing (the press that focused it excepted).
    if (!focusedThisFrame_) {
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) {
                UIItem* it = uiItem.get();
                if (!it || !it->isPressed()) {
                    SetFocus(false);
                    return;
                }
            }
    }
    focusedThisFrame_ = false;
    std::string t = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
        // Steps back over UTF-8 continuation bytes: for é (C3 A9) it moves from A9 to C3, so both
        // go.
        size_t cut = t.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
        t.erase(cut);
    }
    // Drops control characters; the unsigned cast keeps UTF-8 bytes above 127.
    for (char c : Input::inputString())
        if (static_cast<unsigned char>(c) >= 32) t += c;
    setText(std::move(t));
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) SetFocus(false);
}

void UITextInput::show() {
    TextMesh* label = inputLabel.get();
    if (!label) return;
    if (focus_)
        label->setText(text_ + "|");
    else
        label->setText(text_.empty() ? emptyDisplayText : text_);
}

}  // namespace zb
