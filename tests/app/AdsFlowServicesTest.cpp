// The level flow's services with the adverts behind them: the interface's questions and the wheel's show reach
// AdsMgr; with the local network the placeholder advert covers the game and its ending answers the caller once;
// with the null network nothing is ever offered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/AdsFlowServices.h"
#include "gui/GameGUIServices.h"
#include "gui/RewardedVideoScreen.h"
#include "platform/AdsMgr.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

class AdsFlowServicesTest : public test::WindowTest {
  protected:
    void TearDown() override {
        GameFlowServices::Install(nullptr);
        AdsMgr::Install(nullptr);
        WindowTest::TearDown();
    }
    void Use(std::unique_ptr<AdNetwork> network) {
        GameFlowServices::Install(std::make_unique<AdsFlowServices>(std::move(network)));
        GameFlowServices::Instance().videoScreen = RewardedVideoScreen::Play;
    }
};

TEST_F(AdsFlowServicesTest, TheLocalAdvertCoversTheGameAndAnswersOncePerShow) {
    struct Case {
        LocalAdNetwork::Ending ending;
        bool answer;
    };
    for (const Case& c :
         {Case{LocalAdNetwork::Ending::Watched, true}, Case{LocalAdNetwork::Ending::BrokenOff, false}}) {
        Use(AdsFlowServices::LocalNetwork(c.ending));
        GameFlowServices& s = GameFlowServices::Instance();
        ASSERT_TRUE(s.IsRewardedVideoAvailable());
        std::vector<bool> answers;
        ASSERT_TRUE(s.ShowRewardedVideo([&answers](bool ok) { answers.push_back(ok); }, false));
        Frames(1);
        EXPECT_NE(gui->Find(RewardedVideoScreen::kName), nullptr) << "the placeholder advert is up";
        EXPECT_FALSE(s.IsRewardedVideoAvailable()) << "no second advert while one shows";
        Seconds(LocalAdNetwork::kSeconds + 0.1f);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(gui->Find(RewardedVideoScreen::kName), nullptr);
        // A second report of the same advert reaches no one.
        AdsMgr::Instance().network().rewardedVideoCompleted(1);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(AdsFlowServicesTest, TheNullNetworkNeverOffersAVideoOrShowsAnInterstitial) {
    Use(nullptr);
    GameFlowServices& s = GameFlowServices::Instance();
    EXPECT_FALSE(s.IsRewardedVideoAvailable());
    EXPECT_FALSE(GameGUIServices().IsRewardedVideoAvailable()) << "the wheel asks through the interface";
    int answers = 0;
    EXPECT_FALSE(s.ShowRewardedVideo([&answers](bool) { ++answers; }, false));
    s.ShowVideoAd();
    Seconds(3.0f);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(gui->Find(RewardedVideoScreen::kName), nullptr);
    EXPECT_EQ(s.calls(), (std::vector<std::string>{"ShowRewardedVideo(false)", "ShowVideoAd()"}));
}

}  // namespace
}  // namespace zb
