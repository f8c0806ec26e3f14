// The pet action panel: its commands, the drag of an icon onto the pet, the paid actions with the crackers shop on
// too few, the drag actions' progress, and the panel built in code with its own icon frames.
#include "meta/PetUI.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "config/Constants.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIProgressBar.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIUtils.h"
#include "gui/WindowCommand.h"
#include "level/TutorialHooks.h"
#include "meta/MapManager.h"
#include "meta/PetArt.h"

namespace zb {

using C = Constants;

namespace {

constexpr const char* kCollection = "petui";
// Distance along the camera's ray at which guiPointAt takes its point. Its callers use x and y and
// keep their own z.
constexpr float kRay = 100.0f;
constexpr float kIconSize = 150.0f;

// Without an event bus the event is dropped silently; trigger does the same.
void queue(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

void trigger(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(std::move(e));
}

// Addresses a command to the map manager; the pet id travels in param and stays 0 for commands
// sent without one.
WindowEvent hub(const char* action, int32_t pet = 0) {
    WindowEvent e(MapManager::kName, action, 0.0f);
    e.param = pet;
    return e;
}

// "PlayPetCutscene" as the panel sends it: animated, for the pet, with an optional completion.
WindowEvent cutscene(int32_t pet, int32_t id, Callback done) {
    WindowEvent e = hub("PlayPetCutscene", pet);
    e.param2 = id;
    e.callback = std::move(done);
    return e;
}

void notice(const char* moment) {
    TutorialHooks::OnButtonClick(moment, 0);
}

// Read anew at each use, since the price belongs to the player's current progress. Missing
// progression data yields 0 and a warning rather than a failure.
int32_t actionCost() {
    const auto prog = GameUtils::GetPetsProgression();
    if (!prog) LogWarning("PetUI: no pet progression for the player's progress; the paid actions cost nothing");
    return prog ? prog->actionCost : 0;
}

void setScale(GameObject* g, float s) {
    if (g) g->setLocalScale({s, s, s});
}

// The icon frames of the panel: a round back, a picture per free action, the crackers price tag and the bar.
void registerArt() {
    // Build calls this each time, so a second panel finds the recipes registered and leaves them
    // alone.
    if (ProceduralArt::HasRecipes(kCollection)) return;
    // Called with a clear fill, and with no outline or shine, the disc itself is invisible and
    // only the layers show; the round back is a separate sprite.
    auto icon = [](Color fill, std::vector<FrameLayer> layers) {
        FrameRecipe r = FrameRecipe::Square(FrameShape::Circle, 120, fill);
        r.outlineWidth = 0.0f;
        r.shine = false;
        r.layers = std::move(layers);
        return r;
    };
    auto layer = [](FrameShape shape, Vector2 center, Vector2 half, Color fill, float rotation = 0.0f) {
        FrameLayer l;
        l.shape = shape;
        l.center = center;
        l.halfSize = half;
        l.fill = fill;
        l.rotation = rotation;
        l.outlineWidth = 2.0f;
        return l;
    };
    const Color clear{0, 0, 0, 0};
    const Color red{0.9f, 0.3f, 0.25f, 1};
    const Color ivory{0.98f, 0.95f, 0.85f, 1};
    std::vector<std::pair<std::string, FrameRecipe>> frames;
    FrameRecipe bg = FrameRecipe::Square(FrameShape::Circle, 150, {1.0f, 0.97f, 0.9f, 1});
    bg.outline = {0.55f, 0.4f, 0.25f, 1};
    bg.outlineWidth = 5.0f;
    frames.emplace_back("petui_bg", bg);
    // actionIcon finds the picture as "petui_" plus the icon's name, which is the action's id, so
    // the number in each of these names has to match an id from Constants.
    frames.emplace_back("petui_1", icon(clear, {layer(FrameShape::Ring, {0, 0}, {0.38f, 0.38f}, red),
                                                layer(FrameShape::Circle, {0, 0}, {0.12f, 0.12f}, red)}));
    frames.emplace_back(
        "petui_2", icon(clear, {layer(FrameShape::RoundedRect, {0, 0.18f}, {0.36f, 0.14f}, {0.45f, 0.6f, 0.95f, 1}),
                                layer(FrameShape::Rect, {0, -0.12f}, {0.3f, 0.16f}, ivory)}));
    frames.emplace_back("petui_3",
                        icon(clear, {layer(FrameShape::Circle, {0, 0}, {0.32f, 0.32f}, {0.95f, 0.85f, 0.2f, 1})}));
    frames.emplace_back("petui_4", icon(clear, {layer(FrameShape::Rect, {0, 0}, {0.3f, 0.08f}, ivory, 30.0f),
                                                layer(FrameShape::Circle, {-0.27f, -0.2f}, {0.11f, 0.11f}, ivory),
                                                layer(FrameShape::Circle, {0.27f, 0.2f}, {0.11f, 0.11f}, ivory)}));
    frames.emplace_back(
        "petui_5", icon(clear, {layer(FrameShape::Circle, {0, 0.12f}, {0.22f, 0.22f}, {0.3f, 0.75f, 0.95f, 1}),
                                layer(FrameShape::Triangle, {0, -0.28f}, {0.16f, 0.12f}, {0.55f, 0.4f, 0.3f, 1})}));
    FrameRecipe crackers = FrameRecipe::Square(FrameShape::Diamond, 56, {0.85f, 0.6f, 0.3f, 1});
    frames.emplace_back("petui_crackers", crackers);
    FrameRecipe bar = FrameRecipe::Square(FrameShape::RoundedRect, 64, {0.35f, 0.8f, 0.4f, 1});
    // Anchored at its left edge, the bar grows to the right as its width increases.
    bar.anchor = SpriteAnchor::MiddleLeft;
    frames.emplace_back("petui_bar", bar);
    FrameRecipe barBg = FrameRecipe::Square(FrameShape::RoundedRect, 64, {0.2f, 0.2f, 0.25f, 0.85f});
    frames.emplace_back("petui_bar_bg", barBg);
    ProceduralArt::RegisterFrames(kCollection, std::move(frames));
}

}  // namespace

// ============================================================================================================
// [SECTION] Icons
// ============================================================================================================

void PetUIItem::ShowBg() {
    // Only the paid icon has a crackers sprite; for a free one the handle is empty and the line
    // does nothing.
    if (BaseSprite* s = bgIcon.get()) s->setEnabled(true);
    if (BaseSprite* s = crackersIcon.get()) s->setEnabled(true);
}

void PetUIItem::HideBg() {
    if (BaseSprite* s = bgIcon.get()) s->setEnabled(false);
    if (BaseSprite* s = crackersIcon.get()) s->setEnabled(false);
}

// ============================================================================================================
// [SECTION] Commands
// ============================================================================================================

void PetUI::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

// Null when no object of that name exists or it carries no PetUI, so callers have to check.
PetUI* PetUI::Find() {
    GameObject* g = GameObject::FindGlobal(kName);
    return g ? g->GetComponent<PetUI>() : nullptr;
}

void PetUI::HandleEvent(const IEvent& evt) {
    if (const WindowEvent* e = WindowCommandFor(evt, *this)) command(*e);
}

// Commands arrive here by name, and an unknown one is ignored. The three progress commands count
// only while the panel is shown, so a late one cannot revive a closed drag.
void PetUI::command(const WindowEvent& e) {
    const std::string& a = e.action;
    if (a == "Show") {
        // A second Show is ignored while the panel is open; to change to another pet it has to be
        // hidden first. param is the pet's id and gameObj the object the panel follows.
        if (!isShown) initCont(e.param, e.gameObj.get());
    } else if (a == "Hide") {
        if (!isShown) return;
        // gameObj names an icon to leave out of the shrinking: the one just dropped on the pet,
        // which its sender has already scaled to 0. With none given, all the icons shrink.
        hideAllActionsExcept(e.gameObj.get());
        isShown = false;
    } else if (a == "PreventClose") {
        // Holds until the next onActionDone, which clears it; meanwhile Close does nothing.
        preventClose = true;
    } else if (a == "IsShown") {
        // The answer is a bool inside std::any, and GetPetId's is an int32_t; the receiver must
        // cast to exactly that type.
        if (e.callback) e.callback(std::any(isShown));
    } else if (a == "GetPetId") {
        if (e.callback) e.callback(std::any(petId));
    } else if (a == "Progress") {
        if (isShown) progress(e.fparam);
    } else if (a == "CancelProgress") {
        if (isShown) cancelProgress(e.param);
    } else if (a == "ProgressDone") {
        if (isShown) progressDone(e.param, e.param2);
    }
}

// Called by name from the icon's UIItem on a press, with the icon as the argument. A press during
// a running drag is refused, so draggedItem and draggedOrigin keep describing one icon.
void PetUI::StartDrag(GameObject* item) {
    if (isMoving || item == nullptr || !isShown) return;
    draggedItem = Handle<GameObject>(item);
    draggedUIItem = Handle<PetUIItem>(item->GetComponent<PetUIItem>());
    // The local position at the moment of the press; iconBack and the later resets return the icon
    // to it.
    draggedOrigin = item->localPosition();
    isMoving = true;
    isAction = false;
}

// Reached by name from the close button. The panel hides, then the hub is told to zoom back and to
// release the cafe lock that initCont requested.
void PetUI::Close() {
    if (preventClose) return;
    WindowEvent hide(kName, "Hide", 0.0f);
    queue(std::move(hide));
    queue(hub("ZoomBack"));
    queue(hub("HardUnlockCafe"));
    notice("PetDeselected");
}

// ============================================================================================================
// [SECTION] Opening and following the pet
// ============================================================================================================

void PetUI::initCont(int32_t pet, GameObject* petObject) {
    parent = Handle<GameObject>(petObject);
    petId = pet;
    isShown = true;
    queue(hub("HardLockCafe"));
    notice("PetSelected");
    updatePos();

    // A pet without a record counts as one without needs and gets the free actions.
    const auto record = GameManager::Instance()->GetPet(pet);
    const int32_t state = record ? record->state : C::PET_STATE_NONE;
    // Any need replaces the free actions by the single paid one. The state can hold several needs
    // as bits, so GetFirstState picks the one to treat now, and the others wait for a later
    // opening.
    isPaidAction = state != C::PET_STATE_NONE;
    stateId = record ? record->GetFirstState() : C::PET_STATE_NONE;
    // Stays null when no known need matches, in which case the picture and actionId keep their
    // former values; for free actions droppedOnPet sets the id.
    const char* sprite = nullptr;
    if (stateId == C::PET_STATE_HUNGRY) {
        actionId = C::PET_CRACKERS_ACTION_FEED;
        sprite = "pet_hungry";
    } else if (stateId == C::PET_STATE_DIRTY) {
        actionId = C::PET_CRACKERS_ACTION_WASH;
        sprite = "pet_wash";
    } else if (stateId == C::PET_STATE_UNHAPPY) {
        actionId = C::PET_CRACKERS_ACTION_PLAY;
        sprite = "pet_unhappy";
    }
    if (BaseSprite* s = paidActionSprite.get(); s && sprite) s->SetSprite(PetArt::kCollection, sprite);
    if (TextMesh* t = priceText.get()) t->setText(Sprintf::s("%d", actionCost()));

    if (GameObject* free = freeActionsCont.get()) free->SetActive(!isPaidAction);
    if (PetUIItem* paid = paidAction.get()) paid->gameObject()->SetActive(isPaidAction);
    if (GameObject* p = progressCont.get()) p->SetActive(false);
    // An icon used in the last round may still be away from its place, so it goes home before the
    // icons grow in.
    if (GameObject* dragged = draggedItem.get()) dragged->setLocalPosition(draggedOrigin);
    // progressDone shrinks the whole panel to 0; this undoes it.
    setScale(gameObject(), 1.0f);

    // A Hide shortly before may have left hideCont waiting in the queue; unless stopped, it would
    // send the reopened panel away.
    qQueue::Stop(gameObject());
    qQueue* q = qQueue::AddQueue(gameObject(), false);
    // shownItems depends on isPaidAction, which therefore has to be set by now. Each icon's old
    // tween is stopped before its scale is set to 0, or that tween would go on writing the scale.
    for (PetUIItem* item : shownItems()) {
        GameObject* g = item->gameObject();
        item->ShowBg();
        qTween::Stop(g);
        setScale(g, 0.0f);
        q->AddTween(g, qTweenParams::BuildF(0.0f, 1.0f, 0.2f, EaseType::easeInSine, "qtuLocalScale"), 0.05f);
    }
}

// Writes world only when it returns true; without an interface camera the caller's value is
// untouched.
bool PetUI::guiPointAt(Vector3 screen, Vector3& world) {
    Camera* gui = GUIManager::Instance()->GUICamera();
    if (gui == nullptr) return false;
    const Ray ray = gui->ScreenPointToRay({screen.x, screen.y, 0});
    world = ray.GetPoint(kRay);
    return true;
}

// The pet and the panel are seen by different cameras: the map camera turns the pet's position
// into a screen point, and the interface camera turns that into a place for the panel. If the pet
// is gone, the panel stays where it was.
void PetUI::updatePos() {
    GameObject* pet = parent.get();
    Camera* map = GUIManager::Instance()->MapCamera();
    GameObject* self = gameObject();
    if (pet == nullptr || map == nullptr || self == nullptr) return;
    Vector3 at;
    if (!guiPointAt(map->WorldToScreenPoint(pet->position()), at)) return;
    const Vector3 p = self->position();
    self->setPosition({at.x, at.y, p.z});
}

void PetUI::LateUpdate() {
    // Following ends with isShown; otherwise the next frame would fetch back a panel that hideCont
    // has just moved away.
    if (isShown) updatePos();
}

// The panel is parked far outside the view instead of being switched off, so its object stays
// active.
void PetUI::hideCont() {
    GameObject* self = gameObject();
    if (self == nullptr) return;
    self->setPosition({-10000.0f, -10000.0f, self->position().z});
}

// The icons of the current mode only, without those already destroyed.
std::vector<PetUIItem*> PetUI::shownItems() const {
    std::vector<PetUIItem*> out;
    if (isPaidAction) {
        if (PetUIItem* p = paidAction.get()) out.push_back(p);
    } else {
        for (const auto& h : freeActions)
            if (PetUIItem* p = h.get()) out.push_back(p);
    }
    return out;
}

void PetUI::hideAllActionsExcept(const GameObject* keep) {
    qQueue::Stop(gameObject());
    for (PetUIItem* item : shownItems()) {
        GameObject* g = item->gameObject();
        if (g == keep) continue;
        qTween::Stop(g);
        // Starts from the current scale, so an icon caught at 0.6 while growing shrinks from 0.6
        // without a jump.
        qTween::AddTween(g,
                         qTweenParams::BuildF(g->localScale().x, 0.0f, 0.2f, EaseType::easeOutSine, "qtuLocalScale"));
    }
    Handle<PetUI> self(this);
    // The panel leaves after 0.2 s, the length of the shrink; a shorter delay would cut the
    // animation off. The handle covers a panel destroyed in between.
    qQueue::AddQueue(gameObject(), false)
        ->AddFunction(
            [self] {
                if (PetUI* ui = self.get()) ui->hideCont();
            },
            0.2f);
}

// ============================================================================================================
// [SECTION] Dragging
// ============================================================================================================

void PetUI::Update() {
    drag();
}

void PetUI::followPointer(Vector3 screen) {
    GameObject* item = draggedItem.get();
    Vector3 at;
    if (item == nullptr || !guiPointAt(screen, at)) return;
    item->setPosition({at.x, at.y, item->position().z});
}

// Stops only the position tween, so a scale tween on the same icon runs on. Without the stop, two
// moves would pull at the icon together.
void PetUI::iconBack(float seconds, qEasing::EaseType ease) {
    GameObject* item = draggedItem.get();
    if (item == nullptr) return;
    qTween::Stop(item, "qtuLocalPosition");
    qTween::AddTween(item,
                     qTweenParams::Build3(item->localPosition(), draggedOrigin, seconds, ease, "qtuLocalPosition"));
}

// Runs each frame in one of two modes. With isAction the icon has reached the pet and just follows
// the pressed pointer for rubbing; with isMoving it is still on its way and is tested against the
// drop target. Letting go during the rubbing does not end the action; that takes CancelProgress or
// ProgressDone.
void PetUI::drag() {
    Vector3 pointer;
    const bool down = GUIUtils::GetPointerPos(pointer);
    if (isAction && down) {
        followPointer(pointer);
        return;
    }
    if (!isMoving) return;
    // Released before reaching the pet: the icon glides home and nothing is started or paid.
    if (!down) {
        isMoving = false;
        iconBack(0.2f, EaseType::easeOutSine);
        return;
    }
    followPointer(pointer);
    Camera* gui = GUIManager::Instance()->GUICamera();
    BoxCollider* mid = midCollider.get();
    if (gui == nullptr || mid == nullptr || mid->gameObject() == nullptr) return;
    RaycastHit hit;
    // Reaching the target is enough; the player need not let go.
    if (!mid->Raycast(gui->ScreenPointToRay({pointer.x, pointer.y, 0}), hit, 100000.0f)) return;
    Utils::DebugLog("Moved to center");
    // Cleared before the drop is handled, so the next frame, with the pointer still over the
    // target, does not drop the icon again.
    isMoving = false;
    droppedOnPet();
}

void PetUI::droppedOnPet() {
    GameObject* item = draggedItem.get();
    if (isPaidAction) {
        // Washing has to be rubbed first and is paid for in progressDone; the other needs are paid
        // for at once.
        if (actionId == C::PET_CRACKERS_ACTION_WASH)
            startDragAction();
        else
            buyPaidAction();
        return;
    }
    // Build names each free icon after its action id, so the name is the id; renaming an icon
    // object would change its action.
    actionId = item ? Utils::ParseInt(item->name()) : 0;
    if (actionId == C::PET_FREE_ACTION_BRUSH) {
        startDragAction();
        // The other icons shrink, but isShown stays true, which lets the Progress commands
        // through.
        hideAllActionsExcept(item);
        return;
    }
    // The used icon vanishes at once and waits at its place, since the Hide below leaves it out of
    // the shrinking.
    if (item) {
        item->setLocalPosition(draggedOrigin);
        setScale(item, 0.0f);
    }
    notice("PetActionStarted");
    // The cutscene may outlast the panel, so its completion holds a handle and does nothing if the
    // panel is gone.
    Handle<PetUI> self(this);
    trigger(cutscene(petId, actionId, Callback([self] {
                         if (PetUI* ui = self.get()) ui->onActionDone();
                     })));
    WindowEvent hide(kName, "Hide", 0.0f);
    hide.animate = false;
    hide.gameObj = draggedItem;
    trigger(std::move(hide));
}

void PetUI::startDragAction() {
    isAction = true;
    if (GameObject* p = progressCont.get()) p->SetActive(true);
    if (UIProgressBar* bar = progressBar.get()) {
        // The tween goes first: one left from an earlier try would overwrite the 0 set next.
        qTween::Stop(bar->gameObject());
        bar->setValue(0.0f);
    }
    WindowEvent dragging = hub("EnablePetDragging", petId);
    dragging.param2 = actionId;
    trigger(std::move(dragging));
    // The drag action's start: the pet waits, caressed, for the rubbing; nothing waits for its end.
    trigger(cutscene(petId, actionId, Callback([] {})));
    notice("PetActionDragStarted");
    // Only the picture stays under the finger while rubbing; ShowBg brings the back again on
    // cancel or finish.
    if (PetUIItem* item = draggedUIItem.get()) item->HideBg();
}

// ============================================================================================================
// [SECTION] Drag actions: progress, abort, finish
// ============================================================================================================

void PetUI::progress(float value) {
    UIProgressBar* bar = progressBar.get();
    if (bar == nullptr) return;
    // The step is the share of 0.2 s that this frame took: with a frame of 0.02 s, a bar at 0.2
    // heading for 0.6 goes to 0.24 now. The cap of 1 keeps a long frame from overshooting.
    const float start = Mathf::Lerp(bar->Value(), value, std::min(1.0f, Time::deltaTime() / 0.2f));
    bar->setValue(start);
    qTween::Stop(bar->gameObject());
    Handle<UIProgressBar> h(bar);
    qTween::AddTween(bar->gameObject(), qTweenParams::BuildF(start, value, 0.2f, EaseType::linear, [h](float v) {
                         if (UIProgressBar* b = h.get()) b->setValue(v);
                     }));
}

// Ends the rubbing but leaves the panel open, with the icons back, so the player can try again;
// the given cutscene takes the pet out of its waiting pose.
void PetUI::cancelProgress(int32_t cancelCutscene) {
    Utils::DebugLog("CancelProgress");
    isAction = false;
    setScale(gameObject(), 1.0f);
    if (GameObject* p = progressCont.get()) p->SetActive(false);
    if (PetUIItem* item = draggedUIItem.get()) item->ShowBg();
    // Only the free mode shrinks the other icons when a drag action starts; the paid mode has a
    // single icon and nothing to restore.
    if (!isPaidAction) {
        for (const auto& h : freeActions)
            if (PetUIItem* p = h.get()) {
                // Stopped before the scale is set, or an unfinished shrink would carry on down to
                // 0.
                qTween::Stop(p->gameObject());
                setScale(p->gameObject(), 1.0f);
            }
        // The shrink of the others had also sent the panel away; it stays open for another try.
        qQueue::Stop(gameObject());
        updatePos();
    }
    iconBack(0.2f, EaseType::easeOutSine);
    trigger(cutscene(petId, cancelCutscene, Callback()));
    notice("PetActionCancelProgress");
}

// The rubbing is complete. Washing now has to be paid for before its final cutscene, while
// brushing is free and plays it directly.
void PetUI::progressDone(int32_t finalCutscene, int32_t cancelCutscene) {
    // Cleared first, so further progress commands are refused and LateUpdate no longer undoes the
    // hideCont at the end.
    isShown = false;
    isAction = false;
    setScale(gameObject(), 0.0f);
    if (GameObject* p = progressCont.get()) p->SetActive(false);
    if (PetUIItem* item = draggedUIItem.get()) item->ShowBg();
    if (GameObject* item = draggedItem.get()) item->setLocalPosition(draggedOrigin);
    if (actionId == C::PET_CRACKERS_ACTION_WASH) {
        buyPaidActionWash(finalCutscene, cancelCutscene);
    } else if (actionId == C::PET_FREE_ACTION_BRUSH) {
        notice("PetActionStarted");
        Handle<PetUI> self(this);
        trigger(cutscene(petId, finalCutscene, Callback([self] {
                             if (PetUI* ui = self.get()) ui->onActionDone();
                         })));
    }
    hideCont();
}

// ============================================================================================================
// [SECTION] Paying
// ============================================================================================================

namespace {

// The shop, which answers once when it closes; `retry` runs then.
void openCrackersShop(std::function<void()> retry) {
    queue(WindowEvent("BuyCrackersWindow", "Show", std::string("pet"), Callback(std::move(retry))));
}

// The hub's crackers action: it rolls the reward, stores the pet with its new time and plays the cutscene.
void crackersAction(int32_t pet, int32_t action, int32_t state, Callback done) {
    // param2 carries the action and param3 the need it answers. buyPaidAction passes actionId as
    // the action, the wash passes its final cutscene.
    WindowEvent e = hub("PetCrackersAction", pet);
    e.param2 = action;
    e.param3 = state;
    e.callback = std::move(done);
    trigger(std::move(e));
}

}  // namespace

// Pays, starts the hub's action and hides the panel. When the purchase fails, the icon goes home
// and the shop opens instead; nothing has been started by then.
void PetUI::buyPaidAction() {
    GameManager* gm = GameManager::Instance();
    const int32_t cost = actionCost();
    Handle<PetUI> self(this);
    if (!gm->Buy(cost, C::CURRENCY_CRACKERS)) {
        iconBack(0.5f, EaseType::easeInOutSine);
        openCrackersShop([self, cost] {
            PetUI* ui = self.get();
            // Runs after the shop closes, when the panel may be gone or hidden or the crackers
            // still too few; in those cases the attempt simply ends, so the shop does not open
            // again by itself.
            if (ui && ui->isShown && GameManager::Instance()->CanBuy(cost, C::CURRENCY_CRACKERS)) ui->buyPaidAction();
        });
        return;
    }
    if (GameObject* item = draggedItem.get()) {
        // After a retry the glide home may still be running; it is stopped so that it no longer
        // moves the icon.
        qTween::Stop(item, "qtuLocalPosition");
        item->setLocalPosition(draggedOrigin);
        setScale(item, 0.0f);
    }
    notice("PetActionStarted");
    crackersAction(petId, actionId, stateId, Callback([self] {
                       if (PetUI* ui = self.get()) ui->onActionDone();
                   }));
    // The hub has stored the pet with its next feeding time: only a record read now may be written back, and only
    // when the need is somehow still set.
    if (auto pet = gm->GetPet(petId); pet && pet->isUnlocked && (pet->state & stateId) != 0) {
        // Clears the treated need alone: a state of 6 with a stateId of 2 becomes 4, and the other
        // need remains.
        pet->state &= ~stateId;
        gm->UpdatePet(pet);
    }
    WindowEvent hide(kName, "Hide", 0.0f);
    hide.animate = false;
    hide.gameObj = draggedItem;
    trigger(std::move(hide));
}

// Comes after the rubbing, when progressDone has already hidden the panel. That is why the retry
// below does not ask for isShown, unlike the one in buyPaidAction.
void PetUI::buyPaidActionWash(int32_t finalCutscene, int32_t cancelCutscene) {
    GameManager* gm = GameManager::Instance();
    const int32_t cost = actionCost();
    Handle<PetUI> self(this);
    if (gm->Buy(cost, C::CURRENCY_CRACKERS)) {
        notice("PetActionStarted");
        if (PetUIItem* item = draggedUIItem.get()) item->ShowBg();
        crackersAction(petId, finalCutscene, stateId, Callback([self] {
                           if (PetUI* ui = self.get()) ui->onActionDone();
                       }));
        return;
    }
    // Copied now, because a new Show could change petId while the shop is open.
    const int32_t pet = petId;
    openCrackersShop([self, cost, pet, finalCutscene, cancelCutscene] {
        PetUI* ui = self.get();
        if (ui == nullptr) return;
        // Enough crackers now: the whole purchase runs again with the same cutscenes.
        if (GameManager::Instance()->CanBuy(cost, C::CURRENCY_CRACKERS)) {
            ui->buyPaidActionWash(finalCutscene, cancelCutscene);
            return;
        }
        // The player gave up: the panel's closing steps run, then the cancel cutscene releases the
        // pet from its wait. The need stays, as nothing was paid.
        ui->onActionDone();
        trigger(cutscene(pet, cancelCutscene, Callback()));
        notice("PetActionCancelProgress");
    });
}

// Shared end of every action. Normally the hub is asked to unlock the cafe and restore the panel
// for this pet; with preventClose set neither is sent, the panel is just put away, and the flag is
// used up.
void PetUI::onActionDone() {
    if (!preventClose) {
        queue(hub("HardUnlockCafe"));
        queue(hub("RestorePetUI", petId));
    } else {
        hideCont();
        isShown = false;
        preventClose = false;
    }
    notice("PetActionFinished");
}

// ============================================================================================================
// [SECTION] Building
// ============================================================================================================

namespace {

Sprite* sprite(const char* name, GameObject* parent, const char* collection, const char* frame, Vector3 at) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(collection, frame);
    return s;
}

// The name is more than a label: for a free action it selects the picture and is parsed as the
// action id on the drop. The paid icon gets a price tag here, and its picture is added in Build.
PetUIItem* actionIcon(const std::string& name, GameObject* parent, Vector3 at, GameObject* panel, bool paid) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    auto* item = g->AddComponent<PetUIItem>();
    item->bgIcon = Handle<BaseSprite>(sprite("Bg", g, kCollection, "petui_bg", {0, 0, 2}));
    if (paid) {
        item->crackersIcon = Handle<BaseSprite>(sprite("Crackers", g, kCollection, "petui_crackers", {-48, -62, -2}));
    } else {
        // The joined string is a temporary that lives until the call returns, long enough for
        // SetSprite inside it.
        sprite("Icon", g, kCollection, ("petui_" + name).c_str(), {0, 0, 0});
    }
    // The collider is the area that takes the press. StartDrag is bound to the press, not to a
    // click, so the icon follows the finger from the first touch.
    g->AddComponent<BoxCollider>()->size = {kIconSize, kIconSize, 10};
    auto* ui = g->AddComponent<UIItem>();
    ui->sendMessageTarget = Handle<GameObject>(panel);
    ui->SendMessageOnDownMethodName = "StartDrag";
    return item;
}

}  // namespace

// The art is registered first, since the sprites made below refer to its frames by name. The panel
// starts out of view, where hideCont also puts it, and waits for Show.
PetUI* PetUI::Build(GameObject* parent) {
    GUIBuilder::RegisterArt();
    PetArt::Register();
    registerArt();
    GameObject* root = GameObject::Create(kName, parent);
    root->setLocalPosition({-10000, -10000, -20});
    auto* ui = root->AddComponent<PetUI>();

    // The icons stand in an arc to the right of the pet, clear of its body.
    GameObject* free = GameObject::Create("FreeActions", root);
    ui->freeActionsCont = Handle<GameObject>(free);
    // Spots and ids are paired by index, so both arrays have to keep the same order and length.
    const Vector3 spots[5] = {{170, 330, 0}, {290, 170, 0}, {330, 0, 0}, {290, -170, 0}, {170, -330, 0}};
    const int32_t ids[5] = {C::PET_FREE_ACTION_FRISBEE, C::PET_FREE_ACTION_BRUSH, C::PET_FREE_ACTION_FETCH_BALL,
                            C::PET_FREE_ACTION_BONE, C::PET_FREE_ACTION_BALL_NOSE};
    for (int i = 0; i < 5; ++i)
        ui->freeActions.emplace_back(actionIcon(std::to_string(ids[i]), free, spots[i], root, false));

    PetUIItem* paid = actionIcon("Paid", root, {300, 0, 0}, root, true);
    ui->paidAction = Handle<PetUIItem>(paid);
    // The hungry picture and the price of 0 are only starting values; initCont sets the picture
    // for the need and the price at each opening.
    Sprite* need = sprite("Need", paid->gameObject(), PetArt::kCollection, "pet_hungry", {0, 0, 0});
    ui->paidActionSprite = Handle<BaseSprite>(need);
    ui->priceText = Handle<TextMesh>(
        GUIBuilder::Text("Price", "0", paid->gameObject(), {8, -62, -3}, 40.0f, {0.35f, 0.2f, 0.1f, 1}));
    paid->gameObject()->SetActive(false);

    GameObject* progress = GameObject::Create("Progress", root);
    progress->setLocalPosition({0, -300, 0});
    auto* barBg = progress->AddComponent<SlicedSprite>();
    barBg->SetSprite(kCollection, "petui_bar_bg");
    barBg->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    barBg->setDimensions({420, 60});
    GameObject* fill = GameObject::Create("Bar", progress);
    // The left-anchored fill starts at -200 and is 400 wide when full, so it ends at 200, centred
    // on the bar's object.
    fill->setLocalPosition({-200, 0, -1});
    auto* fillSprite = fill->AddComponent<SlicedSprite>();
    fillSprite->SetSprite(kCollection, "petui_bar");
    fillSprite->setAnchor(SpriteAnchor::MiddleLeft);
    fillSprite->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    // Starts with no width, matching the empty width given to the progress bar below.
    fillSprite->setDimensions({0, 44});
    auto* bar = progress->AddComponent<UIProgressBar>();
    bar->slicedSpriteBar = Handle<SlicedSprite>(fillSprite);
    bar->emptySlicedWidth = 0.0f;
    bar->fullSlicedWidth = 400.0f;
    ui->progressBar = Handle<UIProgressBar>(bar);
    ui->progressCont = Handle<GameObject>(progress);
    progress->SetActive(false);

    GUIBuilder::Button("CloseButton", T::_("Close"), root, {-230, 330, -1}, {200, 90}, root, "Close",
                       {0.8f, 0.35f, 0.3f, 1.0f});

    // The drop target: the middle of the cafe's view, where the zoomed pet stands. Its collider is never searched
    // by the interface (it is switched off) so that it hides nothing behind it; the panel tests it alone.
    GameObject* mid = GameObject::Create("PetUIMid", parent);
    mid->setLocalPosition({0, 0, 0});
    auto* box = mid->AddComponent<BoxCollider>();
    const float vw = GUIManager::Instance()->VirtualWidth();
    // Half the view's width and 0.3 of its height: a virtual screen of 1920 by 1080 gives 960 by
    // 324.
    box->size = {vw * 0.5f, GUIManager::Instance()->VirtualHeight() * 0.3f, 10};
    box->setEnabled(false);
    ui->midCollider = Handle<BoxCollider>(box);
    return ui;
}

}  // namespace zb
