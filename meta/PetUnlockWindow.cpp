/*
 * Fills a popup for one pet and switches it between two layouts, rescued and still locked. Build
 * assembles the window once, hides nothing itself, and leaves the handles that fill later writes
 * through. A "Show" command delivers the pet's id, which stays in petId so that Close can tell
 * which pet it is leaving. fill reads the unlock state and band-aid count from GameManager and the
 * level list from the pet table, then starts the background turning. Close queues the hide and,
 * for a rescued pet, the step into the cafe.
 */
#include "meta/PetUnlockWindow.h"

#include <string>

#include "config/PetInfo.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindow.h"
#include "gui/LevelEndArt.h"
#include "gui/WindowCommand.h"
#include "level/TutorialHooks.h"
#include "meta/MapBars.h"
#include "meta/PetArt.h"
#include "meta/PetWindowTurn.h"
#include "platform/AnalyticsManager.h"

namespace zb {

namespace {

// Without an event manager the command is dropped silently.
void queueWindow(const char* target, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(target, action, 0.0f));
}

// A handle that resolves to nothing is skipped, so a window lacking one of its labels still fills
// the others.
void setText(const Handle<TextMesh>& text, std::string value) {
    if (TextMesh* t = text.get()) t->setText(std::move(value));
}

}  // namespace

void PetUnlockWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void PetUnlockWindow::HandleEvent(const IEvent& evt) {
    // WindowCommandFor gives null for events this window should not handle; of the rest only
    // "Show" matters here.
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr || e->action != "Show") return;
    petId = e->param;
    fill();
}

// Runs on each "Show", so everything that depends on the pet must be set again here: the window
// object is reused from one pet to the next.
void PetUnlockWindow::fill() {
    GameManager* gm = GameManager::Instance();
    if (GameObject* holder = petCont.get()) {
        // The previous pet's model goes first, or models would pile up in the holder with each
        // opening.
        Utils::DestroyChildren(holder, true);
        const std::string model = Sprintf::s("Pet%d", petId);
        // The model's template is registered on first need; it has to exist before Instantiate
        // looks it up by name, "Pet3" for pet 3.
        if (!Template::Find(model)) PetArt::RegisterPet(petId);
        if (GameObject* pet = Instantiate(model, holder)) {
            pet->setLocalPosition(Vector3::zero());
            pet->setLocalRotation(Quaternion::identity());
            pet->setLocalScale(Vector3::one());
        } else {
            LogWarning(Sprintf::s("PetUnlockWindow: no model \"%s\"; the window shows no pet", model));
        }
    }
    const auto pet = gm->GetPet(petId);
    // A pet that GameManager does not know counts as locked.
    const bool unlocked = pet && pet->isUnlocked;
    Utils::ObjectActive(unlockedCont.get(), unlocked);
    Utils::ObjectActive(lockedCont.get(), !unlocked);

    const auto info = GameUtils::GetPet(petId);
    // The name stays empty when the table has no entry or no name, and the texts are still built
    // with it.
    const std::string name = info && info->name ? *info->name : std::string();
    if (!info) LogWarning(Sprintf::s("PetUnlockWindow: pet %d is not in the pet table", petId));

    if (unlocked) {
        setText(titleText, Sprintf::s(T::_("%s Rescued!"), name));
        setText(detailsText,
                Sprintf::s(T::_("Congratulations, you've rescued %s! Let's have a look how %s likes their new home in "
                                "the Pet Cafe!"),
                           name, name));
        setText(okButton, T::_("OK"));
    } else {
        setText(titleText, Sprintf::s(T::_("Rescue %s"), name));
        const auto& bandAids = info ? info->bandAids : nullptr;
        // Counts the levels listed, not the stars stored beside them. It is both the switch for
        // showing a range and the total in "collected / total".
        const int32_t levels = bandAids ? static_cast<int32_t>(bandAids->size()) : 0;
        if (levels > 0) {
            // The first and the last level as the table lists them, whatever was collected.
            const int32_t first = bandAids->begin()->first;
            int32_t last = first;
            // Keeps the key of the final entry. With levels 12, 15 and 19 listed, first is 12,
            // last is 19 and the total below is 3; with a single level both ends are equal.
            for (const auto& [level, stars] : *bandAids) last = level;
            // Pet 1 has its own sentence, which takes no name, hence two arguments instead of
            // three.
            if (petId == 1)
                setText(detailsText, Sprintf::s(T::_("Collect band aids on levels %d-%d to rescue this abandoned "
                                                     "doggy and find her a new home in the Pet Cafe!"),
                                                first, last));
            else
                setText(detailsText, Sprintf::s(T::_("Collect band aids on levels %d-%d to rescue %s and find them a "
                                                     "new home in the Pet Cafe!"),
                                                first, last, name));
        } else {
            // A pet without band-aid levels has no range to show.
            LogWarning(
                Sprintf::s("PetUnlockWindow: pet %d has no band-aid levels in the pet table; no range shown", petId));
            setText(detailsText,
                    Sprintf::s(T::_("Collect band aids to rescue %s and find them a new home in the Pet Cafe!"), name));
        }
        setText(bandAidsText, Sprintf::s("%d / %d", gm->GetPetBandAids(petId), levels));
    }
    PetWindowTurn::Start(petBg.get());
}

void PetUnlockWindow::Close() {
    // The background keeps turning while the window goes away; the delayed stop checks whether it
    // was reopened meanwhile.
    PetWindowTurn::StopLater(gameObject(), petBg);
    queueWindow(kName, "Hide");
    const auto pet = GameManager::Instance()->GetPet(petId);
    // Closing a locked pet's window ends here: the cafe and the tutorial are touched only after a
    // rescue.
    if (!pet || !pet->isUnlocked) return;
    queueWindow("MapManager", "EnableCafe");
    if (petId == 1) AnalyticsManager::Instance().TutorialStep(kRescueTutorialStep, 1);
    TutorialHooks::OnButtonClick("PetUnlockWindowClose", 0);
}

PetUnlockWindow* PetUnlockWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    MapBars::RegisterArt();
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {860, 1060};
    spec.z = -330.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    // The corner button and the OK button both end in Close, so either one leads a rescued pet's
    // player on to the cafe.
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "Close";
    const Color dark{0.45f, 0.25f, 0.1f, 1.0f};
    auto* win = root->AddComponent<PetUnlockWindow>();
    GameObject* title = cont->Find("Title");
    win->titleText = Handle<TextMesh>(title ? title->GetComponent<TextMesh>() : nullptr);

    GameObject* turn = GameObject::Create("PetBg", cont);
    turn->setLocalPosition({0, 170, -1});
    turn->AddComponent<Sprite>()->SetSprite(MapBars::kCollection, "pet_bg");
    win->petBg = Handle<GameObject>(turn);
    GameObject* holder = GameObject::Create("PetCont", cont);
    holder->setLocalPosition({0, 260, -60});  // the model's feet stand 168 units below its holder
    win->petCont = Handle<GameObject>(holder);

    win->detailsText =
        Handle<TextMesh>(GUIBuilder::Text("Details", "", cont, {0, -150, -2}, 40.0f, dark, spec.size.x - 140.0f));

    GameObject* locked = GameObject::Create("LockedCont", cont);
    locked->setLocalPosition({0, -300, -2});
    GUIBuilder::Panel("BandAidsBg", locked, {0, 0, 0}, {300, 100}, {0.9f, 0.8f, 0.65f, 1.0f});
    GameObject* aid = GameObject::Create("BandAidIcon", locked);
    aid->setLocalPosition({-90, 0, -1});
    aid->AddComponent<Sprite>()->SetSprite(LevelEndArt::kCollection, "bandaid");
    win->bandAidsText = Handle<TextMesh>(GUIBuilder::Text("BandAids", "", locked, {40, 0, -1}, 48.0f, dark));
    win->lockedCont = Handle<GameObject>(locked);

    GameObject* rescued = GameObject::Create("UnlockedCont", cont);
    rescued->setLocalPosition({0, -300, -2});
    // Three stars in a shallow arch: i = -1, 0, 1 gives Star1 at x -110, Star2 at 0 raised by 20,
    // and Star3 at 110.
    for (int32_t i = -1; i <= 1; ++i) {
        GameObject* star = GameObject::Create(Sprintf::s("Star%d", i + 2).c_str(), rescued);
        star->setLocalPosition({static_cast<float>(i) * 110.0f, i == 0 ? 20.0f : 0.0f, 0});
        star->setLocalScale({0.55f, 0.55f, 1});
        star->AddComponent<Sprite>()->SetSprite(LevelEndArt::kCollection, "star");
    }
    win->unlockedCont = Handle<GameObject>(rescued);

    UIItem* ok = GUIBuilder::Button("OkButton", T::_("OK"), cont, {0, -440, -3}, {360, 120}, root, "Close",
                                    {0.3f, 0.75f, 0.35f, 1.0f});
    win->okButton = Handle<TextMesh>(GUIBuilder::LabelOf(ok));
    return win;
}

}  // namespace zb
