// Animated-object helpers: the endless spin and the staggered shrink-and-destroy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Utils.h"
#include "core/qQueue.h"
#include "core/qTween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class UtilsAnimTest : public test::EngineTest {
  protected:
    // A removal that has started shows as a qTween on the object; one still waiting for its turn
    // has none.
    static bool Shrinking(GameObject* g) { return !g->GetComponents<qTween>().empty(); }
};

TEST_F(UtilsAnimTest, RemovalsStartOneThirdOfASecondApartWhateverTheTime) {
    std::vector<GameObject*> list;
    std::vector<Handle<GameObject>> handles;
    for (int i = 0; i < 3; ++i) {
        list.push_back(GameObject::Create("Bubble" + std::to_string(i)));
        list.back()->setLocalScale({2, 2, 2});
        handles.emplace_back(list.back());
    }
    // The 10 seconds passed here do not set the gaps between removals; if they did, the later
    // objects would outlast the 12 frames below.
    Utils::AnimateRemoveObjects(list, 10.0f, 0.1f);
    EXPECT_TRUE(Shrinking(list[0]));  // during the call
    EXPECT_FALSE(Shrinking(list[1]));
    EXPECT_EQ(list[0]->localScale(), Vector3(2, 2, 2));

    std::vector<int> gone(3, 0);
    for (int frame = 1; frame <= 12; ++frame) {
        Frame(0.1f);
        // Objects vanish during the loop, so their handles are asked instead of the pointers in
        // the list. A 0 means still present, which keeps the first frame of absence from being
        // overwritten.
        for (int i = 0; i < 3; ++i)
            if (!handles[static_cast<size_t>(i)] && !gone[static_cast<size_t>(i)]) gone[static_cast<size_t>(i)] = frame;
    }
    // Started at 0, after 1/3 s (frame 4) and after 2/3 s (frame 7); each is gone the frame its 0.1 s shrink ends.
    EXPECT_EQ(gone, (std::vector<int>{1, 5, 8}));
}

TEST_F(UtilsAnimTest, ARemovalShrinksFromTheScalesXAlongASineEaseOut) {
    std::vector<GameObject*> list{GameObject::Create("Bubble")};
    list[0]->setLocalScale({2, 3, 4});
    Utils::AnimateRemoveObjects(list, 0, 1.0f);
    EXPECT_EQ(list[0]->localScale(), Vector3(2, 2, 2));  // from x, on all three axes
    Frame(0.5f);
    // Halfway through, the ease has covered sin(45 degrees), about 0.707, of the way to zero,
    // which leaves a scale of about 0.586.
    const float expected = 2.0f * (1.0f - std::sin(3.1415927f / 4));  // easeOutSine at one half
    EXPECT_NEAR(list[0]->localScale().x, expected, 1e-5f);
    EXPECT_NEAR(list[0]->localScale().z, expected, 1e-5f);
}

TEST_F(UtilsAnimTest, RemovalOfAnEmptyListOrOfObjectsAlreadyGone) {
    std::vector<GameObject*> none;
    Utils::AnimateRemoveObjects(none, 1, 0.1f);
    std::vector<GameObject*> list{GameObject::Create("A"), GameObject::Create("B")};
    Handle<GameObject> a(list[0]);
    Utils::AnimateRemoveObjects(list, 1, 0.1f);
    // The second removal is due only after a third of a second, so its object is gone when the
    // turn comes. The ten frames cover a full second, enough to reach that moment.
    DestroyImmediate(list[1]);  // before its turn
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FALSE(a);
}

TEST_F(UtilsAnimTest, RotationReplacesWhateverMovedTheObject) {
    GameObject* go = GameObject::Create("Spinner");
    // This tween and the queue below are leftovers that AddRotationY must remove. The second
    // AddRotationY call must likewise replace the queue made by the first, leaving one.
    qTween::AddTween(go, qTweenParams::Build3({}, {5, 0, 0}, 1, EaseType::linear, "qtuLocalPosition"));
    qQueue::AddQueue(go, true)->AddDelay(1);
    Utils::AddRotationY(go, 2.0f);
    Utils::AddRotationY(go, 2.0f);
    ASSERT_EQ(go->GetComponents<qQueue>().size(), 1u);
    EXPECT_TRUE(go->GetComponents<qTween>().empty());
    Frame(0.5f);  // the queue starts the turn: 0 degrees
    // A surviving position tween would have moved x towards 5 by now.
    EXPECT_EQ(go->localPosition(), Vector3(0, 0, 0));
    ASSERT_EQ(go->GetComponents<qTween>().size(), 1u);
    Frame(1.0f);
    // One second of a two-second turn is 180 degrees. A dot product of 1 means that both
    // quaternions describe the same rotation.
    EXPECT_NEAR(Quaternion::Dot(go->localRotation(), Quaternion::Euler(0, 180, 0)), 1.0f, 1e-5f);
    // Four more seconds are two full turns, so the spin has to start over. Two tweens are
    // tolerated at the end, but tweens piling up turn after turn are not.
    for (int i = 0; i < 8; ++i) Frame(0.5f);  // it keeps turning, one tween at a time
    EXPECT_LE(go->GetComponents<qTween>().size(), 2u);
    EXPECT_EQ(go->GetComponents<qQueue>().size(), 1u);
}

}  // namespace
}  // namespace zb
