// The state-machine animator on the fixed-step runner (60 frames a second): cross-fades in fixed time, instant play,
// states the controller lacks, a float parameter blending two clips, the pose set before the late updates, and bones
// that carry their children.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// A clip that holds the arm at one height (keys at its start and end, so a fade between two reads as a straight
// blend of the heights).
std::shared_ptr<AnimationClip> heightClip(const char* name, float y, float length = 1.0f) {
    auto c = std::make_shared<AnimationClip>(name, length, true);
    c->AddPositionKey("Arm", 0.0f, {0, y, 0});
    c->AddPositionKey("Arm", length, {0, y, 0});
    return c;
}

// What the arm's height reads in Update (last frame's pose) and in LateUpdate (this frame's).
class HeightProbe : public Component {
  public:
    Handle<GameObject> arm;
    float inUpdate = 0.0f, inLateUpdate = 0.0f;
    void Update() override { inUpdate = arm->localPosition().y; }
    void LateUpdate() override { inLateUpdate = arm->localPosition().y; }
};

class AnimatorTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig = GameObject::Create("Rig");
        arm = GameObject::Create("Arm", rig);
        arm->setLocalPosition({0, 0.5f, 0});
        hand = GameObject::Create("Hand", arm);
        hand->setLocalPosition({1, 0, 0});
        auto c = std::make_shared<AnimatorController>("Rig");
        c->AddState("Up", heightClip("Up", 1.0f, 2.0f));
        c->AddState("Down", heightClip("Down", -1.0f, 0.5f));
        c->AddState("Far", heightClip("Far", 3.0f));
        auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, false);
        spin->AddRotationKey("Arm", 0.0f, Quaternion::identity());
        spin->AddRotationKey("Arm", 1.0f, Quaternion::Euler(0, 0, 90));
        c->AddState("Spin", spin);
        auto still = std::make_shared<AnimationClip>("Still", 1.0f, true);
        still->AddScaleKey("Arm/Hand", 0.0f, {2, 2, 2});
        c->AddState("Still", still);
        c->AddFloat("Speed", 0.0f);
        c->AddBlendState("Blend", "Speed", {{heightClip("Fast", -1.0f), 10.0f}, {heightClip("Slow", 1.0f), 0.0f}});
        controller = c;
        animator = rig->AddComponent<Animator>();
        animator->SetController(controller);
    }
    float armY() const { return arm->localPosition().y; }

    GameObject* rig = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, ACrossFadeBlendsInFixedTimeWhateverTheClipsLengths) {
    animator->Play("Up");
    Frames(1);
    ASSERT_FLOAT_EQ(armY(), 1.0f);
    animator->CrossFadeInFixedTime("Down", 0.3f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Up");
    EXPECT_EQ(animator->nextStateName(), "Down");
    // 0.3 s is 18 frames; the clips last 2 s and 0.5 s.
    struct Step {
        int frames;
        float weight, y;
        bool inTransition;
    };
    const Step steps[] = {{0, 0.0f, 1.0f, true},
                          {9, 0.5f, 0.0f, true},
                          {4, 13.0f / 18.0f, 1.0f - 26.0f / 18.0f, true},
                          {5, 1.0f, -1.0f, false}};
    for (const Step& s : steps) {
        Frames(s.frames);
        SCOPED_TRACE(testing::Message() << "after " << s.frames << " more frames");
        EXPECT_NEAR(animator->transitionWeight(), s.weight, 1e-4f);
        EXPECT_NEAR(armY(), s.y, 1e-3f);
        EXPECT_EQ(animator->IsInTransition(), s.inTransition);
    }
    EXPECT_EQ(animator->currentStateName(), "Down");
    EXPECT_EQ(animator->nextStateName(), "");
}

TEST_F(AnimatorTest, TheFramePosesTheModelAfterItsUpdatesAndBeforeItsLateUpdates) {
    auto* probe = GameObject::Create("Probe")->AddComponent<HeightProbe>();
    probe->arm = Handle<GameObject>(arm);
    animator->Play("Up");
    Frames(2);
    animator->CrossFadeInFixedTime("Down", 0.3f);
    Frames(9);
    EXPECT_NEAR(probe->inUpdate, 1.0f / 9.0f, 1e-3f);  // the pose of the frame before: 8 of 18
    EXPECT_NEAR(probe->inLateUpdate, 0.0f, 1e-3f);
}

// Calls a fade from its Update in one chosen frame; reads the fade's weight in its LateUpdate.
class FadeCaller : public Component {
  public:
    Handle<Animator> animator;
    int32_t callInFrame = 0, frame = 0;
    float weightInLateUpdate = -1.0f;
    void Update() override {
        if (++frame == callInFrame) animator->CrossFadeInFixedTime("Down", 0.3f);
    }
    void LateUpdate() override { weightInLateUpdate = animator->transitionWeight(); }
};

TEST_F(AnimatorTest, AFadeCalledDuringAFrameStartsAtWeightZeroInThatFramesPose) {
    auto* caller = GameObject::Create("Caller")->AddComponent<FadeCaller>();
    caller->animator = Handle<Animator>(animator);
    caller->callInFrame = 4;
    animator->Play("Up");
    Frames(3);  // the caller updates from the first frame on and calls in the fourth
    EXPECT_FALSE(animator->IsInTransition());
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(caller->weightInLateUpdate, 0.0f);
    EXPECT_FLOAT_EQ(armY(), 1.0f);
    Frames(9);
    EXPECT_NEAR(caller->weightInLateUpdate, 0.5f, 1e-4f);
    EXPECT_NEAR(armY(), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayTakesTheStateAtOnceFromItsStartAndEndsAFade) {
    animator->Play("Spin");
    Frames(30);
    EXPECT_NEAR(animator->currentStateTime(), 0.5f, 1e-4f);
    animator->CrossFadeInFixedTime("Up", 0.3f);
    Frames(5);
    animator->Play("Spin");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->transitionWeight(), 1.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Spin");
    EXPECT_NEAR(animator->currentStateTime(), 1.0f / 60.0f, 1e-5f);
    // A sixtieth of the way between the keys (blended as normalised quaternions).
    const Vector3 pointing = arm->localRotation() * Vector3::right();
    const Vector3 expected =
        Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 1.0f / 60.0f) * Vector3::right();
    EXPECT_NEAR(std::atan2(pointing.y, pointing.x), std::atan2(expected.y, expected.x), 1e-5f);
    EXPECT_GT(pointing.y, 0.02f);
    // Up's height is gone with the fade: the arm is back at its rest height.
    EXPECT_NEAR(armY(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, AStateTheControllerLacksLeavesThePoseAndIsLogged) {
    animator->Play("Up");
    Frames(3);
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "cross-fade" : "play");
        logLines.clear();
        if (fade)
            animator->CrossFadeInFixedTime("Sideways", 0.3f);
        else
            animator->Play("Sideways");
        EXPECT_TRUE(Logged("\"Sideways\""));
        Frames(3);
        EXPECT_EQ(animator->currentStateName(), "Up");
        EXPECT_FALSE(animator->IsInTransition());
        EXPECT_FLOAT_EQ(armY(), 1.0f);
    }
    EXPECT_FALSE(animator->HasState("Sideways"));
    EXPECT_TRUE(animator->HasState("Up"));
}

TEST_F(AnimatorTest, AFloatParameterBlendsTheTwoClipsThatBracketIt) {
    animator->Play("Blend");
    struct Case {
        float speed, y;
    };
    // Slow holds the arm at 1 (threshold 0), Fast at -1 (threshold 10); outside the range the nearest clip plays.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.5f, 0.5f}, Case{5.0f, 0.0f}, Case{10.0f, -1.0f}, Case{-3.0f, 1.0f},
                          Case{25.0f, -1.0f}}) {
        animator->SetFloat("Speed", c.speed);
        Frames(1);
        EXPECT_NEAR(armY(), c.y, 1e-4f) << "Speed " << c.speed;
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), c.speed);
    }
    animator->SetFloat("Sped", 1.0f);
    EXPECT_TRUE(Logged("\"Sped\""));
    EXPECT_FLOAT_EQ(animator->GetFloat("Sped"), 0.0f);
}

TEST_F(AnimatorTest, BonesCarryTheirChildrenAndHoldTheLastPoseOfAClipThatDoesNotLoop) {
    animator->Play("Spin");
    const struct {
        int frames;
        Vector3 hand;
    } steps[] = {{30, {0.70710677f, 0.5f + 0.70710677f, 0}}, {30, {0, 1.5f, 0}}, {60, {0, 1.5f, 0}}};
    for (const auto& s : steps) {
        Frames(s.frames);
        const Vector3 p = hand->position();
        EXPECT_NEAR(p.x, s.hand.x, 1e-3f);
        EXPECT_NEAR(p.y, s.hand.y, 1e-3f);
        EXPECT_NEAR(p.z, s.hand.z, 1e-3f);
    }
}

TEST_F(AnimatorTest, AFadeBegunDuringAnotherStartsFromThePoseReached) {
    animator->Play("Up");
    Frames(1);
    animator->CrossFadeInFixedTime("Down", 0.3f);
    Frames(9);
    ASSERT_NEAR(armY(), 0.0f, 1e-3f);
    animator->CrossFadeInFixedTime("Far", 0.3f);
    EXPECT_EQ(animator->nextStateName(), "Far");
    Frames(1);
    EXPECT_NEAR(armY(), 3.0f / 18.0f, 1e-3f);  // no jump back to Up's or Down's height
    Frames(17);
    EXPECT_NEAR(armY(), 3.0f, 1e-3f);
    EXPECT_EQ(animator->currentStateName(), "Far");
}

TEST_F(AnimatorTest, FadingToTheStatePlayingLetsItPlayOnAndAChannelAClipLeavesReturnsToRest) {
    animator->Play("Spin");
    Frames(30);
    animator->CrossFadeInFixedTime("Spin", 0.3f);
    EXPECT_FALSE(animator->IsInTransition());
    Frames(6);
    EXPECT_NEAR(animator->currentStateTime(), 0.6f, 1e-4f);

    // Still animates only the hand's scale: fading to it brings the arm back to its rest pose.
    animator->CrossFadeInFixedTime("Still", 0.2f);
    Frames(12);
    EXPECT_NEAR(Quaternion::Angle(arm->localRotation(), Quaternion::identity()), 0.0f, 1e-2f);
    EXPECT_NEAR(armY(), 0.5f, 1e-5f);
    EXPECT_NEAR(hand->localScale().x, 2.0f, 1e-5f);
}

TEST_F(AnimatorTest, TheClipListHoldsEveryClipOnceAndABareAnimatorPosesNothing) {
    std::vector<std::string> names;
    for (const auto& c : animator->animationClips()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Up", "Down", "Far", "Spin", "Still", "Slow", "Fast"}));

    GameObject* other = GameObject::Create("Other");
    GameObject* bone = GameObject::Create("Arm", other);
    bone->setLocalPosition({0, 7, 0});
    auto* bare = other->AddComponent<Animator>();
    bare->Play("Up");
    EXPECT_TRUE(Logged("\"Up\""));
    bare->SetController(controller);
    Frames(2);  // a controller, but no state named yet
    EXPECT_FLOAT_EQ(bone->localPosition().y, 7.0f);
    EXPECT_EQ(bare->currentStateName(), "");
}

}  // namespace
}  // namespace zb
