/*
 * Builds a simple level map and keeps it in step with the player's record. RegisterMapStandInScene
 * registers a builder, and BuildMapStandIn creates the objects and hands the manager handles to
 * the texts and containers it redraws. From then on data flows one way: GameManager holds the
 * coins, lives, crackers and stars, and RefreshBars and RefreshLevels copy them to the screen.
 * Redraws are triggered by Start, by value and window events, and by a pass about once a second
 * that also refills lives. Opening a level or the shop goes out through GUIUtils or a queued
 * window event.
 */
#include "level/MapManagerStandIn.h"

#include <algorithm>
#include <string>

#include "config/Constants.h"
#include "config/Level.h"
#include "core/EventManager.h"
#include "core/FormatUtils.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindowContainer.h"
#include "gui/SidePanelScript.h"
#include "gui/WindowCommand.h"
#include "level/InitScript.h"
#include "level/MenuScene.h"

namespace zb {

// ============================================================================================================
// [SECTION] Services and buttons
// ============================================================================================================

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
    // Value updates are handled first and return, so the command branch below sees just the other
    // events. Every value update redraws the bars, but the buttons are rebuilt for MAP alone,
    // because that destroys and recreates all of them.
    if (dynamic_cast<const ValueUpdateEvent*>(&evt)) {
        RefreshBars();
        if (static_cast<const ValueUpdateEvent&>(evt).type == ValueUpdateEvent::MAP) RefreshLevels();
        return;
    }
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "ShowCamera" || e->action == "HideCamera") {
        // Only the map's container is switched. The manager sits on a root object of its own, so
        // it goes on answering commands and refilling lives while the map is hidden.
        Utils::ObjectActive(mapCont.get(), e->action == "ShowCamera");
    } else if (e->action == "IsMapLoaded") {
        // The answer is given at once, during the event, and is true whenever this object exists
        // to hear the question.
        if (e->callback) e->callback(std::any(true));
    } else if (e->action == "UnlockLevel" || e->action == "UnlockPet" || e->action == "UnlockPetTutorial") {
        Utils::DebugLog("MapManager: %s %d", e->action, e->param);
        // Nothing is unlocked here. The buttons are redrawn from GameManager's record, so a newly
        // opened level appears only if the record already allows it.
        RefreshLevels();
        // With show-next the level unlocked opens its start window (the map has no unlock sequence to play).
        if (e->action == "UnlockLevel" && e->param2 != 0) GUIUtils::ShowSelectLevel(mapId, e->param, true);
        // The two commands order their parameters differently: UnlockLevel has the level in param
        // and the show-next flag in param2, while UnlockPet has the level in param2 and the flag
        // in param4.
        if (e->action == "UnlockPet" && e->param4 != 0) GUIUtils::ShowSelectLevel(mapId, e->param2, true);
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
    // The remainder is dropped, so a pass may come slightly late. No life is lost by it, because
    // RefillLives counts from timestamps and not from the number of passes.
    sinceRefresh_ = 0.0f;
    // Refilling comes first so that the bars show the new count in the same pass.
    RefillLives();
    RefreshBars();
}

void MapManagerStandIn::RefillLives() {
    GameManager* gm = GameManager::Instance();
    const int32_t lives = gm->Lives();
    if (lives >= Constants::MAX_LIVES) return;
    // The subtraction is done in 64 bits, so an old or zero last life time cannot overflow it. A
    // clock set back gives a negative value, which the next check turns away.
    const int64_t elapsed = static_cast<int64_t>(Utils::GetUnixTimestamp()) - gm->LastLifeTime();
    if (elapsed < Constants::LIVES_RECHARGE_TIME) return;
    // Say the recharge time is 600, the maximum 5, and 1300 have passed with 2 lives left: 1300 /
    // 600 gives 2, below the 3 missing, so 2 lives are due. The last life time then moves on by
    // 1200 and the remaining 100 count towards the next life.
    const auto due =
        static_cast<int32_t>(std::min<int64_t>(elapsed / Constants::LIVES_RECHARGE_TIME, Constants::MAX_LIVES - lives));
    gm->SetLives(lives + due);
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
        // The end of the running recharge minus now: with a recharge time of 600, a last life at
        // 1000 and the clock at 1450, 150 are left. The value goes unused when lives are full.
        const int32_t left = Constants::LIVES_RECHARGE_TIME + gm->LastLifeTime() - Utils::GetUnixTimestamp();
        t->setText(gm->Lives() >= Constants::MAX_LIVES ? T::_("Full") : FormatUtils::FormatTimeLeftMS(left));
    }
}

void MapManagerStandIn::RefreshLevels() {
    GameObject* cont = levelsCont.get();
    if (cont == nullptr) return;
    // The buttons are made anew on each refresh, so keep no pointer to one across this call.
    Utils::DestroyChildren(cont, true);
    GameManager* gm = GameManager::Instance();
    int32_t index = 0;
    for (const auto& level : GameUtils::GetLevelsList(mapId)) {
        // A skipped level does not advance index, so the grid has no gaps.
        if (!gm->CanLevelBeUpdated(mapId, level->id)) continue;
        // One asterisk per star, so level 12 with 2 stars reads "12**". The clamp matters for
        // negative values, which would become a huge length in the cast.
        const int32_t stars = gm->GetLevel(mapId, level->id)->stars;
        const std::string label =
            std::to_string(level->id) + std::string(static_cast<size_t>(std::clamp(stars, 0, 3)), '*');
        // Five buttons to a row, counted from 0: index 7 is column 2 of row 1, at x = 160 + 380 =
        // 540 and y = -420 - 170 = -590.
        const Vector3 at{160.0f + 190.0f * static_cast<float>(index % 5),
                         -420.0f - 170.0f * static_cast<float>(index / 5), 0};
        UIItem* b = GUIBuilder::Button(("Level" + std::to_string(level->id)).c_str(), label, cont, at, {160, 130},
                                       nullptr, "Select", {0.4f, 0.65f, 0.95f, 1.0f});
        auto* button = b->gameObject()->AddComponent<MapLevelButton>();
        button->mapId = mapId;
        button->levelId = level->id;
        // The button sends "Select" to its own object, which did not exist when Button was called;
        // hence the null target there.
        b->sendMessageTarget = Handle<GameObject>(b->gameObject());
        ++index;
    }
}

// ============================================================================================================
// [SECTION] The scene
// ============================================================================================================

namespace {

// The panel and whatever is later added to the returned object are placed relative to it, so the
// bar moves as one piece.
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
    // Reading the stored record again is safe after start-up: a pending change is saved first.
    if (restoreRecord) GameManager::Instance()->Restore();
    const float vw = GUIManager::Instance()->VirtualWidth();

    // The map is up: a window leaving a level for it need not load it.
    InitScript::MAP_STARTED = true;
    GameObject* root = GameObject::Create("MapUI");
    GameObject* windows = GameObject::Create("MapContainer", root);
    windows->AddComponent<GUIWindowContainer>();
    GameObject* manager = GameObject::Create("MapManager");
    auto* map = manager->AddComponent<MapManagerStandIn>();
    // Behind the windows and the backdrop of a level.
    GameObject* mapCont = GameObject::Create("Map", windows);
    mapCont->setLocalPosition({0, 0, 600});
    GUIBuilder::Text("Title", T::_("Choose a level"), mapCont, {vw / 2, -300, 0}, 72.0f, {1.0f, 0.9f, 0.5f, 1.0f});
    // A container of its own, because RefreshLevels destroys everything in it and the title must
    // stay.
    GameObject* levels = GameObject::Create("Levels", mapCont);
    map->mapCont = Handle<GameObject>(mapCont);
    map->levelsCont = Handle<GameObject>(levels);

    GameObject* top = bar("MapTopBar", ScreenPosition::TopHalf, {0, -100, 0}, {vw - 40, 170}, root);
    map->coinsText = Handle<TextMesh>(barText("Coins", top, {-250, -80, -1}));
    map->livesText = Handle<TextMesh>(barText("Lives", top, {150, -80, -1}));
    map->livesTimeText = Handle<TextMesh>(barText("LivesTime", top, {380, -80, -1}));
    GameObject* left = bar("MapBotLeftBar", ScreenPosition::BottomLeft, {200, 100, 0}, {360, 170}, root);
    map->crackersText = Handle<TextMesh>(barText("Crackers", left, {200, 100, -1}));
    GameObject* right = bar("MapBotRightBar", ScreenPosition::BottomRight, {-200, 100, 0}, {360, 170}, root);
    // The method name must match the one listed in the manager's ZB_MESSAGES.
    GUIBuilder::Button("CrackersButton", T::_("Crackers"), right, {-200, 100, -1}, {300, 120}, manager,
                       "ShowCrackersShop");
    return root;
}

void RegisterMapStandInScene() {
    GUIBuilder::RegisterArt();
    MenuScene::Register();
    if (!SceneManager::IsRegistered(MapManagerStandIn::kSceneName))
        SceneManager::Register(MapManagerStandIn::kSceneName, [] {
            // Both conditions are read when the scene loads, not when it is registered. The
            // interface is built first, since the map's objects rely on it.
            if (GameObject::FindGlobal("/GUI") == nullptr) MenuScene::Build();
            BuildMapStandIn(!InitScript::INITIALIZING);
        });
}

}  // namespace zb
