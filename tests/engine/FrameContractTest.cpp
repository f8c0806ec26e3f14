// Frame-loop, clock, lookup and random-draw rules that game code leans on without testing them itself.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using test::EngineTest;

// Records hook names in call order. Comparing the whole list therefore catches a missing, repeated
// or misplaced call alike.
struct Hooks : Component {
    std::vector<std::string> seen;
    void OnEnable() override { seen.push_back("OnEnable"); }
    void Start() override { seen.push_back("Start"); }
    void Update() override { seen.push_back("Update"); }
};

TEST_F(EngineTest, AComponentEnabledLaterStartsBeforeItsFirstUpdate) {
    // The enabler updates before the late one in the same pass, so the late one is enabled mid-frame.
    struct Enabler : Component {
        Component* target = nullptr;
        int frame = 0;
        void Update() override {
            if (++frame == 2) target->setEnabled(true);
        }
    };
    GameObject* g = GameObject::Create("G");
    // Enabler has to be added before Hooks, since the test depends on it updating first within the
    // frame.
    auto* enabler = g->AddComponent<Enabler>();
    auto* late = g->AddComponent<Hooks>();
    late->setEnabled(false);
    // Drops whatever was recorded while the component was added and switched off, so the list
    // starts with the later enabling.
    late->seen.clear();
    enabler->target = late;
    Frames(1);
    EXPECT_TRUE(late->seen.empty());
    Frames(1);
    // In frame 2 enabling calls OnEnable at once, but Start and Update wait for the next frame.
    // Frames 3 and 4 then add Start, Update and Update.
    EXPECT_EQ(late->seen, (std::vector<std::string>{"OnEnable"})) << "no Update before Start";
    Frames(2);
    EXPECT_EQ(late->seen, (std::vector<std::string>{"OnEnable", "Start", "Update", "Update"}));
}

TEST_F(EngineTest, AComponentDisabledWhileItsObjectSleptIsNotEnabledByWaking) {
    GameObject* g = GameObject::Create("G");
    g->SetActive(false);
    // Added under an inactive object, the component has had no OnEnable yet, so nothing needs
    // clearing here. Its own disabled flag must outlast the object's waking, which leaves the list
    // empty until setEnabled(true).
    auto* h = g->AddComponent<Hooks>();
    h->setEnabled(false);
    g->SetActive(true);
    Frames(2);
    EXPECT_TRUE(h->seen.empty());
    h->setEnabled(true);
    Frames(1);
    EXPECT_EQ(h->seen, (std::vector<std::string>{"OnEnable", "Start", "Update"}));
}

TEST_F(EngineTest, ALongStallRunsAtMostEightFixedStepsAndIsNotCaughtUpLater) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Time::setFixedDeltaTime(0.02f);
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    // One second holds 50 steps of 0.02 s, but only 8 run and the other 42 are dropped. The next
    // frame of 0.02 s then adds exactly one step; a kept backlog would have added more.
    Engine::Get().RunFrame(1.0f);
    EXPECT_EQ(f->steps, 8);
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(f->steps, 9) << "the stalled time is dropped, not worked off in later frames";
}

TEST_F(EngineTest, ClocksKeepRealTimeUnscaledAndRefuseNegativeScales) {
    Frames(1);
    const float unscaled = Time::unscaledTime(), scaled = Time::time();
    // Six frames of 1/60 s are 0.1 s unscaled and 0.05 s at half scale. The negative scale set
    // afterwards is stored as 0, which stops scaled time altogether.
    Time::setTimeScale(0.5f);
    Frames(6);
    EXPECT_NEAR(Time::unscaledTime() - unscaled, 0.1f, 1e-5f);
    EXPECT_NEAR(Time::time() - scaled, 0.05f, 1e-5f);
    Time::setTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frames(1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);

    // Whole seconds round down, before 1970 too.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1999, 1}, {-1, -1}, {-1000, -1}, {-1500, -2}};
    // Plain integer division would turn -1500 ms into -1 and -1 ms into 0. Rounding down gives -2
    // and -1.
    for (auto [millis, seconds] : cases) {
        // The capture makes a named copy because a structured binding cannot be captured directly
        // before C++20.
        Time::SetUnixClockOverride([millis = millis] { return millis; });
        EXPECT_EQ(Time::UnixSeconds(), seconds) << millis;
    }
    // The override is shared static state, so it is removed before other tests read the clock.
    Time::SetUnixClockOverride(nullptr);
}

TEST_F(EngineTest, AChildMarkedToSurviveTakesItsWholeTreeAcrossALoad) {
    SceneManager::Register("contract-next", [] { GameObject::Create("NextRoot"); });
    GameObject* root = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("Child", root);
    // Only the child is marked, yet its unmarked root has to survive the Single load as well.
    DontDestroyOnLoad(child);
    Handle<GameObject> hr(root), hc(child);
    SceneManager::LoadScene("contract-next", LoadSceneMode::Single);
    Frames(1);
    EXPECT_TRUE(hr);
    EXPECT_TRUE(hc);
}

TEST_F(EngineTest, LookupsSkipInactiveRootsAndDyingObjects) {
    GameObject* gui = GameObject::Create("GUI");
    GameObject::Create("Board", gui);
    ASSERT_NE(GameObject::FindGlobal("/GUI/Board"), nullptr);
    // Board is still active itself; the path fails because its root is not. The lookup before this
    // line shows that the path is otherwise right.
    gui->SetActive(false);
    EXPECT_EQ(GameObject::FindGlobal("/GUI/Board"), nullptr);
    EXPECT_EQ(GameObject::FindGlobal("/GUI"), nullptr);
    gui->SetActive(true);

    // While an object is being destroyed, its own hooks no longer find it by path or by name.
    struct Looker : Component {
        GameObject* parent = nullptr;
        GameObject** byPath = nullptr;
        GameObject** byName = nullptr;
        // The results go out through pointers to the test's locals, because the component must not
        // be read after its object is destroyed.
        void OnDestroy() override {
            *byPath = parent->Find("Dying");
            *byName = parent->FindDeep("Dying");
        }
    };
    GameObject* dying = GameObject::Create("Dying", gui);
    // Both results start as the dying object and not as null, so a null afterwards proves that the
    // hook ran and that both lookups missed.
    GameObject* byPath = dying;
    GameObject* byName = dying;
    auto* looker = dying->AddComponent<Looker>();
    looker->parent = gui;
    looker->byPath = &byPath;
    looker->byName = &byName;
    DestroyImmediate(dying);
    EXPECT_EQ(byPath, nullptr);
    EXPECT_EQ(byName, nullptr);
}

TEST(RandomDraws, IntegerDrawsCoverTheHalfOpenRangeAndFloatDrawsTheClosedOne) {
    // A fixed seed makes the draws, and so the coverage check below, repeatable.
    Random::InitState(7);
    struct Case {
        int32_t min, max;
    };
    for (Case c : {Case{-3, 4}, Case{0, 2}, Case{100, 101}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The range -3 to 4 must yield all 7 values from -3 to 3, and 100 to 101 only 100. With
        // 2000 draws, missing one of so few values is practically impossible.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(9, 2), 9) << "an empty range gives its minimum";
    for (int i = 0; i < 2000; ++i) {
        // This span is 2^32 - 1 and does not fit in an int32_t, so a width computed in that type
        // would overflow.
        const int32_t wide = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
        const float f = Random::Range(-1.0f, 3.0f);
        ASSERT_GE(f, -1.0f);
        // The float overload may return its maximum, unlike the integer one, hence LE here and LT
        // above.
        ASSERT_LE(f, 3.0f);
    }
}

}  // namespace
}  // namespace zb
