// The timer service, stepped on the headless runner with frame times that are exact in binary.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/ThreadsafeTimer.h"
#include "engine/base/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Records every call it receives as "<tag>:<param>".
class Probe : public Component {
  public:
    // The four methods differ in name or signature, so a test can tell from the recorded text
    // which one a Callback reached and with what parameter.
    void Hit(const std::any& param) { calls.push_back("hit:" + Text(param)); }
    void Other(const std::any& param) { calls.push_back("other:" + Text(param)); }
    void NoArg() { calls.push_back("noarg"); }
    void Typed(int v) { calls.push_back("typed:" + std::to_string(v)); }

    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
    // types can be tried in turn. The match is exact: a string literal stored as const char* would
    // show as "?", and an empty any shows as "-".
    static std::string Text(const std::any& v) {
        if (auto p = std::any_cast<int>(&v)) return std::to_string(*p);
        if (auto p = std::any_cast<std::string>(&v)) return *p;
        return v.has_value() ? "?" : "-";
    }
    std::vector<std::string> calls;
};

// Each test queues calls, steps whole frames with Frames, and then reads what the probes recorded
// and what is left in the queue. UseFrameTime sets how much a frame takes off each entry, before
// the time scale.
class ThreadsafeTimerTest : public test::EngineTest {
  protected:
    test::DebugLogOn debugLog;  // the failure lines read here are debug lines
    Probe* MakeProbe(const std::string& name = "Probe") { return GameObject::Create(name)->AddComponent<Probe>(); }
    static ThreadsafeTimer* SharedTimer() { return ThreadsafeTimer::Instance(); }
};

TEST_F(ThreadsafeTimerTest, InstanceIsSharedAndSurvivesSceneLoads) {
    ThreadsafeTimer* t = ThreadsafeTimer::Instance();
    EXPECT_EQ(t->gameObject()->name(), "ThreadsafeTimer");
    EXPECT_FALSE(t->destroyOnEmpty);
    SceneManager::Register("timer-test-empty", [] {});
    // The registered scene builds nothing, so the timer can still be there only because it
    // outlived the load. The two frames also pass with an empty queue, which must not remove a
    // timer whose destroyOnEmpty is false.
    SceneManager::LoadScene("timer-test-empty");
    Frames(2);
    EXPECT_EQ(ThreadsafeTimer::Instance(), t);
}

TEST_F(ThreadsafeTimerTest, ANonPositiveDelayCallsAtOnceAndQueuesNothing) {
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    for (float seconds : {0.0f, -1.0f}) {
        t->Later(seconds, Callback(p, &Probe::Hit), 5);
        // A repeat without a positive period is called once and then forgotten; queued, it would
        // be due in every frame.
        t->Repeat(seconds, Callback(p, &Probe::Hit), 6);
    }
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:5", "hit:6", "hit:5", "hit:6"}));
    EXPECT_TRUE(t->queue().empty());
}

TEST_F(ThreadsafeTimerTest, AnEntryIsDueOnlyBelowZero) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    t->Later(1.0f, Callback(p, &Probe::Hit), 1);
    Frames(2);
    ASSERT_EQ(t->queue().size(), 1u);
    // 1.0 less two frames of 0.5 is exactly 0, and the test for being due is strict, so the call
    // waits for the third frame, at -0.5. The exact comparison works because these values have no
    // rounding in binary.
    EXPECT_EQ(t->queue()[0].timeLeft, 0.0f);
    EXPECT_TRUE(p->calls.empty());
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:1"}));
    EXPECT_TRUE(t->queue().empty());
}

TEST_F(ThreadsafeTimerTest, EntriesDueInOneFrameFireInSchedulingOrder) {
    UseFrameTime(0.25f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    // Both entries fall below zero in the same frame, at about -0.05 and -0.15. The pass follows
    // the queue and does not sort by time left, so the later deadline is called first.
    t->Later(0.2f, Callback(p, &Probe::Hit), 2);
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:2", "hit:1"}));
}

TEST_F(ThreadsafeTimerTest, ARepeatFiresAtMostOnceAFrameAndDropsItsOvershoot) {
    UseFrameTime(0.7f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    t->Repeat(1.0f, Callback(p, &Probe::NoArg));
    std::vector<int> firedAt;
    for (int frame = 1; frame <= 6; ++frame) {
        const size_t before = p->calls.size();
        Frames(1);
        if (p->calls.size() > before) firedAt.push_back(frame);
        EXPECT_LE(p->calls.size() - before, 1u);
    }
    // The time left goes 1.0, 0.3, -0.4, and after the call it restarts at the full 1.0. Were the
    // overshoot carried over, it would restart at 0.6 and fire again in frame 3.
    EXPECT_EQ(firedAt, (std::vector<int>{2, 4, 6}));
    ASSERT_EQ(t->queue().size(), 1u);
    EXPECT_EQ(t->queue()[0].timeLeft, 1.0f);
}

TEST_F(ThreadsafeTimerTest, TimeScaleScalesTheCountdownAndZeroStopsIt) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    Time::setTimeScale(0.0f);
    Frames(20);
    EXPECT_TRUE(p->calls.empty());
    // With a scale of 0 a frame takes off nothing, so even after 20 frames the value is bit for
    // bit the one queued.
    EXPECT_EQ(t->queue()[0].timeLeft, 0.1f);
    Time::setTimeScale(0.5f);
    Frames(1);  // 0.1 - 0.25
    EXPECT_EQ(p->calls.size(), 1u);
}

TEST_F(ThreadsafeTimerTest, ADelayThatIsNotANumberIsQueuedAndNeverDue) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    // Every ordering comparison with NaN is false, so the delay is neither taken as non-positive
    // and called at once nor ever found below zero. Subtracting frame time leaves it NaN, and the
    // entry stays until something removes it.
    t->Later(std::numeric_limits<float>::quiet_NaN(), Callback(p, &Probe::Hit), 1);
    Frames(10);
    EXPECT_EQ(t->queue().size(), 1u);
    EXPECT_TRUE(p->calls.empty());
}

TEST_F(ThreadsafeTimerTest, EntriesAddedDuringThePassWaitForTheNextFrameButZeroDelaysRunInside) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    // The zero delay runs inside this call, before it returns, so hit:3 comes in the first frame.
    // The 0.1 entry goes to the end of the queue and fires a frame later, at 0.1 - 0.5.
    t->Later(0.1f, Callback(t, [p, t](const std::any&) {
                 p->calls.push_back("first");
                 t->Later(0.1f, Callback(p, &Probe::Hit), 2);
                 t->Later(0.0f, Callback(p, &Probe::Hit), 3);
             }));
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"first", "hit:3"}));
    ASSERT_EQ(t->queue().size(), 1u);
    EXPECT_EQ(t->queue()[0].timeLeft, 0.1f);  // seen, not counted down
    Frames(1);
    EXPECT_EQ(p->calls.back(), "hit:2");
}

TEST_F(ThreadsafeTimerTest, AnEntryAppendedAlreadyDueFiresInTheSamePass) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    t->Later(0.1f, Callback(t, [p, t](const std::any&) {
                 ThreadsafeTimer::TimerStruct ts;
                 ts.callback = Callback(p, &Probe::Hit);
                 ts.param = 9;
                 // OnTimerCallback queues the struct as it is, without the check for a
                 // non-positive delay that Later makes. The running pass reaches the new entry,
                 // takes no time off it, and finds it already below zero.
                 ts.timeLeft = -1.0f;
                 ts.timeLength = 1.0f;
                 t->OnTimerCallback(ts);
             }));
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:9"}));
}

TEST_F(ThreadsafeTimerTest, ClearRemovesEveryEntryOfTheCallbackWithoutCallingIt) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    Probe* q = MakeProbe("Q");
    ThreadsafeTimer* t = SharedTimer();
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    t->Repeat(0.1f, Callback(p, &Probe::Hit), 2);
    t->Later(0.1f, Callback(p, &Probe::Other), 3);
    t->Later(0.1f, Callback(q, &Probe::Hit), 4);
    // Entries match by target and function, not by parameter or kind: the single call with 1 and
    // the repeat with 2 both go. The same target with another method stays, and so does the same
    // method on another target.
    t->Clear(Callback(p, &Probe::Hit));
    ASSERT_EQ(t->queue().size(), 2u);
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"other:3"}));
    EXPECT_EQ(q->calls, (std::vector<std::string>{"hit:4"}));
}

TEST_F(ThreadsafeTimerTest, FireAllCallsAndRemovesInQueueOrderRepeatsIncluded) {
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    t->Later(5.0f, Callback(p, &Probe::Hit), 1);
    t->Later(5.0f, Callback(p, &Probe::Other), 2);
    t->Repeat(9.0f, Callback(p, &Probe::Hit), 3);
    // Neither matching entry is due yet. The repeat is called once and removed, not started over,
    // so the only entry left is the one for Other, recognised below by its length of 5.
    t->FireAll(Callback(p, &Probe::Hit));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:1", "hit:3"}));
    ASSERT_EQ(t->queue().size(), 1u);
    EXPECT_EQ(t->queue()[0].timeLength, 5.0f);
}

TEST_F(ThreadsafeTimerTest, ClearOrFireAllFromInsideThePassNeitherSkipsNorRepeats) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    // Every entry is due in the first frame. The first clears the second; the fourth fires the sixth ahead of the
    // pass, which then must not call it again.
    const Callback other(p, &Probe::Other);
    const Callback noArg(p, &Probe::NoArg);
    t->Later(0.1f, Callback(t, [t, other](const std::any&) { t->Clear(other); }));
    t->Later(0.1f, other, 2);
    t->Later(0.1f, Callback(p, &Probe::Hit), 3);
    t->Later(0.1f, Callback(t, [t, noArg](const std::any&) { t->FireAll(noArg); }));
    t->Later(0.1f, Callback(p, &Probe::Hit), 5);
    t->Later(0.1f, noArg);
    t->Later(0.1f, Callback(p, &Probe::Hit), 7);
    Frames(1);
    // The cleared other:2 is missing, and noarg comes before hit:5 although it was queued after
    // it. That hit:7 still runs shows that removing entries ahead of the pass does not make it
    // stop early.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:3", "noarg", "hit:5", "hit:7"}));
    EXPECT_TRUE(t->queue().empty());
}

// The entry being fired is handled by the pass: a FireAll of its own callback from inside the call removes it
// without calling it a second time, and a repeating one is not started over.
TEST_F(ThreadsafeTimerTest, FireAllOfTheFiringCallbackFromInsideItDoesNotCallItTwice) {
    UseFrameTime(0.5f);
    ThreadsafeTimer* t = SharedTimer();
    for (bool repeat : {false, true}) {
        int calls = 0;
        int othersFirst = 0;
        // Declared before it is assigned because the lambda must name its own callback, which it
        // reaches by reference. The variable has to outlive the frames below.
        Callback self;
        self = Callback(t, [t, &self, &calls](const std::any&) {
            ++calls;
            t->FireAll(self);
        });
        // A second entry of the same callback is fired once by that FireAll, and not again by the pass.
        const Callback other(t, [&othersFirst, &calls](const std::any&) { othersFirst = calls; });
        if (repeat) {
            t->Repeat(0.1f, self);
        } else {
            t->Later(0.1f, self);
        }
        t->Later(0.1f, self);
        t->Later(0.1f, other);
        Frames(3);
        // The first entry makes the count 1, and its FireAll calls the second entry, making it 2.
        // The FireAll nested in that second call must find neither of them again. Three frames are
        // run so that a repeat wrongly started over would show as a higher count.
        EXPECT_EQ(calls, 2) << "repeat " << repeat;
        EXPECT_EQ(othersFirst, 2) << "repeat " << repeat;
        // The queue must be empty before the next round, since entries left over would hold
        // references to this round's locals.
        EXPECT_TRUE(t->queue().empty()) << "repeat " << repeat;
    }
}

TEST_F(ThreadsafeTimerTest, ACallbackRemovingEarlierEntriesDoesNotMakeThePassSkip) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    const Callback waiting(p, &Probe::Other);
    t->Later(5.0f, waiting, 0);  // not due, before the one that clears it
    // Clearing the first entry moves the later ones down by one while this one is being called. A
    // pass that simply went on to the next index would skip hit:1.
    t->Later(0.1f, Callback(t, [t, waiting](const std::any&) { t->Clear(waiting); }));
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    t->Later(0.1f, Callback(p, &Probe::Hit), 2);
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:1", "hit:2"}));
}

TEST_F(ThreadsafeTimerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    int failures = 0;
    const Callback failing(t, [&failures](const std::any&) {
        ++failures;
        throw std::runtime_error("timer step broke");
    });
    // Queued first, so that the call after it runs only if the exception stays inside the pass.
    t->Repeat(0.1f, failing);
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    Frames(3);
    EXPECT_TRUE(Logged("timer step broke"));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:1"}));
    // A repeat that failed is not tried again every period.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(t->queue().empty());
}

TEST_F(ThreadsafeTimerTest, ACallWhoseTargetWasDestroyedIsDropped) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    ThreadsafeTimer* t = SharedTimer();
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    t->Repeat(0.1f, Callback(p, &Probe::NoArg));
    // Both kinds of entry must leave the queue once their target is gone. The probe went with its
    // object, so only the queue is checked and not p->calls.
    DestroyImmediate(p->gameObject());
    Frames(1);
    EXPECT_TRUE(t->queue().empty());
}

TEST_F(ThreadsafeTimerTest, APerObjectTimerWaitsWhileInactiveAndDiesWithItsObject) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    GameObject* holder = GameObject::Create("Holder");
    ThreadsafeTimer* t = ThreadsafeTimer::Add(holder);
    EXPECT_TRUE(t->destroyOnEmpty);
    // A second Add returns the timer already on the object, so callers may use Add each time they
    // schedule something.
    EXPECT_EQ(ThreadsafeTimer::Add(holder), t);
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    holder->SetActive(false);
    // While the holder is inactive no time is taken off. The 0.1 entry would otherwise have fired
    // in the first of these frames.
    Frames(3);
    EXPECT_TRUE(p->calls.empty());
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"hit:1"}));

    GameObject* doomed = GameObject::Create("Doomed");
    ThreadsafeTimer::Add(doomed)->Later(1.0f, Callback(p, &Probe::Other), 2);
    Destroy(doomed);
    // Three frames would bring the entry from 1.0 to -0.5, so a surviving timer would have made
    // the call by now.
    Frames(3);
    EXPECT_EQ(p->calls.size(), 1u);
}

TEST_F(ThreadsafeTimerTest, APerObjectTimerRemovesItselfOnceEmptyAndTheObjectStays) {
    UseFrameTime(0.5f);
    GameObject* holder = GameObject::Create("Holder");
    ThreadsafeTimer* t = ThreadsafeTimer::Add(holder);
    // The timer is destroyed during the frame, so a handle is used to ask whether it still exists;
    // the raw pointer must not be followed after that.
    Handle<ThreadsafeTimer> h(t);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_TRUE(holder->alive());
    EXPECT_EQ(holder->GetComponent<ThreadsafeTimer>(), nullptr);

    // The next Add makes a new one, which also goes once its last call ran.
    Probe* p = MakeProbe();
    ThreadsafeTimer* again = ThreadsafeTimer::Add(holder);
    // Queued before the next frame, because a timer that is empty in a frame removes itself. The
    // entry goes from 0.6 to 0.1 and then to -0.4, so the timer lives through one frame and goes
    // in the second.
    again->Later(0.6f, Callback(p, &Probe::Hit), 1);
    Handle<ThreadsafeTimer> h2(again);
    Frames(1);
    EXPECT_TRUE(h2);
    Frames(1);
    EXPECT_EQ(p->calls.size(), 1u);
    EXPECT_FALSE(h2);
}

TEST_F(ThreadsafeTimerTest, ACallThatDestroysItsTimersObjectEndsThePass) {
    UseFrameTime(0.5f);
    Probe* p = MakeProbe();
    GameObject* holder = GameObject::Create("Holder");
    ThreadsafeTimer* t = ThreadsafeTimer::Add(holder);
    // The call destroys the timer whose pass is running. The second entry is due in the same
    // frame, but the pass must not touch the queue again after this call returns.
    t->Later(0.1f, Callback(holder, [holder](const std::any&) { DestroyImmediate(holder); }));
    t->Later(0.1f, Callback(p, &Probe::Hit), 1);
    Frames(2);
    EXPECT_TRUE(p->calls.empty());
}

// ---------------------------------------------------------------------------------------------------------------
// Callback identity

void FreeA(const std::any&) {}
// Has the same signature and empty body as FreeA, so only the function itself can tell the two
// callbacks apart.
void FreeB(const std::any&) {}

TEST(CallbackIdentity, SameTargetAndSameFunctionMakeTheSameCallback) {
    Probe a, b;
    EXPECT_EQ(Callback(&a, &Probe::Hit), Callback(&a, &Probe::Hit));
    EXPECT_NE(Callback(&a, &Probe::Hit), Callback(&b, &Probe::Hit));
    EXPECT_NE(Callback(&a, &Probe::Hit), Callback(&a, &Probe::Other));
    EXPECT_NE(Callback(&a, &Probe::Hit), Callback(&a, &Probe::NoArg));
    EXPECT_EQ(Callback(&FreeA), Callback(&FreeA));
    EXPECT_NE(Callback(&FreeA), Callback(&FreeB));
    EXPECT_NE(Callback(&FreeA), Callback(&a, &Probe::Hit));
    EXPECT_EQ(Callback(), Callback(nullptr));
    EXPECT_NE(Callback(), Callback(&FreeA));

    // One lambda expression is one function, per target.
    auto make = [](const void* target, int captured) {
        return Callback(target, [captured](const std::any&) { (void)captured; });
    };
    // Captured values do not count towards identity. Two callbacks from one lambda expression with
    // one target are equal whatever they captured, so Clear or FireAll given one of them also
    // takes entries queued with the other.
    EXPECT_EQ(make(&a, 1), make(&a, 2));
    EXPECT_NE(make(&a, 1), make(&b, 1));
    EXPECT_NE(make(&a, 1), Callback(&a, [](const std::any&) {}));

    // A std::function is its own callback; its copies are the same.
    const std::function<void(const std::any&)> f = [](const std::any&) {};
    const Callback fromF(f);
    const Callback copy = fromF;
    EXPECT_EQ(fromF, copy);
    // Wrapping the same std::function again gives a different callback. Code that wants to clear
    // such an entry later must keep the Callback it queued, or a copy of it.
    EXPECT_NE(fromF, Callback(f));
    EXPECT_NE(Callback(std::function<void()>([] {})), Callback(std::function<void(const std::any&)>(f)));
}

TEST(CallbackIdentity, TypedAndArgumentFreeMethodsReceiveTheParameter) {
    Probe a;
    Callback(&a, &Probe::Typed)(std::any(7));
    // A parameter of the wrong type does not throw or suppress the call: the method runs with a
    // zero int.
    Callback(&a, &Probe::Typed)(std::any(std::string("not an int")));
    Callback(&a, &Probe::NoArg)(std::any(7));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"typed:7", "typed:0", "noarg"}));
}

}  // namespace
}  // namespace zb
