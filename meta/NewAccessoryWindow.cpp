/*
 * Runs the popup from events and button messages. A "Show" window event brings the pet and
 * accessory ids to show, which fills the window and keeps them in petId and accId for TryOut.
 * TryOut and Close, which the two buttons call by name, queue "Hide" events and leave the clearing
 * of the contents to disableAll, a short delay later. Build makes the objects first and adds the
 * component last, handing it the handles that all the other methods work through.
 */
#include "meta/NewAccessoryWindow.h"

#include <string>
#include <utility>

#include "core/Callback.h"
#include "core/EventManager.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qEasing.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "level/EndGameWindow.h"
#include "meta/AccessoriesWindow.h"
#include "meta/AccessoryIcon.h"

namespace zb {

namespace {

// Does nothing when there is no event manager; the event is then dropped without a log line.
void queue(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

}  // namespace

// The flag lets the body run once, so hiding and showing the window again does not add the
// listener a second time.
void NewAccessoryWindow::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (TextMesh* t = title.get()) t->setText(T::_("Accessory Unlocked!"));
    if (TextMesh* t = buttonText.get()) t->setText(T::_("Show me!"));
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

// The event's param is the pet's id and param2 the accessory's; other actions for this window are
// passed over.
void NewAccessoryWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e != nullptr && e->action == "Show") show(e->param, e->param2);
}

// May be called again while earlier contents are still there: the rays' motion is stopped and the
// old model destroyed before new ones are made.
void NewAccessoryWindow::show(int32_t pet, int32_t accessory) {
    petId = pet;
    accId = accessory;
    // Only the height is taken from the end window; x and z stay as Build left them.
    if (GameObject* cont = windowCont.get()) {
        Vector3 p = cont->localPosition();
        p.y = EndGameWindow::GetContPos();
        cont->setLocalPosition(p);
    }
    if (GameObject* rays = radialRays.get()) {
        qQueue::Stop(rays);
        qTween::Stop(rays);
        qQueue* q = qQueue::AddQueue(rays, true);
        // A full turn in 15 seconds is 24 degrees a second, and since 360 looks the same as 0, the
        // turn can start over without a jump.
        q->AddTween(rays, qTweenParams::BuildF(0.0f, 360.0f, 15.0f, EaseType::linear, "qtuLocalRotationZ"), 15.0f);
    }
    // The first pet's first accessory is the accessories tutorial's: it is not chosen here, and there is no way
    // out but to try it.
    const bool first = pet == 1 && accessory == 1;
    if (TextMesh* t = description.get()) t->setText(T::_(first ? "Let's try it out!" : "Do you want to try it out?"));
    // This also brings the button back after the tutorial's accessory had hidden it. Close reads
    // the same active flag, so hiding the button blocks the back key too.
    if (GameObject* close = closeButton.get()) close->SetActive(!first);
    // Only the stored id changes. The parameter is still 1, so the model is shown below, while
    // TryOut will send pet 1 with accessory -1.
    if (first) accId = -1;
    if (GameObject* cont = objCont.get()) {
        Utils::DestroyChildren(cont, true);
        // True asks for the name of the window's picture; PetAnimator passes false for the one
        // worn on the head.
        const std::string name = GameUtils::GetPetAccessoryName(pet, accessory, true);
        if (const Template* t = Template::Find(name)) {
            GameObject* model = t->Instantiate(cont);
            model->setLocalPosition(Vector3::zero());
            model->setLocalScale(Vector3::one() * 1.5f);
            // Two moves of one second each, from -13 up to 13 and back. The second ends where the
            // first begins, so the float has no step in it.
            qQueue* q = qQueue::AddQueue(model, true);
            q->AddTween(
                model, qTweenParams::Build3({0, -13, 0}, {0, 13, 0}, 1.0f, EaseType::easeInOutSine, "qtuLocalPosition"),
                1.0f);
            q->AddTween(
                model, qTweenParams::Build3({0, 13, 0}, {0, -13, 0}, 1.0f, EaseType::easeInOutSine, "qtuLocalPosition"),
                1.0f);
        } else {
            // The texts and buttons are set by now, so the window can still be used without a
            // model.
            LogWarning("NewAccessoryWindow: no window model \"" + name + "\"; the window shows none");
        }
    }
}

// Sends the ids as show left them, then hides both this window and the end window beneath it
// before going back to the map.
void NewAccessoryWindow::TryOut() {
    WindowEvent go("MapManager", "EnableAccFromMap", true, petId, accId, Callback());
    queue(std::move(go));
    queue(WindowEvent(kName, "Hide", 0.0f));
    queue(WindowEvent(EndGameWindow::kName, "Hide", 0.0f));
    GUIUtils::ReturnToMap();
    GUIUtils::ShowMapUI(true);
    later(&NewAccessoryWindow::disableAll);
}

void NewAccessoryWindow::Close() {
    // The back key sends the close button's click even while the button is hidden: then there is no way out.
    if (GameObject* close = closeButton.get(); close && !close->activeSelf()) return;
    later(&NewAccessoryWindow::disableAll);
    queue(WindowEvent(kName, "Hide", 0.0f));
}

// Runs the step kDisableDelay (0.3) seconds later, so the model and rays stay in place while the
// window is being hidden.
void NewAccessoryWindow::later(void (NewAccessoryWindow::*step)()) {
    ThreadsafeTimer::Add(gameObject())->Later(kDisableDelay, Callback(this, [this, step] { (this->*step)(); }));
}

// Ends what show started. The ids are left alone.
void NewAccessoryWindow::disableAll() {
    if (GameObject* rays = radialRays.get()) {
        qQueue::Stop(rays);
        qTween::Stop(rays);
    }
    if (GameObject* cont = objCont.get()) Utils::DestroyChildren(cont);
}

NewAccessoryWindow* NewAccessoryWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    AccessoryIcon::RegisterArt();
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {760, 820};
    spec.z = -400.0f;  // over the level's end window that opens it (at -300)
    // The builder's own button is turned off because the one made below must call Close and be
    // hidden by show.
    spec.closeButton = false;
    GameObject* root = GameObject::Create(kName, parent);
    GUIWindow* window = GUIBuilder::WindowOn(*root, spec, bg);
    GameObject* cont = window->windowCont.get();
    // The builder's popup has to contain children named "Title" and "Body", each with a TextMesh;
    // their names tie this code to GUIBuilder.
    TextMesh* titleText = cont->Find("Title")->GetComponent<TextMesh>();
    GameObject* body = cont->Find("Body");
    body->setLocalPosition({0, -170, -2});
    TextMesh* descriptionText = body->GetComponent<TextMesh>();

    GameObject* rays = GameObject::Create("RadialRays", cont);
    // The rays and the model share one centre; the model's smaller z puts it in front.
    rays->setLocalPosition({0, 80, -1});
    rays->AddComponent<Sprite>()->SetSprite(AccessoriesWindow::kCollection, "acc_rays");
    GameObject* obj = GameObject::Create("ObjCont", cont);
    obj->setLocalPosition({0, 80, -3});

    UIItem* tryOut = GUIBuilder::Button("TryOutButton", "", cont, {0, -300, -3}, {420, 130}, root, "TryOut",
                                        {0.3f, 0.7f, 0.3f, 1.0f});
    TextMesh* tryOutText = GUIBuilder::LabelOf(tryOut);
    // With a window of 760 by 820 the centre comes to 330, 360, which leaves 10 units between the
    // 80 wide button and the edges.
    UIItem* close = GUIBuilder::Button("CloseButton", "X", cont, {spec.size.x / 2 - 50, spec.size.y / 2 - 50, -3},
                                       {80, 80}, root, "Close", {0.85f, 0.25f, 0.2f, 1.0f});
    window->closeButton = Handle<UIItem>(close);  // the back key closes it the same way, while the button shows

    auto* w = root->AddComponent<NewAccessoryWindow>();
    w->title = Handle<TextMesh>(titleText);
    w->description = Handle<TextMesh>(descriptionText);
    w->buttonText = Handle<TextMesh>(tryOutText);
    w->windowCont = Handle<GameObject>(cont);
    w->closeButton = Handle<GameObject>(close->gameObject());
    w->objCont = Handle<GameObject>(obj);
    w->radialRays = Handle<GameObject>(rays);
    // Enabled as it was added, before its texts were given to it.
    titleText->setText(T::_("Accessory Unlocked!"));
    tryOutText->setText(T::_("Show me!"));
    return w;
}

}  // namespace zb
