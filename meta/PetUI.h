// The panel of action icons beside a tapped cafe pet (object "PetUI"). The player drags an icon onto the middle of
// the cafe: a free action when the pet has no need, else the one paid action that answers its first need (feed when
// hungry, wash when dirty, play when unhappy), paid in crackers. Washing and brushing are drag actions whose progress
// the cafe reports ("Progress", "ProgressDone", "CancelProgress"). Every effect goes through the map's hub.
#pragma once

#include <cstdint>
#include <vector>

#include "core/SafeEventListener.h"
#include "core/qEasing.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace zb {

class BaseSprite;
class BoxCollider;
class GameObject;
class TextMesh;
class UIProgressBar;
class WindowEvent;

// One action icon; its object's name is the decimal id of its free action.
class PetUIItem : public Component {
  public:
    Handle<BaseSprite> bgIcon;
    Handle<BaseSprite> crackersIcon;  // may be absent

    void ShowBg();
    void HideBg();
};

class PetUI : public SafeEventListener {
  public:
    static constexpr const char* kName = "PetUI";

    Handle<BoxCollider> midCollider;  // the drop target over the middle of the cafe (tested on its own)
    std::vector<Handle<PetUIItem>> freeActions;
    Handle<GameObject> freeActionsCont;
    Handle<PetUIItem> paidAction;
    Handle<GameObject> progressCont;
    Handle<UIProgressBar> progressBar;
    Handle<BaseSprite> paidActionSprite;
    Handle<TextMesh> priceText;  // the crackers the paid action costs
    Handle<GameObject> parent;   // the pet's object the panel follows

    int32_t petId = 0;
    bool isShown = false;
    bool isMoving = false;  // an icon is being dragged
    bool isAction = false;  // a drag action (wash, brush) runs
    bool isPaidAction = false;
    int32_t actionId = 0;
    int32_t stateId = 0;  // the need being answered
    Handle<GameObject> draggedItem;
    Handle<PetUIItem> draggedUIItem;
    Vector3 draggedOrigin;
    bool preventClose = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void HandleEvent(const IEvent& evt) override;

    // Bound to the press of an action icon.
    void StartDrag(GameObject* item);
    // Bound to the panel's close button.
    void Close();

    // The panel, off screen, under `parent` (the map's interface root), with its drop target beside it.
    static PetUI* Build(GameObject* parent);
    static PetUI* Find();

    // ---- internal, named for the tests
    void initCont(int32_t pet, GameObject* petObject);
    void updatePos();
    void hideAllActionsExcept(const GameObject* keep);
    void hideCont();
    void buyPaidAction();
    void buyPaidActionWash(int32_t finalCutscene, int32_t cancelCutscene);
    void onActionDone();

    ZB_MESSAGES(PetUI, Component, ZB_MESSAGE(PetUI, StartDrag), ZB_MESSAGE(PetUI, Close))

  private:
    void command(const WindowEvent& e);
    void drag();
    void droppedOnPet();
    void startDragAction();
    void progress(float value);
    void cancelProgress(int32_t cancelCutscene);
    void progressDone(int32_t finalCutscene, int32_t cancelCutscene);
    // The point 100 units along the interface camera's ray through a screen point; false without that camera.
    static bool guiPointAt(Vector3 screen, Vector3& world);
    void followPointer(Vector3 screen);
    void iconBack(float seconds, qEasing::EaseType ease);
    std::vector<PetUIItem*> shownItems() const;
};

}  // namespace zb
