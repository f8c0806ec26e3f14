// The booster lesson over the real start window and the stand-in map: the start window closed without a tick takes
// the lesson's dimming, bubble and touch blockers with it, so the map takes taps anywhere again, and the lesson,
// still to do, comes again the next time that level's window opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIManager.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "level/MenuScene.h"
#include "level/StartGameWindow.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

using R = GUITutorials;

class BoosterTutorialTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 1, 2)})});
        // Every lesson done but the second booster's, which the test tables put on level 2.
        AllTutorialsDone();
        auto& done = gm->data.tutorialsDone;
        done.erase(std::remove(done.begin(), done.end(), R::TUTORIAL_BOOSTER2), done.end());
        root = ReturningPlayerOnTheMap();
        ASSERT_EQ(R::Instance().GetTutorial(R::TUTORIAL_BOOSTER2)->fromLevel, 2);
    }
    GameObject* Window() { return root->Find("GUIWindowContainer/StartGameWindow"); }
    bool WindowShown() { return Window()->GetComponent<GUIWindow>()->isShown; }
    int32_t WindowLevel() { return Window()->GetComponent<StartGameWindow>()->levelId; }
    GUITutorialCont* Cont() { return GUITutorialCont::Instance(); }
    // Every piece of a lesson's light still in the scene: highlights (dimming and blockers) and bubbles.
    size_t LightsLeft() {
        return root->GetComponentsInChildren<TutorialHighlight>(true).size() +
               root->GetComponentsInChildren<TutorialBubble>(true).size();
    }
    // The screen points, on a grid over the whole screen, where a tap would land on a lesson's blocker.
    int BlockedPoints() {
        int blocked = 0;
        for (float x = 20; x < static_cast<float>(Platform::ScreenWidth()); x += 60)
            for (float y = 20; y < static_cast<float>(Platform::ScreenHeight()); y += 60)
                if (GameObject* hit = UIManager::RaycastForObject({x, y}))
                    blocked += hit->GetComponentInParent<TutorialHighlight>() != nullptr;
        return blocked;
    }

    GameObject* root = nullptr;
};

TEST_F(BoosterTutorialTest, ClosingTheStartWindowWithoutATickTakesTheLessonsLightAway) {
    TapMapLevel(2);
    Seconds(1.0f);
    ASSERT_TRUE(WindowShown());
    ASSERT_TRUE(Cont()->tutorialHighlight);
    ASSERT_TRUE(Cont()->tutorialBubble);
    EXPECT_GT(BlockedPoints(), 0);
    // The hole lies over the booster it teaches, which takes the tap through it.
    const Vector2 hole = ScreenOf(Cont()->tutorialHighlight->gameObject());
    const Vector2 booster = ScreenOf(Window()->Find("WindowCont/Booster2"));
    EXPECT_NEAR(hole.x, booster.x, 2.0f);
    EXPECT_NEAR(hole.y, booster.y, 2.0f);

    // The lesson's blockers leave only the booster's hole: the window goes by the back key.
    Key(KeyCode::Escape);
    Seconds(1.0f);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(Cont()->tutorialHighlight);
    EXPECT_FALSE(Cont()->tutorialBubble);
    EXPECT_EQ(LightsLeft(), 0u);
    EXPECT_EQ(BlockedPoints(), 0) << "a lesson's blocker still takes taps over the map";
    EXPECT_FALSE(gm->IsTutorialDone(R::TUTORIAL_BOOSTER2));

    // A tap on the map lands: level 1's window opens, with no lesson of its own.
    TapMapLevel(1);
    Seconds(1.0f);
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(WindowLevel(), 1);
    EXPECT_FALSE(Cont()->tutorialHighlight);
    Key(KeyCode::Escape);
    Seconds(1.0f);

    // Level 2's window brings the lesson again; ticking the booster then ends it for good.
    TapMapLevel(2);
    Seconds(1.0f);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(WindowLevel(), 2);
    ASSERT_TRUE(Cont()->tutorialHighlight);
    Tap(Window()->Find("WindowCont/Booster2"));
    Seconds(0.5f);
    EXPECT_TRUE(Window()->GetComponent<StartGameWindow>()->powerups[1]->isChecked);
    EXPECT_TRUE(gm->IsTutorialDone(R::TUTORIAL_BOOSTER2));
    EXPECT_FALSE(Cont()->tutorialHighlight);
    EXPECT_EQ(LightsLeft(), 0u);
}

}  // namespace
}  // namespace zb
