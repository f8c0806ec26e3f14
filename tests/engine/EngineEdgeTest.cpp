// The engine core where game code holds on to objects past their destruction, creates objects while others die,
// delays destruction, unloads scenes, rounds out-of-range floats and pauses the application.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using test::EngineTest;

// Counts its own callbacks, so a test can tell a component that never ran (both counts zero) from
// one that did.
struct Counter : Component {
    int updates = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

// AddComponent on a destroyed object still hands back a usable pointer rather than null, but the
// component is dead from the start: its handle is false, Awake is not called and a message is
// logged.
TEST_F(EngineTest, ComponentAddedToAnObjectDestroyedThisFrameIsBornDeadAndNeverRuns) {
    GameObject* g = GameObject::Create("Gone");
    Frames(1);
    DestroyImmediate(g);
    // The pointer is still valid memory until the frame ends; what is added through it must not outlive that.
    auto* late = g->AddComponent<Counter>();
    // The handle is the liveness test here, since the raw pointer stays non-null. Both it and the
    // read of awakes must come before Frames(3), because the memory behind late is only good until
    // the frame ends.
    Handle<Counter> h(late);
    EXPECT_FALSE(h);
    EXPECT_EQ(late->awakes, 0);
    EXPECT_TRUE(Logged("has been destroyed"));
    Frames(3);
    EXPECT_EQ(Engine::Get().objectCount(), 0u);
}

// Destroying Parent takes Child with it, and Child's OnDestroy then hangs two more objects under
// itself: a newly created one and the former root Outsider. Both have to go in the same
// destruction, although neither was in the tree when Destroy was called.
TEST_F(EngineTest, ObjectsPutUnderADyingObjectByItsOnDestroyDieWithIt) {
    struct Spawner : Component {
        GameObject* adopt = nullptr;
        Handle<GameObject> made;
        void OnDestroy() override {
            made = Handle<GameObject>(GameObject::Create("MadeWhileDying", gameObject()));
            made->AddComponent<Counter>();
            if (adopt) adopt->SetParent(gameObject());
        }
    };
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* spawner = child->AddComponent<Spawner>();
    GameObject* outsider = GameObject::Create("Outsider");
    spawner->adopt = outsider;
    // Handles are taken while everything is alive, because the raw pointers may not be read once
    // the objects are freed.
    Handle<GameObject> hOutsider(outsider);
    Handle<Spawner> hs(spawner);
    Frames(1);

    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(hs);
    EXPECT_FALSE(hOutsider) << "adopted by a dying object, it goes with it";
    // Outsider began as a root, so an empty list shows that adoption removed it from the roots and
    // that its death did not put it back.
    EXPECT_TRUE(Engine::Get().roots().empty());
    // The zero covers Parent, Child, Outsider and MadeWhileDying. The last has no check of its
    // own, since the handle to it is a member of the spawner, which is gone by now.
    EXPECT_EQ(Engine::Get().objectCount(), 0u);
    Frames(2);  // nothing left points at the freed parents
}

TEST_F(EngineTest, ADestroyedObjectCannotBeReparentedUnderALiveOne) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* gone = GameObject::Create("Gone");
    DestroyImmediate(gone);
    // The call goes through a destroyed object, so it has to happen before the next frame runs.
    // The child count is checked at once and again after two frames, so neither the call nor the
    // later cleanup may change the live parent.
    gone->SetParent(keeper);
    EXPECT_EQ(keeper->childCount(), 0);
    Frames(2);
    EXPECT_EQ(keeper->childCount(), 0);
}

TEST_F(EngineTest, DelayedDestroyCountsFromTheFrameAfterTheRequest) {
    // Frames of 1/60 s; 0.03 s is passed after the second whole frame following the request.
    struct SelfDestruct : Component {
        void Update() override {
            // The frame test limits this to a single request, made from inside the first frame.
            // That frame's own time does not count towards the delay.
            if (Engine::Get().framesRun() == 1) Destroy(gameObject(), 0.03f);
        }
    };
    GameObject* inFrame = GameObject::Create("InFrame");
    inFrame->AddComponent<SelfDestruct>();
    GameObject* between = GameObject::Create("Between");
    Handle<GameObject> hIn(inFrame), hBetween(between);
    // One frame is about 0.0167 s and two are about 0.0333 s, so the 0.03 s delay runs out on the
    // second counted frame. For Between that is frame 2. InFrame asks during frame 1, counts
    // frames 2 and 3, and so outlives Between by one frame.
    Destroy(between, 0.03f);  // before frame 1: frames 1 and 2 count
    Frames(1);
    EXPECT_TRUE(hIn);
    EXPECT_TRUE(hBetween);
    Frames(1);
    EXPECT_TRUE(hIn) << "only 1/60 s has passed since the request";
    EXPECT_FALSE(hBetween);
    Frames(1);
    EXPECT_FALSE(hIn);
}

TEST_F(EngineTest, TheOnlyLoadedSceneIsNotUnloaded) {
    SceneManager::Register("edge_extra", [] { GameObject::Create("ExtraRoot"); });
    SceneManager::SetLoadFrames(1);
    Scene* init = SceneManager::GetActiveScene();
    ASSERT_NE(init, nullptr);
    // The name is copied into a string because the scene is unloaded further down, after which
    // init must not be used.
    std::string initName = init->name();

    // A refusal still returns an operation object. It is done at once, without a frame being run,
    // and only valid() tells it apart from an unload that was accepted.
    auto refused = SceneManager::UnloadSceneAsync(initName);
    EXPECT_TRUE(refused->isDone());
    EXPECT_FALSE(refused->valid());
    EXPECT_TRUE(Logged("only loaded scene"));

    // Two unloads in one frame: the first goes, the second would leave no scene and is refused.
    SceneManager::LoadScene("edge_extra", LoadSceneMode::Additive);
    // The order of the two requests decides the outcome. With two scenes loaded the first request
    // leaves one, so the second falls under the same rule as the refused call above.
    auto first = SceneManager::UnloadSceneAsync(initName);
    auto second = SceneManager::UnloadSceneAsync("edge_extra");
    Frames(1);
    EXPECT_TRUE(first->valid());
    EXPECT_FALSE(second->valid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    SceneManager::SetBackgroundLoadingPriority(LoadingPriority::Low);
    EXPECT_EQ(SceneManager::backgroundLoadingPriority(), LoadingPriority::Low);
    // The scene that was active at the start is gone, so this shows that new objects go to the
    // remaining scene and not to a stale or null one.
    GameObject* made = GameObject::Create("MadeAfter");
    ASSERT_NE(made->scene(), nullptr) << "every new object belongs to a loaded scene";
    EXPECT_EQ(made->scene()->name(), "edge_extra");
}

// Three probes separate the conditions: one is active and enabled, one is disabled itself, and one
// is enabled but sits under an inactive parent. Only the first may hear of the pause.
TEST_F(EngineTest, PauseReachesActiveEnabledComponentsOncePerChange) {
    struct PauseProbe : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    GameObject* on = GameObject::Create("On");
    auto* a = on->AddComponent<PauseProbe>();
    auto* disabled = on->AddComponent<PauseProbe>();
    disabled->setEnabled(false);
    GameObject* off = GameObject::Create("Off");
    auto* hidden = GameObject::Create("Child", off)->AddComponent<PauseProbe>();
    off->SetActive(false);
    Engine& e = Engine::Get();
    e.SetApplicationPaused(true);
    // Repeating the current state sends nothing, so the list ends as true, false and not true,
    // true, false. No frame runs before the checks, so the callbacks have to arrive within
    // SetApplicationPaused itself.
    e.SetApplicationPaused(true);
    EXPECT_TRUE(e.applicationPaused());
    e.SetApplicationPaused(false);
    EXPECT_EQ(a->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(disabled->seen.empty());
    EXPECT_TRUE(hidden->seen.empty());
}

TEST_F(EngineTest, CaptureFramerateFixesTheFrameClocksButNotRealTime) {
    Frames(1);
    const float realBefore = Time::realtimeSinceStartup();
    const float timeBefore = Time::time();
    // At 30 the three frames advance time() by 3/30 = 0.1 s, while the real clock moves by the
    // 3/60 = 0.05 s that the frames were given. Setting 0 later switches the override off, and
    // deltaTime returns to 1/60.
    Time::setCaptureFramerate(30);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30.0f);
    EXPECT_NEAR(Time::time() - timeBefore, 0.1f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 3.0f / 60.0f, 1e-5f);
    Time::setCaptureFramerate(0);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
}

TEST_F(EngineTest, FixedUpdateReadsTheFixedStepAsFrameTime) {
    struct StepProbe : Component {
        std::vector<float> fixed, frame;
        void FixedUpdate() override { fixed.push_back(Time::deltaTime()); }
        void Update() override { frame.push_back(Time::deltaTime()); }
    };
    Time::setFixedDeltaTime(0.01f);
    auto* p = GameObject::Create("P")->AddComponent<StepProbe>();
    Frames(3);  // 1/60 s each: one fixed step in some frames, two in others
    // Three frames make 0.05 s, which is five steps of 0.01 s. The bound is four because float
    // rounding can hold the last step back.
    ASSERT_GE(p->fixed.size(), 4u);
    for (float dt : p->fixed) EXPECT_FLOAT_EQ(dt, 0.01f);
    for (float dt : p->frame) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST_F(EngineTest, LookAtTurnsTheForwardAxisTowardsAWorldPointUnderARotatedParent) {
    GameObject* parent = GameObject::Create("Parent");
    // The turned, tilted and shifted parent makes local and world space differ, so a LookAt that
    // wrote the world rotation as a local one, or measured from the local position, would miss the
    // target.
    parent->setLocalEulerAngles({0, 90, 30});
    parent->setLocalPosition({5, 0, 0});
    GameObject* head = GameObject::Create("Head", parent);
    head->setLocalPosition({0, 1, 0});
    const Vector3 target{-3, 7, 11};
    head->LookAt(target);
    Vector3 want = (target - head->position()).normalized();
    Vector3 got = head->forward();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_NEAR(head->right().y, 0.0f, 1e-4f) << "no roll: right stays level with the world up";
}

TEST(MathEdgeTest, FloatToIntConversionsAreDefinedOutsideTheIntRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    struct Case {
        float v;
        int32_t round, floor, ceil;
    };
    // 2147483648 is 2^31, the first float above the int range, and 2147483520 is the largest float
    // below it, which must convert exactly. NaN and everything out of range give INT32_MIN, so
    // that result cannot be told from a true -2^31. The halves pin rounding to the even neighbour:
    // -0.5 gives 0 and -1.5 gives -2.
    const Case cases[] = {
        {nan, INT32_MIN, INT32_MIN, INT32_MIN},
        {inf, INT32_MIN, INT32_MIN, INT32_MIN},
        {-inf, INT32_MIN, INT32_MIN, INT32_MIN},
        {big, INT32_MIN, INT32_MIN, INT32_MIN},
        {-big, INT32_MIN, INT32_MIN, INT32_MIN},
        {2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},
        {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
    }
}

TEST_F(EngineTest, MessageHandlersTakingConstReferencesGetTheConvertedValue) {
    struct RefReceiver : Component {
        Vector3 got;
        std::string text;
        void qtuPosition(const Vector3& v) { got = v; }
        void setText(const std::string& s) { text = s; }
        // Lists the handlers that SendMessage can reach by their name as a string.
        ZB_MESSAGES(RefReceiver, Component, ZB_MESSAGE(RefReceiver, qtuPosition), ZB_MESSAGE(RefReceiver, setText))
    };
    GameObject* g = GameObject::Create("R");
    auto* r = g->AddComponent<RefReceiver>();
    // The Vector2 is widened to the handler's Vector3 with z = 0, and the return value of 1 is the
    // single receiver.
    EXPECT_EQ(g->SendMessage("qtuPosition", Vector2{3, 4}), 1);
    EXPECT_EQ(r->got, (Vector3{3, 4, 0}));
    g->SendMessage("setText", std::string("hello"));
    EXPECT_EQ(r->text, "hello");
    // The text holds "hello" at this point, so an empty result proves the handler was called with
    // a default string and not skipped.
    g->SendMessage("setText", 5);
    EXPECT_EQ(r->text, "") << "a value of another kind gives the default";
}

}  // namespace
}  // namespace zb
