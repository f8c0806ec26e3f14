// The need bubbles over the cafe pets: the overlay found or made, bubbles kept over their pets as the cameras see
// them, faded for a pet looked at closely, and given back to the pool when their pet needs nothing more.
#include <gtest/gtest.h>

#include "config/Constants.h"
#include "core/ObjectPool.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Sprite.h"
#include "meta/MapPetSprite.h"
#include "tests/meta/CafePetFixture.h"

namespace zb::test {
namespace {

using C = Constants;

class PetIconOverlayTest : public CafePetTestBase {
  protected:
    PetIconOverlay* Overlay() { return PetIconOverlay::Instance(); }
    MapPetSprite2* BubbleOf(int32_t petId) {
        auto it = Overlay()->petIcons.find(petId);
        return it == Overlay()->petIcons.end() ? nullptr : it->second.sprite.get();
    }
    // Where the map camera shows a world point, brought onto the interface as the overlay does.
    Vector3 Expected(Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        Vector3 p = guiCamera->ScreenPointToRay({screen.x, screen.y, 0}).GetPoint(100.0f);
        p.z = 0;
        return Overlay()->gameObject()->InverseTransformPoint(p) + PetIconOverlay::RESOURCE_OFFSET;
    }
};

TEST_F(PetIconOverlayTest, TheOverlayIsFoundOrMadeSoThatNoCallIsLost) {
    PetIconOverlay* found = Overlay();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject(), GameObject::FindGlobal(PetIconOverlay::kPath));
    EXPECT_EQ(Overlay(), found);
    Destroy(found->gameObject());
    Frames(1);
    // Its object gone: a new one under the interface, with a log line.
    PetIconOverlay* made = Overlay();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->path(), PetIconOverlay::kPath);
    EXPECT_TRUE(Logged("no /GUI/PetIconOverlay"));
    Destroy(gui);
    Frames(1);
    // No interface at all: the overlay stands on an object of its own and still takes the bubbles.
    PetIconOverlay* alone = Overlay();
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->gameObject()->parent(), nullptr);
    SetRecord(C::PET_STATE_HUNGRY);
    EXPECT_NE(BubbleOf(1), nullptr);
}

TEST_F(PetIconOverlayTest, ShowHideOrRemoveForAPetWithoutABubbleDoesNothing) {
    const size_t children = Overlay()->gameObject()->childCount();
    Overlay()->ShowHideSprite(7, true);
    Overlay()->ShowHideSprite(7, false);
    Overlay()->RemoveSprite(7);
    EXPECT_TRUE(Overlay()->petIcons.empty());
    EXPECT_EQ(static_cast<size_t>(Overlay()->gameObject()->childCount()), children);
    EXPECT_EQ(PetIconOverlay::getIcon(C::PET_STATE_HUNGRY), "pet_hungry_map");
    EXPECT_EQ(PetIconOverlay::getIcon(C::PET_STATE_DIRTY), "pet_wash_map");
    EXPECT_EQ(PetIconOverlay::getIcon(C::PET_STATE_UNHAPPY), "pet_unhappy_map");
    EXPECT_EQ(PetIconOverlay::getIcon(3), "");
}

TEST_F(PetIconOverlayTest, ABubbleStaysOverItsPetAndFadesWhileThePetIsLookedAtClosely) {
    SetRecord(C::PET_STATE_DIRTY);
    MapPetSprite2* bubble = BubbleOf(1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->gameObject()->parent(), Overlay()->gameObject());
    EXPECT_EQ(bubble->callback.get(), pet);
    Frames(1);
    const Vector3 top = pet->topSpriteCont->position();
    EXPECT_LT((bubble->gameObject()->localPosition() - Expected(top)).magnitude(), 0.01f);
    pet->gameObject()->setLocalPosition({2, 0, 1});  // the pet moves, its bubble follows after the frame's updates
    Frames(1);
    const Vector3 moved = pet->topSpriteCont->position();
    EXPECT_LT((bubble->gameObject()->localPosition() - Expected(moved)).magnitude(), 0.01f);
    EXPECT_GT((Expected(moved) - Expected(top)).magnitude(), 10.0f);

    pet->ZoomInOut(true);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bubble->iconSprite->alpha(), 0.0f);
    SetRecord(C::PET_STATE_HUNGRY);  // a new need while zoomed: the bubble stays hidden
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bubble->iconSprite->alpha(), 0.0f);
    pet->ZoomInOut(false);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bubble->iconSprite->alpha(), 1.0f);
}

TEST_F(PetIconOverlayTest, ARemovedBubbleGoesBackToThePoolAndComesBackShown) {
    SetRecord(C::PET_STATE_HUNGRY);
    MapPetSprite2* bubble = BubbleOf(1);
    ASSERT_NE(bubble, nullptr);
    const Template* t = Template::Find(MapPetSprite2::kTemplate);
    const int32_t waiting = ObjectPool::Instance()->WaitingCount(t);
    SetRecord(C::PET_STATE_NONE);
    EXPECT_EQ(BubbleOf(1), nullptr);
    Seconds(0.25f);
    EXPECT_LT(bubble->iconSprite->alpha(), 1.0f);  // fading out
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t), waiting);
    Seconds(0.35f);
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t), waiting + 1);
    SetRecord(C::PET_STATE_UNHAPPY);
    MapPetSprite2* again = BubbleOf(1);
    ASSERT_EQ(again, bubble) << "the pooled bubble is handed out again";
    EXPECT_TRUE(again->isShown);
    EXPECT_FLOAT_EQ(again->iconSprite->alpha(), 1.0f);
    EXPECT_EQ(again->iconSprite->spriteName(), "pet_unhappy_map");
    EXPECT_EQ(again->callback.get(), pet);

    // The pet's scene goes while the overlay stays: its bubble goes back to the pool too.
    Destroy(cafeObj);
    Frames(2);
    EXPECT_TRUE(Overlay()->petIcons.empty());
    EXPECT_EQ(ObjectPool::Instance()->WaitingCount(t), waiting + 1);
}

}  // namespace
}  // namespace zb::test
