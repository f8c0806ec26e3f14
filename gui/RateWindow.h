// The window that asks the player to rate the game: its one button opens the game's store page and puts the next
// request off until 2030-01-01 (the nag popups' schedule reads the stored rate time).
#pragma once

#include <cstdint>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class RateWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "RateWindow";
    // The Unix time of 2030-01-01 00:00:00 UTC.
    static constexpr int64_t kRatedTime = 1893456000;

    Handle<TextMesh> titleText, detailsText, buttonText;

    void Awake() override;
    // The window framework shows and hides it; it has nothing of its own to do.
    void HandleEvent(const IEvent& evt) override { (void)evt; }
    // Bound to the rate button.
    void Rate();
    void setTexts();

    ZB_MESSAGES(RateWindow, Component, ZB_MESSAGE(RateWindow, Rate))

    // The popup "RateWindow" with its texts and button under `parent`, dimmed by `bg`.
    static RateWindow* Build(GameObject* parent, GUIWindowBg* bg);
};

}  // namespace zb
