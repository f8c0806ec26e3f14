// The stand-in's rewarded video: each mode's answer and result, the result only once the video's time is up or a
// button of the placeholder ends it, and the screen it plays on, which takes the taps meant for what lies behind it
// and goes when the video ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/GameFlowServices.h"
#include "gui/GUIBuilder.h"
#include "gui/RewardedVideoScreen.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

using Mode = GameFlowServices::VideoMode;

// Counts the clicks of a button behind the screen.
class Clicks : public Component {
  public:
    int count = 0;
    void Clicked() { ++count; }
    ZB_MESSAGES(Clicks, Component, ZB_MESSAGE(Clicks, Clicked))
};

class GameFlowServicesVideoTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        GameFlowServices::Install(nullptr);
    }
    void TearDown() override {
        GameFlowServices::Install(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(GameFlowServicesVideoTest, EachModeAnswersOnceWhenTheVideosTimeIsUp) {
    struct Case {
        Mode mode;
        bool available, shown;
        std::optional<bool> result;
    };
    const Case cases[] = {
        {Mode::Complete, true, true, true}, {Mode::Fail, true, true, false}, {Mode::None, false, false, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameFlowServices& s = GameFlowServices::Instance();
        s.videoMode = c.mode;
        s.clearCalls();
        EXPECT_EQ(s.IsRewardedVideoAvailable(), c.available);
        std::vector<bool> results;
        EXPECT_EQ(s.ShowRewardedVideo([&results](bool ok) { results.push_back(ok); }, true), c.shown);
        Seconds(GameFlowServices::kVideoSeconds - 0.1f);
        EXPECT_TRUE(results.empty());
        Seconds(0.2f);
        if (c.result) {
            EXPECT_EQ(results, std::vector<bool>{*c.result});
        } else {
            EXPECT_TRUE(results.empty());
            // None ready: one is prepared for the next time.
            EXPECT_EQ(s.calls().back(), "InitRewardedVideo()");
        }
        Seconds(3.0f);
        EXPECT_LE(results.size(), 1u);
    }
}

TEST_F(GameFlowServicesVideoTest, TheScreenCoversTheGameUntilTheVideoEnds) {
    GameFlowServices& s = GameFlowServices::Instance();
    s.videoScreen = RewardedVideoScreen::Play;
    GameObject* target = GameObject::Create("Target");
    auto* clicks = target->AddComponent<Clicks>();
    UIItem* behind = GUIBuilder::Button("Behind", "", gui, {540, -960, -100}, {300, 200}, target, "Clicked");
    int answers = 0;
    ASSERT_TRUE(s.ShowRewardedVideo([&answers](bool ok) { answers += ok ? 1 : 100; }, false));
    Frames(1);
    GameObject* screen = gui->Find(RewardedVideoScreen::kName);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<RewardedVideoScreen>()->countText->text(), "2");
    Tap(behind->gameObject());
    EXPECT_EQ(clicks->count, 0);
    Seconds(GameFlowServices::kVideoSeconds);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(gui->Find(RewardedVideoScreen::kName), nullptr);
    Tap(behind->gameObject());
    EXPECT_EQ(clicks->count, 1);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// The placeholder's two buttons end it at once: "Watch to the end" as watched, "Close" as not, each answered once.
TEST_F(GameFlowServicesVideoTest, ThePlaceholdersButtonsEndItAtOnceWatchedOrClosed) {
    struct Case {
        const char* button;
        std::vector<bool> answers;
    };
    for (const Case& c : {Case{"WatchButton", {true}}, Case{"CloseButton", {false}}}) {
        SCOPED_TRACE(c.button);
        GameFlowServices& s = GameFlowServices::Instance();
        s.videoMode = Mode::Complete;
        s.videoScreen = RewardedVideoScreen::Play;
        std::vector<bool> answers;
        ASSERT_TRUE(s.ShowRewardedVideo([&answers](bool ok) { answers.push_back(ok); }, false));
        Frames(1);
        GameObject* screen = gui->Find(RewardedVideoScreen::kName);
        ASSERT_NE(screen, nullptr);
        GameObject* button = screen->Find(c.button);
        ASSERT_NE(button, nullptr);
        Tap(button);
        Frames(2);
        EXPECT_EQ(answers, c.answers) << "at once, before the video's time is up";
        EXPECT_EQ(gui->Find(RewardedVideoScreen::kName), nullptr);
        Seconds(GameFlowServices::kVideoSeconds + 0.5f);
        EXPECT_EQ(answers, c.answers) << "never a second answer";
    }
}

}  // namespace
}  // namespace zb
