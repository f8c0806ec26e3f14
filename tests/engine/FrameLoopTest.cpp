// The one frame loop and the one way to make a manager: when the loop stops, what it counts, and what each
// manager rule does to the manager it makes.
#include <gtest/gtest.h>

#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using test::EngineTest;

// A window that the user closes after `openPolls` polls.
class ClosingBackend : public HeadlessBackend {
  public:
    explicit ClosingBackend(int openPolls) : openPolls_(openPolls) {}
    // The increment comes first, so the refusing poll is counted too: with openPolls 3, polls 1 to
    // 3 return true and the fourth returns false, leaving `polls` at 4.
    bool Poll() override { return ++polls <= openPolls_; }
    int polls = 0;

  private:
    int openPolls_;
};

struct QuitAtFrame : Component {
    int at = 0;
    int frames = 0;
    void Update() override {
        // Equality makes it ask once, in the update numbered `at`, counted from 1. Left at 0, it
        // does not ask.
        if (++frames == at) Engine::Get().RequestQuit();
    }
};

TEST_F(EngineTest, TheLoopStopsWhenTheWindowClosesWithoutRunningThatFrame) {
    ClosingBackend window(3);
    int hooks = 0;
    const int32_t ran = RunFrameLoop(window, -1, [&] { ++hooks; });
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(window.polls, 4);
    EXPECT_EQ(hooks, 4);  // the hook runs before every poll, the failed one too
    EXPECT_EQ(Engine::Get().framesRun(), 3);
}

TEST_F(EngineTest, TheLoopCountsTheFrameThatAsksToQuitAndStopsAfterIt) {
    // `at` is set after the component is attached but before a frame runs, so no update sees the
    // 0. The budget of 100 lies well past 5, so a count of 5 can only come from the quit.
    GameObject::Create("Quitter")->AddComponent<QuitAtFrame>()->at = 5;
    HeadlessBackend backend;
    EXPECT_EQ(RunFrameLoop(backend, 100), 5);
    EXPECT_EQ(RunFrameLoop(backend, 0), 0);  // no budget: no frame
}

TEST_F(EngineTest, TheHeadlessRunnerRunsItsBudgetThroughTheSameLoop) {
    HeadlessOptions o;
    o.frames = 7;
    HeadlessRunner runner(o);
    EXPECT_EQ(runner.Run(), 7);
    EXPECT_EQ(runner.frame(), 7);
    EXPECT_EQ(runner.backend().presented(), 7);
}

struct CountsUpdates : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(EngineTest, AHeadlessRunWithDrawingOffRunsEveryUpdateAndPresentsNothing) {
    for (bool draw : {true, false}) {
        // Each pass starts from an empty engine, so the counter made in the first pass is not
        // there to run in the second.
        Engine::Reset();
        HeadlessOptions o;
        o.frames = 5;
        o.draw = draw;
        HeadlessRunner runner(o);
        auto* counter = GameObject::Create("Counter")->AddComponent<CountsUpdates>();
        EXPECT_EQ(runner.Run(), 5);
        EXPECT_EQ(counter->updates, 5) << "draw " << draw;
        EXPECT_EQ(runner.backend().presented(), draw ? 5 : 0);
    }
}

struct Managed : Component {
    static inline Handle<Managed> slot;
    int initialised = 0;
};

class ManagerInstanceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The slot is static and so outlives each test. Clearing it keeps one test's manager from
        // answering for the next.
        Managed::slot = {};
        // The loader makes nothing, so a load of this scene tests only what becomes of the objects
        // already there.
        SceneManager::Register("next", [] {});
    }
};

TEST_F(ManagerInstanceTest, MakesOneManagerOnItsOwnNamedObjectAndInitialisesItOnce) {
    auto init = [](Managed* m) { ++m->initialised; };
    Managed* a = ManagerInstance(Managed::slot, "Managed", {}, init);
    Managed* b = ManagerInstance(Managed::slot, "Managed", {}, init);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject()->name(), "Managed");
    EXPECT_EQ(a->initialised, 1);
}

TEST_F(ManagerInstanceTest, OnlyAManagerThatSurvivesSceneLoadsOutlivesOne) {
    for (bool survives : {true, false}) {
        SCOPED_TRACE(survives ? "survives" : "does not survive");
        // The first pass leaves a surviving manager in the slot. Without this line the second pass
        // would be handed that one instead of making its own under the other rule.
        Managed::slot = {};
        Managed* m = ManagerInstance(Managed::slot, "Managed", {.survivesSceneLoad = survives});
        SceneManager::LoadScene("next");
        Frames(1);
        EXPECT_EQ(Managed::slot.get(), survives ? m : nullptr);
    }
}

TEST_F(ManagerInstanceTest, RulesThatRefuseGiveNullAndMakeNothing) {
    EXPECT_EQ(ManagerInstance(Managed::slot, "Managed", {.mayCreate = false}), nullptr);
    // The order matters: this rule refuses only once the engine is quitting, and Shutdown brings
    // it there.
    Engine::Get().Shutdown();
    EXPECT_EQ(ManagerInstance(Managed::slot, "Managed", {.refusedWhileQuitting = true}), nullptr);
    EXPECT_EQ(Engine::Get().roots().size(), 0u);
}

}  // namespace
}  // namespace zb
