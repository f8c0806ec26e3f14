// The pet rescue window ("PetUnlockWindow"): for a locked pet, the levels whose band aids rescue it and how many are
// collected; for a rescued one, the rescue message and the way into the cafe. The pet's window model stands on a
// slowly turning background.
#pragma once

#include <cstdint>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class PetUnlockWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "PetUnlockWindow";
    // The analytics step of closing the first pet's rescue window.
    static constexpr int32_t kRescueTutorialStep = 20002;

    Handle<TextMesh> titleText, detailsText;
    Handle<GameObject> petCont;
    Handle<TextMesh> bandAidsText;
    Handle<GameObject> petBg, unlockedCont, lockedCont;
    Handle<TextMesh> okButton;
    int32_t petId = 0;

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    // Bound to the window's buttons.
    void Close();
    void fill();

    ZB_MESSAGES(PetUnlockWindow, Component, ZB_MESSAGE(PetUnlockWindow, Close))

    static PetUnlockWindow* Build(GameObject* parent, GUIWindowBg* bg);
};

}  // namespace zb
