// The accessories view: swipes through the real input path (fling, snap, stay, the ends, presses on the window's
// controls, taps), the pets on the arc, the window told the pet id of the centred position once per change, and the
// pets' idle queues.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "meta/PetAnimator.h"
#include "tests/meta/AccessoriesFixture.h"

namespace zb {
namespace {

class AccessoriesControllerTest : public test::AccessoriesTest {
  protected:
    // The window's "Update" commands heard, as their pet ids.
    std::vector<int32_t> Updates() const {
        std::vector<int32_t> ids;
        for (const auto& l : bus->To(AccessoriesWindow::kName))
            if (l.rfind("Update(", 0) == 0) ids.push_back(std::stoi(l.substr(7)));
        return ids;
    }
    // A point of the screen above the window's bar, where no control lies.
    static constexpr Vector2 kOpen{800.0f, 1400.0f};
};

// ============================================================================================================
// Swipes
// ============================================================================================================

TEST_F(AccessoriesControllerTest, AReleaseFlingsOnSnapsOrStaysByWhereItEndsAndHowFast) {
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    // A move of 135 pixels is an eighth of the 1080-pixel screen, a quarter of a pet at half a screen a pet: the
    // positions below are then exact, 2.0 among them.
    view->petScreenWidth = 0.5f;
    struct Case {
        float start;     // where the swipe begins
        float released;  // where four quick moves to the left leave it
        float settled;
    };
    for (const Case c : {Case{1.2f, 2.2f, 3.0f}, Case{1.7f, 2.7f, 3.0f}, Case{1.0f, 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.start);
        view->setCameraPos(c.start);
        Swipe(kOpen, -135.0f, 4);
        EXPECT_NEAR(view->petPos, c.released, 0.02f) << "a frame of the tween may have run";
        Frames(6);  // 0.1 s
        if (c.settled != c.released) {
            EXPECT_GT(view->petPos, c.released);
            EXPECT_LT(view->petPos, c.settled);
        }
        Frames(8);  // past 0.2 s
        EXPECT_EQ(view->petPos, c.settled);
    }
    // The same slowly (a move of 2 pixels a frame is far below the least fling speed) snaps back.
    view->setCameraPos(2.0f);
    Swipe(kOpen, -2.0f, 40);
    EXPECT_GT(view->petPos, 2.05f);
    Frames(20);
    EXPECT_EQ(view->petPos, 2.0f);
}

TEST_F(AccessoriesControllerTest, ADragStopsAtEitherEndAndAFlingNeverPassesIt) {
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(2);
    Swipe({1000, 1400}, -60.0f, 15);  // 900 pixels to the left: past the last pet
    EXPECT_EQ(view->petPos, 3.0f);
    Frames(20);
    EXPECT_EQ(view->petPos, 3.0f);
    Swipe({100, 1400}, 60.0f, 15);
    Swipe({100, 1400}, 60.0f, 15);  // and past the first
    EXPECT_EQ(view->petPos, 1.0f);
    Frames(20);
    EXPECT_EQ(view->petPos, 1.0f);
    EXPECT_EQ(Updates(), (std::vector<int32_t>{3, 2, 1}));
}

TEST_F(AccessoriesControllerTest, APressOnAControlNeverScrollsUntilThePointerLeavesIt) {
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(2);
    const Vector2 icon = ScreenOf(Icon(1)->gameObject());
    // Moves that stay on the slot, and the release on it: the slot's tap, no scroll.
    Swipe(icon, -20.0f, 4);
    Frames(20);
    EXPECT_EQ(view->petPos, 2.0f);
    EXPECT_TRUE(Updates().empty());
    // Sliding off the slot: the swipe begins where the pointer left it, not where the press began.
    const int32_t f = runner->frame();
    runner->Script({{ScriptedInput::Press, f, 0, icon},
                    {ScriptedInput::Move, f + 1, 0, icon + Vector2{-50, 300}},
                    {ScriptedInput::Move, f + 2, 0, icon + Vector2{-158, 300}},
                    {ScriptedInput::Release, f + 3, 0, icon + Vector2{-158, 300}}});
    Frames(3);
    EXPECT_NEAR(view->petPos, 2.125f, 1e-4f);  // 108 pixels of 1080 at 0.8 of the screen a pet
    Frames(20);
    EXPECT_EQ(view->petPos, 3.0f) << "and it was quick: a fling";
}

TEST_F(AccessoriesControllerTest, ATapRestartsTheCentredPetsAnimationsWithoutMovingIt) {
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(2);
    Pet(1)->timeLeft = Pet(2)->timeLeft = 100.0f;
    const int32_t f = runner->frame();
    runner->Script({{ScriptedInput::Press, f, 0, kOpen}, {ScriptedInput::Release, f + 2, 0, kOpen + Vector2{10, 0}}});
    Frames(4);
    EXPECT_EQ(view->petPos, 2.0f);
    EXPECT_LT(Pet(2)->timeLeft, 5.0f) << "the centred pet's queue starts again";
    EXPECT_GT(Pet(1)->timeLeft, 99.0f) << "the others go on";
    // A move beyond the tap distance (a fiftieth of the screen's height) is no tap.
    Pet(2)->timeLeft = 100.0f;
    Swipe(kOpen, 30.0f, 2);
    EXPECT_GT(Pet(2)->timeLeft, 99.0f);
}

TEST_F(AccessoriesControllerTest, NoInputWhileAWindowIsOpenTheViewIsOffOrAnimating) {
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(2);
    for (int32_t blocker = 0; blocker < 3; ++blocker) {
        SCOPED_TRACE(blocker);
        GameObject* shop = GameObject::Create("Shop");
        auto* w = shop->AddComponent<GUIWindow>();
        if (blocker == 0) GUIWindow::OnWindowOpen(w);
        view->SetIsEnabled(blocker != 1);
        view->SetIsAnimating(blocker == 2);
        Swipe(kOpen, -100.0f, 6);
        Frames(20);
        EXPECT_EQ(view->petPos, 2.0f);
        GUIWindow::OnWindowClose(w);
        view->SetIsEnabled(true);
        view->SetIsAnimating(false);
    }
}

// ============================================================================================================
// The arc and the window's pet
// ============================================================================================================

TEST_F(AccessoriesControllerTest, PetsStandOnTheArcTurnedAndScaledByTheirDistanceFromTheCentre) {
    BuildView(DefaultPets(), {1, 2, 3});
    Enter(1);
    view->setCameraPos(1.5f);
    const GameObject* p1 = Pet(1)->gameObject();
    const GameObject* p2 = Pet(2)->gameObject();
    const GameObject* p3 = Pet(3)->gameObject();
    // Half-way between pets 1 and 2, each 6.5 degrees from the centre at 10 units.
    const float a = 6.5f * Mathf::Deg2Rad;
    EXPECT_NEAR(p1->localPosition().x, 10.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(p2->localPosition().x, -10.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(p2->localPosition().z, 10.0f * std::cos(a), 1e-3f);
    EXPECT_NEAR(p1->localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(p3->localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(p2->localEulerAngles().y, 360.0f - 30.0f - 6.5f, 1e-2f);
    view->setCameraPos(2.0f);
    EXPECT_NEAR(p2->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(p2->localPosition().x, 0.0f, 1e-4f);
}

TEST_F(AccessoriesControllerTest, TheWindowIsToldThePetIdOfEachNewCentredPositionOnce) {
    BuildView(DefaultPets(), {1, 3});
    Enter(1);
    EXPECT_FALSE(Pet(2)->gameObject()->activeSelf()) << "a pet not unlocked is hidden";
    EXPECT_EQ(view->highestPetId, 2);
    // A slow drag across from 1 to about 1.65, which then snaps to 2: one command, for the pet at position 2, which
    // is pet 3.
    Swipe(kOpen, -8.0f, 70);
    Frames(20);
    EXPECT_EQ(Updates(), (std::vector<int32_t>{3}));
    // Selecting always tells, the same position or not; an id not shown centres position 1.
    bus->Clear();
    view->SelectPet(3);
    view->SelectPet(3);
    view->SelectPetIndex(2);
    view->SelectPet(2);
    Frames(1);
    EXPECT_EQ(Updates(), (std::vector<int32_t>{3, 3, 3, 1}));
    EXPECT_EQ(view->petPos, 1.0f);
}

TEST_F(AccessoriesControllerTest, PositionsRoundHalfToEven) {
    BuildView({{1, {}}, {2, {}}, {3, {}}, {4, {}}}, {1, 2, 3, 4});
    Enter(1);
    for (const auto& [pos, pet] : std::vector<std::pair<float, int32_t>>{{2.5f, 2}, {3.5f, 4}, {1.5f, 2}, {2.49f, 2}}) {
        SCOPED_TRACE(pos);
        view->SelectPetIndex(1);
        Frames(1);
        bus->Clear();
        view->setCameraPos(pos);
        Frames(1);
        EXPECT_EQ(Updates(), (std::vector<int32_t>{pet}));
    }
}

// ============================================================================================================
// The pets' idle queues
// ============================================================================================================

TEST_F(AccessoriesControllerTest, ATapSkipsTheStepAlreadyShowingOnlyRightAfterIt) {
    BuildView(DefaultPets(), {1});
    Enter(1);
    AccPet* pet = Pet(1);
    int32_t skipped = 0, kept = 0;
    for (int32_t i = 0; i < 200; ++i) {
        const std::string playing = pet->currentAnim->state;
        pet->RefreshAnims();
        const bool same = pet->wholeQueue.front().state == playing;
        // The first step is dropped when it shows the same state; the second plays even when it is the same too.
        EXPECT_EQ(pet->currentQueue.size(), same ? 4u : 5u);
        EXPECT_EQ(pet->currentAnim->state, same ? pet->wholeQueue[1].state : pet->wholeQueue[0].state);
        (same ? skipped : kept)++;
    }
    EXPECT_GT(skipped, 0);
    EXPECT_GT(kept, 0);
    // A refill when the queue runs out drops nothing.
    pet->currentQueue.clear();
    pet->timeLeft = 0.001f;
    Frames(1);
    EXPECT_EQ(pet->currentQueue.size(), 5u);
}

TEST_F(AccessoriesControllerTest, TheIdleQueueHoldsItsSixStepsInEveryOrderAlike) {
    const std::vector<PetQueueItem> steps = AccPet::MakeIdleQueue();
    ASSERT_EQ(steps.size(), 6u);
    const std::vector<std::pair<std::string, bool>> expected = {{"LayIdle", false},    {"LayIdle", true},
                                                                {"IdleBarking", true}, {"SitIdle", true},
                                                                {"Idle", false},       {"Idle", true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].state, expected[i].first);
        EXPECT_EQ(steps[i].rotateHead, expected[i].second);
        const float lo = steps[i].state == "IdleBarking" ? 1.5f : 2.0f;
        EXPECT_GE(steps[i].time, lo);
        EXPECT_LE(steps[i].time, lo + (lo == 1.5f ? 1.0f : 2.0f));
        EXPECT_EQ(steps[i].crossfade, steps[i].state == "LayIdle" ? 0.5f : 0.3f);
    }
    // Each step lands in each place about as often as any other (a sort by a coin flip does not manage that).
    std::map<std::pair<int32_t, size_t>, int32_t> counts;
    constexpr int32_t kRuns = 12000;
    for (int32_t run = 0; run < kRuns; ++run) {
        std::vector<PetQueueItem> q = steps;
        for (size_t i = 0; i < q.size(); ++i) q[i].time = static_cast<float>(i);
        AccPet::Shuffle(q);
        for (size_t place = 0; place < q.size(); ++place) ++counts[{static_cast<int32_t>(q[place].time), place}];
    }
    for (const auto& [key, n] : counts) EXPECT_NEAR(n, kRuns / 6, kRuns / 6 / 8) << key.first << " at " << key.second;
    EXPECT_EQ(counts.size(), 36u);
}

}  // namespace
}  // namespace zb
