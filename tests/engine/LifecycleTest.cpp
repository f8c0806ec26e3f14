/*
 * Records the hooks that components receive as lines of text and compares the order with the
 * expected one. A Probe writes each hook to the global trace, which the fixture points at its own
 * log for the length of a test. Most tests build a small object, run some frames, and read the log
 * or weak handles to see what ran and what is still alive. Later tests use the same log for named
 * messages and scene loads. Calls such as AddComponent, SetActive and DestroyImmediate act at
 * once, while Start, updates and Destroy belong to the frame, so where a test clears the log
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using test::EngineTest;

// Not owned. It is null outside a LifecycleTest, and trace then drops its line.
std::vector<std::string>* g_trace = nullptr;

void trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class Probe : public Component {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { trace(tag_ + ".Awake"); }
    void OnEnable() override { trace(tag_ + ".OnEnable"); }
    void Start() override { trace(tag_ + ".Start"); }
    void FixedUpdate() override { trace(tag_ + ".FixedUpdate"); }
    void Update() override {
        trace(tag_ + ".Update@" + std::to_string(Engine::Get().framesRun()));
        // Comes last because the callback may destroy this very component; nothing here touches a
        // member afterwards.
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { trace(tag_ + ".LateUpdate"); }
    void OnDisable() override { trace(tag_ + ".OnDisable"); }
    void OnDestroy() override { trace(tag_ + ".OnDestroy"); }
    void OnApplicationQuit() override { trace(tag_ + ".Quit"); }
    std::function<void(Probe*)> onUpdate;
    std::string tag_;
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &log;
        // The expected logs count on exactly one FixedUpdate per frame; another step could give
        // none or several.
        Time::setFixedDeltaTime(1.0f / 60.0f);
    }
    void TearDown() override {
        // The base goes first, so hooks that run during its tear-down still find a live log. The
        // pointer is cleared before the log itself dies with the fixture.
        EngineTest::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Probe>("a");
    // Both hooks run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    Frames(1);
    // The frame number is already 1 inside the first update: the count includes the frame in
    // progress.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update@1", "a.LateUpdate"}));
    log.clear();
    Destroy(g);
    EXPECT_TRUE(log.empty()) << "Destroy takes effect at the end of the frame";
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.FixedUpdate", "a.Update@2", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateFirstUpdatesNextFrame) {
    GameObject* g = GameObject::Create("A");
    auto* a = g->AddComponent<Probe>("a");
    a->onUpdate = [](Probe* self) {
        // The check on the frame keeps this to a single b; without it each later frame would add
        // another.
        if (Engine::Get().framesRun() == 1) self->gameObject()->AddComponent<Probe>("b");
    };
    Frames(2);
    // b wakes in the middle of a's update but gets no LateUpdate in that frame. In the second
    // frame its Start comes ahead of all fixed updates.
    std::vector<std::string> expected{"a.Awake",       "a.OnEnable", "a.Start",      "a.FixedUpdate", "a.Update@1",
                                      "b.Awake",       "b.OnEnable", "a.LateUpdate", "b.Start",       "a.FixedUpdate",
                                      "b.FixedUpdate", "a.Update@2", "b.Update@2",   "a.LateUpdate",  "b.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, ImmediateDestructionInsideOwnUpdateIsSafeAndHandlesReadNull) {
    GameObject* g = GameObject::Create("A");
    auto* a = g->AddComponent<Probe>("a");
    auto* b = g->AddComponent<Probe>("b");
    // Handles read null as soon as their target is destroyed, though its memory lasts until the
    // end of the frame. The raw pointers give no such sign.
    Handle<Probe> ha(a), hb(b);
    Handle<GameObject> hg(g);
    a->onUpdate = [](Probe* self) {
        DestroyImmediate(self->gameObject());
        // Still callable: memory is freed at the end of the frame.
        self->tag_ += "!";
        // Writing to tag_ and reading it back shows that the component's memory is still there
        // after its OnDestroy has run.
        trace(self->tag_ + ".after");
    };
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hg);
    EXPECT_EQ(hg.get(), nullptr);
    // b never updated: its object died during a's update.
    for (auto& l : log) EXPECT_EQ(l.find("b.Update"), std::string::npos) << l;
    EXPECT_NE(std::find(log.begin(), log.end(), "a!.after"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "b.OnDestroy"), log.end());
    EXPECT_EQ(Engine::Get().objectCount(), 0u);
    Frames(2);  // nothing dangling is touched later
}

TEST_F(LifecycleTest, DeferredDestroyKeepsObjectUsableUntilFrameEnd) {
    GameObject* g = GameObject::Create("A");
    Handle<GameObject> h(g);
    auto* a = g->AddComponent<Probe>("a");
    a->onUpdate = [](Probe* self) { Destroy(self->gameObject()); };
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_NE(std::find(log.begin(), log.end(), "a.LateUpdate"), log.end()) << "late update still ran";
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeAndStopsUpdates) {
    GameObject* parent = GameObject::Create("P");
    // The parent must be inactive before the component is added, or Awake would run at once inside
    // AddComponent.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_TRUE(log.empty());
    // The delayed Awake and OnEnable run inside this call, with no frame needed. Switching off
    // again below calls OnDisable just as directly.
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frames(1);
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsState) {
    GameObject* g = GameObject::Create("A");
    auto* a = g->AddComponent<Probe>("a");
    Frames(1);
    a->setEnabled(false);
    // Cleared only after disabling, so the log holds just what the next two frames add, which must
    // be nothing.
    log.clear();
    Frames(2);
    EXPECT_EQ(log.size(), 0u);
    a->setEnabled(true);
    Frames(1);
    EXPECT_EQ(log.front(), "a.OnEnable");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Start"), 0) << "Start runs once";
}

TEST_F(LifecycleTest, ShutdownCallsQuitThenDestroysWithQuittingState) {
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Probe>("a");
    bool quittingInDestroy = false;
    // Writes through a pointer because the component is already destroyed when the test looks at
    // the result.
    struct Q : Component {
        bool* flag;
        explicit Q(bool* f) : flag(f) {}
        void OnDestroy() override { *flag = Engine::Get().isQuitting(); }
    };
    g->AddComponent<Q>(&quittingInDestroy);
    Frames(1);
    log.clear();
    Engine::Get().Shutdown();
    // Quit reaches the component while it is still enabled; the usual disable and destroy pair
    // follows.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(quittingInDestroy);
}

TEST_F(LifecycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Bad : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Bad>();
    // Attached after Bad, so its update comes after the throw in the same frame. If the exception
    // escaped the hook, this update would be lost.
    g->AddComponent<Probe>("a");
    Frames(1);
    EXPECT_TRUE(Logged("boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "a.Update@1"), log.end());
}

// ---- named messages

class Receiver : public Component {
  public:
    explicit Receiver(std::string n) : name(std::move(n)) {}
    void qtuPosition(Vector3 v) {
        trace(name + ".qtuPosition " + std::to_string(v.x));
        // The victim dies in the middle of a delivery, after this receiver has written its own
        // line.
        if (victim) DestroyImmediate(victim);
    }
    void qtcDestroy() { trace(name + ".qtcDestroy"); }
    // Makes the listed methods reachable by name through SendMessage.
    ZB_MESSAGES(Receiver, Component, ZB_MESSAGE(Receiver, qtuPosition), ZB_MESSAGE(Receiver, qtcDestroy))
    std::string name;
    Component* victim = nullptr;
};

class Silent : public Component {};

TEST_F(LifecycleTest, MessageReachesHandlersInAttachOrderAndSkipsOnesDestroyedDuringDelivery) {
    GameObject* g = GameObject::Create("A");
    auto* r1 = g->AddComponent<Receiver>("r1");
    g->AddComponent<Silent>();
    auto* r2 = g->AddComponent<Receiver>("r2");
    auto* r3 = g->AddComponent<Receiver>("r3");
    // r3 comes after r2 in attach order, so it is destroyed just before its turn.
    r2->victim = r3;
    (void)r1;
    log.clear();
    int ran = g->SendMessage("qtuPosition", Vector3{2, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"r1.qtuPosition 2.000000", "r2.qtuPosition 2.000000"}));
    // The result counts the handlers that ran: Silent has none and r3 was gone, which leaves r1
    // and r2.
    EXPECT_EQ(ran, 2);
    log.clear();
    EXPECT_EQ(g->SendMessage("qtcDestroy"), 2);
    // A name that nobody handles is no error: it gives 0 and logs nothing here.
    EXPECT_EQ(g->SendMessage("noSuchMethod", 5), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"r1.qtcDestroy", "r2.qtcDestroy"}));
}

TEST_F(LifecycleTest, MessageArgumentsConvertBetweenNumbers) {
    struct Num : Component {
        float got = 0;
        void qtuFloat(float f) { got = f; }
        ZB_MESSAGES(Num, Component, ZB_MESSAGE(Num, qtuFloat))
    };
    GameObject* g = GameObject::Create("A");
    auto* n = g->AddComponent<Num>();
    // The handler takes a float but an integer is sent; the value is converted instead of the
    // message being dropped.
    g->SendMessage("qtuFloat", int32_t{3});
    EXPECT_FLOAT_EQ(n->got, 3.0f);
}

// ---- templates

TEST_F(LifecycleTest, TemplateInstancesShareOneIdentityAndWakeAfterTheTreeIsBuilt) {
    struct NeedsSibling : Component {
        bool sawSibling = false;
        // Silent is added after this component, so the lookup succeeds only if Awake waits until
        // the builder has finished. On a plain active object Awake would run inside AddComponent
        // and find nothing.
        void Awake() override { sawSibling = gameObject()->GetComponent<Silent>() != nullptr; }
    };
    const Template* t = Template::Register("TestPiece", [](GameObject& root) {
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Silent>();
        GameObject::Create("Shadow", &root);
    });
    GameObject* a = Instantiate("TestPiece");
    GameObject* b = t->Instantiate();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->sourceTemplate(), t);
    EXPECT_EQ(b->sourceTemplate(), a->sourceTemplate());
    // Instances keep a pointer to their template, so a new pointer here would cut them off from
    // later ones of the same name.
    EXPECT_EQ(Template::Register("TestPiece", [](GameObject&) {}), t) << "re-registering keeps the identity";
    EXPECT_TRUE(a->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_NE(a->Find("Shadow"), nullptr);
    EXPECT_EQ(Instantiate("NoSuchTemplate"), nullptr);
}

// ---- scenes

TEST_F(LifecycleTest, SurvivorOutlivesAdditiveLoadAndUnloadWhileSceneObjectsGo) {
    SceneManager::Register("testmenu", [] { GameObject::Create("MenuRoot")->AddComponent<Probe>("menu"); });
    // Spreads a load over three frames, which gives the loop below three progress values, the last
    // of them 1.
    SceneManager::SetLoadFrames(3);
    GameObject* keeper = GameObject::Create("EventManager");
    DontDestroyOnLoad(keeper);
    GameObject* local = GameObject::Create("InitOnly");
    // Raw pointers cannot tell whether the objects survived, so the later checks go through
    // handles.
    Handle<GameObject> hk(keeper), hl(local);

    auto op = SceneManager::LoadSceneAsync("testmenu", LoadSceneMode::Additive);
    std::vector<float> progress;
    while (!op->isDone()) {
        Frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_LT(progress[1], 1.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_TRUE(hl) << "additive load keeps the scenes already there";
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Init") << "an additive load leaves the active scene";
    GameObject* menuRoot = GameObject::FindGlobal("MenuRoot");
    ASSERT_NE(menuRoot, nullptr);
    EXPECT_EQ(menuRoot->scene()->name(), "testmenu");
    Handle<GameObject> hm(menuRoot);

    // Unloading destroys the scene's own objects and removes the scene from the lookup by name;
    // the keeper belongs to neither.
    auto un = SceneManager::UnloadSceneAsync("testmenu");
    while (!un->isDone()) Frames(1);
    EXPECT_FALSE(hm);
    EXPECT_TRUE(hk);
    EXPECT_EQ(SceneManager::GetSceneByName("testmenu"), nullptr);

    // This form loads before it returns, so the checks follow without a frame. A single load
    // replaces the scenes already there, and InitOnly goes with them.
    SceneManager::LoadScene("testmenu", LoadSceneMode::Single);
    EXPECT_TRUE(hk) << "a survivor outlives a single load too";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "testmenu");
    EXPECT_FALSE(hl);
}

TEST_F(LifecycleTest, UnknownSceneCompletesAsInvalid) {
    auto op = SceneManager::LoadSceneAsync("nowhere");
    // Done at once, so a loop that waits for isDone ends even for an unknown name. Success has to
    // be read from valid().
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->valid());
    EXPECT_TRUE(Logged("nowhere"));
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Components that do not override a hook leave its list; the list compacts while hooks destroy others around it.
TEST_F(LifecycleTest, HookListsCompactSafelyWhileHooksDestroyOthers) {
    // Overrides no hook. Placed between the others, these leave gaps that the lists must close
    // without skipping or repeating a neighbour.
    struct Plain : Component {};
    struct LateOnly : Component {
        int* lates;
        explicit LateOnly(int* l) : lates(l) {}
        void LateUpdate() override { ++*lates; }
    };
    int lates = 0;
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Plain>();
    auto* early = g->AddComponent<LateOnly>(&lates);
    g->AddComponent<Plain>();
    auto* killer = g->AddComponent<Probe>("k");
    g->AddComponent<Plain>();
    auto* victim = g->AddComponent<Probe>("v");
    Handle<Component> hEarly(early), hVictim(victim);
    Frames(3);
    EXPECT_EQ(lates, 3);
    // One target was attached before the killer and one after it, so entries vanish on both sides
    // of the one that is running.
    killer->onUpdate = [early, victim](Probe*) {
        DestroyImmediate(early);
        DestroyImmediate(victim);
    };
    log.clear();
    Frames(1);
    EXPECT_FALSE(hEarly);
    EXPECT_FALSE(hVictim);
    EXPECT_EQ(lates, 3) << "destroyed before its late update";
    for (auto& l : log) EXPECT_EQ(l.find("v.Update"), std::string::npos) << l;
    // The callback holds raw pointers to two components that are now freed, so it must not run
    // again.
    killer->onUpdate = nullptr;
    Frames(2);
    // One from the frame since the log was cleared and two from the frames just run: the killer
    // kept its place in the list.
    EXPECT_EQ(std::count(log.begin(), log.end(), "k.LateUpdate"), 3);
}

}  // namespace
}  // namespace zb
