// The cafe: its pets, the frame's input (the drag action, else pan, pinch and tap), the zoom onto a pet with its panel
// and the progress of washing and brushing.
#include "meta/CafeController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "meta/CafePet.h"
#include "meta/MapCamera.h"
#include "meta/PetUI.h"

namespace zb {

using C = Constants;

namespace {

// Stands for "no position" in the getters below when the pet, or the camera they need, is not
// there.
const Vector3 kUnknown{-1000, -1000, -1000};

// With `now` the panel handles the event before this returns, as the progress steps need to arrive
// in order; otherwise it waits in the queue. Without an event manager the event is dropped.
void toPanel(WindowEvent e, bool now) {
    EventManager* bus = EventManager::Instance();
    if (bus == nullptr) return;
    if (now)
        bus->TriggerEvent(std::move(e));
    else
        bus->QueueEvent(std::move(e));
}

// At least 1, because the callers divide by it.
float screenWidth() {
    return static_cast<float>(std::max(1, Platform::ScreenWidth()));
}
float screenHeight() {
    return static_cast<float>(std::max(1, Platform::ScreenHeight()));
}

}  // namespace

// ============================================================================================================
// [SECTION] Life and the pets
// ============================================================================================================

void CafeController::Awake() {
    const float vh = GUIManager::Instance()->VirtualHeight();
    // Both limits are kept squared to be compared with sqrMagnitude: a virtual height of 1000
    // gives 20 squared = 400 for a tap and 4 squared = 16 for the start of a pan.
    maxPointerDiff = (vh / 50.0f) * (vh / 50.0f);
    maxPointerDiffSmall = (vh / 250.0f) * (vh / 250.0f);
    ensureBuilt();
}

// Collects the pets once, as soon as there is a container. Until then built_ stays false and each
// later call tries again, which is why the operations below start with it. Children added after
// that are not picked up.
void CafeController::ensureBuilt() {
    if (built_) return;
    GameObject* cont = petCont.get();
    if (cont == nullptr) return;
    built_ = true;
    for (GameObject* child : cont->children()) {
        CafePet* pet = child->GetComponent<CafePet>();
        if (pet == nullptr) continue;
        pet->Init(this);
        // Looks among the pets already listed, so the first with an id keeps it. The second has
        // been initialised but cannot be reached by id.
        if (Pet(pet->id) != nullptr) {
            LogWarning("CafeController: two cafe pets have the id " + std::to_string(pet->id) +
                       "; the second is left out");
            continue;
        }
        pets.emplace_back(pet->id, Handle<CafePet>(pet));
    }
    // A level plane at the container's height; tap() finds the touched point of the floor on it.
    groundPlane = Plane(Vector3::up(), cont->position());
}

// Gives null for an id not listed, including the -1 that zoomedPetId holds when no pet is zoomed.
CafePet* CafeController::Pet(int32_t petId) const {
    for (const auto& [id, handle] : pets)
        if (id == petId) return handle.get();
    return nullptr;
}

GameObject* CafeController::modelOf(int32_t petId) const {
    const CafePet* pet = Pet(petId);
    if (pet == nullptr) return nullptr;
    GameObject* m = pet->model();
    // A pet without a model is stood for by its own object, so positions and the panel still have
    // something to follow.
    return m ? m : pet->gameObject();
}

void CafeController::sendMessage(const char* methodName, int32_t param) {
    if (GameObject* target = callbackObj.get()) target->SendMessage(methodName, param);
}

// ============================================================================================================
// [SECTION] The hub's operations
// ============================================================================================================

void CafeController::SetPet(int32_t petId, const PetData& record, const std::vector<int32_t>& accessories) {
    ensureBuilt();
    Utils::DebugLog("Updating PET %d,%b", petId, record.isUnlocked);
    CafePet* pet = Pet(petId);
    if (pet == nullptr) return;
    pet->InitState(record);
    pet->SetAccessories(accessories);
}

void CafeController::LockPetState(int32_t petId) {
    ensureBuilt();
    if (CafePet* pet = Pet(petId)) pet->LockState();
}

void CafeController::PlayPetCutscene(int32_t petId, int32_t cutscene, std::function<void()> done) {
    ensureBuilt();
    CafePet* pet = Pet(petId);
    if (pet == nullptr) {
        // The callback runs even without a pet, so whoever waits for the cutscene can go on.
        if (done) done();
        return;
    }
    pet->PlayCutscene(cutscene, [done = std::move(done)](int32_t) {
        if (done) done();
    });
}

void CafeController::PlayPetAnimation(int32_t petId, const std::string& name, float seconds, bool head) {
    ensureBuilt();
    if (CafePet* pet = Pet(petId)) pet->PlayAnimation(name, seconds, head);
}

void CafeController::PlayPetAccessoryEffect(int32_t petId) {
    ensureBuilt();
    if (CafePet* pet = Pet(petId)) pet->PlayAccessoryEffect();
}

bool CafeController::IsAnyPetAnimating() const {
    for (const auto& [id, handle] : pets)
        if (const CafePet* pet = handle.get(); pet && pet->IsAnimatingAction()) return true;
    return false;
}

// Switches Update over to dragStep until the action is completed or cancelled. Progress starts
// again from 0, and an unknown pet changes nothing.
void CafeController::EnablePetDragging(int32_t petId, int32_t type) {
    ensureBuilt();
    if (Pet(petId) == nullptr) return;
    petDraggingEnabled = true;
    draggingItem = Handle<GameObject>();
    petDraggingPet = petId;
    petDraggingType = type;
    petDraggingProgress = 0.0f;
}

void CafeController::MoveToPet(int32_t petId, bool animate) {
    ensureBuilt();
    Utils::DebugLog("MoveToPet: %d", petId);
    MapCamera* cam = mapCamera.get();
    if (cam == nullptr || Pet(petId) == nullptr) return;
    const Vector3 target = GetPetLocalPos(petId);
    if (!animate) {
        cam->SetPosition(target);
        return;
    }
    // Holds back map input through blocked() until the tween's end callback clears it.
    isAnimating_ = true;
    // The callbacks run in later frames, so they hold handles and check them instead of keeping
    // raw pointers.
    Handle<MapCamera> camHandle(cam);
    Handle<CafeController> self(this);
    qTween::AddTween(gameObject(), qTweenParams::Build3(
                                       cam->Position(), target, 0.5f, EaseType::easeInOutSine,
                                       [camHandle](Vector3 v) {
                                           if (MapCamera* c = camHandle.get()) c->SetPosition(v);
                                       },
                                       [self] {
                                           if (CafeController* c = self.get()) c->isAnimating_ = false;
                                       }));
}

void CafeController::ZoomTo(float target) {
    Utils::DebugLog("ZoomTo: %ff", target);
    MapCamera* cam = mapCamera.get();
    if (cam == nullptr) return;
    // The same flag as in MoveToPet, a bool and not a count: when showPetUI starts both tweens,
    // the first to end releases the input. Both last half a second, so keep the two durations
    // equal.
    isAnimating_ = true;
    Handle<MapCamera> camHandle(cam);
    Handle<CafeController> self(this);
    qTween::AddTween(gameObject(), qTweenParams::BuildF(
                                       cam->ZoomLevel(), target, 0.5f, EaseType::easeInOutSine,
                                       [camHandle](float z) {
                                           if (MapCamera* c = camHandle.get()) c->SetZoomLevel(z);
                                       },
                                       [self] {
                                           if (CafeController* c = self.get()) c->isAnimating_ = false;
                                       }));
}

// Undoes showPetUI's zoom, not its move. The pet is told before zoomedPetId is reset, as it is
// looked up by that id.
void CafeController::ZoomBack() {
    ZoomTo(originalZoom);
    if (CafePet* pet = Pet(zoomedPetId)) pet->ZoomInOut(false);
    zoomedPetId = -1;
}

// Tells only the pet; the camera's zoom and zoomedPetId stay as they are.
void CafeController::ZoomBackDirect() {
    if (CafePet* pet = Pet(zoomedPetId)) pet->ZoomInOut(false);
}

float CafeController::GetCafeZoomLevel() const {
    // While a pet is zoomed the camera's own level is at or on its way to 0, so the level saved
    // beforehand is the cafe's.
    if (zoomedPetId > 0) return originalZoom;
    const MapCamera* cam = mapCamera.get();
    return cam ? cam->ZoomLevel() : 1.0f;
}

void CafeController::RestorePetUI(int32_t petId) {
    ensureBuilt();
    if (Pet(petId) == nullptr) return;
    // The same event that showPetUI sends, but the camera neither moves nor zooms.
    toPanel(WindowEvent(PetUI::kName, "Show", petId, modelOf(petId), true), false);
}

Vector3 CafeController::GetPetLocalPos(int32_t petId) const {
    const CafePet* pet = Pet(petId);
    if (pet == nullptr) return kUnknown;
    const GameObject* m = pet->model();
    // Adds the model's offset to the pet's place, in the frame the camera's position uses: a pet
    // at {55, 0, 0} with its model at {0, 1, 0} gives {55, 1, 0}.
    return pet->gameObject()->localPosition() + (m ? m->localPosition() : Vector3::zero());
}

Vector3 CafeController::GetPetScreenPos(int32_t petId) const {
    const GameObject* m = modelOf(petId);
    const MapCamera* mc = mapCamera.get();
    const Camera* cam = mc ? mc->cam.get() : nullptr;
    if (m == nullptr || cam == nullptr) return kUnknown;
    return cam->WorldToScreenPoint(m->position());
}

Vector3 CafeController::GetPetGlobalPos(int32_t petId) const {
    const GameObject* m = modelOf(petId);
    return m ? m->position() : kUnknown;
}

void CafeController::PetIconClicked(int32_t petId) {
    showPetUI(petId);
}

void CafeController::AutomaticallyUpdatePetState(int32_t petId, bool value) {
    ensureBuilt();
    if (CafePet* pet = Pet(petId)) pet->SetAutomaticallyUpdateState(value);
}

// Queues the panel and starts the move and the zoom together, with input held until they end.
void CafeController::showPetUI(int32_t petId) {
    ensureBuilt();
    CafePet* pet = Pet(petId);
    MapCamera* cam = mapCamera.get();
    if (pet == nullptr) return;
    toPanel(WindowEvent(PetUI::kName, "Show", petId, modelOf(petId), true), false);
    MoveToPet(petId, true);
    zoomedPetId = petId;
    // Read before ZoomTo starts changing it, as ZoomBack returns to this level.
    originalZoom = cam ? cam->ZoomLevel() : 1.0f;
    ZoomTo(0.0f);
    pet->ZoomInOut(true);
}

// ============================================================================================================
// [SECTION] The drag actions' progress
// ============================================================================================================

int32_t CafeController::doneActionId() const {
    // Any type other than washing counts as brushing, here and in cancelActionId.
    return petDraggingType == C::PET_CRACKERS_ACTION_WASH ? C::PET_ACTION_VIRTUAL_WASH_FINAL
                                                          : C::PET_ACTION_VIRTUAL_BRUSH_FINAL;
}

int32_t CafeController::cancelActionId() const {
    return petDraggingType == C::PET_CRACKERS_ACTION_WASH ? C::PET_ACTION_VIRTUAL_WASH_CANCEL
                                                          : C::PET_ACTION_VIRTUAL_BRUSH_CANCEL;
}

void CafeController::updateProgress() {
    // Fifteen blobs of a fifteenth each make a whole wash, though their float sum may fall a hair short of 1.
    if (petDraggingProgress > 1.0f - 1e-4f) petDraggingProgress = std::max(petDraggingProgress, 1.0f);
    // Sent before the check for completion, so the panel gets the full value ahead of
    // "ProgressDone".
    toPanel(WindowEvent(PetUI::kName, "Progress", petDraggingProgress), true);
    if (petDraggingProgress < 1.0f) return;
    WindowEvent done(PetUI::kName, "ProgressDone", 0.0f);
    done.param = doneActionId();
    done.param2 = cancelActionId();
    toPanel(std::move(done), true);
    // From the next frame Update goes back to ordinary input. The item is destroyed and its handle
    // emptied, so a later drag makes its own.
    petDraggingEnabled = false;
    if (GameObject* item = draggingItem.get()) Destroy(item);
    draggingItem = Handle<GameObject>();
}

// Ends the drag as completion does, but reports only the cancel action. The progress value stays
// until EnablePetDragging sets it to 0.
void CafeController::cancelProgress() {
    Utils::DebugLog("CancelProgress");
    WindowEvent cancel(PetUI::kName, "CancelProgress", 0.0f);
    cancel.param = cancelActionId();
    toPanel(std::move(cancel), true);
    petDraggingEnabled = false;
    if (GameObject* item = draggingItem.get()) Destroy(item);
    draggingItem = Handle<GameObject>();
}

// ============================================================================================================
// [SECTION] Every frame
// ============================================================================================================

void CafeController::Update() {
    ensureBuilt();
    // Checked before blocked(), so an open window or a running tween does not interrupt washing or
    // brushing.
    if (petDraggingEnabled) {
        dragStep();
        return;
    }
    if (blocked()) {
        Vector2 p;
        if (MapPointerDown(p)) {
            // A press made while input is blocked is marked as already down but not valid. If it
            // is still held when the block ends, it neither pans nor taps until it is released.
            firstDownValid = false;
            pointerWasDown = true;
        }
        return;
    }
    inputStep();
}

bool CafeController::blocked() const {
    return isAnimating_ || GameUtils::GameActive() || GUIWindow::WINDOWS_OPEN > 0 || !isEnabled_;
}

void CafeController::dragStep() {
    CafePet* pet = Pet(petDraggingPet);
    Vector3 pointer;
    // A drag for a pet the cafe does not hold cannot go on.
    if (pet == nullptr || !GUIUtils::GetPointerPos(pointer)) {
        // Losing the pointer also ends the action, so it has to be finished in one unbroken press.
        cancelProgress();
        return;
    }
    const Vector2 at{pointer.x, pointer.y};
    Camera* cam = GUIManager::Instance()->MapCamera();
    RaycastHit hit;
    if (cam && pet->Raycast(cam->ScreenPointToRay({at.x, at.y, 0}), hit)) {
        // The item appears on the first contact with the pet, not when dragging is enabled, and is
        // then moved along.
        if (!draggingItem) {
            const char* name = petDraggingType == C::PET_FREE_ACTION_BRUSH ? "PetBrushing" : "PetBubbles";
            if (const Template* t = Template::Find(name)) {
                GameObject* item = t->Instantiate();
                GameObject* model = modelOf(petDraggingPet);
                item->SetParent(model, false);
                draggingItem = Handle<GameObject>(item);
            } else if (!warnedNoItem_) {
                warnedNoItem_ = true;
                LogWarning(std::string("CafeController: no template \"") + name + "\"; the drag shows no item");
            }
        }
        // Set as a world position after the parenting, so the item sits at the touched point and
        // still follows the model.
        if (GameObject* item = draggingItem.get()) item->setPosition(hit.point);
        if (petDraggingType == C::PET_CRACKERS_ACTION_WASH) {
            GameObject* on = hit.collider ? hit.collider->gameObject() : nullptr;
            // Only a blob that AddFoam accepts counts, so holding the pointer where it refuses
            // foam adds nothing.
            if (on && pet->AddFoam(on, hit.point)) {
                petDraggingProgress += FOAM_PROGRESS;
                updateProgress();
            }
        } else {
            const float d = (at - pointerLastPos).magnitude();
            const float width = screenWidth();
            // Brushing counts the distance moved as a share of the screen's width, so 100 pixels
            // of 1000 add a tenth of BRUSH_PROGRESS. A step of MAX_BRUSH_DISTANCE or more is taken
            // for a jump and adds nothing.
            if (d > 0.0f && d < MAX_BRUSH_DISTANCE * width) {
                petDraggingProgress += d * BRUSH_PROGRESS / width;
                updateProgress();
            }
        }
    }
    // Kept up to date off the pet too, so coming back onto it counts one frame's step and not the
    // whole way round.
    pointerLastPos = at;
}

// The step as a negated share of the screen, turned by -25 degrees about the vertical: 100 pixels
// to the right on a width of 1000 is {-0.1, 0, 0} before the turn. inputStep subtracts the result,
// which cancels the negation.
Vector3 CafeController::PanOffset(Vector2 from, Vector2 to) {
    const Vector3 offset{-(to.x - from.x) / screenWidth(), 0.0f, -(to.y - from.y) / screenHeight()};
    return Quaternion::Euler(0.0f, -25.0f, 0.0f) * offset;
}

void CafeController::inputStep() {
    Vector2 p;
    const bool down = MapPointerDown(p);
    const int32_t touches = Input::touchCount();
    if (touches >= 2 && !isPreventMovement_) {
        const float d = (Input::GetTouch(0).position - Input::GetTouch(1).position).magnitude();
        if (isZooming) {
            // On a width of 1000, fingers going from 300 to 400 apart change the level by (300 -
            // 400) * 2 / 1000 = -0.2.
            if (MapCamera* cam = mapCamera.get())
                cam->SetZoomLevel(cam->ZoomLevel() + (lastDistance - d) * 2.0f / screenWidth());
            lastDistance = d;
        } else {
            // The first frame of a pinch only notes the distance, as there is nothing to compare
            // it with yet.
            isZooming = true;
            lastDistance = d;
        }
    }
    // A pinch ends when the last finger is lifted. Clearing pointerWasDown here keeps that release
    // from counting as a tap.
    if (touches == 0 && isZooming) {
        isZooming = false;
        pointerWasDown = false;
    }
    // One finger left over from a pinch does not start a pan.
    if (touches > 0 && isZooming) return;

    if (down) {
        if (!pointerWasDown) {
            pointerWasDown = true;
            pointerInitialPos = p;
            firstDownValid = false;
            // A press that begins on an interface item stays invalid until release, so sliding off
            // a button neither pans nor taps.
            if (UIManager::RaycastForUIItem(p) == nullptr) {
                hasMoved = false;
                firstDownValid = true;
            }
        } else if (!isPreventMovement_ && firstDownValid) {
            // Hides the panel once per press, and only past the small limit, so a slight tremble
            // during a tap leaves it open. The pan below does not wait for this.
            if (!hasMoved && (p - pointerInitialPos).sqrMagnitude() > maxPointerDiffSmall) {
                hasMoved = true;
                toPanel(WindowEvent(PetUI::kName, "Hide", 0.0f), false);
            }
            if (MapCamera* cam = mapCamera.get()) {
                const Vector3 offset = PanOffset(lastPos, p);
                Vector3 target = cam->Position() - Vector3{offset.x, 0.0f, offset.z} * SCROLL_COEF;
                target.x = Mathf::Clamp(target.x, boundsMin.x, boundsMax.x);
                target.z = Mathf::Clamp(target.z, boundsMin.y, boundsMax.y);
                cam->SetPosition(target);
            }
        }
        // Kept for the release frame, where tap() uses the last point held and not `p`.
        lastPos = pointerLastPos = p;
        return;
    }
    // Compares only where the press began and where it was last held, against the wider of the two
    // limits.
    if (pointerWasDown && firstDownValid && (pointerInitialPos - pointerLastPos).sqrMagnitude() < maxPointerDiff) tap();
    pointerWasDown = false;
}

void CafeController::tap() {
    const MapCamera* mc = mapCamera.get();
    const Camera* cam = mc ? mc->cam.get() : nullptr;
    if (cam == nullptr) return;
    const Ray ray = cam->ScreenPointToRay({pointerLastPos.x, pointerLastPos.y, 0});
    float enter = 0.0f;
    // A ray that does not meet the floor touches no pet.
    if (!groundPlane.Raycast(ray, enter)) return;
    const Vector3 ground = ray.GetPoint(enter);
    GameManager* gm = GameManager::Instance();
    for (const auto& [id, handle] : pets) {
        const GameObject* m = modelOf(id);
        // maxDistancePet is compared with a squared distance, so a value of 4 would reach 2 units.
        // The first pet in the list that is near enough wins, not the nearest.
        if (m == nullptr || (m->position() - ground).sqrMagnitude() >= maxDistancePet) continue;
        const auto record = gm->GetPet(id);
        // A locked pet, or one without a record, is passed over and the search goes on to the
        // next.
        if (!record || !record->isUnlocked) continue;
        showPetUI(id);
        return;
    }
}

}  // namespace zb
