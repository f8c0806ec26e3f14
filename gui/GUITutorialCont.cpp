/*
 * Passes game, window and click moments to the active tutorials, and builds the bubble, highlight
 * and hand from registered templates. The board's moments come through one static listener that
 * looks the container up when they happen, so the container can come and go. The overlays are
 * tracked by handle, and both highlight requests close the old bubble and highlight first. A
 * window highlight is built at once, while one over the board waits for an event to be answered
 * with the place to mark.
 */
#include "gui/GUITutorialCont.h"

#include "board/BoardTutorial.h"
#include "core/BoardEvent.h"
#include "core/Callback.h"
#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "gui/GUIPosition.h"
#include "gui/GUITutorials.h"
#include "gui/TutorialBoardHand.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "gui/VideoBoardHand.h"

namespace zb {

namespace {

// The board's moments, passed to whichever container is live when they happen.
class BoardMoments : public BoardTutorialListener {
  public:
    // A moment that finds no container is dropped; it is not kept for one built later.
    void OnGameInit(int32_t mapId, int32_t levelId) override {
        if (GUITutorialCont* c = GUITutorialCont::Instance()) c->OnGameInit(mapId, levelId);
    }
    void OnGameMatchStart(PetBoard* board) override {
        if (GUITutorialCont* c = GUITutorialCont::Instance()) c->OnGameMatchStart(board);
    }
    void OnGameMatchEnd(PetBoard* board) override {
        if (GUITutorialCont* c = GUITutorialCont::Instance()) c->OnGameMatchEnd(board);
    }
    // A level left midway would leave its bubble over the map.
    void OnBoardGone(PetBoard* /*board*/) override {
        if (Engine::Get().isQuitting()) return;  // everything goes anyway
        if (GUITutorialCont* c = GUITutorialCont::Cached()) c->CloseHighlight();
    }
};

// The listener is a function static because `installed` holds a bare pointer to it, which must
// stay valid for the rest of the run. Calling this again stores the same address.
void connectMoments() {
    static BoardMoments moments;
    BoardTutorialListener::installed = &moments;
}

// Runs the gate on the spot for each active record that has a tutorial, and skips null records.
// The callers' lambdas capture their arguments by reference, which holds only because nothing here
// is deferred.
template <class Gate>
void forEachActive(Gate gate) {
    // Taken once: a tutorial that another marks done in this same call is skipped by its own gate.
    for (TutorialData* r : GUITutorials::Instance().GetActiveTutorials())
        if (r && r->tutorial) gate(*r->tutorial);
}

}  // namespace

// ------------------------------------------------------------------------------------------------ set-up

void GUITutorialCont::RegisterTemplates() {
    // Comes before the early return, so the listener is connected again even when the templates
    // already exist.
    connectMoments();
    // This one name stands for the whole set: when it is found, none of the registrations below
    // run.
    if (Template::Find("TutorialBubble")) return;
    Template::Register("TutorialBubble", [](GameObject& root) { TutorialBubble::Build(root); });
    Template::Register("TutorialHighlightRectangle", [](GameObject& root) { TutorialHighlight::Build(root, false); });
    Template::Register("TutorialHighlightCircle", [](GameObject& root) { TutorialHighlight::Build(root, true); });
    // The three hand templates share one Build and differ only in the component, which is added to
    // the root before Build runs.
    Template::Register("TutorialBoardHand", [](GameObject& root) {
        root.AddComponent<TutorialBoardHand>();
        TutorialBoardHand::Build(root);
    });
    Template::Register("TutorialGUIHand", [](GameObject& root) {
        root.AddComponent<TutorialGUIHand>();
        TutorialBoardHand::Build(root);
    });
    Template::Register("VideoBoardHand", [](GameObject& root) {
        root.AddComponent<VideoBoardHand>();
        TutorialBoardHand::Build(root);
    });
}

GUITutorialCont* GUITutorialCont::Build(GameObject* gui) {
    RegisterTemplates();
    GameObject* g = GameObject::Create(kName, gui);
    // In front of the windows it points at.
    g->setLocalPosition({0, 0, -300});
    auto* c = g->AddComponent<GUITutorialCont>();
    c->guiTutorialCont = Handle<GameObject>(g);
    return c;
}

GUITutorialCont* GUITutorialCont::Instance() {
    if (GUITutorialCont* c = s_Instance.get()) return c;
    // The search by name runs only when the handle is empty or its container is gone. A miss
    // leaves the handle null, so the next call searches again.
    GameObject* g = GameObject::FindGlobal(kName);
    GUITutorialCont* c = g ? g->GetComponent<GUITutorialCont>() : nullptr;
    s_Instance = Handle<GUITutorialCont>(c);
    return c;
}

void GUITutorialCont::Awake() {
    connectMoments();
    // A container object assigned beforehand is kept; otherwise the overlays hang under this
    // component's own object.
    if (!guiTutorialCont) guiTutorialCont = Handle<GameObject>(gameObject());
    s_Instance = Handle<GUITutorialCont>(this);
}

void GUITutorialCont::OnDestroy() {
    // Another container may have taken the slot in its own Awake; its handle must survive the end
    // of this one.
    if (s_Instance.get() == this) s_Instance = {};
}

// ------------------------------------------------------------------------------------------------ moments

void GUITutorialCont::OnGameInit(int32_t mapId, int32_t levelId) {
    forEachActive([&](TutorialBase& t) { t.OnGameInit(mapId, levelId); });
}

void GUITutorialCont::OnGameMatchStart(PetBoard* board) {
    forEachActive([&](TutorialBase& t) { t.OnGameMatchStart(board); });
}

void GUITutorialCont::OnGameMatchEnd(PetBoard* board) {
    forEachActive([&](TutorialBase& t) { t.OnGameMatchEnd(board); });
}

void GUITutorialCont::OnGameEnded(const LevelDoneInfo& res) {
    forEachActive([&](TutorialBase& t) { t.OnGameEnded(res); });
}

void GUITutorialCont::OnWindowOpen(const std::string& name, int32_t param) {
    forEachActive([&](TutorialBase& t) { t.OnWindowOpen(name, param); });
}

void GUITutorialCont::OnWindowClose(const std::string& name, int32_t param) {
    forEachActive([&](TutorialBase& t) { t.OnWindowClose(name, param); });
}

void GUITutorialCont::OnButtonClick(const std::string& name, int32_t param) {
    forEachActive([&](TutorialBase& t) { t.OnButtonClick(name, param); });
}

// ------------------------------------------------------------------------------------------------ highlights

void GUITutorialCont::InitWindowHighlight(const TutorialHighlightData& highlight, const TutorialBubbleData& bubble,
                                          std::function<void()> callback, float delay) {
    // Clears the previous bubble and highlight before new handles are stored; closing afterwards
    // would remove the new ones. With a delay above 0 the highlight appears now and the bubble
    // follows later.
    CloseHighlight();
    CloseWindows();
    InitBubble(bubble, std::move(callback), delay);
    initHighlight(highlight, guiTutorialCont.get());
}

void GUITutorialCont::InitGameContHighlight(const TutorialHighlightData& highlight, const TutorialBubbleData& bubble,
                                            std::function<void()> callback, float delay) {
    CloseHighlight();
    CloseWindows();
    // The answer may come after this container is gone, so the lambda holds a handle and checks it
    // instead of using `this`.
    Handle<GUITutorialCont> self(this);
    // Asks the board where the highlighted cells are. Both the bubble and the highlight are made
    // inside the answer, so without an answer neither appears.
    BoardEvent ask(
        "GetBoardTutorialData", highlight.offset, highlight.scale,
        [self, bubble, callback = std::move(callback), delay](GameObject* parent, Vector2 pos, Vector2 size) {
            GUITutorialCont* me = self.get();
            if (!me) return;
            // Comes before the check of `parent`: an answer without a parent still shows the
            // bubble, just with no highlight.
            me->InitBubble(bubble, callback, delay);
            Utils::DebugLog("parentCont: %s", parent ? parent->name().c_str() : "null");
            if (!parent) return;
            // Zero puts the anchor at the parent's origin, so `pos` alone decides the place. Its y
            // counts downwards: (200, 300) ends at local (200, -300).
            me->initHighlight(TutorialHighlightData(ScreenPosition::Zero, pos.x, pos.y, size.x, size.y), parent);
        });
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(ask));
}

void GUITutorialCont::initHighlight(const TutorialHighlightData& highlight, GameObject* parent) {
    if (!parent) return;
    const Vector3 anchor = GUIPosition::GetPosition(parent, highlight.position);
    // These names must match the ones given to RegisterTemplates, or no highlight is built.
    const char* name = highlight.shape == TutorialHighlightData::Shape::Rectangle ? "TutorialHighlightRectangle"
                                                                                  : "TutorialHighlightCircle";
    GameObject* g = Instantiate(name, parent);
    auto* h = g ? g->GetComponent<TutorialHighlight>() : nullptr;
    if (!h) return;
    // A positive offset.y moves down: a TopRight anchor at (1080, 0) with offset (-100, 250) gives
    // (980, -250).
    g->setLocalPosition({anchor.x + highlight.offset.x, anchor.y - highlight.offset.y, 0});
    g->setLocalScale(Vector3::one());
    h->PlaceInFront();
    h->Scale(highlight.scale.x, highlight.scale.y);
    h->Appear();
    // Stored only once the highlight is complete; the early returns above leave the handle as it
    // was.
    tutorialHighlight = Handle<TutorialHighlight>(h);
}

void GUITutorialCont::InitBubble(const TutorialBubbleData& bubble, std::function<void()> callback, float delay) {
    if (delay <= 0) {
        showBubble(bubble, std::move(callback));
        return;
    }
    Handle<GUITutorialCont> self(this);
    ThreadsafeTimer* timer = ThreadsafeTimer::Instance();
    if (!timer) return;
    // The bubble data and the callback are copied into the lambda, because the caller's reference
    // may no longer be valid when the timer fires.
    timer->Later(delay, Callback(this, [self, bubble, callback] {
                     if (GUITutorialCont* me = self.get()) me->showBubble(bubble, callback);
                 }));
}

void GUITutorialCont::showBubble(const TutorialBubbleData& bubble, std::function<void()> callback) {
    GameObject* cont = guiTutorialCont.get();
    if (!cont) return;
    const Vector3 anchor = GUIPosition::GetPosition(cont, bubble.position);
    GameObject* g = Instantiate("TutorialBubble", cont);
    auto* b = g ? g->GetComponent<TutorialBubble>() : nullptr;
    if (!b) return;
    // The offset leads from the edge into the screen: with a virtual height of 1920 and an offset
    // of 300, TopHalf gives y = -300 and BottomHalf gives -1620.
    const float y = bubble.position == ScreenPosition::TopHalf ? anchor.y - bubble.offset : anchor.y + bubble.offset;
    g->setLocalPosition({anchor.x, y, 0});
    g->setLocalScale(Vector3::one());
    b->Init(bubble, std::move(callback));
    b->Appear();
    tutorialBubble = Handle<TutorialBubble>(b);
}

// Overlays that are already gone read as null and are skipped, and the emptied handles make a
// second call do nothing. The pointing hand is not touched; HideTutorialHand removes it.
void GUITutorialCont::CloseHighlight() {
    if (TutorialBubble* b = tutorialBubble.get()) b->Remove();
    if (TutorialHighlight* h = tutorialHighlight.get()) h->Remove();
    tutorialBubble = {};
    tutorialHighlight = {};
}

void GUITutorialCont::CloseWindows() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // The windows are addressed by name only, so a name here has to change together with its
    // window's.
    for (const char* name : {"TournamentRewards", "TeamBattleRewards", "OfferFacebookConnectWindow",
                             "EnableNotificationsWindow", "ModalRateDialog"})
        bus->TriggerEvent(WindowEvent(name, "Hide", 0.0f));
}

// ------------------------------------------------------------------------------------------------ interface hand

void GUITutorialCont::InitTutorialHand(const std::vector<Vector3>& points, float time) {
    // A hand replaced while shown would loop on with nobody to remove it.
    HideTutorialHand();
    GameObject* cont = guiTutorialCont.get();
    GameObject* g = cont ? Instantiate("TutorialGUIHand", cont) : nullptr;
    auto* h = g ? g->GetComponent<TutorialGUIHand>() : nullptr;
    if (!h) return;
    // Stored before the hand is set up and shown, so HideTutorialHand can reach it from then on.
    hand = Handle<TutorialGUIHand>(h);
    h->Init(points, time);
    h->Show(true);
}

// Does nothing when no hand is live, which lets InitTutorialHand call it every time.
void GUITutorialCont::HideTutorialHand() {
    if (TutorialGUIHand* h = hand.get()) h->Remove(true);
    hand = {};
}

}  // namespace zb
