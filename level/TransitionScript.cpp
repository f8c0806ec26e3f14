/*
 * Runs the cover between map and level as a chain of events, timers and a per-frame check. Show
 * lays out randomly turned pictures and books loadLevel for 1.4 s later; loadLevel sends the old
 * board away, starts the scene load and arms Update. Update waits for both the "Call" event and
 * the minimum time, then queues a "Hide" that comes back to this screen through HandleEvent. Hide
 * shrinks the pictures in random order, queues the board's "Start" and destroys them. The flags
 * isShown, loadingLevel and levelLoaded keep these steps in order, while the goal preview follows
 * its own "TransitionGoals" commands.
 */
#include "level/TransitionScript.h"

#include <cmath>

#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/ObjectPool.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameFlowServices.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/WindowCommand.h"
#include "level/GameGoals.h"
#include "level/LevelArt.h"
#include "platform/AudioMgr.h"

namespace zb {
namespace {

void queueWindow(const char* name, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(name, action, 0.0f));
}

void triggerWindow(const char* name, const char* action) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(WindowEvent(name, action, 0.0f));
}

// Show and Hide use the result unchecked, so a ThreadsafeTimer must exist before either of them
// runs.
ThreadsafeTimer* timer() {
    return ThreadsafeTimer::Instance();
}

}  // namespace

// ============================================================================================================
// [SECTION] The goal preview's holder
// ============================================================================================================

void TransitionGoalsScript::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

void TransitionGoalsScript::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    GameObject* go = gameObject();
    // A repeated "Show" is ignored, so a preview already on screen does not bounce in again.
    if (e->action == "Show" && !isShown) {
        isShown = true;
        qTween::Stop(go);
        go->setLocalScale(Vector3::zero());
        qTween::AddTween(go, qTweenParams::BuildF(0.0f, 1.0f, 0.3f, EaseType::easeOutBounce5Small, "qtuLocalScale"));
    } else if (e->action == "Hide" && isShown) {
        isShown = false;
        qTween::Stop(go);
        // Shrinks from the current scale, not from 1, so hiding in the middle of the pop-in does
        // not jump to full size first.
        qTween::AddTween(go,
                         qTweenParams::BuildF(go->localScale().x, 0.0f, 0.2f, EaseType::easeInSine, "qtuLocalScale"));
    } else if (e->action == "Hide") {
        // A "Hide" while not shown sets the scale to zero at once; the one queued by
        // TransitionScript::Start lands here when nothing has shown the preview yet.
        go->setLocalScale(Vector3::zero());
    }
}

// ============================================================================================================
// [SECTION] The screen
// ============================================================================================================

void TransitionScript::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "WindowEvent");
}

// Runs from both Start and Show; whichever comes first decides, and previewChosen_ makes later
// calls do nothing. Afterwards transitionGoals is the handle to use in every edition, because the
// reskin is moved into it when the plain preview goes.
void TransitionScript::chooseGoalsPreview() {
    if (previewChosen_) return;
    previewChosen_ = true;
    // The scene holds both previews; the edition keeps one.
    if (gameId == 1) {
        if (GameGoals* reskin = transitionGoalsReskin.get()) DestroyImmediate(reskin->gameObject());
    } else {
        // If both handles point to the same preview it must survive, since the next statement
        // keeps using it.
        if (GameGoals* plain = transitionGoals.get())
            if (plain != transitionGoalsReskin.get()) DestroyImmediate(plain->gameObject());
        transitionGoals = transitionGoalsReskin;
    }
}

void TransitionScript::Start() {
    chooseGoalsPreview();
    if (TextMesh* t = goalsTitle.get()) t->setText(T::_("Collect the following:"));
    queueWindow("TransitionGoals", "Hide");
    if (Sprite* s = bgSprite.get()) s->setEnabled(false);
}

void TransitionScript::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        Show();
    } else if (e->action == "Hide") {
        Hide(false);
    } else if (e->action == "Call") {
        // Only records that the board is built; Update decides when the screen may go.
        levelLoaded = true;
    }
}

void TransitionScript::PreinitObjectPool() {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) return;
    // Seven kinds (7 is left out) at 20 each, plus two effects at 10 each, make 160 objects asked
    // for.
    for (int32_t kind : {1, 2, 3, 4, 5, 6, 8})
        pool->PreinitItem(LevelArt::TilePictureName(Constants::TILE_OBJECT_MATCHABLE, kind), 20);
    pool->PreinitItem("MatchEffectCollect", 10);
    pool->PreinitItem("MatchEffectRemove", 10);
}

void TransitionScript::Show() {
    if (isShown) return;
    isShown = true;
    chooseGoalsPreview();
    LevelArt::Register();
    GUIManager* m = GUIManager::Instance();
    const float cell = gameId < 2 ? 150.0f : 120.0f;
    // Rounds up so that the grid covers the whole screen: a virtual width of 1000 with 150-unit
    // cells gives 6.67, hence 7 columns, the last one running over the edge.
    const auto cols = static_cast<int32_t>(std::ceil(m->VirtualWidth() / cell));
    const auto rows = static_cast<int32_t>(std::ceil(m->VirtualHeight() / cell));
    const bool threeKinds = gameId == 1 || gameId == 4;
    // Weights and numbers are parallel lists and must keep the same length and order: with three
    // kinds, "Loading2" has weight 0.4, "Loading1" and "Loading3" 0.3 each.
    const std::vector<float> weights =
        threeKinds ? std::vector<float>{0.4f, 0.3f, 0.3f} : std::vector<float>{0.5f, 0.5f};
    const std::vector<int32_t> numbers = threeKinds ? std::vector<int32_t>{2, 1, 3} : std::vector<int32_t>{1, 2};
    GameObject* parent = itemsCont ? itemsCont.get() : gameObject();
    items.clear();
    transitionItems.clear();
    for (int32_t c = 0; c < cols; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t number = Utils::GetWeightedListValue(weights, numbers);
            GameObject* picture = Instantiate("Loading" + std::to_string(number), parent);
            if (picture == nullptr) continue;
            // Places the picture at its cell's centre, counting right and down from the top left:
            // with 150-unit cells, column 1, row 0 is at (225, -75). The random depth of 0 to 1000
            // varies which neighbour overlaps which and stays in front of the background at 1100.
            picture->setLocalPosition({cell / 2 + cell * static_cast<float>(c),
                                       -cell / 2 - cell * static_cast<float>(r), Utils::GetRandomFloat(0.0f, 1000.0f)});
            picture->setLocalRotation(Quaternion::Euler(0, 0, Utils::GetRandomFloat(0.0f, 360.0f)));
            picture->setLocalScale(Vector3::zero());
            items.push_back({c, r, Utils::GetRandomFloat(0.9f, 1.1f), Handle<GameObject>(picture)});
            transitionItems.emplace_back(picture);
        }
    }
    // Pop-in in random order over ITEMS_ANIM_TIME.
    std::vector<ItemInfo> order = items;
    // With 50 pictures the step is 0.01 s: the first starts growing at 0.01 s, the last at 0.5 s,
    // and each takes 0.05 s. The test for an empty list avoids dividing by zero.
    const float step = order.empty() ? 0.0f : ITEMS_ANIM_TIME / static_cast<float>(order.size());
    for (int32_t k = 1; !order.empty(); ++k) {
        const ItemInfo info = Utils::GetRandomItemAndRemove(order);
        // The picture is looked up through its handle when the timer fires, as it may have been
        // destroyed in the meantime.
        timer()->Later(static_cast<float>(k) * step, Callback(this, [info] {
                           if (GameObject* o = info.obj.get())
                               qTween::AddTween(o, qTweenParams::BuildF(0.0f, info.scale, 0.05f, EaseType::easeOutSine,
                                                                        "qtuLocalScale"));
                       }));
    }
    if (gameId > 1) {
        // Starts at 0.4 s and takes 0.1 s, so the background is opaque at 0.5 s, just as the last
        // picture begins to grow. Editions 0 and 1 leave it disabled, as Start set it.
        timer()->Later(ITEMS_ANIM_TIME - BACKGROUND_APPEAR_TIME, Callback(this, [this] {
                           if (Sprite* s = bgSprite.get()) {
                               s->setEnabled(true);
                               s->setAlpha(0.0f);
                               qTween::AddTween(s->gameObject(),
                                                qTweenParams::BuildF(0.0f, 1.0f, BACKGROUND_APPEAR_TIME,
                                                                     EaseType::linear, "qtuSpriteAlpha"));
                           }
                       }));
    }
    if (GameGoals* preview = transitionGoals.get()) {
        // Without a current level the preview is still shown, but its goals are not set here.
        if (LevelStartValues::LEVEL) preview->Init(UIGoals::FromLevel(*LevelStartValues::LEVEL));
        queueWindow("TransitionGoals", "Show");
    }
    timer()->Later(0.3f, Callback(this, [] { AudioMgr::Instance().PlaySound("transition_in"); }));
    GameUtils::SetGameActive(true);
    timer()->Later(ANIM_TIME_IN, Callback(this, &TransitionScript::loadLevel));
    // Clears what the previous run left; with loadingLevel false, Update stays idle until
    // loadLevel runs.
    levelLoaded = false;
    loadingLevel = false;
    GUIWindow::OnWindowOpen(this);
}

void TransitionScript::loadLevel() {
    // The screen may have been hidden during the 1.4 s wait; then nothing must be loaded.
    if (!isShown) return;
    // The scene is loaded additively, which does not replace what is already there, so the old
    // board has to be told to go before the load starts.
    triggerWindow("GameBoard", "Destroy");
    triggerWindow("BlurCamera", "Show");
    queueWindow("MapManager", "HideCamera");
    PreinitObjectPool();
    SceneManager::SetBackgroundLoadingPriority(LoadingPriority::Low);
    // Must be reset before the load begins, or an earlier "Call" would count for the new board.
    levelLoaded = false;
    loadingLevel = true;
    timeLeft = minShowTime;
    loadingTime = 0.0f;
    GameFlowServices::Instance().InitRewardedVideo();
    Utils::DebugLog("LoadLevel Async");
    // If the scene is not registered, loadingLevel stays true and the cover remains until a "Call"
    // or a "Hide" arrives.
    if (SceneManager::IsRegistered("game")) {
        SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
    } else {
        LogWarning("TransitionScript: no scene \"game\" to load");
    }
}

void TransitionScript::Update() {
    if (!loadingLevel) return;
    const float dt = Time::deltaTime();
    if (!levelLoaded) loadingTime += dt;
    // The minimum time runs alongside the loading, not after it: a board ready after 0.03 s still
    // waits until 0.1 s has passed, while one that takes 2 s is shown without further delay.
    timeLeft -= dt;
    if (levelLoaded && timeLeft < 0.0f) {
        // Cleared before the "Hide" is queued, so later frames do not queue it again.
        loadingLevel = false;
        queueWindow("Transition", "Hide");
        GUIUtils::HideMapUI(true);
        GUIUtils::ShowBoardUI(true);
    }
}

void TransitionScript::Hide(bool animate) {
    (void)animate;
    // A second "Hide" would otherwise send the board another "Start".
    if (!isShown) return;
    qTween::Stop(gameObject());
    isShown = false;
    loadingLevel = false;
    queueWindow("TransitionGoals", "Hide");
    timer()->Later(0.05f, Callback(this, [] { AudioMgr::Instance().PlaySound("transition_out"); }));
    std::vector<Handle<GameObject>> order = transitionItems;
    transitionItems.clear();
    items.clear();
    // Taken before the loop below empties order; the choice between immediate and timed start also
    // depends on it.
    const size_t count = order.size();
    const float step = count == 0 ? 0.0f : ITEMS_ANIM_TIME / static_cast<float>(count);
    std::vector<Handle<GameObject>> gone;
    for (int32_t k = 1; !order.empty(); ++k) {
        Handle<GameObject> picture = Utils::GetRandomItemAndRemove(order);
        gone.push_back(picture);
        timer()->Later(static_cast<float>(k) * step, Callback(this, [picture] {
                           if (GameObject* o = picture.get()) {
                               // Stops a pop-in that is still running, then shrinks from the scale
                               // reached, so the two tweens do not fight over the same picture.
                               qTween::Stop(o);
                               qTween::AddTween(o, qTweenParams::BuildF(o->localScale().x, 0.0f, 0.05f,
                                                                        EaseType::easeInSine, "qtuLocalScale"));
                           }
                       }));
    }
    if (gameId > 1) {
        // Fades at once over 0.1 s, while the pictures need up to 0.55 s, so the scene behind
        // shows between them as they shrink.
        if (Sprite* s = bgSprite.get())
            qTween::AddTween(s->gameObject(), qTweenParams::BuildF(1.0f, 0.0f, BACKGROUND_APPEAR_TIME, EaseType::linear,
                                                                   "qtuSpriteAlpha", "qtcSpriteHide"));
    }
    // The board starts once the pictures have gone; they are not shown again, so they go with them.
    auto start = [gone] {
        for (const Handle<GameObject>& h : gone)
            if (GameObject* o = h.get()) Destroy(o);
        if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(BoardEvent("Start", 0, 0));
    };
    // With no pictures there is nothing to wait for, so "Start" is queued immediately.
    if (count == 0) {
        start();
    } else {
        // The last picture starts shrinking at ITEMS_ANIM_TIME; its 0.05 s tween ends before it is destroyed.
        timer()->Later(ITEMS_ANIM_TIME + 0.06f, Callback(this, [gone] {
                           for (const Handle<GameObject>& h : gone)
                               if (GameObject* o = h.get()) Destroy(o);
                       }));
        // "Start" is queued at 0.5 s, as the last picture begins to shrink, and 0.06 s before the
        // pictures are destroyed.
        timer()->Later(ITEMS_ANIM_TIME, Callback(this, [] {
                           if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(BoardEvent("Start", 0, 0));
                       }));
    }
    GUIWindow::OnWindowClose(this);
}

// ============================================================================================================
// [SECTION] Layout
// ============================================================================================================

TransitionScript* TransitionScript::Build(GameObject* parent, int32_t gameId) {
    LevelArt::Register();
    GameObject* root = GameObject::Create("Transition", parent);
    root->setLocalPosition({0, 0, -800});  // over the windows and the bars
    GameObject* itemsCont = GameObject::Create("ItemsCont", root);
    GameObject* bgObj = GameObject::Create("Bg", root);
    GUIManager* m = GUIManager::Instance();
    bgObj->setLocalPosition({m->VirtualWidth() / 2, -m->VirtualHeight() / 2, 1100});
    auto* bg = bgObj->AddComponent<Sprite>();
    bg->SetSprite(GUIBuilder::kCollection, "background2");
    bg->setScale({m->VirtualWidth() / 64.0f, m->VirtualHeight() / 64.0f, 1});
    auto* t = root->AddComponent<TransitionScript>();
    // Has to be set before Start or Show runs, because the choice of preview is made once from it.
    t->gameId = gameId;
    t->itemsCont = Handle<GameObject>(itemsCont);
    t->bgSprite = Handle<Sprite>(bg);
    GameObject* goals = GameObject::Create("TransitionGoals", root);
    // The depth of -1200 puts the goals in front of the pictures (0 to 1000) and the background
    // (1100).
    goals->setLocalPosition({m->VirtualWidth() / 2, -m->VirtualHeight() / 2, -1200});
    // Scale zero matches isShown being false: the preview is invisible until its first "Show".
    goals->setLocalScale(Vector3::zero());
    goals->AddComponent<TransitionGoalsScript>();
    GUIBuilder::Panel("Plate", goals, {0, 40, 2}, {700, 360}, {0.97f, 0.92f, 0.8f, 1.0f});
    t->goalsTitle =
        Handle<TextMesh>(GUIBuilder::Text("Title", "", goals, {0, 160, -1}, 46.0f, {0.45f, 0.25f, 0.1f, 1.0f}));
    auto preview = [&](const char* name) { return GameGoals::Build(GameObject::Create(name, goals), 4); };
    t->transitionGoals = Handle<GameGoals>(preview("Plain"));
    t->transitionGoalsReskin = Handle<GameGoals>(preview("Reskin"));
    return t;
}

}  // namespace zb
