/*
 * Lets the player try on, buy and take off accessories for the pet at the centre of the view.
 * Window events drive it: Show sends the saved accessories to the map's hub, Update names the pet
 * and reloads its slots, Select puts an accessory on, and Hide brings the map's bars back.
 * accessoriesActive is what the screen shows, while the record from GameManager is what is saved;
 * the two differ during a try-on, when accessoryId names the offer that BuyAccessory turns into a
 * purchase. A saved change goes into the record before its actions are queued.
 */
#include "meta/AccessoriesWindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/Constants.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetInfo.h"
#include "core/Callback.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/CafeTutorialSteps.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/SidePanelScript.h"
#include "gui/WindowCommand.h"
#include "level/TutorialHooks.h"
#include "meta/AccessoryIcon.h"
#include "platform/AudioMgr.h"

namespace zb {

namespace {

void queue(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

WindowEvent command(const char* name, const char* action, bool animate) {
    WindowEvent e(name, action, 0.0f);
    e.animate = animate;
    return e;
}

void petsChanged() {
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::PETS, true, 0, 0));
}

// Queued after the record holds the change: the queue's write saves both together.
void queueBought(int32_t petId, int32_t accId) {
    auto a = std::make_shared<ActionData>(Constants::ACTION_ACCESSORY_BOUGHT);
    a->intParam1 = petId;
    a->intParam2 = accId;
    ActionQueue::QueueAction(a);
}

void queueActive(int32_t petId, std::vector<int32_t> ids) {
    auto a = std::make_shared<ActionData>(Constants::ACTION_ACCESSORIES_ACTIVE);
    // The whole list is sent, not the change; an empty one says that the pet wears nothing.
    a->intParam1 = petId;
    a->intList = std::move(ids);
    ActionQueue::QueueAction(a);
}

bool holds(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void reportPurchase(int32_t petId, const Constants::PetAccessoryInfo& acc) {
    GameFlowServices& flow = GameFlowServices::Instance();
    // Accessory 2 of pet 3 is reported as "accessory3_2".
    flow.CoinsSpent(Sprintf::s("accessory%d_%d", petId, acc.id), acc.cost);
    flow.AccessoryBought(petId, acc.id, acc.name.value_or(""));
}

}  // namespace

// ============================================================================================================
// [SECTION] Commands
// ============================================================================================================

void AccessoriesWindow::bindParts() {
    // Runs twice for a window made by Build: from OnEnable, when there are no parts yet, and again
    // at the end of Build. It just assigns, so repeating it changes nothing.
    if (TextMesh* t = buyText.get()) t->setText(T::_("Buy"));
    for (const auto& h : accessories)
        if (AccessoryIcon* icon = h.get()) icon->parent = Handle<AccessoriesWindow>(this);
}

void AccessoriesWindow::OnEnable() {
    // Enabling again must not add the listener a second time or hide a window that is open.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    bindParts();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, "WindowEvent");
        // barsHidden_ is still false here, so this first Hide does not send the map's bars a Show.
        bus->TriggerEvent(command(kName, "Hide", false));
        bus->TriggerEvent(command(kBar, "Hide", false));
    }
}

void AccessoriesWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        TutorialHooks::OnWindowOpen(kName, 0);
        queue(command(kBar, "Show", e->animate));
        // The map's bottom bars would stand in the bar's way; they come back as the window goes.
        if (!barsHidden_)
            for (const char* bar : kMapBars) queue(command(bar, "Hide", e->animate));
        // Remembers that the bars were hidden from here: a second Show does not hide them again,
        // and a Hide without a Show leaves them alone.
        barsHidden_ = true;
        initPetAccs();
    } else if (e->action == "Update") {
        // Queued by the pets' view as another pet reaches the centre. param is a pet id here, but
        // an accessory id in Select.
        initCont(e->param);
    } else if (e->action == "Select") {
        AccessoryToggled(e->param, true);
    } else if (e->action == "Hide") {
        queue(command(kBar, "Hide", e->animate));
        if (barsHidden_)
            for (const char* bar : kMapBars) queue(command(bar, "Show", e->animate));
        barsHidden_ = false;
    }
}

void AccessoriesWindow::initPetAccs() {
    GameManager* gm = GameManager::Instance();
    if (const auto pets = GameUtils::ReadableTable(&Constants::getPETSList))
        for (const auto& pet : *pets) {
            if (!pet) continue;
            WindowEvent e = command("MapManager", "SetPetAccessories", true);
            e.param = pet->id;
            // The saved list, so a try-on left over from the last visit comes off again.
            e.ilist = gm->GetPetAccessories(pet->id)->accessoriesActive;
            queue(std::move(e));
        }
    // Opening the window marks the accessories unlocked so far as seen.
    if (const auto& stats = gm->Stats()) stats->SetLastSeenAccessories(GameUtils::GetNumUnlockedPetAccessories());
    gm->UpdateStats();
}

void AccessoriesWindow::initCont(int32_t id) {
    petId = id;
    // A pet the table lacks has nothing to show, and no record is made for it.
    if (!GameUtils::GetPet(petId)) {
        LogWarning(Sprintf::s("AccessoriesWindow: no pet %d in the pet table; no accessories shown", petId));
        accessoriesActive.clear();
    } else {
        // Read from the record, so a try-on does not outlast a change of pet: with hat 1 saved and
        // hat 2 tried on, the pet wears 1 again when it comes back to the centre.
        accessoriesActive = GameManager::Instance()->GetPetAccessories(petId)->accessoriesActive;
    }
    // An offer belongs to the pet it was made for.
    accessoryId = 0;
    updatePetAccs();
    setBuyShown(false);
    updateAllAccsUI();
}

void AccessoriesWindow::updateAllAccsUI() {
    const auto info = GameUtils::GetPet(petId);
    size_t shown = 0;
    if (info && info->accessories) {
        const auto rec = GameManager::Instance()->GetPetAccessories(petId);
        const auto& list = *info->accessories;
        if (list.size() > accessories.size())
            LogWarning(
                Sprintf::s("AccessoriesWindow: pet %d has %d accessories and the window %d slots; the rest "
                           "are not shown",
                           petId, static_cast<int32_t>(list.size()), static_cast<int32_t>(accessories.size())));
        for (const auto& acc : list) {
            if (shown >= accessories.size()) break;
            // A null entry takes no slot, so the icons stand without gaps.
            if (!acc) continue;
            // Owned comes from the record and worn from the screen's list, so a tried-on accessory
            // shows as worn but not owned.
            if (AccessoryIcon* icon = accessories[shown].get())
                icon->Enable(petId, acc->id, acc->cost, acc->level, holds(rec->accessoriesOwned, acc->id),
                             holds(accessoriesActive, acc->id));
            ++shown;
        }
    }
    // Icons filled for a pet with more accessories must not stay on show for this one.
    for (size_t i = shown; i < accessories.size(); ++i)
        if (AccessoryIcon* icon = accessories[i].get()) icon->Disable();
}

// ============================================================================================================
// [SECTION] Wearing and buying
// ============================================================================================================

void AccessoriesWindow::AccessoryToggled(int32_t accId, bool isActive) {
    if (!GameUtils::GetPet(petId)) {
        LogWarning(
            Sprintf::s("AccessoriesWindow: no pet %d in the pet table; accessory %d is left alone", petId, accId));
        return;
    }
    GameManager* gm = GameManager::Instance();
    const auto rec = gm->GetPetAccessories(petId);
    const auto acc = GameUtils::GetPetAccessory(petId, accId);
    const bool owned = holds(rec->accessoriesOwned, accId);
    // An accessory of level 20 is refused while 20 is the highest unlocked level and allowed from
    // 21 on. Taking off is not tested, so acc may be null below when isActive is false.
    if (isActive && (!acc || acc->level >= gm->GetHighestUnlockedLevelId(Constants::MAP_MAIN))) {
        // Nothing the pet cannot have yet is worn or offered.
        LogWarning(Sprintf::s("AccessoriesWindow: accessory %d of pet %d is %s; nothing is put on", accId, petId,
                              acc ? "still locked" : "not in the pet table"));
        // Sends the unchanged list again, so that the model agrees with what the window holds.
        updatePetAccs();
        return;
    }
    const bool tutorialHat = petId == CafeTutorialSteps::kPetId && accId == CafeTutorialSteps::kHatId;
    if (isActive && !owned && tutorialHat &&
        GUITutorials::Instance().IsTutorialActive(GUITutorials::TUTORIAL_ACCESSORIES)) {
        // The tutorial's hat: paid when the coins allow, else given. What the pet owned stays owned, and a paid
        // hat reaches the server as a purchase, as the buy button sends it.
        rec->accessoriesOwned.push_back(accId);
        rec->accessoriesActive = {accId};
        accessoriesActive = {accId};
        accessoryId = 0;
        setBuyShown(false);
        // Buy is reached only after CanBuy agrees; with too few coins the hat is given for
        // nothing. paid then decides whether a purchase is queued and reported.
        const bool paid =
            gm->CanBuy(acc->cost, Constants::CURRENCY_COINS) && gm->Buy(acc->cost, Constants::CURRENCY_COINS);
        gm->UpdatePetAccessories(rec);
        if (paid) queueBought(petId, accId);
        // Queued after the purchase, so that the hat is announced as bought before it is announced
        // as worn.
        queueActive(petId, {accId});
        if (paid) reportPurchase(petId, *acc);
        petsChanged();
        updateAllAccsUI();
        // Comes last, so that whatever the tutorial does next finds the hat in the record and on
        // the icons.
        TutorialHooks::OnButtonClick("AccessoryBoughtTutorial", 0);
    } else if (isActive && !holds(accessoriesActive, accId)) {
        // One accessory at a time: the new one replaces the list. Toggling on what is already worn
        // enters no branch and just sends the list again at the end.
        accessoriesActive = {accId};
        if (owned) {
            rec->accessoriesActive = {accId};
            accessoryId = 0;
            setBuyShown(false);
            gm->UpdatePetAccessories(rec);
            petsChanged();
            queueActive(petId, {accId});
        } else {
            // Tried on: on screen only, offered for its price.
            accessoryId = accId;
            // The record keeps its old list meanwhile: with hat 1 saved and hat 2 tried on,
            // accessoriesActive is {2} and rec->accessoriesActive stays {1} until BuyAccessory.
            setBuyShown(true);
            if (TextMesh* t = buyAmount.get()) t->setText(Sprintf::s("%d", acc->cost));
        }
        updateAllAccsUI();
        // Queued ahead of the new list, which updatePetAccs sends at the end.
        playPetAccsEffect();
    } else if (!isActive && holds(accessoriesActive, accId)) {
        accessoriesActive.erase(std::remove(accessoriesActive.begin(), accessoriesActive.end(), accId),
                                accessoriesActive.end());
        accessoryId = 0;
        setBuyShown(false);
        // Taking off a try-on touches neither the record nor the action queue, as nothing of it
        // was saved.
        if (owned) {
            rec->accessoriesActive.clear();
            gm->UpdatePetAccessories(rec);
            queueActive(petId, {});
            petsChanged();
        }
        updateAllAccsUI();
    }
    updatePetAccs();
}

void AccessoriesWindow::BuyAccessory() {
    // accessoryId is 0 while nothing is on offer, for instance after a purchase or a change of
    // pet, so a late click buys nothing.
    if (accessoryId <= 0) return;
    const auto acc = GameUtils::GetPetAccessory(petId, accessoryId);
    if (!acc) {
        LogWarning(Sprintf::s("AccessoriesWindow: accessory %d of pet %d is not in the pet table; nothing is bought",
                              accessoryId, petId));
        return;
    }
    GameManager* gm = GameManager::Instance();
    // Past this test the coins are spent, so the steps below must bring the accessory into the
    // record.
    if (!gm->Buy(acc->cost, Constants::CURRENCY_COINS)) {
        const int32_t cost = acc->cost;
        // This window may be gone when the coin window calls back, hence the handle. Asking CanBuy
        // again keeps a player who still lacks the coins from being sent straight back to the coin
        // window. BuyAccessory reads the offer anew, so one withdrawn in the meantime buys
        // nothing.
        Handle<AccessoriesWindow> self(this);
        queue(WindowEvent("BuyCoinsWindow", "Show", std::string("accessory"), Callback([self, cost] {
                              AccessoriesWindow* w = self.get();
                              if (w && GameManager::Instance()->CanBuy(cost, Constants::CURRENCY_COINS))
                                  w->BuyAccessory();
                          })));
        return;
    }
    const int32_t id = accessoryId;
    const auto rec = gm->GetPetAccessories(petId);
    // Keeps an accessory that is already in the list from being entered twice.
    if (!holds(rec->accessoriesOwned, id)) rec->accessoriesOwned.push_back(id);
    rec->accessoriesActive = {id};
    gm->UpdatePetAccessories(rec);
    queueBought(petId, id);
    queueActive(petId, {id});
    reportPurchase(petId, *acc);
    // No list is sent to the model here: the try-on that made the offer already put the accessory
    // on it.
    accessoriesActive = {id};
    accessoryId = 0;
    petsChanged();
    setBuyShown(false);
    updateAllAccsUI();
}

void AccessoriesWindow::Back() {
    // Just asks the hub to toggle the view; the map's bars come back when a Hide reaches this
    // window.
    queue(command("MapManager", "ToggleAcc", true));
}

void AccessoriesWindow::updatePetAccs() {
    // Carries the screen's list, not the record's, which is how a try-on reaches the model.
    WindowEvent e = command("MapManager", "SetPetAccessories", true);
    e.param = petId;
    e.ilist = accessoriesActive;
    queue(std::move(e));
}

void AccessoriesWindow::playPetAccsEffect() {
    WindowEvent e = command("MapManager", "PlayPetAccessoriesEffect", true);
    e.param = petId;
    queue(std::move(e));
    AudioMgr::Instance().PlaySound("change_hat");
}

void AccessoriesWindow::setBuyShown(bool shown) {
    if (GameObject* b = buyButton.get()) b->SetActive(shown);
}

// ============================================================================================================
// [SECTION] Layout
// ============================================================================================================

AccessoriesWindow* AccessoriesWindow::Build(GameObject* parent) {
    GUIBuilder::RegisterArt();
    AccessoryIcon::RegisterArt();
    const float vw = GUIManager::Instance()->VirtualWidth();
    GameObject* root = GameObject::Create(kName, parent);
    // The bar along the bottom edge: the slots in a row, the way back and the buy button below them.
    GameObject* bar = GameObject::Create(kBar, root);
    bar->setLocalPosition({0, 0, 40});
    auto* panel = bar->AddComponent<SidePanelScript>();
    panel->position = ScreenPosition::BottomHalf;
    panel->height = 520;
    // Leaves 20 free on either side of a narrow screen and stops growing at 1040: a width of 1000
    // gives 960, a width of 1200 gives 1040.
    GUIBuilder::Panel("Bar", bar, {0, 250, 0}, {std::min(vw - 40.0f, 1040.0f), 470}, {0.97f, 0.92f, 0.8f, 1.0f});
    std::vector<AccessoryIcon*> icons;
    for (int32_t i = 0; i < kIcons; ++i)
        icons.push_back(AccessoryIcon::Build(Sprintf::s("Icon%d", {i + 1}).c_str(), bar, kIconSize, nullptr));
    // The slots stand 245 apart from kFirstIconX on; their order here is the order in which
    // updateAllAccsUI fills them.
    for (int32_t i = 0; i < kIcons; ++i)
        icons[static_cast<size_t>(i)]->gameObject()->setLocalPosition(
            {kFirstIconX + 245.0f * static_cast<float>(i), kIconsY, -1});
    // The buttons name root and a method to call, so the window component has to sit on root,
    // where it is added below.
    UIItem* back = GUIBuilder::Button("BackButton", T::_("Back"), bar, {-250, 110, -1}, {340, 120}, root, "Back",
                                      {0.55f, 0.5f, 0.45f, 1.0f});
    UIItem* buy = GUIBuilder::Button("BuyButton", "", bar, {250, 110, -1}, {380, 120}, root, "BuyAccessory",
                                     {0.3f, 0.7f, 0.3f, 1.0f});
    GameObject* buyObj = buy->gameObject();
    // Both texts start empty: bindParts writes the word, and AccessoryToggled writes the price
    // when it makes an offer.
    TextMesh* buyText = GUIBuilder::Text("BuyText", "", buyObj, {-80, 0, -2}, 50.0f);
    TextMesh* buyAmount = GUIBuilder::Text("BuyAmount", "", buyObj, {80, 0, -2}, 50.0f, {1.0f, 0.92f, 0.3f, 1.0f});
    (void)back;

    auto* window = root->AddComponent<AccessoriesWindow>();
    window->buyButton = Handle<GameObject>(buyObj);
    window->buyText = Handle<TextMesh>(buyText);
    window->buyAmount = Handle<TextMesh>(buyAmount);
    for (AccessoryIcon* icon : icons) window->accessories.emplace_back(icon);
    // Out of sight until a try-on makes an offer.
    buyObj->SetActive(false);
    window->bindParts();  // enabled as it was added, before its parts were given to it
    return window;
}

}  // namespace zb
