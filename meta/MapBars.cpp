#include "meta/MapBars.h"

#include <algorithm>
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
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "gui/SidePanelScript.h"
#include "gui/WheelButton.h"

namespace zb {

void MapBars::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "ValueUpdateEvent");
}

void MapBars::Start() {
    RefreshBars();
    if (WheelButton* wheel = wheelButton.get()) {
        wheel->Init();
        wheel->Show(false);
    }
}

void MapBars::HandleEvent(const IEvent& evt) {
    if (!dynamic_cast<const ValueUpdateEvent*>(&evt)) return;
    RefreshBars();
    // New wheel data or a level unlocked may turn the wheel's button on or off.
    if (WheelButton* wheel = wheelButton.get()) wheel->updateState();
}

void MapBars::ShowCrackersShop() {
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(WindowEvent("BuyCrackersWindow", "Show", std::string("map"), Callback()));
}

void MapBars::ShowSettings() {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent("SettingsWindow", "Show", 0.0f));
}

void MapBars::Update() {
    sinceRefresh_ += Time::deltaTime();
    if (sinceRefresh_ < 1.0f) return;
    sinceRefresh_ = 0.0f;
    RefillLives();
    RefreshBars();
}

void MapBars::RefillLives() {
    GameManager* gm = GameManager::Instance();
    const int32_t lives = gm->Lives();
    if (lives >= Constants::MAX_LIVES) return;
    const int64_t elapsed = static_cast<int64_t>(Utils::GetUnixTimestamp()) - gm->LastLifeTime();
    if (elapsed < Constants::LIVES_RECHARGE_TIME) return;
    const auto due =
        static_cast<int32_t>(std::min<int64_t>(elapsed / Constants::LIVES_RECHARGE_TIME, Constants::MAX_LIVES - lives));
    gm->SetLives(lives + due);
    gm->SetLastLifeTime(gm->LastLifeTime() + due * Constants::LIVES_RECHARGE_TIME);
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::LIVES, true, 0, 0));
}

void MapBars::RefreshBars() {
    GameManager* gm = GameManager::Instance();
    if (TextMesh* t = coinsText.get()) t->setText(Sprintf::s(T::_("Coins: %d"), gm->Coins()));
    if (TextMesh* t = livesText.get()) t->setText(Sprintf::s(T::_("Lives: %d"), gm->Lives()));
    if (TextMesh* t = crackersText.get()) t->setText(Sprintf::s(T::_("Crackers: %d"), gm->Crackers()));
    if (TextMesh* t = livesTimeText.get()) {
        const int32_t left = Constants::LIVES_RECHARGE_TIME + gm->LastLifeTime() - Utils::GetUnixTimestamp();
        t->setText(gm->Lives() >= Constants::MAX_LIVES ? T::_("Full") : FormatUtils::FormatTimeLeftMS(left));
    }
}

namespace {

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

MapBars* MapBars::Build(GameObject* root, GameObject* owner) {
    GUIBuilder::RegisterArt();
    const float vw = GUIManager::Instance()->VirtualWidth();
    auto* map = owner->AddComponent<MapBars>();
    GameObject* manager = owner;
    GameObject* top = bar("MapTopBar", ScreenPosition::TopHalf, {0, -100, 0}, {vw - 40, 170}, root);
    map->coinsText = Handle<TextMesh>(barText("Coins", top, {-250, -80, -1}));
    map->livesText = Handle<TextMesh>(barText("Lives", top, {150, -80, -1}));
    map->livesTimeText = Handle<TextMesh>(barText("LivesTime", top, {380, -80, -1}));
    GameObject* left = bar("MapBotLeftBar", ScreenPosition::BottomLeft, {200, 100, 0}, {360, 170}, root);
    map->crackersText = Handle<TextMesh>(barText("Crackers", left, {200, 100, -1}));
    GameObject* right = bar("MapBotRightBar", ScreenPosition::BottomRight, {-200, 100, 0}, {360, 170}, root);
    GUIBuilder::Button("CrackersButton", T::_("Crackers"), right, {-200, 100, -1}, {300, 120}, manager,
                       "ShowCrackersShop");
    GUIBuilder::Button("SettingsButton", T::_("Settings"), right, {-200, 270, -1}, {300, 110}, manager, "ShowSettings",
                       {0.55f, 0.5f, 0.45f, 1.0f});
    map->wheelButton = Handle<WheelButton>(WheelButton::Build(left, {120, 290, -1}, 170.0f));
    return map;
}

}  // namespace zb
