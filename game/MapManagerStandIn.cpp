/*
 * Builds the map screen in code and keeps it in step with the player's record. BuildMapStandIn
 * installs the GUI services, restores the record if asked, then creates the objects and hands
 * their handles to the one MapManagerStandIn. From there the manager works in two ways: events
 * from the bus redraw the bars, rebuild the level grid or switch the map on and off, and a
 * one-second timer grants the lives that have come due. The numbers shown are read from
 * GameManager at each redraw.
 */
#include "game/MapManagerStandIn.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/FormatUtils.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "game/GameManager.h"
#include "game/GameUI.h"
#include "game/GameUtils.h"
#include "game/PauseWindow.h"
#include "game/StartGameWindow.h"
#include "game/TransitionScript.h"
#include "gui/AspectRatio.h"
#include "gui/BlurCamera2Script.h"
#include "gui/BuyCrackersWindow.h"
#include "gui/BuyLivesWindow.h"
#include "gui/BuyPowerupWindow.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindowContainer.h"
#include "gui/SidePanelScript.h"
#include "gui/WindowCommand.h"

namespace zb {

// ============================================================================================================
// [SECTION] Services and buttons
// ============================================================================================================

int32_t GameGUIServices::Lives() const {
    return GameManager::Instance()->Lives();
}

int32_t GameGUIServices::HighestLevelId(int32_t mapId) const {
    return GameManager::Instance()->GetHighestUnlockedLevelId(mapId);
}

// Runs on the button's "Select" message. RefreshLevels sets mapId and levelId right after adding
// the component, so they are in place before a press.
void MapLevelButton::Select() {
    GUIUtils::ShowSelectLevel(mapId, levelId, true);
}

// ============================================================================================================
// [SECTION] The map's commands
// ============================================================================================================

void MapManagerStandIn::Awake() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, "WindowEvent");
        bus->AddListener(this, "ValueUpdateEvent");
    }
}

void MapManagerStandIn::Start() {
    RefreshLevels();
    RefreshBars();
}

void MapManagerStandIn::HandleEvent(const IEvent& evt) {
    // A value change is dealt with here and never reaches the window commands. Each type redraws
    // the bars; MAP also rebuilds the grid, since stars or open levels may differ.
    if (dynamic_cast<const ValueUpdateEvent*>(&evt)) {
        RefreshBars();
        if (static_cast<const ValueUpdateEvent&>(evt).type == ValueUpdateEvent::MAP) RefreshLevels();
        return;
    }
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "ShowCamera" || e->action == "HideCamera") {
        Utils::ObjectActive(mapCont.get(), e->action == "ShowCamera");
    } else if (e->action == "IsMapLoaded") {
        // The map is built in one go, so the answer is true at once; a sender may leave the
        // callback empty.
        if (e->callback) e->callback(std::any(true));
    } else if (e->action == "UnlockLevel" || e->action == "UnlockPet" || e->action == "UnlockPetTutorial") {
        Utils::DebugLog("MapManager: %s %d", e->action, e->param);
        RefreshLevels();
    } else if (e->action == "MoveToLevel") {
        // Every level button is on screen: there is nothing to scroll to.
        Utils::DebugLog("MapManager: MoveToLevel %d", e->param);
    }
}

void MapManagerStandIn::ShowCrackersShop() {
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(WindowEvent("BuyCrackersWindow", "Show", std::string("map"), Callback()));
}

void MapManagerStandIn::Update() {
    sinceRefresh_ += Time::deltaTime();
    if (sinceRefresh_ < 1.0f) return;
    // The timer restarts from zero, not from the remainder, so the gap is one second or a little
    // more. Lives lose nothing by it: RefillLives counts from timestamps, not from ticks.
    sinceRefresh_ = 0.0f;
    // Comes before the bars, so that a life granted now shows in the same pass.
    RefillLives();
    RefreshBars();
}

// Turns the clock time since the last life into whole lives, up to the maximum.
void MapManagerStandIn::RefillLives() {
    GameManager* gm = GameManager::Instance();
    const int32_t lives = gm->Lives();
    if (lives >= Constants::MAX_LIVES) return;
    const int64_t elapsed = static_cast<int64_t>(Utils::GetUnixTimestamp()) - gm->LastLifeTime();
    // Also leaves here when the clock was set back and elapsed is negative.
    if (elapsed < Constants::LIVES_RECHARGE_TIME) return;
    // If a life took 100 s, 250 s had passed and 3 lives were missing, due would be 2; with 1
    // missing it would be capped at 1.
    const auto due =
        static_cast<int32_t>(std::min<int64_t>(elapsed / Constants::LIVES_RECHARGE_TIME, Constants::MAX_LIVES - lives));
    gm->SetLives(lives + due);
    // Moves on by the time paid for, not to the current time, so a part-waited life is kept: in
    // the 250 s example, 50 s still count towards the next one.
    gm->SetLastLifeTime(gm->LastLifeTime() + due * Constants::LIVES_RECHARGE_TIME);
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::LIVES, true, 0, 0));
}

void MapManagerStandIn::RefreshBars() {
    GameManager* gm = GameManager::Instance();
    if (TextMesh* t = coinsText.get()) t->setText(Sprintf::s(T::_("Coins: %d"), gm->Coins()));
    if (TextMesh* t = livesText.get()) t->setText(Sprintf::s(T::_("Lives: %d"), gm->Lives()));
    if (TextMesh* t = crackersText.get()) t->setText(Sprintf::s(T::_("Crackers: %d"), gm->Crackers()));
    if (TextMesh* t = livesTimeText.get()) {
        // Seconds to the next life: with a 100 s wait and the last life 30 s ago, 70. With lives
        // at the maximum the text is "Full" instead.
        const int32_t left = Constants::LIVES_RECHARGE_TIME + gm->LastLifeTime() - Utils::GetUnixTimestamp();
        t->setText(gm->Lives() >= Constants::MAX_LIVES ? T::_("Full") : FormatUtils::FormatTimeLeftMS(left));
    }
}

void MapManagerStandIn::RefreshLevels() {
    GameObject* cont = levelsCont.get();
    if (cont == nullptr) return;
    Utils::DestroyChildren(cont, true);
    GameManager* gm = GameManager::Instance();
    int32_t index = 0;
    for (const auto& level : GameUtils::GetLevelsList(mapId)) {
        // Skipped before index grows, so a level left out makes no hole in the grid.
        if (!gm->CanLevelBeUpdated(mapId, level->id)) continue;
        const int32_t stars = gm->GetLevel(mapId, level->id)->stars;
        // Level 12 with 2 stars reads "12**". The clamp comes before the cast: a negative count
        // turned into size_t would ask for an enormous string.
        const std::string label =
            std::to_string(level->id) + std::string(static_cast<size_t>(std::clamp(stars, 0, 3)), '*');
        // Five to a row, left to right and then downwards, with y more negative further down:
        // index 7 is column 2, row 1, at (540, -590).
        const Vector3 at{160.0f + 190.0f * static_cast<float>(index % 5),
                         -420.0f - 170.0f * static_cast<float>(index / 5), 0};
        UIItem* b = GUIBuilder::Button(("Level" + std::to_string(level->id)).c_str(), label, cont, at, {160, 130},
                                       nullptr, "Select", {0.4f, 0.65f, 0.95f, 1.0f});
        auto* button = b->gameObject()->AddComponent<MapLevelButton>();
        button->mapId = mapId;
        button->levelId = level->id;
        // The button could not be named as its own target while it was being created, so Button
        // got null and the target is set here; "Select" then goes to the object that holds the
        // MapLevelButton.
        b->sendMessageTarget = Handle<GameObject>(b->gameObject());
        ++index;
    }
}

// ============================================================================================================
// [SECTION] The scene
// ============================================================================================================

namespace {

// The screen side goes to SidePanelScript, while `at` only shifts the background inside the bar.
// Callers parent their texts and buttons to the returned object, so those move with it.
GameObject* bar(const char* name, ScreenPosition pos, Vector3 at, Vector2 size, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition({0, 0, 50});
    auto* panel = g->AddComponent<SidePanelScript>();
    panel->position = pos;
    panel->height = 200;
    GUIBuilder::Panel("Bar", g, at, size, {0.4f, 0.6f, 0.9f, 1.0f});
    return g;
}

TextMesh* barText(const char* name, GameObject* barObj, Vector3 at) {
    return GUIBuilder::Text(name, "", barObj, at, 40.0f, Color::white());
}

}  // namespace

GameObject* BuildMapStandIn(bool restoreRecord) {
    GUIBuilder::RegisterArt();
    GUIServices::Install(std::make_unique<GameGUIServices>());
    // Reading the stored record again is safe after start-up: a pending change is saved first.
    if (restoreRecord) GameManager::Instance()->Restore();
    GUIManager* m = GUIManager::Instance();
    const float vw = m->VirtualWidth(), vh = m->VirtualHeight();

    GUIBuilder::InterfaceCamera({0.2f, 0.35f, 0.25f, 1.0f});

    GameObject* gui = GameObject::Create("GUI");
    gui->AddComponent<GUIContainer>();
    GameObject* windows = GameObject::Create("GUIWindowContainer", gui);
    windows->AddComponent<GUIWindowContainer>();

    GameObject* manager = GameObject::Create("MapManager");
    auto* map = manager->AddComponent<MapManagerStandIn>();
    GameObject* mapCont = GameObject::Create("Map", windows);
    mapCont->setLocalPosition({0, 0, 600});
    GUIBuilder::Text("Title", T::_("Choose a level"), mapCont, {vw / 2, -300, 0}, 72.0f, {1.0f, 0.9f, 0.5f, 1.0f});
    // RefreshLevels empties this object, so the title sits beside it under Map and survives a
    // rebuild.
    GameObject* levels = GameObject::Create("Levels", mapCont);
    map->mapCont = Handle<GameObject>(mapCont);
    map->levelsCont = Handle<GameObject>(levels);

    GameObject* top = bar("MapTopBar", ScreenPosition::TopHalf, {0, -100, 0}, {vw - 40, 170}, gui);
    map->coinsText = Handle<TextMesh>(barText("Coins", top, {-250, -80, -1}));
    map->livesText = Handle<TextMesh>(barText("Lives", top, {150, -80, -1}));
    map->livesTimeText = Handle<TextMesh>(barText("LivesTime", top, {380, -80, -1}));
    GameObject* left = bar("MapBotLeftBar", ScreenPosition::BottomLeft, {200, 100, 0}, {360, 170}, gui);
    map->crackersText = Handle<TextMesh>(barText("Crackers", left, {200, 100, -1}));
    GameObject* right = bar("MapBotRightBar", ScreenPosition::BottomRight, {-200, 100, 0}, {360, 170}, gui);
    // The last argument is the name of the manager's method, so renaming ShowCrackersShop means
    // changing this string too.
    GUIBuilder::Button("CrackersButton", T::_("Crackers"), right, {-200, 100, -1}, {300, 120}, manager,
                       "ShowCrackersShop");

    GameObject* blur = GameObject::Create("BlurCamera", gui);
    blur->setLocalPosition({vw / 2, -vh / 2, 300});
    auto* s = blur->AddComponent<Sprite>();
    s->SetSprite(GUIBuilder::kCollection, "background1");
    s->setScale({vw / 64.0f, vh / 64.0f, 1});
    blur->AddComponent<BlurCamera2Script>()->sprite = Handle<Sprite>(s);

    // The board's interface, found by the board at "/GUI/BoardUI"; its bars stay hidden until a level starts.
    GameUI::Build(gui);
    // One background is shared by the five windows built next, so it has to exist before them.
    GUIWindowBg* dim = GUIBuilder::WindowBg(gui);
    StartGameWindow::Build(windows, dim);
    BuyLivesWindow::Build(windows, dim);
    BuyPowerupWindow::Build(windows, dim);
    BuyCrackersWindow::Build(windows, dim);
    PauseWindow::Build(windows, dim);
    TransitionScript::Build(gui);
    GUITutorialCont::Build(gui);  // the tutorials' bubbles, highlights and hand
    return gui;
}

// May be called again: a scene name already registered is left as it is. The lambda builds the
// scene later, when it is loaded, and passes true so that the record is read again then.
void RegisterMapStandInScene() {
    GUIBuilder::RegisterArt();
    if (!SceneManager::IsRegistered(MapManagerStandIn::kSceneName))
        SceneManager::Register(MapManagerStandIn::kSceneName, [] { BuildMapStandIn(true); });
}

}  // namespace zb
