// Deferred destruction and instantiation components, stepped on the headless runner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DelayedDestroyScript.h"
#include "core/DelayedTemplateHierarchy.h"
#include "core/DelayedTemplateInstantiator.h"
#include "core/SafeDestroyScript.h"
#include "core/ScheduleDestroyScript.h"
#include "core/ThreadsafeTimer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// GoogleTest builds a new fixture object for each test, so debug logging is switched on anew every
// time and Logged can find the lines.
class DeferredDestructionTest : public test::EngineTest {
  protected:
    test::DebugLogOn debugLog;  // the failure lines read here are debug lines
};

// Counts its clean-ups into memory that outlives it.
class CleanUp : public SafeDestroyScript {
  public:
    explicit CleanUp(int* count) : count_(count) {}
    void safeDestroy() override { ++*count_; }

  private:
    // Not owned. It points at a local of the test and is written while the component is being
    // destroyed, so that local must still be in scope then.
    int* count_;
};

TEST_F(DeferredDestructionTest, SafeDestroyRunsOnceDuringPlayAndNeverAtShutdown) {
    int played = 0;
    GameObject* g = GameObject::Create("Pooled");
    g->AddComponent<CleanUp>(&played);
    Frames(1);
    Destroy(g);
    Frames(2);
    EXPECT_EQ(played, 1);

    // A second counter keeps the shutdown case apart from the 1 already counted above.
    int atQuit = 0;
    GameObject::Create("Pooled")->AddComponent<CleanUp>(&atQuit);
    Frames(1);
    Engine::Get().Shutdown();
    EXPECT_EQ(atQuit, 0);
}

// Calling OnApplicationQuit directly sets isQuitting while the engine still runs. DestroyImmediate
// then destroys the object without a further frame, so the count can be read on the next line.
TEST_F(DeferredDestructionTest, SafeDestroyIsSkippedOnceTheQuitMessageHasArrived) {
    int count = 0;
    GameObject* g = GameObject::Create("Pooled");
    CleanUp* c = g->AddComponent<CleanUp>(&count);
    Frames(1);
    c->OnApplicationQuit();
    EXPECT_TRUE(c->isQuitting);
    DestroyImmediate(g);
    EXPECT_EQ(count, 0);
}

// The delay of 0.5 falls by 0.25 a frame. After two frames it is exactly 0, which does not count
// as due, and the third frame destroys the object. Both numbers are exact in binary, so no
// rounding shifts the frame.
TEST_F(DeferredDestructionTest, ScheduleDestroyRunsOnTheObjectsOwnTimer) {
    UseFrameTime(0.25f);
    GameObject* g = GameObject::Create("Effect");
    // The handle turns false once the object is gone, whereas the raw pointer would dangle and
    // must not be read after that.
    Handle<GameObject> h(g);
    ScheduleDestroyScript::ScheduleDestroy(g, 0.5f);
    // The timer sits on the object itself and exists as soon as the call returns, before any
    // frame.
    ASSERT_NE(g->GetComponent<ThreadsafeTimer>(), nullptr);
    EXPECT_TRUE(g->GetComponent<ThreadsafeTimer>()->destroyOnEmpty);
    Frames(2);  // 0.5 -> 0: not yet due
    EXPECT_TRUE(h);
    Frames(1);
    EXPECT_FALSE(h);
}

TEST_F(DeferredDestructionTest, ScheduleDestroyWithoutDelayAsksDuringTheCall) {
    GameObject* g = GameObject::Create("Effect");
    Handle<GameObject> h(g);
    Frames(1);
    // Inside a frame the request is made at once and taken at that frame's end.
    class Scheduler : public Component {
      public:
        explicit Scheduler(GameObject* target) : target_(target) {}
        void Update() override {
            if (target_) ScheduleDestroyScript::ScheduleDestroy(target_, 0.0f);
            // Cleared after the first request, so a later Update neither asks again nor touches a
            // destroyed object.
            target_ = nullptr;
        }
        GameObject* target_;
    };
    GameObject::Create("Scheduler")->AddComponent<Scheduler>(g);
    Frames(1);  // the scheduler joins
    EXPECT_FALSE(h);
}

// The second call only logs. It neither replaces nor drops the first, so the timer's queue holds
// two entries.
TEST_F(DeferredDestructionTest, SchedulingOneComponentTwiceLogsAndArmsBoth) {
    GameObject* g = GameObject::Create("Effect");
    auto* s = g->AddComponent<ScheduleDestroyScript>();
    s->schedule(5.0f);
    EXPECT_FALSE(Logged("Already scheduled!"));
    s->schedule(6.0f);
    EXPECT_TRUE(Logged("Already scheduled!"));
    EXPECT_TRUE(s->isScheduled);
    EXPECT_EQ(g->GetComponent<ThreadsafeTimer>()->queue().size(), 2u);
}

// A delay of 1.0 at 0.25 a frame runs out in the fourth frame. Reaching 0 is enough here, unlike
// on the object's own timer, which needs one frame more.
TEST_F(DeferredDestructionTest, DelayedDestroyCallsBackInTheFrameTheTimeRunsOut) {
    UseFrameTime(0.25f);
    GameObject* g = GameObject::Create("Tile");
    Handle<GameObject> h(g);
    int calls = 0;
    bool aliveDuringCallback = false;
    // The lambda captures the test's locals by reference, so the frames that fire it must run
    // before they leave scope.
    DelayedDestroyScript::AddDestroy(g, 1.0f, [&] {
        ++calls;
        // Records that the object still exists inside the callback, which shows that the callback
        // comes before the destruction.
        aliveDuringCallback = static_cast<bool>(h);
    });
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveDuringCallback);
    EXPECT_FALSE(h);
}

TEST_F(DeferredDestructionTest, DelayedDestroyWithoutDelayNeverCallsBack) {
    int calls = 0;
    // Before the first frame, when the component then takes part in that frame's updates.
    GameObject* before = GameObject::Create("Before");
    Handle<GameObject> hb(before);
    DelayedDestroyScript::AddDestroy(before, 0.0f, [&] { ++calls; });
    Frames(1);
    EXPECT_FALSE(hb);

    GameObject* g = GameObject::Create("Tile");
    Handle<GameObject> h(g);
    // A negative delay is treated like zero: the object goes and the callback is dropped.
    g->AddComponent<DelayedDestroyScript>()->AddDestroy(-1.0f, [&] { ++calls; });
    Frames(2);
    EXPECT_FALSE(h);
    EXPECT_EQ(calls, 0);
}

TEST_F(DeferredDestructionTest, TheTemplateContentIsMadeOnceWhenTheObjectFirstRuns) {
    // The content's layers 3 and 4 and the holder's 5 all differ from the 8 expected later, so a
    // layer that was never rewritten would show.
    const Template* content = Template::Register("deferred-test-content", [](GameObject& root) {
        root.setLayer(3);
        // A placement of its own, which the instantiator resets.
        root.setLocalPosition(Vector3(1, 2, 3));
        root.setLocalScale(Vector3(3, 3, 3));
        root.setLocalRotation(Quaternion::Euler(0, 90, 0));
        GameObject::Create("Leaf", &root)->setLayer(4);
    });
    GameObject* holder = GameObject::Create("Holder");
    holder->setLayer(5);
    GameObject* other = GameObject::Create("Other", holder);
    holder->setLocalScale(Vector3(2, 2, 2));
    // Switched off before the components are added, so neither runs until template_ is set and the
    // holder is activated.
    holder->SetActive(false);
    auto* inst = holder->AddComponent<DelayedTemplateInstantiator>();
    inst->template_ = content;
    holder->AddComponent<DelayedTemplateHierarchy>();
    Frames(1);
    EXPECT_FALSE(inst->wasInstantiated);  // inactive: not run yet

    holder->SetActive(true);
    Frames(1);
    ASSERT_TRUE(inst->wasInstantiated);
    GameObject* made = holder->Find("deferred-test-content");
    ASSERT_NE(made, nullptr);
    // The values are local to the holder: its own scale of 2 stays and is not cancelled out in the
    // content.
    EXPECT_EQ(made->localPosition(), Vector3::zero());
    EXPECT_EQ(made->localScale(), Vector3::one());
    EXPECT_EQ(made->localRotation(), Quaternion::identity());
    // The layer change covers everything below the holder, including Other, which was there before
    // the content, but not the holder itself.
    EXPECT_EQ(holder->layer(), 5);
    EXPECT_EQ(other->layer(), 8);
    EXPECT_EQ(made->layer(), 8);
    EXPECT_EQ(made->Find("Leaf")->layer(), 8);

    inst->InstantiateContent();
    // Other and the one content object make 2. A repeated instantiation would make 3.
    EXPECT_EQ(holder->childCount(), 2);
}

TEST_F(DeferredDestructionTest, AnInstantiatorWithoutTemplateLogsAndMakesNothing) {
    GameObject* holder = GameObject::Create("Holder");
    auto* inst = holder->AddComponent<DelayedTemplateInstantiator>();
    inst->InstantiateContent();
    // A missing template still marks the work as done, so the flag alone doesn't prove that
    // content exists.
    EXPECT_TRUE(inst->wasInstantiated);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_TRUE(Logged("no template"));
}

}  // namespace
}  // namespace zb
