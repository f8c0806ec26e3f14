/*
 * Runs start-up as a chain of additive scene loads polled once a frame. Start begins the menu
 * load, Update watches whichever of the three operations is set, and menuDone then sets the next
 * one: the map or the first level. Whichever of those two finishes ends in selfDestruct, which
 * also clears INITIALIZING. The static half needs no instance: CheckInitMap starts the map load
 * under the guard of MAP_STARTED, and CheckInitMap2 repeats itself by timer until the map answers.
 * RegisterScene assembles the loading screen whose camera, picture and bar the component drives.
 */
#include "level/InitScript.h"

#include <cmath>
#include <string>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/UIProgressBar.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "level/GameAnalytics.h"
#include "level/TransitionScript.h"
#include "net/HttpManager.h"
#include "sprites/MTMMaterialSelector.h"

namespace zb {
namespace {

// Does not clamp: halfway from 0.1 to 0.7 gives 0.4, while a `t` outside 0 to 1 runs past the
// ends.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// `start` has to be a reading of the same clock. Start takes it once, so every duration logged
// here counts from start-up, not from the beginning of the load it reports.
float secondsSince(float start) {
    return Time::realtimeSinceStartup() - start;
}

// The map's answer to "IsMapLoaded"; false when no map listens.
bool isMapLoaded() {
    // Without a bool answer this stays false, so a missing bus or listener reads as "not loaded".
    bool loaded = false;
    // The callback writes to a local by reference, so the answer has to arrive before this
    // function returns. The event is therefore triggered, not queued; a callback run later would
    // write to a dead variable.
    WindowEvent ask("MapManager", "IsMapLoaded", Callback([&loaded](const std::any& v) {
                        if (const bool* b = std::any_cast<bool>(&v)) loaded = *b;
                    }));
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(ask);
    return loaded;
}

// One step of the wait: each check that fails schedules the next one. The callback is captured by
// value because the caller has long returned when the timer fires.
void pollMapLater(std::function<void()> callback) {
    ThreadsafeTimer::Instance()->Later(0.01f, Callback([callback] { InitScript::CheckInitMap2(callback); }));
}

}  // namespace

// With MAP_STARTED false again, the next CheckInitMap starts a new load instead of waiting for the
// old one. Clearing `mapLoad` gives up this class's share of the operation.
void InitScript::ResetStatics() {
    INITIALIZING = false;
    MAP_STARTED = false;
    mapLoad = nullptr;
}

// Reads `cam` and `pet`, so the handles must be filled before the component wakes; building it
// inside a template provides that.
void InitScript::Awake() {
    EventManager::Instance()->AddListener(this, "WindowEvent");
    GUIManager* gm = GUIManager::Instance();
    const float ratio = gm->VirtualWidth() / gm->DesignWidth();
    Utils::DebugLog("virtual %f, design %f, ar %.1f", gm->VirtualWidth(), gm->DesignWidth(), ratio);
    if (Camera* c = cam.get()) {
        // The wider the virtual screen is against the design, the smaller the view. At a ratio of
        // 1.25 a size of 1000 becomes 1000 / 1.25 - 5 = 795.
        c->orthographicSize = c->orthographicSize / ratio - 5.0f;
        if (Sprite* p = pet.get()) {
            Vector3 at = p->gameObject()->localPosition();
            // The orthographic size is half the visible height, so its negative is the lower edge
            // of a view centred on y 0. This uses the new size and must follow the change above.
            at.y = -c->orthographicSize;
            p->gameObject()->setLocalPosition(at);
        }
    }
    QualitySettings::setShadows(MobilePrefs::Instance().ShadowsEnabled() ? ShadowQuality::All : ShadowQuality::Disable);
}

// Only records that the board has reported. The report may come before or after the scene
// operation finishes, since Update acts when both hold.
void InitScript::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr || e->action != "Call") return;
    Utils::DebugLog("Level Loaded");
    levelLoaded = true;
}

// Half of the menu load shows as 0.4 on the bar, half of the map or level load as 0.8.
void InitScript::updateProgress(int32_t index, float value) {
    if (UIProgressBar* bar = progress.get())
        bar->setValue(index == 1 ? lerp(0.1f, 0.7f, value) : lerp(0.7f, 0.9f, value));
}

void InitScript::Start() {
    INITIALIZING = true;
    startTime = Time::realtimeSinceStartup();
    GUIWindow::ClearWindowsOpen();
    // The guarded restore: a stored record that does not read back valid is kept aside, never adopted.
    GameManager::Instance()->Restore();
    // The game's web requests run on it from start-up on; it polls them every frame and survives scene loads.
    HttpManager::Instance();
    // Analytics events from here on go onto the server's action queue (the first session opens with the menu).
    GameAnalytics::Install();
    GameFlowServices& services = GameFlowServices::Instance();
    services.Synchronize();
    // Additive, so this scene stays up, and with it the component that has to poll the operation.
    async = SceneManager::LoadSceneAsync(kMenuScene, LoadSceneMode::Additive);
    GameUtils::CheckUpdatedLevels();
    GameUtils::SetGameActive(false);
    updateProgress(0, 0.0f);
    Utils::DebugLog("Initializing facebook");
    services.InitSocial();
    services.InitAttribution(Config::APPSFLYER_KEY(), Config::ITUNES_APP_ID());
}

void InitScript::Update() {
    // menuDone clears `async` and sets one of the other two operations, so a block below can
    // already report the new load in this same frame.
    if (async) {
        updateProgress(1, async->progress());
        if (async->isDone()) menuDone();
    }
    if (asyncMap) {
        updateProgress(2, asyncMap->progress());
        if (asyncMap->isDone()) {
            Utils::DebugLog("MAP DONE: %f", secondsSince(startTime));
            GameFlowServices::Instance().Loaded("Map", static_cast<int32_t>(std::lround(secondsSince(startTime))));
            // On this route the flag is set only when the load is over. A later CheckInitMap then
            // asks the map whether it is up and does not load the scene again.
            MAP_STARTED = true;
            asyncMap = nullptr;
            selfDestruct();
            return;
        }
    }
    if (asyncTutorial) {
        updateProgress(2, asyncTutorial->progress());
        // The board says when it is built; a scene loaded before that keeps the loading screen.
        if (asyncTutorial->isDone() && levelLoaded) {
            Utils::DebugLog("LEVEL DONE: %f", secondsSince(startTime));
            GameFlowServices::Instance().Loaded("Level", static_cast<int32_t>(std::lround(secondsSince(startTime))));
            Utils::DebugLog("Destroying InitScript");
            // Cleared so that this block cannot run twice, should another Update come before the
            // object is gone.
            asyncTutorial = nullptr;
            if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(BoardEvent("Start", 0, 0));
            auto level = GameUtils::GetLevel(Constants::MAP_MAIN, Constants::FIRST_LEVEL);
            auto stored = GameManager::Instance()->GetLevel(Constants::MAP_MAIN, Constants::FIRST_LEVEL);
            // The stored tries count earlier attempts, so a record with 0 is reported as try 1. A
            // level without a definition is reported with version 0.
            GameFlowServices::Instance().LevelStarted(Constants::MAP_MAIN, Constants::FIRST_LEVEL,
                                                      level ? level->version : 0, stored->tries + 1,
                                                      stored->stars >= Constants::MIN_STARS_CLEARED);
            selfDestruct();
        }
    }
}

// Clearing `async` first makes this run once per menu load.
void InitScript::menuDone() {
    async = nullptr;
    if (!valuesUpdated) {
        valuesUpdated = true;
        if (EventManager* bus = EventManager::Instance())
            bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::ALL, false, 0, 0));
    }
    const float seconds = secondsSince(startTime);
    Utils::DebugLog("MENU DONE: %f", seconds);
    GameFlowServices& services = GameFlowServices::Instance();
    services.Nop();
    services.Loaded("Menu", static_cast<int32_t>(std::lround(seconds)));
    // The branch decides which operation Update watches next; exactly one of the two gets set.
    if (GameManager::Instance()->IsTutorialDone(Constants::FIRST_LEVEL)) {
        asyncMap = SceneManager::LoadSceneAsync(services.MapSceneName(), LoadSceneMode::Additive);
        Utils::DebugLog("MAP START: %f", secondsSince(startTime));
    } else {
        startFirstLevel();
    }
}

// Leaves MAP_STARTED false, because no map is loaded on this route. That is what later makes
// CheckInitMap load it when the player leaves the level.
void InitScript::startFirstLevel() {
    GUIUtils::HideMapUI(false);
    GUIUtils::ShowBoardUI(false);
    EventManager* bus = EventManager::Instance();
    bus->TriggerEvent(WindowEvent("BlurCamera", "Show", 0.0f));
    bus->QueueEvent(WindowEvent("MapManager", "HideCamera", 0.0f));
    // The active map, the level and the board's start data are set before the game scene is
    // requested, so that code waking in that scene finds them in place.
    GameUtils::SetGameActive(true);
    GameUtils::SetActiveGameMapId(Constants::MAP_MAIN);
    GameUtils::SetActiveGameId(Constants::FIRST_LEVEL);
    GameFlowServices& services = GameFlowServices::Instance();
    services.SetBoardStart(GameUtils::GetLevel(Constants::MAP_MAIN, Constants::FIRST_LEVEL), 1, {});
    SceneManager::SetBackgroundLoadingPriority(LoadingPriority::Low);
    TransitionScript::PreinitObjectPool();
    asyncTutorial = SceneManager::LoadSceneAsync(kGameScene, LoadSceneMode::Additive);
    Utils::DebugLog("Loading tutorial");
}

// Unloads the whole collection behind `sprite`, so that sprite must show the loading picture's own
// collection. If it showed the interface's, the menu would lose its textures too.
void InitScript::selfDestruct() {
    INITIALIZING = false;
    if (Sprite* s = sprite.get())
        if (SpriteCollection* c = s->Collection()) c->UnloadTextures();
    Destroy(gameObject());
}

// MAP_STARTED says only that the scene was requested, so the map itself is asked whether it is up.
// A second caller during the load joins the wait with its own callback and starts no second load.
bool InitScript::CheckInitMap(std::function<void()> callback) {
    if (MAP_STARTED) {
        if (isMapLoaded()) return false;
        pollMapLater(std::move(callback));
        return true;
    }
    // Set before the load begins, so that any call from here on takes the waiting branch.
    MAP_STARTED = true;
    mapLoad = SceneManager::LoadSceneAsync(GameFlowServices::Instance().MapSceneName(), LoadSceneMode::Additive);
    pollMapLater(std::move(callback));
    return true;
}

// Passes a copy of `leave`, which keeps the original callable when no wait is needed. It runs
// either here or from the poll, not both.
void InitScript::LeaveForMap(std::function<void()> leave) {
    if (!CheckInitMap(leave)) {
        leave();
        return;
    }
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent("LoadingText", "Show", 0.0f));
}

// Needs both the map's own answer and the end of the load operation. `mapLoad` is null when Update
// loaded the map, or when an earlier waiter has already cleared it; then the answer alone decides.
void InitScript::CheckInitMap2(std::function<void()> callback) {
    if (isMapLoaded() && (!mapLoad || mapLoad->isDone())) {
        mapLoad = nullptr;
        // Hidden before the callback, so that whatever the callback shows does not appear under
        // the loading text.
        if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent("LoadingText", "Hide", 0.0f));
        if (callback) callback();
        return;
    }
    pollMapLater(std::move(callback));
}

// =========================================================================================================
// The loading screen scene
// =========================================================================================================

void InitScript::RegisterScene() {
    // A template, so that the component wakes with its fields set (its creation work needs the camera).
    Template::Register("InitScript", [](GameObject& root) {
        GUIManager* gm = GUIManager::Instance();
        GUIBuilder::RegisterArt();
        GameObject* camObj = GameObject::Create("LoadingCamera", &root);
        // Looking along z from -1000, the clip planes cover -999 to 2000. The picture at 10
        // therefore lies behind the title and the bar at 0.
        camObj->setLocalPosition({0, 0, -1000});
        auto* c = camObj->AddComponent<Camera>();
        // Half the virtual height, so that one world unit equals one virtual unit: a height of
        // 1920 gives 960.
        c->orthographicSize = gm->VirtualHeight() / 2.0f;
        c->nearClipPlane = 1.0f;
        c->farClipPlane = 3000.0f;
        c->backgroundColor = {0.35f, 0.45f, 0.6f, 1.0f};
        c->depth = 10.0f;  // drawn over the interface that loads beneath it

        RegisterTextureSetArt();
        GameObject* picture = GameObject::Create("Picture", &root);
        auto* bg = picture->AddComponent<Sprite>();
        bg->SetSprite(kLoadingCollection, "loading");
        // A virtual width of 1280 gives a scale of 20. The recipe for "loading" sets no size, so
        // the divisor rests on FrameRecipe's default.
        picture->setLocalScale({gm->VirtualWidth() / 64.0f, gm->VirtualHeight() / 64.0f, 1});
        picture->setLocalPosition({0, 0, 10});
        GUIBuilder::Text("Title", "Zembrolia", &root, {0, 300, 0}, 120.0f, {1.0f, 0.9f, 0.5f, 1.0f});

        GameObject* barObj = GameObject::Create("Progress", &root);
        // The bar's origin is its left end: the fill is anchored there and grows to 800, from -400
        // to 400 on screen. The track, 820 wide and centred at 400, shows 10 units at either end.
        barObj->setLocalPosition({-400, -500, 0});
        GUIBuilder::Panel("Track", barObj, {400, 0, 1}, {820, 70}, {0.2f, 0.15f, 0.1f, 1.0f});
        SlicedSprite* fill = GUIBuilder::Panel("Fill", barObj, {0, 0, 0}, {800, 50}, {0.95f, 0.7f, 0.2f, 1.0f});
        fill->setAnchor(SpriteAnchor::MiddleLeft);
        auto* bar = barObj->AddComponent<UIProgressBar>();
        bar->slicedSpriteBar = Handle<SlicedSprite>(fill);
        bar->emptySlicedWidth = 0.0f;
        bar->fullSlicedWidth = 800.0f;

        // Wakes before the loading screen's script, so every sprite from here on draws the selected sets.
        auto* selector = root.AddComponent<MTMMaterialSelector>();
        selector->screenWidth = Platform::ScreenWidth();
        selector->screenHeight = Platform::ScreenHeight();
        selector->isCellphone = gm->IsCellphone();
        selector->inEditor = Platform::IsEditor();

        auto* init = root.AddComponent<InitScript>();
        init->cam = Handle<Camera>(c);
        init->sprite = Handle<Sprite>(bg);
        init->progress = Handle<UIProgressBar>(bar);
    });
    MTMMaterialSelector::RegisterTemplates(ResolutionTextureSet(), CommonTextureSet());
    SceneManager::Register(kSceneName, [] { Instantiate("InitScript"); });
}

std::vector<std::string> InitScript::ResolutionTextureSet() {
    return {GUIBuilder::kCollection};
}

std::vector<std::string> InitScript::CommonTextureSet() {
    return {kLoadingCollection};
}

// Called each time the loading screen is built, so the check for existing recipes keeps a repeat
// from registering the frame again.
void InitScript::RegisterTextureSetArt() {
    GUIBuilder::RegisterArt();
    // The picture has a collection of its own: it is released when the loading screen goes, the interface's stays.
    if (!ProceduralArt::HasRecipes(kLoadingCollection)) {
        FrameRecipe picture;
        picture.shape = FrameShape::Rect;
        picture.fill = {0.35f, 0.45f, 0.6f, 1.0f};
        // The frame is stretched over the whole screen, and an outline or a shine would stretch
        // with it.
        picture.outlineWidth = 0.0f;
        picture.shine = false;
        ProceduralArt::RegisterFrame(kLoadingCollection, "loading", picture);
    }
}

}  // namespace zb
