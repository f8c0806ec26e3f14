// The pet animator on a real pet model, frame-stepped at 60 frames a second: full state names and "Move", the head
// weight's fades, the animated, look-at and window poses of the head, accessories on the head bone (and a missing
// accessory template), and the window pet that barks and then hangs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "meta/PetAnimator.h"
#include "meta/PetAnimatorCustom.h"
#include "meta/PetAnimatorGUI.h"
#include "meta/PetModels.h"
#include "tests/meta/PetFixture.h"

namespace zb {
namespace {

class PetAnimatorTest : public test::PetFixture {
  protected:
    void SetUp() override {
        PetFixture::SetUp();
        model = PetModels::Build(1, "Daisy");
        model->setLocalEulerAngles({0, 120, 0});
        pet = model->GetComponent<PetAnimator>();
        anim = model->GetComponent<Animator>();
    }
    GameObject* head() const { return pet->headBone.get(); }
    // Where the face looks: the head bone's rotation with the face's frame under it.
    Vector3 faceForward() const { return head()->rotation() * PetModels::FaceFrame() * Vector3::forward(); }
    float degreesToCamera() const {
        const Vector3 toCam = (camObj->position() - head()->position()).normalized();
        return std::acos(Mathf::Clamp(Vector3::Dot(faceForward(), toCam), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    GameObject* model = nullptr;
    PetAnimator* pet = nullptr;
    Animator* anim = nullptr;
};

TEST_F(PetAnimatorTest, StatesAreTheObjectsNameFollowedByTheShortNameAndMoveTellsAMoveAnimation) {
    EXPECT_EQ(pet->animatorName, "Daisy");
    EXPECT_EQ(anim->currentStateName(), "DaisyLayIdle");  // at once, at creation
    EXPECT_FALSE(anim->IsInTransition());
    pet->crossfade = 0.5f;
    struct Case {
        bool move;
        const char* state;
        float fade;  // seconds until the fade is over
        float moveValue;
    };
    for (const Case& c : {Case{false, "Idle", 0.3f, 0.0f}, Case{true, "Trot", 0.5f, 10.0f},
                          Case{false, "SitIdle", 0.3f, 0.0f}, Case{true, "Idle", 0.5f, 10.0f}}) {
        SCOPED_TRACE(c.state);
        if (c.move)
            pet->SetMoveAnimation(c.state);
        else
            pet->SetState(c.state, 0.3f);
        EXPECT_EQ(anim->nextStateName(), std::string("Daisy") + c.state);
        EXPECT_FLOAT_EQ(anim->GetFloat("Move"), c.moveValue);
        const int frames = static_cast<int>(c.fade * 60.0f + 0.5f);
        Frames(frames - 1);
        EXPECT_TRUE(anim->IsInTransition());
        Frames(1);
        EXPECT_FALSE(anim->IsInTransition());
        EXPECT_EQ(anim->currentStateName(), std::string("Daisy") + c.state);
    }
    // The window components' name for it.
    pet->crossfadeState("Hanging", 0.3f);
    EXPECT_EQ(anim->nextStateName(), "DaisyHanging");
}

TEST_F(PetAnimatorTest, ASecondHeadTurnFadesOnFromTheWeightReached) {
    pet->EnableHeadRotation(true);
    Frames(9);
    EXPECT_NEAR(pet->headRotationCoef, 0.5f, 0.01f);
    pet->EnableHeadRotation(true);
    EXPECT_NEAR(pet->headRotationCoef, 0.5f, 0.01f);
    Frames(9);
    EXPECT_NEAR(pet->headRotationCoef, 0.75f, 0.01f);
    Frames(10);
    EXPECT_FLOAT_EQ(pet->headRotationCoef, 1.0f);
    pet->EnableHeadRotation(false);
    Frames(19);
    EXPECT_FLOAT_EQ(pet->headRotationCoef, 0.0f);

    // A turn stops every tween of the object, not only a head fade; the direct form ends a running fade.
    qTween::AddTween(model, qTweenParams::BuildF(1.0f, 2.0f, 5.0f, EaseType::linear, "qtuLocalScale"));
    pet->EnableHeadRotation(true);
    EXPECT_EQ(model->GetComponents<qTween>().size(), 1u);
    Frames(3);
    pet->EnableHeadRotationDirect(false);
    EXPECT_TRUE(model->GetComponents<qTween>().empty());
    Frames(20);
    EXPECT_FLOAT_EQ(pet->headRotationCoef, 0.0f);
    EXPECT_FLOAT_EQ(model->localScale().x, 1.0f);
}

TEST_F(PetAnimatorTest, WeightZeroKeepsTheAnimatedPoseAndOneTakesTheLookAtOrTheWindowPose) {
    // A twin in the same state and place, never turned, shows the animated pose.
    GameObject* twinModel = PetModels::Build(1, "Daisy");
    twinModel->setLocalEulerAngles({0, 120, 0});
    GameObject* twinHead = twinModel->GetComponent<PetAnimator>()->headBone.get();
    Frames(5);
    EXPECT_LT(Quaternion::Angle(head()->rotation(), twinHead->rotation()), 0.01f);

    pet->EnableHeadRotationDirect(true);
    Frames(1);
    // The look-at pose as the engine's own convention makes it: look rotation, its Euler angles plus the offset.
    const Vector3 toCam = camObj->position() - head()->position();
    const Vector3 euler = Quaternion::LookRotation(toCam).eulerAngles() + Vector3{225, 90, 100};
    EXPECT_LT(Quaternion::Angle(head()->rotation(), Quaternion::Euler(euler)), 0.05f);
    // ... which turns this rig's face to the camera (about 30 degrees above the head, where the rig meets it).
    EXPECT_LT(degreesToCamera(), 10.0f);
    EXPECT_GT(Quaternion::Angle(head()->rotation(), twinHead->rotation()), 20.0f);

    // Half the weight: the normalised blend halfway from the animated pose to the look-at pose.
    pet->headRotationCoef = 0.5f;
    Frames(1);
    const Quaternion animated = twinHead->rotation();
    const float half = Quaternion::Angle(animated, head()->rotation());
    EXPECT_NEAR(half, Quaternion::Angle(head()->rotation(), Quaternion::Euler(euler)), 0.1f);
    EXPECT_NEAR(half * 2.0f, Quaternion::Angle(animated, Quaternion::Euler(euler)), 0.2f);

    pet->EnableGuiHeadRotation();
    EXPECT_FLOAT_EQ(pet->headRotationCoef, 1.0f);
    Frames(1);
    EXPECT_LT(Quaternion::Angle(head()->rotation(), Quaternion::Euler(-2, 90, -125)), 0.05f);
    // In the window pose the face looks towards the viewer (-z).
    EXPECT_LT(faceForward().z, -0.5f);

    // Without a camera to look at, the head keeps its animated pose.
    pet->guiRotation = false;
    Destroy(camObj);
    Frames(2);
    EXPECT_LT(Quaternion::Angle(head()->rotation(), twinHead->rotation()), 0.01f);
}

TEST_F(PetAnimatorTest, AccessoriesHangOnTheHeadBoneAndTheEffectRemovesItself) {
    pet->AddAccessory(1, 1);
    pet->AddAccessory(1, 2);
    ASSERT_EQ(pet->accs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        GameObject* acc = pet->accs[i].get();
        ASSERT_NE(acc, nullptr);
        EXPECT_EQ(acc->name(), "Pet1Acc" + std::to_string(i + 1));
        EXPECT_EQ(acc->parent(), head());
        EXPECT_EQ(acc->localPosition(), Vector3::zero());
        EXPECT_EQ(acc->localScale(), Vector3::one());
        EXPECT_EQ(acc->localRotation(), Quaternion::identity());
    }
    pet->AccessoryEffect();
    GameObject* effect = head()->Find(PetAnimator::kHatChangeEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(pet->accs.size(), 2u);

    const Handle<GameObject> first = pet->accs[0];
    pet->ClearAccessories();
    EXPECT_TRUE(pet->accs.empty());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(head()->Find(PetAnimator::kHatChangeEffect), nullptr);  // never removed by ClearAccessories
    Frames(61);
    EXPECT_EQ(head()->Find(PetAnimator::kHatChangeEffect), nullptr);
    pet->ClearAccessories();
    EXPECT_TRUE(pet->accs.empty());
}

TEST_F(PetAnimatorTest, WithoutAHeadBoneOrATemplateNothingIsAttached) {
    pet->AddAccessory(1, 99);
    EXPECT_TRUE(pet->accs.empty());
    EXPECT_TRUE(Logged("\"Pet1Acc99\""));
    EXPECT_EQ(head()->childCount(), 3);  // the eyes and the tongue only

    GameObject* formerHead = head();
    pet->headBone.reset();
    logLines.clear();
    pet->AddAccessory(1, 1);
    pet->AccessoryEffect();
    pet->EnableHeadRotationDirect(true);
    Frames(2);
    EXPECT_TRUE(pet->accs.empty());
    EXPECT_EQ(formerHead->childCount(), 3);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PetAnimatorTest, AWindowPetWithoutAnAnimationBarksForAMomentThenHangs) {
    struct Case {
        const char* animName;
        bool rotateHead;
        const char* first;  // the state faded to at once
        bool barksThenHangs;
        bool windowHead;
    };
    const Case cases[] = {{"", false, "IdleBarking", true, true},
                          {"X", false, "IdleBarking", true, true},
                          {"Drink", false, "Drink", false, false},
                          {"Drink", true, "Drink", false, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animName);
        const std::string name = "Window" + std::to_string(++n);
        GameObject* m = PetModels::Build(2, name);
        auto* windowPet = m->GetComponent<PetAnimator>();
        // Set up while inactive, as a window's template does, and first enabled with its fields set.
        m->SetActive(false);
        auto* gui = m->AddComponent<PetAnimatorGUI>();
        gui->animName = c.animName;
        gui->rotateHead = c.rotateHead;
        gui->anim = Handle<PetAnimator>(windowPet);
        m->SetActive(true);
        Animator* a = m->GetComponent<Animator>();
        EXPECT_EQ(a->nextStateName(), name + c.first);
        EXPECT_EQ(windowPet->guiRotation, c.windowHead);
        EXPECT_FLOAT_EQ(windowPet->headRotationCoef, c.windowHead ? 1.0f : 0.0f);
        Frames(41);  // 0.68 s
        EXPECT_EQ(a->currentStateName(), name + c.first);
        Frames(3);
        EXPECT_EQ(a->nextStateName(), c.barksThenHangs ? name + "Hanging" : "");
        Frames(40);
        EXPECT_EQ(a->currentStateName(), name + (c.barksThenHangs ? "Hanging" : c.first));
        Destroy(m);
    }
}

TEST_F(PetAnimatorTest, TheDecorationComponentsPlayTheirOneState) {
    GameObject* deco = PetModels::Build(3, "Deco", nullptr);
    auto* custom = deco->AddComponent<PetAnimatorCustom>();  // awake at once: its animation is unset
    EXPECT_EQ(custom->animatorName, "Deco");
    GameObject* other = PetModels::Build(3, "Other");
    auto* custom2 = other->AddComponent<PetAnimatorCustom2>();
    EXPECT_EQ(other->GetComponent<Animator>()->currentStateName(), "OtherLayIdle");  // no pet animator set: nothing
    custom2->anim = Handle<PetAnimator>(other->GetComponent<PetAnimator>());
    custom2->animName = "Sleeping";
    custom2->rotateHead = true;
    custom2->setEnabled(false);
    custom2->setEnabled(true);  // enabled before: once only
    EXPECT_EQ(other->GetComponent<Animator>()->nextStateName(), "");

    GameObject* third = PetModels::Build(3, "Third");
    third->SetActive(false);
    auto* late = third->AddComponent<PetAnimatorCustom2>();
    late->anim = Handle<PetAnimator>(third->GetComponent<PetAnimator>());
    late->animName = "Sleeping";
    late->rotateHead = true;
    third->SetActive(true);
    EXPECT_EQ(third->GetComponent<Animator>()->nextStateName(), "ThirdSleeping");
    EXPECT_FLOAT_EQ(third->GetComponent<PetAnimator>()->headRotationCoef, 1.0f);
}

}  // namespace
}  // namespace zb
