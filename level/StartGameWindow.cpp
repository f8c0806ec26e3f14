/*
 * Prepares the start of a level and carries it out. A "Show" event brings the map and level ids,
 * from which the window fills its title, stars, band aid, goals and boosters; the booster buttons
 * then hold their own ticks until Play reads them. Play spends the ticked boosters, sets the
 * board's start values, queues the window events and takes the life last. Build must come before
 * all this, since the methods reach their texts, sprites and buttons through the handles it sets.
 */
#include "level/StartGameWindow.h"

#include <memory>

#include "config/Constants.h"
#include "config/LevelSet.h"
#include "config/PowerupItem.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/BoosterTutorial.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "gui/UIButtonTween.h"
#include "gui/WindowCommand.h"
#include "level/GameGoals.h"
#include "level/LevelArt.h"
#include "level/TutorialHooks.h"

namespace zb {
namespace {

void queueWindow(const char* name, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(name, action, 0.0f));
}

Sprite* sprite(const char* name, GameObject* parent, Vector3 pos, const char* frame) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(pos);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(LevelArt::kCollection, frame);
    return s;
}

}  // namespace

// ============================================================================================================
// [SECTION] Booster buttons
// ============================================================================================================

void StartGamePowerup::Awake() {
    item = GameUtils::GetPowerup(powerupId);
}

// Rereads the stock and sets the tick. The window passes false at each show, so ticks do not carry
// over from one level to the next; a purchase passes true.
void StartGamePowerup::Init(bool checked) {
    // Looked up again while there is none, so a lookup that failed earlier gets another chance at
    // the next show.
    if (!item) item = GameUtils::GetPowerup(powerupId);
    powerupAmountVal = GameManager::Instance()->GetPowerup(powerupId)->amount;
    if (TextMesh* t = amountText.get()) t->setText(Sprintf::s("%d", powerupAmountVal));
    isChecked = checked;
    LevelArt::ShowPowerupButton(powerupId, unlockedCont.get(), lockedCont.get(), powerupCont.get());
    updateChecked();
}

// The badge has three states: ticked hides both the number and the buy icon, unticked with stock
// shows the number, unticked without stock shows the icon. With a stock of 2, ticking hides the 2
// and unticking brings it back, because a tick spends nothing. The number is the one Init last
// read.
void StartGamePowerup::updateChecked() {
    if (Sprite* s = amountSprite.get()) s->SetSprite(isChecked ? "booster_active" : "booster_inactive");
    if (Sprite* s = bgSprite.get()) s->SetSprite(isChecked ? "booster_cont2" : "booster_cont1");
    GameObject* icon = amountIcon ? amountIcon->gameObject() : nullptr;
    GameObject* text = amountText ? amountText->gameObject() : nullptr;
    Utils::ObjectActive(icon, !isChecked && powerupAmountVal < 1);
    Utils::ObjectActive(text, !isChecked && powerupAmountVal > 0);
}

void StartGamePowerup::SetCheck(bool checked) {
    isChecked = checked;
    updateChecked();
}

// The lock has no flag of its own: it is read from whether the lock container is switched on, so
// it holds what the last Init showed. A missing container counts as unlocked.
bool StartGamePowerup::isLocked() const {
    const GameObject* locked = lockedCont.get();
    return locked != nullptr && locked->activeSelf();
}

void StartGamePowerup::SwitchCheckbox() {
    // A booster of a later level shows its lock and is neither ticked nor sold.
    if (isLocked()) return;
    // Unticking comes first and asks for no stock, so a booster whose stock ran out while ticked
    // can still be unticked. A tick asks the player's record, not the number on the button.
    if (isChecked) {
        SetCheck(false);
    } else if (GameManager::Instance()->GetPowerup(powerupId)->amount >= 1) {
        SetCheck(true);
    } else {
        buyPowerup();
    }
    // The hook gets the state after the press. A booster without stock has only asked for the shop
    // by now, so it reports "PowerupUnchecked" even if a purchase ticks it later.
    TutorialHooks::OnButtonClick(isChecked ? "PowerupChecked" : "PowerupUnchecked", powerupId);
}

// The event carries a callback that reads the stock again when it runs. With at least 1 in stock
// the button is refreshed and ticked through Init; with 0 it stays as it was.
void StartGamePowerup::buyPowerup() {
    EventManager* bus = EventManager::Instance();
    if (bus == nullptr) return;
    bus->QueueEvent(WindowEvent("BuyPowerupWindow", "Show", std::string(), powerupId, Callback(this, [this] {
                                    if (GameManager::Instance()->GetPowerup(powerupId)->amount > 0) Init(true);
                                })));
}

// ============================================================================================================
// [SECTION] The window
// ============================================================================================================

void StartGameWindow::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void StartGameWindow::Start() {
    if (TextMesh* t = boostersText.get()) t->setText(T::_("Select Boosters:"));
}

void StartGameWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        // Play is armed again at each show. The hook comes after initCont because it is given the
        // levelId that initCont sets.
        played_.Reset();
        open_ = true;
        initCont(e->param, e->param2);
        TutorialHooks::OnWindowOpen("StartGame", levelId);
    } else if (e->action == "Hide" && open_) {
        // Closed or left by Play: a lesson shown over the window must not stay over what comes next.
        open_ = false;
        TutorialHooks::OnWindowClose("StartGame", levelId);
    }
}

void StartGameWindow::initCont(int32_t map, int32_t level) {
    mapId = map;
    levelId = level;
    if (TextMesh* t = title.get()) t->setText(Sprintf::s(T::_("Level %d"), levelId));
    for (auto& p : powerups)
        if (StartGamePowerup* b = p.get()) b->Init(false);
    GameManager* gm = GameManager::Instance();
    auto stored = gm->GetLevel(mapId, levelId);
    // This number counts from 1: 2 shows the second band aid alone (i = 1), and 0 matches no
    // place, so none shows. The stars fill from the left instead: 2 earned stars show places 0 and
    // 1.
    const int32_t u = gm->GetLevelUncollectedBandAidStar(*stored);
    for (int32_t i = 0; i < 3; ++i) {
        if (Sprite* s = stars[static_cast<size_t>(i)].get()) s->gameObject()->SetActive(i < stored->stars);
        if (Sprite* s = bandAids[static_cast<size_t>(i)].get()) s->gameObject()->SetActive(i == u - 1);
    }
    showGoals();
}

void StartGameWindow::showGoals() {
    GameGoals* view = goals.get();
    if (view == nullptr) return;
    // What the board's import will ask for: the level's own goal list, nothing collected yet.
    auto level = GameUtils::GetLevel(mapId, levelId);
    // Without the level in the tables the goals are hidden, so those of the level shown before do
    // not stay on screen.
    view->gameObject()->SetActive(level != nullptr);
    if (level) view->Init(UIGoals::FromLevel(*level));
}

// The level is looked up before the once-per-show mark is taken, so a refused press changes
// nothing and does not use up the mark. After the mark there is no way back: boosters, start
// values and the life follow in one go.
void StartGameWindow::Play() {
    auto level = GameUtils::GetLevel(mapId, levelId);
    if (!level) {
        // Nothing is spent for a level the tables do not hold; the map stays.
        Utils::DebugLog("StartGameWindow: no level %d on map %d, not started", levelId, mapId);
        return;
    }
    // A second press before the hide lands would spend a second life and boosters and start the level twice.
    if (!played_.Take()) return;
    GameManager* gm = GameManager::Instance();
    auto stored = gm->GetLevel(mapId, levelId);
    const bool cleared = stored->stars >= Constants::MIN_STARS_CLEARED;
    GameUtils::SetActiveGameMapId(mapId);
    GameUtils::SetActiveGameId(levelId);
    std::vector<int32_t> boosters;
    // On a level with a lesson the ticks are passed over: nothing is spent, and the board gets an
    // empty list.
    if (!TutorialHooks::HasLevelTutorialToDo(levelId) && !TutorialHooks::IsPowerupTutorialLevel(levelId))
        boosters = spendBoosters();
    // An uncleared level passes the number of this attempt, one above the stored tries: 2 stored
    // tries give 3. A cleared level passes -1 instead, while LevelStarted below gets tries + 1 in
    // both cases, with the cleared flag beside it.
    GameFlowServices::Instance().SetBoardStart(level, cleared ? -1 : stored->tries + 1, std::move(boosters));

    // Queued after the active ids and the board's start values are set, so whatever answers these
    // events finds the new level in place.
    queueWindow("StartGameWindow", "Hide");
    queueWindow("Transition", "Show");
    GameFlowServices::Instance().LevelStarted(mapId, levelId, level->version, stored->tries + 1, cleared);
    decrementLives();
}

// For each booster that passes the checks, the stock, the used count, the queued action, the
// report and the returned list move together, one unit each. A stock of 3 becomes 2 and its id is
// placed once; a change to one of these steps has to keep the others in line.
std::vector<int32_t> StartGameWindow::spendBoosters() {
    std::vector<int32_t> placed;
    GameManager* gm = GameManager::Instance();
    for (auto& p : powerups) {
        StartGamePowerup* b = p.get();
        if (b == nullptr || !b->isChecked) continue;
        // The stock is read now: one that fell to 0 while ticked is neither spent nor placed.
        auto stock = gm->GetPowerup(b->powerupId);
        if (stock->amount <= 0) continue;
        --stock->amount;
        gm->UpdatePowerup(stock);
        // A record without statistics gets a fresh object. SetStats is therefore needed in that
        // case to store it, and it hands the raised count back in the other.
        auto stats = gm->Stats() ? gm->Stats() : std::make_shared<GameDataStats>();
        stats->SetBoostersUsed(stats->BoostersUsed() + 1);
        gm->SetStats(stats);
        auto action = std::make_shared<ActionData>(Constants::ACTION_POWERUP_USED);
        action->intParam1 = b->powerupId;
        ActionQueue::QueueAction(std::move(action));
        GameFlowServices::Instance().PowerupUsed(b->powerupId, mapId, levelId);
        placed.push_back(b->powerupId);
    }
    return placed;
}

// The full count is tested before the life is taken, since afterwards it would no longer equal the
// maximum. If the maximum were 5, going from 5 to 4 would stamp the time and going from 4 to 3
// would leave the stamp alone. At 0 no life is taken, and the action is queued all the same.
void StartGameWindow::decrementLives() {
    GameManager* gm = GameManager::Instance();
    // The life goes before the action is queued, so that both reach the device in the action's one write.
    if (gm->Lives() == Constants::MAX_LIVES) gm->SetLastLifeTime(Utils::GetUnixTimestamp());
    if (gm->Lives() > 0) gm->SetLives(gm->Lives() - 1);
    auto action = std::make_shared<ActionData>(Constants::ACTION_LEVEL_STARTED);
    action->intParam1 = mapId;
    action->intParam2 = levelId;
    ActionQueue::QueueAction(std::move(action));
}

// ============================================================================================================
// [SECTION] Layout
// ============================================================================================================

StartGameWindow* StartGameWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    // Registered first, because the sprites below ask for frames of this art by name.
    LevelArt::Register();
    GUIBuilder::WindowSpec spec;
    spec.name = "StartGameWindow";
    spec.kind = GUIBuilder::Kind::Horizontal;
    spec.size = {860, 1100};
    spec.z = -150.0f;
    GUIWindow* w = GUIBuilder::Window(spec, parent, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    auto* win = root->AddComponent<StartGameWindow>();
    if (GameObject* t = cont->Find("Title")) win->title = Handle<TextMesh>(t->GetComponent<TextMesh>());
    for (int32_t i = 0; i < 3; ++i) {
        // Three columns around the centre: i = 0, 1 and 2 give x = -200, 0 and 200. The z values
        // -1, -2 and -3 stack slot, star and band aid from back to front.
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        const auto k = static_cast<size_t>(i);
        // Each star stands on its empty place, so that the one that brings the band aid is seen before it is won.
        sprite("StarSlot", cont, {x, 330, -1}, "star_slot");
        win->stars[k] = Handle<Sprite>(sprite("Star", cont, {x, 330, -2}, "star"));
        // The band aid sits on the corner of the star that brings it.
        Sprite* bandAid = sprite("BandAid", cont, {x + 42, 295, -3}, "bandaid");
        bandAid->setScale({0.7f, 0.7f, 1});
        win->bandAids[k] = Handle<Sprite>(bandAid);
    }
    // The goals between the stars and the boosters, in the counters of the level's interface.
    GameObject* goalsObj = GameObject::Create("Goals", cont);
    goalsObj->setLocalPosition({0, 110, -2});
    goalsObj->setLocalScale({1.25f, 1.25f, 1});
    win->goals = Handle<GameGoals>(GameGoals::Build(goalsObj, kGoalSlots));
    GUIManager* screens = GUIManager::Instance();
    const Vector2 design{screens->DesignWidth(), screens->DesignHeight()};
    win->boostersText =
        Handle<TextMesh>(GUIBuilder::Text("BoostersText", "", cont, {0, -100, -2}, 40.0f, {0.45f, 0.25f, 0.1f, 1.0f}));
    for (int32_t i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create(("Booster" + std::to_string(i + 1)).c_str(), cont);
        // Under the holes of the booster lessons, which light them from fixed places of the design screen (the
        // window's centre is the design screen's centre).
        const Vector2 hole = BoosterTutorial::HoleCentre(i + 1);
        // The hole is measured from the screen's top-left corner with y downward, the window from
        // its centre with y upward. On a design screen of 1080 by 1920, a hole at (340, 1200)
        // gives x = 340 - 540 = -200 and y = 960 - 1200 = -240.
        g->setLocalPosition({hole.x - design.x / 2, design.y / 2 - hole.y, -2});
        g->AddComponent<BoxCollider>()->size = {200, 200, 10};
        auto* item = g->AddComponent<UIItem>();
        item->sendMessageTarget = Handle<GameObject>(g);
        // Sent by name to this same object, so the text must match the message StartGamePowerup
        // declares.
        item->SendMessageOnClickMethodName = "SwitchCheckbox";
        g->AddComponent<UIButtonTween>();
        auto* b = g->AddComponent<StartGamePowerup>();
        // Relies on the three booster ids following one another from POWERUP_BOOSTER1. The id is
        // set after AddComponent, so the item is looked up here with the final id, whatever Awake
        // found.
        b->powerupId = Constants::POWERUP_BOOSTER1 + i;
        b->item = GameUtils::GetPowerup(b->powerupId);
        // What a usable booster shows hangs under "Unlocked" and the lock under "Locked". Init
        // hands both to ShowPowerupButton, and isLocked reads the second, so new parts belong
        // under the one they should appear with.
        GameObject* open = GameObject::Create("Unlocked", g);
        GameObject* locked = GameObject::Create("Locked", g);
        b->unlockedCont = Handle<GameObject>(open);
        b->lockedCont = Handle<GameObject>(locked);
        b->bgSprite = Handle<Sprite>(sprite("Bg", open, {0, 0, 0}, "booster_cont1"));
        GameObject* pc = GameObject::Create("PowerupCont", open);
        pc->setLocalPosition({0, 0, -1});
        b->powerupCont = Handle<GameObject>(pc);
        b->amountSprite = Handle<Sprite>(sprite("Amount", open, {60, -60, -2}, "booster_inactive"));
        // The number and the buy icon share one spot; updateChecked shows at most one of them.
        b->amountText = Handle<TextMesh>(GUIBuilder::Text("AmountText", "", open, {60, -60, -3}, 30.0f));
        b->amountIcon = Handle<Sprite>(sprite("BuyIcon", open, {60, -60, -3}, "booster_buy"));
        GUIBuilder::Panel("Lock", locked, {0, 0, 0}, {180, 180}, {0.5f, 0.5f, 0.55f, 1.0f});
        GUIBuilder::Text("LockText", T::_("Locked"), locked, {0, 0, -1}, 30.0f);
        win->powerups[static_cast<size_t>(i)] = Handle<StartGamePowerup>(b);
    }
    // The press goes to the root, the object that carries this component, under the message name
    // "Play".
    GUIBuilder::Button("PlayButton", T::_("Play"), cont, {0, -440, -3}, {360, 130}, root, "Play",
                       {0.3f, 0.75f, 0.3f, 1.0f});
    return win;
}

}  // namespace zb
