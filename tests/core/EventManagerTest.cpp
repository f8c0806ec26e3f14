// The event bus, its listener base and the bus event records, on the fixed-step engine.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/FacebookEvent.h"
#include "core/SafeEventListener.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Drives the event bus with small listeners, then checks the records it carries and the way
// receivers filter them. A listener is registered under an event name, and an event finds its
// listeners through the text its GetName returns. TriggerEvent delivers before it returns, while
// QueueEvent only stores the event until the next frame drains the queue, so tests of the queue
// call Frames(1) before they look. The bus tests share an engine fixture; the record tests build
// plain values and need no engine.
class TestEvent : public IEvent {
  public:
    explicit TestEvent(int32_t id = 0) : id(id) {}
    std::string GetName() const override { return "TestEvent"; }
    int32_t id;
};

// Gives the tests a second event name, so one listener can stand in two lists at once.
class OtherEvent : public IEvent {
  public:
    std::string GetName() const override { return "OtherEvent"; }
};

// A listening component that records what reaches it and runs an optional action on each event.
class Recorder : public SafeEventListener {
  public:
    // The event is recorded before the action runs, so it is on record even when the action throws
    // or destroys objects. An event of another class fails the cast and adds its name but no id.
    void HandleEvent(const IEvent& evt) override {
        if (auto* t = dynamic_cast<const TestEvent*>(&evt)) ids.push_back(t->id);
        names.push_back(evt.GetName());
        if (onEvent) onEvent(evt);
    }
    void safeDestroyInner() override { ++innerCalls; }

    std::vector<int32_t> ids;
    std::vector<std::string> names;
    std::function<void(const IEvent&)> onEvent;
    int innerCalls = 0;
};

// A listener that is no component.
class PlainListener : public IEventListener {
  public:
    void HandleEvent(const IEvent&) override { ++count; }
    int count = 0;
};

// A listening component without the safe base: it never leaves the bus by itself.
class ComponentListener : public Component, public IEventListener {
  public:
    void HandleEvent(const IEvent&) override { ++count; }
    int count = 0;
};

class EventManagerTest : public test::EngineTest {
  protected:
    test::DebugLogOn debugLog;  // the failure lines read here are debug lines
    // Each recorder gets its own object, so destroying one leaves the others alone. Registration
    // happens here, so the order of the MakeRecorder calls is the order of delivery. A null
    // eventName leaves the recorder off the bus, for tests that add it later.
    Recorder* MakeRecorder(const std::string& name = "Listener", const char* eventName = "TestEvent") {
        Recorder* r = GameObject::Create(name)->AddComponent<Recorder>();
        if (eventName) {
            EXPECT_TRUE(bus()->AddListener(r, eventName));
        }
        return r;
    }
    // Asks for the instance on each call and keeps no pointer, because one test destroys the bus
    // and another switches its creation off.
    static EventManager* bus() { return EventManager::Instance(); }
};

TEST_F(EventManagerTest, InstanceLivesOnItsOwnObjectAndSurvivesSceneLoads) {
    EventManager* em = bus();
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(em->gameObject()->name(), "EventManager");
    EXPECT_EQ(bus(), em);
    // The scene's builder makes nothing, so a bus found after the load was carried over and not
    // built by the scene.
    SceneManager::Register("bus-test-empty", [] {});
    SceneManager::LoadScene("bus-test-empty");
    Frames(1);
    EXPECT_EQ(bus(), em);
    EXPECT_TRUE(em->alive());
}

TEST_F(EventManagerTest, RegistrationIsOncePerNameAndNullsAreRefused) {
    Recorder* r = MakeRecorder();
    // A repeat under the same name returns false and adds no second entry: the trigger below
    // yields the ids {1}, not {1, 1}. The same listener under another name is a new registration.
    EXPECT_FALSE(bus()->AddListener(r, "TestEvent"));
    EXPECT_TRUE(bus()->AddListener(r, "OtherEvent"));
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(1)));
    EXPECT_EQ(r->ids, (std::vector<int32_t>{1}));

    EXPECT_FALSE(bus()->AddListener(nullptr, "TestEvent"));
    EXPECT_FALSE(bus()->AddListener(r, static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Logged("Event Manager: AddListener failed due to no listener or event name specified."));
}

TEST_F(EventManagerTest, DetachAndRemoveAllKeepTheNameEntry) {
    Recorder* r = MakeRecorder();
    ASSERT_TRUE(bus()->AddListener(r, "OtherEvent"));
    EXPECT_FALSE(bus()->DetachListener(r, "NoSuchEvent"));
    // The result tells whether something was removed. The first detach finds the recorder and the
    // second does not; RemoveAllListeners still finds it under OtherEvent, and returns false once
    // no list holds it.
    EXPECT_TRUE(bus()->DetachListener(r, "TestEvent"));
    EXPECT_FALSE(bus()->DetachListener(r, "TestEvent"));
    EXPECT_TRUE(bus()->RemoveAllListeners(r));
    EXPECT_FALSE(bus()->RemoveAllListeners(r));

    // The entry stays: queueing still succeeds and the event reaches nobody.
    EXPECT_FALSE(bus()->EventHasListeners("TestEvent"));
    // QueueEvent asks for a name entry, not for a listener in it. A name that never had a listener
    // is refused, as the test of unknown names shows.
    EXPECT_TRUE(bus()->QueueEvent(TestEvent(5)));
    Frames(1);
    EXPECT_TRUE(r->ids.empty());
    EXPECT_EQ(bus()->queuedEvents(), 0u);
    EXPECT_FALSE(Logged("Error when processing event"));
}

TEST_F(EventManagerTest, DetachingFromTheMiddleKeepsTheOthersInTheirOrder) {
    // One list shared by the recorders is needed to see the order between them; each recorder's
    // own ids tell only what reached that one.
    std::vector<std::string> calls;
    Recorder* first = MakeRecorder("First");
    Recorder* middle = MakeRecorder("Middle");
    Recorder* last = MakeRecorder("Last");
    for (Recorder* r : {first, middle, last})
        r->onEvent = [&calls, r](const IEvent&) { calls.push_back(r->gameObject()->name()); };
    ASSERT_TRUE(bus()->DetachListener(middle, "TestEvent"));
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(1)));
    EXPECT_EQ(calls, (std::vector<std::string>{"First", "Last"}));
    EXPECT_EQ(bus()->listenerCount("TestEvent"), 2u);
}

TEST_F(EventManagerTest, UnknownNamesAreDroppedWithTheirLogLines) {
    // No listener was ever added in this test, so the name has no entry. Both calls return false,
    // and the refused event is not kept for a listener that might come later.
    EXPECT_FALSE(bus()->QueueEvent(TestEvent()));
    EXPECT_TRUE(Logged("EventManager: QueueEvent failed due to no listeners for event: TestEvent"));
    EXPECT_FALSE(bus()->TriggerEvent(TestEvent()));
    EXPECT_TRUE(Logged("Event Manager: Event \"TestEvent\" triggered has no listeners!"));
    EXPECT_EQ(bus()->queuedEvents(), 0u);
    EXPECT_FALSE(bus()->EventHasListeners("TestEvent"));
}

TEST_F(EventManagerTest, QueueIsDrainedInOrderEveryFrame) {
    Recorder* r = MakeRecorder();
    for (int32_t i = 1; i <= 3; ++i) ASSERT_TRUE(bus()->QueueEvent(TestEvent(i)));
    // Queueing calls nobody; the three events wait for the frame.
    EXPECT_TRUE(r->ids.empty());
    Frames(1);
    EXPECT_EQ(r->ids, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(EventManagerTest, EventsQueuedDuringTheDrainArriveInTheSameFrameAfterTheEarlierOnes) {
    Recorder* r = MakeRecorder();
    r->onEvent = [](const IEvent& e) {
        // The static cast relies on the recorder being registered for TestEvent alone.
        const int32_t id = static_cast<const TestEvent&>(e).id;
        // The limit ends the chain. With 1 and 2 waiting, handling 1 appends 10 behind the 2, and
        // handling 2 appends 20; both new ids are not below 10 and queue nothing. The order is
        // therefore 1, 2, 10, 20, all within one frame.
        if (id < 10) EventManager::Instance()->QueueEvent(TestEvent(id * 10));
    };
    bus()->QueueEvent(TestEvent(1));
    bus()->QueueEvent(TestEvent(2));
    Frames(1);
    EXPECT_EQ(r->ids, (std::vector<int32_t>{1, 2, 10, 20}));
}

TEST_F(EventManagerTest, ChangesDuringADeliveryApplyFromTheNextEvent) {
    Recorder* first = MakeRecorder("First");
    Recorder* second = MakeRecorder("Second");
    Recorder* late = MakeRecorder("Late", nullptr);
    first->onEvent = [&](const IEvent&) {
        // The first recorder is called first, so the second is taken off before its turn and the
        // late one is added while the delivery runs. The delivery keeps to the listeners it
        // started with: the second still gets event 1 and the late one does not.
        EventManager::Instance()->DetachListener(first, "TestEvent");
        EventManager::Instance()->DetachListener(second, "TestEvent");
        EventManager::Instance()->AddListener(late, "TestEvent");
    };
    bus()->TriggerEvent(TestEvent(1));
    EXPECT_EQ(first->ids, (std::vector<int32_t>{1}));
    EXPECT_EQ(second->ids, (std::vector<int32_t>{1}));
    EXPECT_TRUE(late->ids.empty());

    // Now the changes count. Only the late recorder is registered, so the action that made the
    // changes does not run again.
    bus()->TriggerEvent(TestEvent(2));
    EXPECT_EQ(first->ids, (std::vector<int32_t>{1}));
    EXPECT_EQ(second->ids, (std::vector<int32_t>{1}));
    EXPECT_EQ(late->ids, (std::vector<int32_t>{2}));
}

TEST_F(EventManagerTest, AFailingListenerDoesNotStopTheOthers) {
    Recorder* failing = MakeRecorder("Failing");
    Recorder* second = MakeRecorder("Second");
    failing->onEvent = [](const IEvent&) { throw std::runtime_error("listener broke"); };
    // A throw is caught around the single listener, so the trigger still returns true, and the
    // exception's text goes to the log.
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(1)));
    EXPECT_EQ(second->ids, (std::vector<int32_t>{1}));
    EXPECT_TRUE(Logged("listener broke"));

    // Nor the drain.
    bus()->QueueEvent(TestEvent(2));
    bus()->QueueEvent(TestEvent(3));
    Frames(1);
    // Id 1 came by the trigger, 2 and 3 by the queue. The throw on 2 neither ends the drain nor
    // loses the 3.
    EXPECT_EQ(second->ids, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(EventManagerTest, AListenerDestroyedEarlierInTheSameDeliveryIsSkipped) {
    Recorder* killer = MakeRecorder("Killer");
    Recorder* victim = MakeRecorder("Victim");
    // Registered between the victim and the last recorder, so the killer runs before both of its
    // targets and one live listener follows them.
    auto* unsafeVictim = GameObject::Create("UnsafeVictim")->AddComponent<ComponentListener>();
    ASSERT_TRUE(bus()->AddListener(unsafeVictim, "TestEvent"));
    Recorder* after = MakeRecorder("After");
    killer->onEvent = [&](const IEvent&) {
        // The first call destroys a whole object, the second only a component, so both ways of
        // losing a listener are covered.
        DestroyImmediate(victim->gameObject());
        DestroyImmediate(unsafeVictim);
    };
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(1)));
    EXPECT_EQ(after->ids, (std::vector<int32_t>{1}));
    // Their memory stays until the frame's end, but neither is called.
    EXPECT_TRUE(victim->ids.empty());
    EXPECT_EQ(unsafeVictim->count, 0);
    // The safe listener left the bus as it went; the other stays registered, and is never called again.
    EXPECT_EQ(bus()->listenerCount("TestEvent"), 3u);
    // No frame may run before this second trigger: the killer's action runs again and reads the
    // victim's pointer, and the checks read both destroyed listeners.
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(2)));
    EXPECT_EQ(unsafeVictim->count, 0);
    EXPECT_EQ(after->ids, (std::vector<int32_t>{1, 2}));
}

TEST_F(EventManagerTest, ADestroyedListenerLeavesEveryName) {
    Recorder* r = MakeRecorder();
    ASSERT_TRUE(bus()->AddListener(r, "OtherEvent"));
    // Destroying the object is enough: the safe base takes the recorder out of both lists without
    // a detach call here. The frame lets the destruction take place before the counts are read.
    Destroy(r->gameObject());
    Frames(1);
    EXPECT_EQ(bus()->listenerCount("TestEvent"), 0u);
    EXPECT_EQ(bus()->listenerCount("OtherEvent"), 0u);
    // True although nobody is left, since the name's entry outlives its listeners.
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(1)));
}

TEST_F(EventManagerTest, SafeDestroyRunsTheInnerHookOnceDuringPlayOnly) {
    // The hook counts into memory that outlives the listener.
    int inner = 0;
    class Counting : public SafeEventListener {
      public:
        explicit Counting(int* n) : n_(n) {}
        void safeDestroyInner() override { ++*n_; }
        int* n_;
    };
    GameObject* g = GameObject::Create("Counting");
    g->AddComponent<Counting>(&inner);
    Frames(1);
    Destroy(g);
    Frames(1);
    EXPECT_EQ(inner, 1);

    // A separate counter keeps the call made during play out of the result for quitting.
    int atQuit = 0;
    GameObject::Create("Quitting")->AddComponent<Counting>(&atQuit);
    Frames(1);
    // Here the listener goes down with the engine instead of through Destroy, and the hook that
    // ran once above must not run.
    Engine::Get().Shutdown();
    EXPECT_EQ(atQuit, 0);
}

TEST_F(EventManagerTest, AListenerDestroyedWhileTheApplicationQuitsStaysInTheTable) {
    Recorder* r = MakeRecorder();
    PlainListener plain;
    ASSERT_TRUE(bus()->AddListener(&plain, "TestEvent"));
    // Called by hand on this one listener, which sets its quitting flag while the engine and the
    // bus keep running, so the table can still be looked at.
    r->OnApplicationQuit();
    EXPECT_TRUE(r->isQuitting);
    // With the flag set, the listener does not take itself off the bus. The count of 2 is the
    // plain listener and the destroyed one.
    DestroyImmediate(r->gameObject());
    EXPECT_EQ(bus()->listenerCount("TestEvent"), 2u);
    // It is never called again, though.
    EXPECT_TRUE(bus()->TriggerEvent(TestEvent(1)));
    EXPECT_EQ(plain.count, 1);
    // The plain listener lives on the test's stack and has no base that removes it, so it must
    // leave the bus before the scope ends. The one entry left belongs to the destroyed recorder.
    ASSERT_TRUE(bus()->DetachListener(&plain, "TestEvent"));
    // Still in the list, so the name still has listeners.
    EXPECT_EQ(bus()->listenerCount("TestEvent"), 1u);
    EXPECT_TRUE(bus()->EventHasListeners("TestEvent"));
}

TEST_F(EventManagerTest, PlainListenersTakePartLikeComponents) {
    PlainListener a;
    ASSERT_TRUE(bus()->AddListener(&a, "OtherEvent"));
    bus()->QueueEvent(OtherEvent());
    Frames(1);
    EXPECT_EQ(a.count, 1);
    // Needed beyond the check itself: the listener is a local, and the bus was given its address.
    EXPECT_TRUE(bus()->RemoveAllListeners(&a));
}

TEST_F(EventManagerTest, ASelfFeedingListenerCannotHoldTheFrameForEver) {
    Recorder* r = MakeRecorder();
    // Each delivery queues one more event, so the queue never runs empty and only the limit per
    // frame ends the drain.
    r->onEvent = [](const IEvent&) { EventManager::Instance()->QueueEvent(TestEvent(7)); };
    bus()->QueueEvent(TestEvent(7));
    Frames(1);
    EXPECT_EQ(r->ids.size(), static_cast<size_t>(EventManager::kMaxEventsPerFrame));
    EXPECT_TRUE(Logged("events queued in one frame"));
    // One event was queued at the start, and each of the kMaxEventsPerFrame deliveries took one
    // and added one, so one is left. It is kept for the next frame, not dropped.
    EXPECT_EQ(bus()->queuedEvents(), 1u);
    // With the action gone the leftover event queues no successor, so the next frame delivers
    // exactly one more and empties the queue.
    r->onEvent = nullptr;
    Frames(1);
    EXPECT_EQ(bus()->queuedEvents(), 0u);
    EXPECT_EQ(r->ids.size(), static_cast<size_t>(EventManager::kMaxEventsPerFrame) + 1);
}

TEST_F(EventManagerTest, TheBusMayBeDestroyedByOneOfItsListeners) {
    Recorder* r = MakeRecorder();
    // This destroys the bus in the middle of its own drain, with event 2 still waiting. The drain
    // has to stop there: the recorder sees 1 and never 2.
    r->onEvent = [](const IEvent&) { DestroyImmediate(EventManager::Instance()->gameObject()); };
    bus()->QueueEvent(TestEvent(1));
    bus()->QueueEvent(TestEvent(2));
    Frames(1);
    EXPECT_EQ(r->ids, (std::vector<int32_t>{1}));
    Frames(1);
    // A fresh bus on the next use.
    EventManager* fresh = EventManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The new bus starts with an empty table. The recorder is still alive but is not carried over,
    // so listeners have to register again.
    EXPECT_EQ(fresh->listenerCount("TestEvent"), 0u);
}

TEST_F(EventManagerTest, NoBusIsMadeWhenInstantiationIsOff) {
    // Set before this test first asks for the bus.
    EventManager::shouldInstantiate = false;
    EXPECT_EQ(EventManager::Instance(), nullptr);
    // A listener destroyed then has no bus to leave and does not fail.
    GameObject* g = GameObject::Create("Orphan");
    // Added directly and not through MakeRecorder, which would call AddListener on a null bus.
    g->AddComponent<Recorder>();
    Frames(1);
    DestroyImmediate(g);
    // The switch is static and not part of the fixture, so it is put back here before the bus is
    // asked for again.
    EventManager::shouldInstantiate = true;
    EXPECT_NE(EventManager::Instance(), nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// Bus events

TEST(BusEventRecords, NamesAreTheClassNames) {
    // These texts are the keys that listeners register under, such as "WindowEvent" in
    // WindowReceiver::Awake. A changed text would cut such listeners off without a compile error.
    EXPECT_EQ(WindowEvent().GetName(), "WindowEvent");
    EXPECT_EQ(ValueUpdateEvent().GetName(), "ValueUpdateEvent");
    EXPECT_EQ(BoardEvent().GetName(), "BoardEvent");
    EXPECT_EQ(FacebookEvent(FacebookEvent::REGISTER).GetName(), "FacebookEvent");
}

TEST(BusEventRecords, WindowEventDefaults) {
    WindowEvent e;
    EXPECT_TRUE(e.animate);
    EXPECT_EQ(e.color, Color::white());
    EXPECT_EQ(e.name, "");
    EXPECT_EQ(e.action, "");
    EXPECT_EQ(e.category, "");
    EXPECT_EQ(e.referrer, "");
    EXPECT_EQ(e.param + e.param2 + e.param3 + e.param4, 0);
    EXPECT_EQ(e.fparam, 0.0f);
    EXPECT_EQ(e.vec3, Vector3::zero());
    EXPECT_FALSE(e.obj.has_value());
    EXPECT_FALSE(e.callback);
    EXPECT_FALSE(e.ilist.has_value());
    EXPECT_EQ(e.gameObj.get(), nullptr);
}

TEST(BusEventRecords, WindowEventConstructorsSetOnlyTheirFields) {
    auto cb = [](const std::any&) {};
    // The constructors differ mainly in the types after the action, so the type of an argument
    // decides which field it fills: a float goes to fparam and leaves the integer fields alone.
    const WindowEvent f("W", "Zoom", 0.5f);
    EXPECT_EQ(f.fparam, 0.5f);
    EXPECT_TRUE(f.animate);
    EXPECT_FALSE(f.callback);

    const WindowEvent a("W", "Show", false, 3, 4, cb);
    EXPECT_FALSE(a.animate);
    EXPECT_EQ(a.param, 3);
    EXPECT_EQ(a.param2, 4);
    EXPECT_TRUE(a.callback);
    EXPECT_EQ(a.param3, 0);

    const WindowEvent four("W", "Show", 1, 2, 3, 4);
    // Each field gets its own decimal place: 1 + 20 + 300 + 4000 = 4321. Two swapped fields would
    // give another number.
    EXPECT_EQ(four.param + four.param2 * 10 + four.param3 * 100 + four.param4 * 1000, 4321);
    EXPECT_FALSE(four.callback);

    const WindowEvent fourCb("W", "Show", cb, 1, 2, 3, 4);
    EXPECT_TRUE(fourCb.callback);
    EXPECT_EQ(fourCb.param4, 4);

    // The cast gives the null a type, so the constructor that takes a GameObject is chosen.
    const WindowEvent obj("W", "Show", 9, static_cast<GameObject*>(nullptr), false);
    EXPECT_EQ(obj.param, 9);
    EXPECT_FALSE(obj.animate);

    const WindowEvent v("W", "Move", Vector3(1, 2, 3));
    EXPECT_EQ(v.vec3, Vector3(1, 2, 3));

    // Wrapped in std::string because a bare literal converts to bool by a standard conversion,
    // which C++ ranks above the one to std::string.
    const WindowEvent c("W", "Show", std::string("Shop"), cb);
    EXPECT_EQ(c.category, "Shop");
    EXPECT_TRUE(c.callback);

    const WindowEvent cr("W", "Show", std::string("Shop"), std::string("Map"), cb);
    EXPECT_EQ(cr.referrer, "Map");

    const WindowEvent cp("W", "Show", std::string("Shop"), 7, cb);
    EXPECT_EQ(cp.param, 7);
    EXPECT_EQ(cp.category, "Shop");

    const WindowEvent onlyCb("W", "IsShown", cb);
    EXPECT_TRUE(onlyCb.callback);
    EXPECT_EQ(onlyCb.param, 0);
    EXPECT_EQ(onlyCb.name, "W");
    EXPECT_EQ(onlyCb.action, "IsShown");
}

TEST(BusEventRecords, ValueUpdateEventConstantsAndConstructors) {
    const int32_t all[] = {ValueUpdateEvent::COINS,      ValueUpdateEvent::CRACKERS, ValueUpdateEvent::POWERUPS,
                           ValueUpdateEvent::SETTINGS,   ValueUpdateEvent::FACEBOOK, ValueUpdateEvent::GPS,
                           ValueUpdateEvent::MAP,        ValueUpdateEvent::WHEEL,    ValueUpdateEvent::PETS,
                           ValueUpdateEvent::MAP_LOADED, ValueUpdateEvent::LIVES,    ValueUpdateEvent::HAPPINESS};
    // The position in the array is the bit: COINS is 1 << 0 = 1 and HAPPINESS is 1 << 11 = 2048. A
    // new type placed out of order fails here.
    for (size_t i = 0; i < std::size(all); ++i) EXPECT_EQ(all[i], 1 << i);
    // Sixteen low bits, more than the twelve types listed fill together (4095).
    EXPECT_EQ(ValueUpdateEvent::ALL, 65535);

    const ValueUpdateEvent d;
    EXPECT_EQ(d.type, ValueUpdateEvent::ALL);
    // The opposite of WindowEvent, where animate starts as true.
    EXPECT_FALSE(d.animate);
    const ValueUpdateEvent four(ValueUpdateEvent::COINS, true, 5, 6);
    EXPECT_TRUE(four.animate);
    EXPECT_EQ(four.param2, 6);
    EXPECT_EQ(four.sparam, "");
    const ValueUpdateEvent s(ValueUpdateEvent::PETS, "cat");
    EXPECT_EQ(s.sparam, "cat");
    EXPECT_EQ(s.param, 0);
}

TEST(BusEventRecords, BoardAndFacebookEventConstructors) {
    bool answered = false;
    const BoardEvent p("ActivatePowerup", 3, [&](bool ok) { answered = ok; });
    EXPECT_EQ(p.param, 3);
    // Called directly on the record, without the bus, to show that the stored callback is the one
    // passed in.
    p.callback(true);
    EXPECT_TRUE(answered);
    const BoardEvent two("SetPearlGenerate", 1, 2);
    EXPECT_EQ(two.param2, 2);
    EXPECT_FALSE(two.callback);
    const int turn = 42;
    const BoardEvent t("SetTutorialTurn", &turn);
    // std::any gives its value back only under the exact stored type, here const int*; another
    // type throws. It holds just the pointer, so the turn must outlive the event.
    EXPECT_EQ(*std::any_cast<const int*>(t.tutorialTurn), 42);
    // An integer is no turn: there is no constructor of an action and one integer.
    static_assert(!std::is_constructible_v<BoardEvent, std::string, int32_t>);
    const BoardEvent g("GetBoardTutorialData", Vector2(1, 2), Vector2(3, 4), [](GameObject*, Vector2, Vector2) {});
    // One component from each vector shows the order of the arguments: the first vector is the
    // position, the second the scale.
    EXPECT_EQ(g.position.y, 2.0f);
    EXPECT_EQ(g.scale.x, 3.0f);
    EXPECT_TRUE(g.tutorialCallback);
    EXPECT_EQ(FacebookEvent(FacebookEvent::REAUTHORIZE).type, 8);
    EXPECT_EQ(FacebookEvent::CHECK_EXISTING + FacebookEvent::REGISTER + FacebookEvent::LOG_OUT, 7);
}

// ---------------------------------------------------------------------------------------------------------------
// Addressing and queries, as the receivers do them

// Acts on a WindowEvent only when it is addressed to its own object; answers "IsShown" through the callback.
class WindowReceiver : public SafeEventListener {
  public:
    // Registers on its own, so adding the component is enough to make it listen. The safe base
    // takes it off again when it is destroyed.
    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        auto* w = dynamic_cast<const WindowEvent*>(&evt);
        if (!w) return;
        ++seen;
        // The bus delivers by event name alone, so each receiver gets every WindowEvent and has to
        // filter by address itself. The count of seen events is raised before this check, the
        // count of acted ones after it.
        if (w->name != gameObject()->name()) return;
        if (w->action == "Show") {
            shown = true;
        } else if (w->action == "Hide") {
            shown = false;
        } else if (w->action == "IsShown") {
            // The sender of "IsShown" must supply a callback, since calling an empty std::function
            // throws. The answer travels as a std::any holding a bool.
            w->callback(shown);
        }
        ++acted;
    }
    bool shown = false;
    int seen = 0;
    int acted = 0;
};

// Redraws coins when the update is about coins or about everything.
class CoinBar : public SafeEventListener {
  public:
    void Awake() override { EventManager::Instance()->AddListener(this, "ValueUpdateEvent"); }
    void HandleEvent(const IEvent& evt) override {
        auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt);
        // Compared as whole values, not bit by bit: an update with several types combined matches
        // neither side.
        if (v && (v->type == ValueUpdateEvent::COINS || v->type == ValueUpdateEvent::ALL)) ++redraws;
    }
    int redraws = 0;
};

TEST_F(EventManagerTest, WindowEventsAreActedOnOnlyByTheirAddressee) {
    auto* a = GameObject::Create("ShopWindow")->AddComponent<WindowReceiver>();
    auto* b = GameObject::Create("PauseWindow")->AddComponent<WindowReceiver>();
    bus()->QueueEvent(WindowEvent("PauseWindow", "Show", 1, 2, 3, 0));
    // No object has this name, yet both receivers get the event. That makes two seen by each,
    // while only PauseWindow acts, and only once.
    bus()->QueueEvent(WindowEvent("NobodyWindow", "Show", 0, 0, 0, 0));
    Frames(1);
    EXPECT_EQ(a->seen, 2);
    EXPECT_EQ(b->seen, 2);
    EXPECT_EQ(a->acted, 0);
    EXPECT_EQ(b->acted, 1);
    EXPECT_TRUE(b->shown);
    EXPECT_FALSE(a->shown);
}

TEST_F(EventManagerTest, AQueryByTriggerIsAnsweredBeforeTheSenderGoesOn) {
    // Set directly, so that a true answer can only come from the receiver: the local below starts
    // as false. No frame runs before the query.
    GameObject::Create("MapManager")->AddComponent<WindowReceiver>()->shown = true;
    bool answer = false;
    bool answered = false;
    // Capturing locals by reference works because the trigger calls the callback before it
    // returns.
    bus()->TriggerEvent(WindowEvent("MapManager", "IsShown", [&](const std::any& v) {
        answered = true;
        answer = std::any_cast<bool>(v);
    }));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(answer);
}

TEST_F(EventManagerTest, ValueUpdateTypesAreComparedForEqualityNotAsMasks) {
    auto* bar = GameObject::Create("CoinBar")->AddComponent<CoinBar>();
    // COINS | CRACKERS is 1 | 2 = 3, which equals neither COINS (1) nor ALL (65535), so the bar
    // does not redraw.
    bus()->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::COINS | ValueUpdateEvent::CRACKERS, false, 0, 0));
    Frames(1);
    EXPECT_EQ(bar->redraws, 0);
    bus()->QueueEvent(ValueUpdateEvent());
    bus()->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::COINS, true, 0, 0));
    bus()->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::LIVES, true, 0, 0));
    Frames(1);
    // The default event counts because its type is ALL, and COINS matches directly; LIVES (1024)
    // does not.
    EXPECT_EQ(bar->redraws, 2);
}

}  // namespace
}  // namespace zb
