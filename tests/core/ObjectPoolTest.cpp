// The object pool: reuse in first-in-first-out order, what a copy looks like when it comes back, the markers,
// the cap, pre-instantiation within its real-time budget, and giving a copy back twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/qTween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// An empty component that the tests attach to a copy after it was made, to see whether a return to
// the pool strips it again.
class Marker : public Component {};

// Part of the PoolTestPiece template, so it outlives the removal of components added later, and
// its counter shows how often the pool called the reclaim hook.
class Resetting : public ObjectPoolReclaimCustom {
  public:
    int resets = 0;
    void OnReclaim() override { ++resets; }
};

// The static local registers the template on the first call, and later calls return the same
// pointer, which the tests use as the key for WaitingCount. Scale, rotation, layer and tag are all
// set explicitly, so a copy reset to plain defaults would not pass for one reset to its template.
const Template* PoolTemplate() {
    static const Template* t = Template::Register("PoolTestPiece", [](GameObject& root) {
        root.setLocalScale({2, 2, 2});
        root.setLocalRotation(Quaternion::Euler(0, 0, 30));
        root.setLayer(5);
        root.setTag("Piece");
        root.AddComponent<Resetting>();
        GameObject* shown = GameObject::Create("Shown", &root);
        GameObject* hidden = GameObject::Create("Hidden", &root);
        GameObject::Create("UnderHidden", hidden);
        // Only Hidden itself is switched off. UnderHidden keeps its own active flag and is
        // inactive through its parent.
        hidden->SetActive(false);
        (void)shown;
    });
    return t;
}

// A second template with an empty builder, so that two waiting lists can compete for the
// pre-instantiation turns.
const Template* OtherTemplate() {
    static const Template* t = Template::Register("PoolTestOther", [](GameObject&) {});
    return t;
}

class ObjectPoolTest : public test::EngineTest {
  protected:
    // The templates are registered here because several tests ask for them by name before anything
    // else has called these functions. Pre-instantiation is switched off so that running a frame
    // does not add copies and upset the waiting counts. Tests that need it switch it on
    // themselves.
    void SetUp() override {
        EngineTest::SetUp();
        PoolTemplate();
        OtherTemplate();
        pool = ObjectPool::Instance();
        pool->setPreinitEnabled(false);
    }
    // The clock is static and outlives the fixture, while some tests replace it with a lambda that
    // refers to their own local variables. Without this restore, the next test would call into a
    // dead stack frame.
    void TearDown() override {
        ObjectPool::realClock = savedClock;
        EngineTest::TearDown();
    }
    static void Frame(float dt = 1.0f / 60.0f) { Engine::Get().RunFrame(dt); }

    ObjectPool* pool = nullptr;
    // Taken when the fixture is constructed, before any test body can replace the clock.
    std::function<double()> savedClock = ObjectPool::realClock;
};

// The container hangs below the pool's own object, and returned copies are parented to it, so
// waiting copies sit under the distant pool object too.
TEST_F(ObjectPoolTest, TheSharedPoolSitsFarAwayWithItsContainer) {
    EXPECT_EQ(ObjectPool::Instance(), pool);
    EXPECT_EQ(pool->gameObject()->name(), "ObjectPool");
    EXPECT_EQ(pool->gameObject()->localPosition(), Vector3(10000, 10000, 10000));
    ASSERT_NE(pool->container(), nullptr);
    EXPECT_EQ(pool->container()->name(), "ObjectPoolContainer");
    EXPECT_EQ(pool->container()->parent(), pool->gameObject());
}

// Changes everything the pool should reset, returns the copy, then takes it out again. The waiting
// list holds just this copy, so the second request must yield the same object, and each value is
// compared with the template and not with the changed state.
TEST_F(ObjectPoolTest, AReturnedCopyComesBackAsItWasMade) {
    GameObject* a = pool->GetObject("PoolTestPiece");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->sourceTemplate(), PoolTemplate());
    EXPECT_EQ(a->parent(), nullptr);
    Handle<GameObject> shown(a->Find("Shown"));
    a->setLocalScale({9, 9, 9});
    a->setLocalRotation(Quaternion::identity());
    a->setTag("Changed");
    a->setLayer(1);
    a->setLocalPosition({5, 5, 5});
    a->AddComponent<Marker>();
    // The same component goes on the root and on a child, because the two are treated differently
    // on the way back.
    shown->AddComponent<Marker>();

    pool->Reclaim(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool->container());
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 1);
    EXPECT_EQ(a->GetComponent<Resetting>()->resets, 1);

    GameObject* again = pool->GetObject(PoolTemplate());
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(a->localRotation(), Quaternion::Euler(0, 0, 30));
    EXPECT_EQ(a->tag(), "Piece");
    EXPECT_EQ(a->layer(), 5);
    EXPECT_EQ(a->GetComponent<Marker>(), nullptr);      // added to the root since: removed
    EXPECT_NE(shown->GetComponent<Marker>(), nullptr);  // added to a descendant: kept
    EXPECT_NE(a->GetComponent<ObjectPoolReclaim>(), nullptr);
    EXPECT_NE(a->GetComponent<ObjectPoolDisable>(), nullptr);
}

// The copy returned first leaves first; a last-in-first-out list would hand out b before a. Once
// both are out the list is empty, so the third request has to make a new copy.
TEST_F(ObjectPoolTest, InactiveDescendantsStayInactiveAndCopiesGoOutInOrder) {
    GameObject* a = pool->GetObject(PoolTemplate());
    GameObject* b = pool->GetObject(PoolTemplate());
    EXPECT_NE(a, b);
    pool->Reclaim(a);
    pool->Reclaim(b);
    EXPECT_EQ(pool->GetObject(PoolTemplate()), a);
    EXPECT_EQ(pool->GetObject(PoolTemplate()), b);
    EXPECT_TRUE(a->Find("Shown")->activeSelf());
    EXPECT_FALSE(a->Find("Hidden")->activeSelf());
    EXPECT_FALSE(a->Find("Hidden")->activeInHierarchy());
    GameObject* c = pool->GetObject(PoolTemplate());
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

// If the second return queued the copy again, the two requests below would both receive a.
TEST_F(ObjectPoolTest, GivingACopyBackTwiceQueuesItOnce) {
    GameObject* a = pool->GetObject(PoolTemplate());
    pool->Reclaim(a);
    pool->Reclaim(a);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 1);
    GameObject* first = pool->GetObject(PoolTemplate());
    GameObject* second = pool->GetObject(PoolTemplate());
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);  // two users never share one copy
}

// Both tweens finish inside the single 0.2 s frame, so the second reclaim callback meets a copy
// that the first has already returned.
TEST_F(ObjectPoolTest, TwoTweensReturningOneCopyReturnItOnce) {
    GameObject* a = pool->GetObject(PoolTemplate());
    a->SetParent(nullptr);
    qTween::AddTween(a, qTweenParams::BuildF(0, 1, 0.1f, EaseType::linear, "", "qtcOPReclaim"));
    qTween::AddTween(a, qTweenParams::BuildF(0, 1, 0.1f, EaseType::linear, "", "qtcOPReclaim"));
    Frame(0.2f);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(a->GetComponents<qTween>().empty());
    EXPECT_EQ(pool->GetObject(PoolTemplate()), a);
    EXPECT_NE(pool->GetObject(PoolTemplate()), a);
}

// All 51 copies are taken before any goes back, so they are distinct objects. The first 50 returns
// fill the list, and the last one finds it full.
TEST_F(ObjectPoolTest, AFullPoolDestroysWhatComesBack) {
    std::vector<GameObject*> copies;
    for (int i = 0; i < ObjectPool::PoolItem::MAX_OBJECTS + 1; ++i) copies.push_back(pool->GetObject(PoolTemplate()));
    for (GameObject* g : copies) pool->Reclaim(g);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 50);
    // Destruction is not immediate, so the object can still be wrapped in a handle here. The
    // handle turns false once the frame has removed it.
    Handle<GameObject> last(copies.back());
    Frame();
    EXPECT_FALSE(last);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 50);
}

// Covers the returns that must not reach a waiting list: a copy with a destroy marker, an object
// the pool did not make, and null, which is ignored. Marking twice leaves a single marker.
TEST_F(ObjectPoolTest, DestroyMarkersAndForeignObjectsAreDestroyed) {
    GameObject* marked = pool->GetObject(PoolTemplate());
    ObjectPool::MarkDestroy(marked);
    ObjectPool::MarkDestroy(marked);
    EXPECT_EQ(marked->GetComponents<ObjectPoolDestroy>().size(), 1u);
    Handle<GameObject> hm(marked);
    GameObject* foreign = GameObject::Create("Foreign");
    Handle<GameObject> hf(foreign);
    pool->Reclaim(marked);
    pool->Reclaim(foreign);
    pool->Reclaim(nullptr);
    Frame();
    EXPECT_FALSE(hm);
    EXPECT_FALSE(hf);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 0);
}

// A remove marker on a descendant costs the copy only that descendant, and the root is still
// queued. The same marker on the root destroys the whole copy. b is the copy queued by the first
// half, so the count drops from 1 to 0.
TEST_F(ObjectPoolTest, RemoveMarkersTakeDescendantsAwayAndNeverPoolARoot) {
    GameObject* a = pool->GetObject(PoolTemplate());
    GameObject* extra = GameObject::Create("Extra", a);
    ObjectPool::MarkRemove(extra);
    Handle<GameObject> he(extra);
    pool->Reclaim(a);
    Frame();
    EXPECT_FALSE(he);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 1);

    GameObject* b = pool->GetObject(PoolTemplate());
    ObjectPool::MarkRemove(b);
    Handle<GameObject> hb(b);
    pool->Reclaim(b);
    Frame();
    EXPECT_FALSE(hb);
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 0);
}

// The record holds the child's state at the moment of marking: position (1, 2, 3), tag "Before"
// and start size 4, with scale, rotation and layer still at their defaults. The second mark comes
// when the child is at (7, 7, 7) and must not overwrite that.
TEST_F(ObjectPoolTest, RollbackRestoresOnceAndKeepsTheFirstRecord) {
    GameObject* a = pool->GetObject(PoolTemplate());
    a->SetParent(nullptr);
    GameObject* child = a->Find("Shown");
    child->setLocalPosition({1, 2, 3});
    child->setTag("Before");
    auto* ps = child->AddComponent<ParticleSystem>();
    ps->startSize = 4;
    ObjectPool::MarkRollback(child);
    EXPECT_TRUE(ps->isPlaying());
    child->setLocalPosition({7, 7, 7});
    ObjectPool::MarkRollback(child);  // keeps the first record
    EXPECT_EQ(child->GetComponents<ObjectPoolRollback>().size(), 1u);
    child->setLocalScale({3, 3, 3});
    child->setLocalRotation(Quaternion::Euler(10, 0, 0));
    child->setTag("After");
    child->setLayer(9);
    child->AddComponent<Marker>();
    ps->startSize = 99;

    pool->Reclaim(a);
    EXPECT_EQ(child->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(child->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(child->localRotation(), Quaternion::identity());
    EXPECT_EQ(child->tag(), "Before");
    EXPECT_EQ(child->layer(), 0);
    // Without a rollback record, a component added to a descendant stays. With one, it is removed.
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    EXPECT_FLOAT_EQ(ps->startSize, 4.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(child->GetComponent<ObjectPoolRollback>(), nullptr);

    // Gone after one use: a second return does not move the child back.
    pool->GetObject(PoolTemplate());
    // The request above handed out a again, since it was the only waiting copy, so child is still
    // a valid part of a copy in use.
    child->setLocalPosition({8, 8, 8});
    pool->Reclaim(a);
    EXPECT_EQ(child->localPosition(), Vector3(8, 8, 8));
}

// One copy is made per frame. The tie at {0, 0} goes to PoolTestPiece, then the turns alternate up
// to {3, 3}, where PoolTestOther has reached its target of 3. PoolTestPiece takes one more to
// reach 4, and after that nothing changes. The unknown name is logged and does not disturb the
// other two.
TEST_F(ObjectPoolTest, PreinstantiationFillsTheEmptierPoolFirstUpToTheTargets) {
    pool->PreinitItem("PoolTestPiece", 4);
    pool->PreinitItem("PoolTestOther", 2);
    pool->PreinitItem("PoolTestOther", 3);  // a later call changes only the count
    pool->PreinitItem("NoSuchTemplate", 5);
    EXPECT_TRUE(Logged("NoSuchTemplate"));
    ObjectPool::realClock = [] { return 0.0; };  // making a copy costs no time
    pool->setPreinitEnabled(true);
    std::vector<std::pair<int, int>> counts;
    for (int i = 0; i < 10; ++i) {
        Frame();
        counts.emplace_back(pool->WaitingCount(PoolTemplate()), pool->WaitingCount(OtherTemplate()));
    }
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2},
                                                       {3, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3}};
    EXPECT_EQ(counts, expected);

    // Copies handed out do not count: the pool makes more while its waiting list is short.
    pool->GetObject(PoolTemplate());
    Frame();
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 4);

    // Clearing drops the waiting copies but not the targets, so the next frame starts filling
    // again. The sum is checked so that it does not matter which list gets that first copy.
    pool->ClearAll();
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 0);
    Frame();
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()) + pool->WaitingCount(OtherTemplate()), 1);
}

// At 0.5 s a frame, 0.025 s of debt is repaid each time. The first copy leaves a debt of 0.1,
// which falls to 0.075, 0.05 and 0.025, so the third frame after it is the earliest that can be
// below the budget. The total is given as a range because rounding can decide whether a debt near
// 0.05 counts as below it.
TEST_F(ObjectPoolTest, PreinstantiationKeepsWithinItsRealTimeBudget) {
    double now = 0;
    ObjectPool::realClock = [&now] { return now += 0.1; };  // each copy takes 0.1 s of real time
    pool->PreinitItem("PoolTestOther", 100);
    pool->setPreinitEnabled(true);
    std::vector<int> made;
    for (int frame = 1; frame <= 130; ++frame) {
        const int before = pool->WaitingCount(OtherTemplate());
        Frame(0.5f);
        if (pool->WaitingCount(OtherTemplate()) > before) made.push_back(frame);
    }
    // At most one copy a frame, and only while the debt is below 0.05 s; it is repaid at 0.05 s per second, so
    // 65 s of frames pay for about 3.25 s of copies: one copy every four frames after the first.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0], 1);
    for (size_t i = 1; i < made.size(); ++i) EXPECT_GE(made[i] - made[i - 1], 3) << i;
    EXPECT_GE(made.size(), 30u);
    EXPECT_LE(made.size(), 35u);
}

// Checks that the comparison with the budget is strict. The clock alternates between 0.0 and 0.05,
// so this relies on the pool reading it in pairs, once before and once after making a copy. The
// difference is then exactly 0.05, with no rounding error to blur the edge.
TEST_F(ObjectPoolTest, ADebtOfExactlyTheBudgetWaitsToBeRepaid) {
    bool started = false;
    ObjectPool::realClock = [&started] {  // each copy takes exactly 0.05 s of real time
        started = !started;
        return started ? 0.0 : 0.05;
    };
    pool->PreinitItem("PoolTestOther", 10);
    pool->setPreinitEnabled(true);
    Frame(0);  // no debt yet: one copy, and the debt is now 0.05
    EXPECT_EQ(pool->WaitingCount(OtherTemplate()), 1);
    Frame(0);  // nothing repaid in a frame of no time: still at the budget, so nothing is made
    EXPECT_EQ(pool->WaitingCount(OtherTemplate()), 1);
    Frame(0.1f);  // 0.005 repaid: below the budget again
    EXPECT_EQ(pool->WaitingCount(OtherTemplate()), 2);
}

// Setting a target does not switch pre-instantiation on. The fixture turned it off, so the request
// for 3 copies has no effect over five frames.
TEST_F(ObjectPoolTest, NothingIsMadeAheadWhileSwitchedOff) {
    pool->PreinitItem("PoolTestPiece", 3);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(pool->WaitingCount(PoolTemplate()), 0);
    EXPECT_FALSE(pool->PreinitEnabled());
}

TEST_F(ObjectPoolTest, UnknownNamesGiveNothing) {
    EXPECT_EQ(pool->GetObject("NoSuchTemplate"), nullptr);
    // The cast selects the overload that takes a template instead of the one that takes a name.
    EXPECT_EQ(pool->GetObject(static_cast<const Template*>(nullptr)), nullptr);
    EXPECT_TRUE(Logged("NoSuchTemplate"));
}

// A copy in use has no parent, so destroying the pool's object leaves a alive to be given to the
// replacement.
TEST_F(ObjectPoolTest, ADestroyedPoolIsReplacedOnNextUseButNotCleanedAtQuit) {
    GameObject* a = pool->GetObject(PoolTemplate());
    Destroy(pool->gameObject());
    Frame();
    ObjectPool* fresh = ObjectPool::Instance();
    ASSERT_NE(fresh, nullptr);
    fresh->Reclaim(a);  // a copy made by the old pool is welcome in the new one
    EXPECT_EQ(fresh->WaitingCount(PoolTemplate()), 1);

    // At quit the clean-up hook does not run, so the shared pool is not touched while everything goes down.
    struct Probe : ObjectPool {
        int* cleaned = nullptr;
        void safeDestroy() override { ++*cleaned; }
    };
    int cleaned = 0;
    GameObject::Create("Probe")->AddComponent<Probe>()->cleaned = &cleaned;
    Engine::Get().Shutdown();
    EXPECT_EQ(cleaned, 0);
}

}  // namespace
}  // namespace zb
