// The reminder window "FeedPetsWindow" ("Your Pets Need You!"): shown when the game starts with a pet in need, its
// one button takes the player into the cafe.
#pragma once

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class FeedPetsWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "FeedPetsWindow";

    Handle<GameObject> petBg;
    Handle<TextMesh> detailsText, okButton;

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    // Bound to the "Visit!" button: into the cafe.
    void Feed();
    // Bound to the close button (and so the back key).
    void Close();
    void fill();

    ZB_MESSAGES(FeedPetsWindow, Component, ZB_MESSAGE(FeedPetsWindow, Feed), ZB_MESSAGE(FeedPetsWindow, Close))

    static FeedPetsWindow* Build(GameObject* parent, GUIWindowBg* bg);
};

}  // namespace zb
