// MapBars: events, buttons and the cafe toggles; the redraws of lives, coins, crackers, happiness and the pet and
// accessories buttons; the bars' art and layout.
#include "meta/MapBars.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "config/Constants.h"
#include "config/PetAccessoryInfo.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/FormatUtils.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIUtils.h"
#include "gui/GiftIconAnimator.h"
#include "gui/LevelEndArt.h"
#include "gui/SidePanelScript.h"
#include "gui/WheelButton.h"
#include "net/ConnectionManager.h"

namespace zb {

namespace {

// The two event targets: the hub is asked which view is active and receives the cafe commands, the
// panel is asked whether it is shown and for which pet.
constexpr const char* kHub = "MapManager";
constexpr const char* kPetPanel = "PetUI";

void queueWindow(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

// The animate flag travels as a field of the event, and a receiver may read it as it likes:
// HandleEvent below takes it as the on/off value of "ShowBotLeft".
WindowEvent command(const char* target, const char* action, bool animate = true) {
    WindowEvent e(target, action, 0.0f);
    e.animate = animate;
    return e;
}

// Unlike queueWindow, the receivers have run by the time this returns. closePetPanel depends on
// that to keep its three commands in order and ahead of whatever its caller queues next.
void triggerWindow(const char* target, const char* action, bool animate = true) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(command(target, action, animate));
}

// A triggered query: the answer is there when the trigger returns; nobody answering leaves `T{}`. The answer lives
// in shared storage, so a receiver that kept the callback and called it later would write nowhere harmful.
template <class T>
T ask(const char* target, const char* action) {
    auto answer = std::make_shared<T>();
    WindowEvent e(target, action, Callback([answer](const std::any& v) {
                      // The pointer form of any_cast gives null on a type mismatch instead of
                      // throwing, so an answer of another type also leaves the default: false for
                      // a bool, 0 for an id.
                      if (const T* p = std::any_cast<T>(&v)) *answer = *p;
                  }));
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(e);
    return *answer;
}

void setText(const Handle<TextMesh>& text, std::string value) {
    if (TextMesh* t = text.get()) t->setText(std::move(value));
}

// The number of unlocked pets with a need.
int32_t petsInNeed(GameManager& gm) {
    int32_t n = 0;
    for (int32_t id : gm.GetUnlockedPets()) {
        const auto pet = gm.GetPet(id);
        // An id without a pet record is skipped, and a pet counts once however many needs it has,
        // since only its first state is looked at.
        if (pet && pet->GetFirstState() != Constants::PET_STATE_NONE) ++n;
    }
    return n;
}

}  // namespace

// ============================================================================================================
// [SECTION] Start, events and buttons
// ============================================================================================================

void MapBars::Awake() {
    // Listening from the start, so that a command sent before the first frame (a tutorial's "ShowBotLeft") counts.
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, "ValueUpdateEvent");
        bus->AddListener(this, "WindowEvent");
    }
}

void MapBars::Start() {
    // The wheel and the accessories' level first, so that the first redraw already knows them.
    if (WheelButton* wheel = wheelButton.get()) {
        wheel->Init();
        wheel->Show(false);
    }
    const auto accessory = GameUtils::GetPetAccessory(1, 1);
    if (accessory) {
        accUnlockLevel = accessory->level;
    } else {
        // Without the first pet's first accessory the tables are broken: the accessories button stays away.
        LogWarning("MapBars: the pet table has no accessory 1 of pet 1; the accessories button stays hidden");
        // The largest int makes the strict "level > accUnlockLevel" test in updatePets false for
        // every level, so no separate flag is needed.
        accUnlockLevel = INT32_MAX;
    }
    if (ThreadsafeTimer* timer = ThreadsafeTimer::Add(gameObject())) {
        // The view and the pets' animation are known only by asking the hub, so the buttons are
        // polled ten times a second. Lives and happiness show countdowns and need a redraw each
        // second. Coins and crackers have no timer: after the first draw they change on a value
        // event.
        timer->Repeat(0.1f, Callback(this, &MapBars::updatePets));
        timer->Repeat(1.0f, Callback(this, &MapBars::updateLives));
        timer->Repeat(1.0f, Callback(this, &MapBars::updateHappiness));
    }
    // The first draw is done at once and without animation, instead of leaving the texts empty
    // until the first timer tick or event.
    updateCoins(false);
    updateCrackers(false);
    updatePets();
    updateLives();
    updateHappiness();
    queueWindow(command("GoalsComplete", "Hide", false));
}

void MapBars::HandleEvent(const IEvent& evt) {
    if (const auto* e = dynamic_cast<const WindowEvent*>(&evt)) {
        if (e->name == gameObject()->name() && e->action == "ShowBotLeft") {
            // The animate field is the value here: false hides the pet and accessories buttons,
            // true allows them again. The happiness display does not depend on it. The redraw
            // follows at once rather than at the next tick.
            showBotLeft = e->animate;
            updatePets();
        }
        return;
    }
    const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt);
    if (v == nullptr) return;
    // Each kind by equality: a sum of kinds is no kind.
    const int32_t t = v->type;
    constexpr int32_t ALL = ValueUpdateEvent::ALL;
    if (t == ValueUpdateEvent::COINS || t == ALL) updateCoins(v->animate);
    // The happiness display counts pets in need, so a change to the pets redraws it as well as a
    // change to the happiness itself.
    if (t == ValueUpdateEvent::HAPPINESS || t == ValueUpdateEvent::PETS || t == ALL) updateHappiness();
    if (t == ValueUpdateEvent::CRACKERS || t == ALL) updateCrackers(v->animate);
    if (t == ValueUpdateEvent::WHEEL || t == ALL) {
        if (WheelButton* wheel = wheelButton.get()) {
            wheel->Show(false);
            wheel->updateState();  // new wheel data shows at once, not at the button's next check
        }
    }
    if (t == ValueUpdateEvent::PETS || t == ALL) updatePets();
    if (t == ValueUpdateEvent::LIVES || t == ALL) updateLives();
}

void MapBars::ShowSettings() {
    queueWindow(command("SettingsWindow", "Show"));
}

void MapBars::ShowBuyCoins() {
    queueWindow(command("BuyCoinsWindow", "Show"));
}

void MapBars::ShowBuyCrackers() {
    queueWindow(WindowEvent("BuyCrackersWindow", "Show", std::string("top_bar"), Callback()));
}

void MapBars::ShowBuyLives() {
    queueWindow(command("BuyLivesWindow", "Show"));
}

// Returns false and sends nothing when the panel is not shown or nobody answers. Otherwise the
// three commands are triggered, not queued, so each has been handled before the next one goes out
// and before the caller continues.
bool MapBars::closePetPanel() {
    if (!ask<bool>(kPetPanel, "IsShown")) return false;
    triggerWindow(kPetPanel, "Hide", false);
    triggerWindow(kHub, "ZoomBackDirect");
    triggerWindow(kHub, "HardUnlockCafe");
    return true;
}

void MapBars::ToggleCafe() {
    // In the accessories view the same button leads back out of that view, so neither the cafe nor
    // the pet panel is touched.
    if (ask<bool>(kHub, "IsAccActive")) {
        queueWindow(command(kHub, "ToggleAcc"));
        return;
    }
    closePetPanel();
    // The hub reports the resulting view through the callback, which receives true for the map.
    queueWindow(WindowEvent(kHub, "ToggleCafe", Callback(this, &MapBars::onCafeToggled)));
}

void MapBars::onCafeToggled(bool isMap) {
    // Shows the icon for the reported view, then redraws the bubble, the wheel and the accessories
    // button without waiting for the next poll.
    setPetIcon(isMap ? "pet_icon" : "pet_icon2");
    updatePets();
}

void MapBars::ToggleAcc() {
    const bool shown = ask<bool>(kPetPanel, "IsShown");
    // The pet id has to be read before the panel is closed below. With the panel open on pet 3,
    // the id 3 is kept, the panel is closed, and the queued toggle carries 3 as its parameter.
    // Without an answer the id is 0.
    const int32_t petId = ask<int32_t>(kPetPanel, "GetPetId");
    if (shown) closePetPanel();
    Utils::DebugLog("ToggleAcc %d", petId);
    WindowEvent e = command(kHub, "ToggleAcc");
    e.param = petId;
    queueWindow(std::move(e));
}

// ============================================================================================================
// [SECTION] Coins, crackers and lives
// ============================================================================================================

void MapBars::updateCoins(bool animate, int32_t value) {
    // A negative value means "use the player's current count"; zero is a real amount and is shown
    // as such.
    if (value < 0) value = GameManager::Instance()->Coins();
    if (animate)
        GUIUtils::AnimateIntText(coinsText.get(), value, 0.5f, false);
    else
        setText(coinsText, Sprintf::s("%d", value));
}

void MapBars::updateCrackers(bool animate, int32_t value) {
    // The same convention as for coins: negative reads the current count, zero is shown.
    if (value < 0) value = GameManager::Instance()->Crackers();
    if (animate)
        GUIUtils::AnimateIntText(crackersText.get(), value, 0.5f, false);
    else
        setText(crackersText, Sprintf::s("%d", value));
}

// More than a redraw: this also grants the lives earned since the last call, so the once-a-second
// timer changes the player's record.
void MapBars::updateLives() {
    GameManager* gm = GameManager::Instance();
    constexpr int32_t MAX = Constants::MAX_LIVES;
    constexpr int64_t R = Constants::LIVES_RECHARGE_TIME;
    const int64_t now = Utils::GetUnixTimestamp();
    // A life only once strictly more than the recharge time has passed; each one moves the last life time on by it.
    while (gm->Lives() < MAX && now - gm->LastLifeTime() > R) {
        // Advancing the last life time by R, not setting it to now, keeps the part already waited.
        // Suppose R were 100 and 250 seconds had passed with three lives missing: two lives are
        // granted, the time moves on by 200, and the remaining 50 seconds count towards the third.
        // At exactly 100 seconds nothing is granted yet.
        gm->SetLives(gm->Lives() + 1);
        gm->SetLastLifeTime(static_cast<int32_t>(gm->LastLifeTime() + R));
    }
    const int32_t lives = gm->Lives();
    // Below the maximum the loop has left at most R seconds elapsed, so the countdown cannot go
    // under zero. Lives above the maximum are legal and shown as the surplus: two over reads "+2",
    // while livesAmount gives the whole number.
    if (lives < MAX)
        setText(livesText, FormatUtils::FormatTimeLeftMS(static_cast<int32_t>(R + gm->LastLifeTime() - now)));
    else if (lives == MAX)
        setText(livesText, T::_("Full!"));
    else
        setText(livesText, Sprintf::s("+%d", lives - MAX));
    setText(livesAmount, Sprintf::s("%d", lives));
}

// ============================================================================================================
// [SECTION] Happiness, the pet button and the accessories button
// ============================================================================================================

void MapBars::updateHappiness() {
    // Shows one of two things: the number of pets in need with the sad face, or the happy face
    // with the time until the next need.
    GameManager* gm = GameManager::Instance();
    const int32_t n = petsInNeed(*gm);
    if (n > 0) {
        if (Sprite* s = happinessSprite.get()) s->SetSprite(kCollection, "map_ui_unhappy");
        setText(happinessText, Sprintf::s("%d", n));
        setText(happinessTimeText, "");
        // A need ends the current stretch without a time, so a later blank time may ask the server
        // again.
        shouldCheckHappiness = false;
        return;
    }
    if (Sprite* s = happinessSprite.get()) s->SetSprite(kCollection, "map_ui_happy");
    setText(happinessText, "");

    constexpr int64_t MAXH = Constants::MAX_PET_HAPPINESS;
    constexpr int64_t U = Constants::PET_HAPPINESS_UNIT_RECHARGE_TIME;
    const auto prog = GameUtils::GetPetsProgression();
    // The count of actions is a divisor below, so a missing progression or a count under one has
    // to leave here. The log flag limits the warning to once until a usable progression turns up.
    if (!prog || prog->numActions < 1) {
        // No step to count with: the time stays blank, and a server refresh would not mend the tables.
        if (!progressionLogged_)
            LogWarning("MapBars: no pet progression with actions for the player's progress; no time to the next need");
        progressionLogged_ = true;
        setText(happinessTimeText, "");
        return;
    }
    progressionLogged_ = false;
    // Happiness one action is worth, rounded down by the integer division: a maximum of 100 with 3
    // actions would give 33.
    const int64_t step = MAXH / prog->numActions;
    const auto& record = gm->PetHappiness();
    const int64_t happiness = record ? record->happiness : 0;
    const int64_t lastUpdate = record ? record->lastUpdateTime : 0;
    const int64_t now = Utils::GetUnixTimestamp();
    // Time for happiness to drain to one step below the maximum, at U seconds per unit, plus ten
    // seconds and less the time since the record's update. With a maximum of 100 and a step of 25,
    // a happiness of 90 has 15 units to go to reach 75, so 15 * U + 10 seconds from the update.
    // Without a record both values are 0 and the result is far below zero.
    const int64_t left = (step + happiness - MAXH) * U + 10 + lastUpdate - now;
    // A time already past, or longer than draining the whole happiness would take plus a minute,
    // is not worth showing and is treated as outdated data.
    if (left < 1 || left > MAXH * U + 60) {
        setText(happinessTimeText, "");
        // Once per stretch without a time: the server's news may bring the next need.
        if (!shouldCheckHappiness) {
            // Set before the request, so that a redraw caused by the request itself, or by the
            // next tick, does not send another. A valid time or a pet in need clears it. A set
            // askRefresh takes the place of the connection's refresh.
            shouldCheckHappiness = true;
            if (askRefresh)
                askRefresh();
            else if (ConnectionManager* c = ConnectionManager::Instance())
                c->Refresh();
        }
    } else {
        setText(happinessTimeText, FormatUtils::FormatTimeLeft2Text(static_cast<int32_t>(left)));
        shouldCheckHappiness = false;
    }
    // Comes last to blank whatever time was written above while this tutorial is not done; the
    // refresh check has still run.
    if (!gm->IsTutorialDone(Constants::TUTORIAL_RESET_HAPPINESS)) setText(happinessTimeText, "");
}

void MapBars::setPetIcon(const char* frame) {
    if (Sprite* s = petSprite.get()) s->SetSprite(kCollection, frame);
}

void MapBars::startAttention() {
    // updatePets calls this ten times a second while a pet is unhappy; the flag starts the
    // animation once instead of restarting it on each poll.
    if (wasActive) return;
    wasActive = true;
    GiftIconAnimator::Animate(petCont.get());
}

void MapBars::stopAttention() {
    // Stops only an animation that startAttention began, so the repeated calls from updatePets do
    // nothing.
    if (!wasActive) return;
    wasActive = false;
    GiftIconAnimator::Stop(petCont.get());
}

void MapBars::updatePets() {
    GameManager* gm = GameManager::Instance();
    // If the hub does not answer, all three are false, which the code below treats like the cafe
    // view.
    const bool isMap = ask<bool>(kHub, "IsMapActive");
    const bool isAcc = ask<bool>(kHub, "IsAccActive");
    const bool busy = ask<bool>(kHub, "IsAnyCafePetAnimating");
    const int32_t unlocked = gm->GetNumUnlockedPets();
    WheelButton* wheel = wheelButton.get();

    // Only the button's container is hidden here; the wheel and the attention state stay as they
    // were until the button is allowed again.
    if (unlocked < 1 || busy || !showBotLeft) {
        Utils::ObjectActive(petCont.get(), false);
    } else {
        Utils::ObjectActive(petCont.get(), true);
        setPetIcon(isMap ? "pet_icon" : "pet_icon2");
        // The wheel belongs to the map view. Testing IsShown first means it is hidden or shown
        // only when the view changes, not on each poll.
        if (wheel && wheel->IsShown() && !isMap)
            wheel->Hide();
        else if (wheel && !wheel->IsShown() && isMap)
            wheel->Show(false);
        // The bubble appears on the map only, where the pets are out of sight; one unhappy pet
        // speaks for itself, two or more use the plural.
        if (isMap && gm->GetNumUnhappyPets() >= 1) {
            startAttention();
            Utils::ObjectActive(petTextCont.get(), true);
            setText(petAmount, gm->GetNumUnhappyPets() >= 2 ? T::_("Visit us!") : T::_("Visit me!"));
        } else {
            stopAttention();
            Utils::ObjectActive(petTextCont.get(), false);
        }
    }

    // Must follow the block above, since it overrides it: in the accessories view the pet button
    // is the way back through ToggleCafe, so it is shown even when that block has just hidden it.
    if (isAcc) {
        Utils::ObjectActive(petCont.get(), true);
        setPetIcon("pet_icon");
        Utils::ObjectActive(petTextCont.get(), false);
        if (wheel) wheel->Hide();
    }

    Utils::ObjectActive(happinessCont.get(), unlocked >= 1 && !isAcc);

    // The accessories button is for the cafe view alone, and the level must be passed, not just
    // reached: with an unlock level of 20 it appears from 21.
    const bool accShown =
        !isMap && !isAcc && !busy && showBotLeft && gm->GetHighestUnlockedLevelId(Constants::MAP_MAIN) > accUnlockLevel;
    Utils::ObjectActive(accIcon.get(), accShown);
    if (accShown) {
        const int32_t available = GameUtils::GetNumUnlockedPetAccessories();
        // Without player stats nothing counts as seen. With 7 accessories available and 5 seen the
        // badge reads 2; with none new it is hidden and its text left alone.
        const int32_t seen = gm->Stats() ? gm->Stats()->LastSeenAccessories() : 0;
        Utils::ObjectActive(accBadge.get(), available > seen);
        if (available > seen) setText(accBadgeText, Sprintf::s("%d", available - seen));
    }
}

// ============================================================================================================
// [SECTION] Art and layout
// ============================================================================================================

namespace {

// Centre and half size are relative numbers, not pixels; the pixel size comes from the recipe that
// holds the layer.
FrameLayer layer(FrameShape shape, Vector2 center, Vector2 half, Color fill) {
    FrameLayer l;
    l.shape = shape;
    l.center = center;
    l.halfSize = half;
    l.fill = fill;
    l.outlineWidth = 2.0f;
    return l;
}

FrameRecipe icon(FrameShape shape, int32_t size, Color fill, std::vector<FrameLayer> layers = {}) {
    FrameRecipe r = FrameRecipe::Square(shape, size, fill);
    r.layers = std::move(layers);
    return r;
}

// A paw: the pad and four toes.
std::vector<FrameLayer> paw(Color c) {
    return {layer(FrameShape::Circle, {0, -0.25f}, {0.45f, 0.38f}, c),
            layer(FrameShape::Circle, {-0.55f, 0.22f}, {0.16f, 0.2f}, c),
            layer(FrameShape::Circle, {-0.2f, 0.52f}, {0.16f, 0.2f}, c),
            layer(FrameShape::Circle, {0.2f, 0.52f}, {0.16f, 0.2f}, c),
            layer(FrameShape::Circle, {0.55f, 0.22f}, {0.16f, 0.2f}, c)};
}

// A face: two eyes and a mouth, round when happy, a flat line when not.
std::vector<FrameLayer> face(bool happy) {
    const Color dark{0.2f, 0.15f, 0.1f, 1.0f};
    std::vector<FrameLayer> f = {layer(FrameShape::Circle, {-0.32f, 0.22f}, {0.12f, 0.16f}, dark),
                                 layer(FrameShape::Circle, {0.32f, 0.22f}, {0.12f, 0.16f}, dark)};
    if (happy)
        f.push_back(layer(FrameShape::Circle, {0, -0.35f}, {0.4f, 0.2f}, dark));
    else
        f.push_back(layer(FrameShape::RoundedRect, {0, -0.4f}, {0.36f, 0.07f}, dark));
    return f;
}

// The panel script holds the bar at its screen edge or corner, and contents are placed from there:
// negative y goes down from the top, positive y goes up from the bottom, and negative x goes in
// from the right.
GameObject* bar(const char* name, ScreenPosition pos, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition({0, 0, 50});
    auto* panel = g->AddComponent<SidePanelScript>();
    panel->position = pos;
    panel->height = 260;
    return g;
}

Sprite* sprite(const char* name, GameObject* parent, const char* collection, const char* frame, Vector3 at,
               float scale) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(collection, frame);
    // The scale is set on the sprite, and the sprite is returned so that a caller can replace it
    // with an uneven one, as the speech bubble does.
    s->setScale({scale, scale, 1.0f});
    return s;
}

// Texts start empty; the update methods fill them once Start has run.
TextMesh* text(const char* name, GameObject* parent, Vector3 at, float size, Color color = Color::white()) {
    return GUIBuilder::Text(name, "", parent, at, size, color);
}

// A "+" button that sends `method` to `target`; the plus is drawn, so that it reads at any text size.
void plusButton(const char* name, GameObject* parent, Vector3 at, GameObject* target, const char* method) {
    UIItem* button = GUIBuilder::Button(name, "", parent, at, {76, 76}, target, method, {0.3f, 0.75f, 0.35f, 1.0f});
    sprite("Plus", button->gameObject(), MapBars::kCollection, "plus", {0, 0, -1}, 1.0f);
}

}  // namespace

void MapBars::RegisterArt() {
    // Comes before the early return because the bars draw the life, coin and cracker frames from
    // that collection, whether or not this one is registered already.
    LevelEndArt::Register();
    // Makes repeated calls harmless: the feed window also calls this for its pet pictures, and
    // either of the two may be built first.
    if (ProceduralArt::HasRecipes(kCollection)) return;
    const Color white{1.0f, 0.97f, 0.92f, 1.0f};
    FrameRecipe map = icon(FrameShape::RoundedRect, 128, {0.4f, 0.72f, 0.4f, 1.0f},
                           {layer(FrameShape::Triangle, {-0.2f, -0.1f}, {0.5f, 0.55f}, {0.3f, 0.5f, 0.28f, 1.0f}),
                            layer(FrameShape::Triangle, {0.3f, -0.25f}, {0.4f, 0.4f}, {0.25f, 0.45f, 0.25f, 1.0f}),
                            layer(FrameShape::Star, {0.4f, 0.5f}, {0.22f, 0.22f}, {1.0f, 0.85f, 0.2f, 1.0f})});
    ProceduralArt::RegisterFrames(
        kCollection,
        {{"pet_icon", icon(FrameShape::Circle, 128, {0.95f, 0.55f, 0.25f, 1.0f}, paw(white))},
         {"pet_icon2", map},
         {"map_ui_happy", icon(FrameShape::Circle, 96, {1.0f, 0.82f, 0.25f, 1.0f}, face(true))},
         {"map_ui_unhappy", icon(FrameShape::Circle, 96, {0.55f, 0.65f, 0.95f, 1.0f}, face(false))},
         {"acc_icon", icon(FrameShape::Circle, 128, {0.7f, 0.45f, 0.9f, 1.0f},
                           {layer(FrameShape::RoundedRect, {0, -0.2f}, {0.65f, 0.1f}, {0.25f, 0.2f, 0.3f, 1.0f}),
                            layer(FrameShape::RoundedRect, {0, 0.15f}, {0.38f, 0.35f}, {0.25f, 0.2f, 0.3f, 1.0f})})},
         {"badge", icon(FrameShape::Circle, 56, {0.9f, 0.2f, 0.2f, 1.0f})},
         {"plus", icon(FrameShape::Cross, 48, white)},
         {"bubble", icon(FrameShape::RoundedRect, 128, white)},
         {"pet_bg", icon(FrameShape::Star, 440, {1.0f, 0.9f, 0.55f, 1.0f},
                         {layer(FrameShape::Circle, {0, 0}, {0.55f, 0.55f}, {1.0f, 0.96f, 0.8f, 1.0f})})}});
}

MapBars* MapBars::Build(GameObject* parent) {
    GUIBuilder::RegisterArt();
    RegisterArt();
    const float vw = GUIManager::Instance()->VirtualWidth();
    const Color dark{0.35f, 0.2f, 0.1f, 1.0f};
    const Color panelTint{0.25f, 0.45f, 0.75f, 0.92f};

    GameObject* root = GameObject::Create(kName, parent);
    // The component is added before its handles are filled in. Awake only subscribes and touches
    // none of them, while Start needs them, so they must all be set by the time Start runs.
    auto* bars = root->AddComponent<MapBars>();

    // Top: lives (tap for the lives shop), coins and crackers, each with its shop.
    GameObject* top = bar("MapTopBar", ScreenPosition::TopHalf, root);
    GUIBuilder::Panel("Bar", top, {0, -90, 0}, {vw - 40, 150}, panelTint);
    // Lives, coins and crackers each get a third of the bar, centred at -third, 0 and +third. At a
    // width of 1080 a third is about 347, and the plus button, centred 118 from the middle and 76
    // wide, ends at 156, inside the column's half width of 173.
    const float third = (vw - 40) / 3.0f;
    GameObject* lives = GameObject::Create("Lives", top);
    lives->setLocalPosition({-third, -90, -1});
    // The click is sent to the root by method name, so the string has to match a message that
    // MapBars offers; the same holds for the other buttons built here.
    GUIBuilder::Button("LivesButton", "", lives, {40, 0, 0}, {third - 30, 120}, root, "ShowBuyLives",
                       {0.2f, 0.35f, 0.6f, 1.0f});
    sprite("LivesIcon", lives, LevelEndArt::kCollection, "life", {-third / 2 + 70, 0, -2}, 1.25f);
    // Shares the icon's x and has a lower z, so the number of lives is drawn on top of the
    // picture.
    bars->livesAmount = Handle<TextMesh>(text("LivesAmount", lives, {-third / 2 + 70, 4, -3}, 48.0f));
    bars->livesText = Handle<TextMesh>(text("LivesText", lives, {50, 0, -3}, 48.0f));

    GameObject* coins = GameObject::Create("Coins", top);
    coins->setLocalPosition({0, -90, -1});
    sprite("CoinsIcon", coins, LevelEndArt::kCollection, "coin", {-third / 2 + 60, 0, -2}, 1.0f);
    bars->coinsText = Handle<TextMesh>(text("CoinsText", coins, {0, 0, -3}, 52.0f));
    plusButton("CoinsButton", coins, {third / 2 - 55, 0, -2}, root, "ShowBuyCoins");

    GameObject* crackers = GameObject::Create("Crackers", top);
    crackers->setLocalPosition({third, -90, -1});
    sprite("CrackersIcon", crackers, LevelEndArt::kCollection, "cracker", {-third / 2 + 60, 0, -2}, 1.0f);
    bars->crackersText = Handle<TextMesh>(text("CrackersText", crackers, {0, 0, -3}, 52.0f));
    plusButton("CrackersButton", crackers, {third / 2 - 55, 0, -2}, root, "ShowBuyCrackers");

    // Bottom left: the pet button in the corner (where the cafe's tutorial points at it), its bubble above it, the
    // happiness beside it and, in the cafe only, the accessories button further on.
    GameObject* left = bar("MapBotLeftBar", ScreenPosition::BottomLeft, root);
    GameObject* pet = GameObject::Create("PetCont", left);
    pet->setLocalPosition({147, 144, -1});
    GUIBuilder::Button("PetButton", "", pet, {0, 0, 0}, {180, 180}, root, "ToggleCafe", {0.95f, 0.85f, 0.6f, 1.0f});
    bars->petSprite = Handle<Sprite>(sprite("PetIcon", pet, kCollection, "pet_icon", {0, 0, -2}, 1.1f));
    GameObject* bubble = GameObject::Create("PetTextCont", pet);
    // The bubble hangs under the pet container, so it moves with the button when the attention
    // animation plays, yet can be switched off separately.
    bubble->setLocalPosition({190, 160, -3});
    sprite("Bubble", bubble, kCollection, "bubble", {0, 0, 0}, 1.0f)->setScale({2.3f, 0.75f, 1.0f});
    bars->petAmount = Handle<TextMesh>(text("PetAmount", bubble, {0, 0, -1}, 40.0f, dark));
    bars->petCont = Handle<GameObject>(pet);
    bars->petTextCont = Handle<GameObject>(bubble);

    GameObject* happy = GameObject::Create("HappinessCont", left);
    // Spacing along the bottom: the pet button ends at x 237, the happiness background spans 260
    // to 540, and the accessories button starts at 545. Widening one means moving its neighbours.
    happy->setLocalPosition({330, 120, -1});
    GUIBuilder::Panel("HappinessBg", happy, {70, 0, 0}, {280, 110}, {0.2f, 0.3f, 0.5f, 1.0f});
    bars->happinessSprite =
        Handle<Sprite>(sprite("HappinessSprite", happy, kCollection, "map_ui_happy", {-30, 0, -2}, 0.95f));
    // The count of pets in need and the time to the next need are never shown together.
    bars->happinessText = Handle<TextMesh>(text("HappinessText", happy, {90, 0, -3}, 52.0f));
    bars->happinessTimeText = Handle<TextMesh>(text("HappinessTimeText", happy, {110, 0, -3}, 40.0f));
    bars->happinessCont = Handle<GameObject>(happy);

    GameObject* acc = GameObject::Create("AccIcon", left);
    acc->setLocalPosition({620, 130, -1});
    GUIBuilder::Button("AccButton", "", acc, {0, 0, 0}, {150, 150}, root, "ToggleAcc", {0.85f, 0.8f, 0.95f, 1.0f});
    sprite("AccSprite", acc, kCollection, "acc_icon", {0, 0, -2}, 0.95f);
    // A child of the accessories button with its own handle, so updatePets can hide the badge
    // while the button stays.
    GameObject* badge = GameObject::Create("AccBadge", acc);
    badge->setLocalPosition({55, 55, -3});
    sprite("BadgeBg", badge, kCollection, "badge", {0, 0, 0}, 1.0f);
    bars->accBadgeText = Handle<TextMesh>(text("AccBadgeText", badge, {0, 2, -1}, 36.0f));
    bars->accIcon = Handle<GameObject>(acc);
    bars->accBadge = Handle<GameObject>(badge);

    // Bottom right: the settings and, above them, the lucky wheel.
    GameObject* right = bar("MapBotRightBar", ScreenPosition::BottomRight, root);
    // Only built and placed here; Start initialises the wheel, and updatePets then shows or hides
    // it with the view.
    bars->wheelButton = Handle<WheelButton>(WheelButton::Build(right, {-130, 300, -1}, 150.0f));
    GUIBuilder::Button("SettingsButton", T::_("Settings"), right, {-150, 100, -1}, {250, 110}, root, "ShowSettings",
                       {0.55f, 0.5f, 0.45f, 1.0f});
    return bars;
}

}  // namespace zb
