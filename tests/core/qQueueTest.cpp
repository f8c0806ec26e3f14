// The timed queue: one item per step, each item's own wait, repetition, time forwarding, and failing functions.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/qQueue.h"
#include "core/qTween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Each test gets a fresh object for its queue and moves time on through Frame or ForwardTime, so
// an item's place in time is the number of the step that ran it. Queues and tweens are components
// of an object and disappear from it when they end.
class qQueueTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Queued");
    }
    // Steps frames of dt until `done` or `max` frames; returns the 1-based frame at which it became true, 0 if never.
    int FrameWhen(float dt, const std::function<bool()>& done, int max = 100) {
        for (int i = 1; i <= max; ++i) {
            Frame(dt);
            if (done()) return i;
        }
        return 0;
    }
    // Asks the object rather than the test's own pointer, which must not be used once the queue
    // has removed itself.
    bool HasQueue() const { return go->GetComponent<qQueue>() != nullptr; }

    GameObject* go = nullptr;
};

TEST_F(qQueueTest, ATweenThenAFunctionAtQuarterSecondSteps) {
    qQueue* q = qQueue::AddQueue(go);
    std::vector<int> functionFrames;
    // Captured by reference and set before each step, so the function records the number of the
    // step that runs it.
    int frame = 0;
    q->AddTween(go, qTweenParams::BuildF(0, 1, 0.5f, EaseType::linear, "qtuLocalScale"), 1);
    q->AddFunction([&] { functionFrames.push_back(frame); });
    EXPECT_TRUE(go->GetComponents<qTween>().empty());  // nothing runs before the queue's first step
    frame = 1;
    Frame(0.25f);
    EXPECT_EQ(go->GetComponents<qTween>().size(), 1u);  // the tween started, its start value delivered
    EXPECT_FLOAT_EQ(q->GetTime(), 1.0f);                // the whole sequence, not what is left of the pass
    EXPECT_FLOAT_EQ(go->localScale().x, 0.0f);
    // The tween's wait of 1 s takes four steps of 0.25 s after step 1, which puts the function on
    // step 5.
    for (frame = 2; frame <= 5; ++frame) Frame(0.25f);
    EXPECT_EQ(functionFrames, std::vector<int>{5});
    EXPECT_TRUE(HasQueue());
    Frame(0.25f);
    EXPECT_FALSE(HasQueue());  // removed at the sixth step; the last item's wait is not waited for
}

TEST_F(qQueueTest, ZeroWaitsRunOnConsecutiveSteps) {
    qQueue* q = qQueue::AddQueue(go);
    std::vector<int> ran;
    int frame = 0;
    for (int i = 0; i < 3; ++i) q->AddFunction([&] { ran.push_back(frame); });
    // The delay is an item like the others and takes step 4 for itself, but its 5 s are not waited
    // for: the queue goes at step 5.
    q->AddDelay(5);  // a final wait has no effect
    for (frame = 1; frame <= 3; ++frame) Frame(0.1f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    Frame(0.1f);  // the Nop
    EXPECT_TRUE(HasQueue());
    Frame(0.1f);
    EXPECT_FALSE(HasQueue());
}

TEST_F(qQueueTest, ArrowCycleTimes) {
    // The board's background arrows: move 2 s (wait 0), fade in 0.75 s (wait 1.25), fade out 0.75 s (wait 0.75).
    qQueue* q = qQueue::AddQueue(go, true);
    std::vector<std::pair<std::string, int>> starts;
    int frame = 0;
    q->AddFunction([&] { starts.emplace_back("move", frame); }, 0);
    q->AddFunction([&] { starts.emplace_back("in", frame); }, 1.25f);
    q->AddFunction([&] { starts.emplace_back("out", frame); }, 0.75f);
    EXPECT_FLOAT_EQ(q->GetTime(), 2.0f);
    // 0.125 is exact in binary, so the waits add up without drift: 1.25 s is 10 steps and 0.75 s
    // is 6, giving starts at 1, 2, 12, 18 and 19.
    for (frame = 1; frame <= 50; ++frame) Frame(0.125f);
    ASSERT_GE(starts.size(), 6u);
    EXPECT_EQ(starts[0], std::make_pair(std::string("move"), 1));
    EXPECT_EQ(starts[1], std::make_pair(std::string("in"), 2));     // one frame after the move
    EXPECT_EQ(starts[2], std::make_pair(std::string("out"), 12));   // 1.25 s later
    EXPECT_EQ(starts[3], std::make_pair(std::string("move"), 18));  // 0.75 s later: the next pass
    EXPECT_EQ(starts[4].second, 19);
}

TEST_F(qQueueTest, ForwardTimeStepsTheOwnTweensThenTheQueue) {
    qQueue* q = qQueue::AddQueue(go, true);
    std::vector<float> steps;
    q->AddFunction([&] { steps.push_back(0); });
    qTween* own = qTween::AddTween(go, qTweenParams::BuildF(0, 1, 10, EaseType::linear, "qtuLocalScale"));
    GameObject* other = GameObject::Create("Other");
    qTween* elsewhere = qTween::AddTween(other, qTweenParams::BuildF(0, 1, 10, EaseType::linear, "qtuLocalScale"));
    q->ForwardTime(0.12f);  // 3 steps of 0.04
    EXPECT_NEAR(own->currentTime, 0.12f, 1e-6f);
    EXPECT_EQ(elsewhere->currentTime, 0.0f);
    EXPECT_EQ(steps.size(), 3u);  // one item per step, each with wait 0
    EXPECT_NEAR(q->delay, 0.0f, 1e-6f);
    // Zero and negative times must be complete no-ops, for the tweens as well as for the queue.
    q->ForwardTime(0);
    q->ForwardTime(-1);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_NEAR(own->currentTime, 0.12f, 1e-6f);
}

// Within a forwarded step the object's tweens move before the queue does, so a tween started by
// the queue has missed that step. Of 0.1 s it therefore gets 0.05.
TEST_F(qQueueTest, ForwardTimeAdvancesTweensTheQueueStartsFromTheNextStep) {
    qQueue* q = qQueue::AddQueue(go);
    q->AddTween(go, qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuLocalScale"));
    q->ForwardTime(0.1f);  // steps of 0.05: the tween starts in the first and advances in the second
    auto tweens = go->GetComponents<qTween>();
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_NEAR(tweens[0]->currentTime, 0.05f, 1e-6f);
}

TEST_F(qQueueTest, RepeatingEmptyQueueIdles) {
    qQueue::AddQueue(go, true);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_TRUE(HasQueue());
}

TEST_F(qQueueTest, StopRemovesQueuesButNotTheirTweens) {
    qQueue* q = qQueue::AddQueue(go);
    bool ran = false;
    q->AddTween(go, qTweenParams::BuildF(0, 1, 5, EaseType::linear, "qtuLocalScale"), 0.2f);
    q->AddFunction([&] { ran = true; });
    qQueue::AddQueue(go, true)->AddDelay(1);
    Frame(0.1f);
    qQueue::Stop(go);
    EXPECT_FALSE(HasQueue());
    // Half a second runs past the 0.2 s wait, so a surviving queue would have called the function;
    // the 5 s tween meanwhile gets about a tenth of its way.
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_FALSE(ran);
    ASSERT_EQ(go->GetComponents<qTween>().size(), 1u);
    EXPECT_GT(go->localScale().x, 0.05f);
}

TEST_F(qQueueTest, AFailingFunctionIsLoggedAndDroppedNotRepeated) {
    qQueue* q = qQueue::AddQueue(go);
    int failing = 0, after = 0;
    q->AddFunction([&] {
        ++failing;
        throw std::runtime_error("bad step");
    });
    q->AddFunction([&] { ++after; });
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Logged("bad step"));
    EXPECT_FALSE(HasQueue());
}

TEST_F(qQueueTest, ParamFunctionRunsBeforeThePlainOneAndAppendsJoinThePass) {
    qQueue* q = qQueue::AddQueue(go);
    std::vector<std::string> order;
    q->AddFunction(
        [&](const std::any& p) {
            // The cast needs the exact stored type, so the parameter is passed as std::string; a
            // bare literal would make it throw.
            order.push_back(std::any_cast<std::string>(p));
            q->AddFunction([&] { order.push_back("appended"); });
        },
        std::string("param"));
    // The item now holds both kinds of function. This must be set before the first step, while the
    // last item is still this one.
    q->items.back()->callback = [&] { order.push_back("plain"); };
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"param", "plain", "appended"}));
}

TEST_F(qQueueTest, ATweenItemWhoseObjectIsGoneIsSkipped) {
    GameObject* target = GameObject::Create("Target");
    qQueue* q = qQueue::AddQueue(go);
    bool ran = false;
    q->AddTween(target, qTweenParams::BuildF(0, 1, 1, EaseType::linear, "qtuLocalScale"));
    q->AddFunction([&] { ran = true; });
    // Destroyed at once and before the first step, so the item finds its target gone when its turn
    // comes.
    DestroyImmediate(target);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Logged("is gone"));
}

TEST_F(qQueueTest, PausesWithItsObjectAndRepeatsTheWholeSequence) {
    qQueue* q = qQueue::AddQueue(go, true);
    int a = 0, b = 0;
    q->AddFunction([&] { ++a; }, 0.1f);
    q->AddFunction([&] { ++b; }, 0.1f);
    Frame(0.1f);
    go->SetActive(false);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(a + b, 1);
    go->SetActive(true);
    // One item per step, taken up where the pause left it: b, a, b, a. With the first a that makes
    // 3 and 2.
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    // Passes reuse the items, so repeating must not use them up or add copies.
    EXPECT_EQ(q->items.size(), 2u);
}

TEST_F(qQueueTest, AQueueStoppedByItsOwnFunctionEndsCleanly) {
    qQueue* q = qQueue::AddQueue(go, true);
    int runs = 0;
    q->AddFunction([&] {
        ++runs;
        // The queue is removed while its own step is still running; as it repeats, a survivor
        // would run the function again in the second frame.
        qQueue::Stop(go);
    });
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(HasQueue());
    EXPECT_EQ(qQueue::AddQueue(nullptr), nullptr);
}

}  // namespace
}  // namespace zb
