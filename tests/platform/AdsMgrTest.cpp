// Adverts: the interstitial's gates (coins bought, the level, the time, the one-level gap) and the first request of
// a run; rewarded videos answering their callback exactly once whatever the ending; the custom id; the local
// network's placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "platform/AdNetwork.h"
#include "platform/AdsMgr.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Drives the adverts manager against a network that writes each command it gets into a list, so
// that a test can compare what was asked for and in which order. The network never ends a rewarded
// video by itself: a test calls the completed or closed function on it, as a real network would on
// its own. The fixture installs manager and network together, feeds them player data from its own
// fields and holds the Unix clock at a number the test moves by hand. The last test swaps in the
// local network, whose placeholder is ended through a function handed to the test.
class FakeNetwork : public AdNetwork {
  public:
    // Points at the fixture's list, not owned here, so the record stays readable when Install
    // replaces the network.
    std::vector<std::string>* calls;
    bool rewardedLoaded = true, interstitialLoaded = true;
    explicit FakeNetwork(std::vector<std::string>* c) : calls(c) {}
    void SetCustomId(const std::string& id) override { calls->push_back("id " + id); }
    void PreloadRewardedVideo() override { calls->push_back("preload video"); }
    bool IsRewardedVideoLoaded() const override { return rewardedLoaded; }
    void ShowRewardedVideo() override { calls->push_back("show video"); }
    void PreloadInterstitial() override { calls->push_back("preload interstitial"); }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    void ShowInterstitial() override { calls->push_back("show interstitial"); }
};

class AdsMgrTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        now = 1'800'000'000;
        // Widened before the multiplication: 1,800,000,000 s fits 32 bits, but the same time in
        // milliseconds does not.
        Time::SetUnixClockOverride([this] { return static_cast<int64_t>(now) * 1000; });
        Install();
    }
    void TearDown() override {
        AdsMgr::Install(nullptr);
        Time::SetUnixClockOverride(nullptr);
        EngineTest::TearDown();
    }
    void Install() {
        AdsPlayer p;
        // These read the fixture's fields when they are called, not when they are installed. They
        // hold `this`, which is why TearDown installs nothing in their place before the fixture
        // goes.
        p.coinsBought = [this] { return coinsBought; };
        p.highestUnlockedMainLevel = [this] { return level; };
        p.userId = [] { return int64_t{1234}; };
        p.gameId = 3;
        AdsMgr::Install(std::make_unique<FakeNetwork>(&calls), p);
        AdsMgr::Instance().minAdDelay = AdsMgr::MinAdDelay(0);
        // Whatever installing made the network record is dropped, so a test sees only the calls it
        // caused.
        calls.clear();
    }
    static AdsMgr& ads() { return AdsMgr::Instance(); }
    // The cast is unchecked: valid only while the installed network is a FakeNetwork, so not after
    // a test has installed another one.
    FakeNetwork& net() { return static_cast<FakeNetwork&>(ads().network()); }
    int shows() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "show interstitial")); }

    std::vector<std::string> calls;
    int32_t now = 0;
    int32_t coinsBought = 0;
    int32_t level = 20;
};

TEST_F(AdsMgrTest, TheInterstitialsGatesAndTheFirstRequestOfARun) {
    struct Case {
        const char* name;
        int32_t coinsBought;
        int32_t level;
        bool shown;
    };
    // The rows sit on the edges: level 9 passes and 8 does not, one bought coin blocks, and a
    // count of -3 does not, so the coin gate asks for more than zero rather than for not zero.
    for (const Case& c :
         {Case{"first request of a run, gates passed", 0, 9, true}, Case{"highest level 8", 0, 8, false},
          Case{"a player who bought coins", 1, 20, false}, Case{"bought coins counted below zero", -3, 20, true}}) {
        coinsBought = c.coinsBought;
        level = c.level;
        // A new manager for each row makes its request the first of a run, untouched by the time
        // of an earlier advert.
        Install();
        ads().ShowVideoAd();
        EXPECT_EQ(shows(), c.shown ? 1 : 0) << c.name;
        // A refused request leaves the counter at its starting -1, while a showing sets it to 1.
        EXPECT_EQ(ads().levelsSinceLastAd, c.shown ? 1 : -1) << c.name;
    }
}

TEST_F(AdsMgrTest, TheTimeGateSpacesInterstitialsAndTheLevelGapNeverBlocks) {
    struct Case {
        int32_t androidVersion;
        int32_t wait;
        bool second;
    };
    // The delay must be exceeded, not just reached: after exactly 480 s the second request is
    // refused, after 481 s it shows. The other Android value moves the same edge to 600 s.
    for (const Case& c : {Case{0, 480, false}, Case{0, 481, true}, Case{1, 600, false}, Case{1, 601, true}}) {
        Install();
        ads().minAdDelay = AdsMgr::MinAdDelay(c.androidVersion);
        ads().ShowVideoAd();
        ASSERT_EQ(shows(), 1);
        now += c.wait;
        // The gap counter was set to 1 and is lowered to 0 before its test: only the time decides.
        ads().ShowVideoAd();
        EXPECT_EQ(shows(), c.second ? 2 : 1) << c.androidVersion << " after " << c.wait;
        now += 10000;
    }
}

TEST_F(AdsMgrTest, NothingLoadedPreloadsAndAShowingPreloadsTheNextFiveSecondsLater) {
    net().interstitialLoaded = false;
    ads().ShowVideoAd();
    EXPECT_EQ(calls, (std::vector<std::string>{"preload interstitial"}));
    net().interstitialLoaded = true;
    calls.clear();
    // The clock has not moved since the request that found nothing loaded, so this also proves
    // that such a request does not start the time gate.
    ads().ShowVideoAd();
    EXPECT_EQ(calls, (std::vector<std::string>{"id 3_1234_F", "show interstitial"}));
    calls.clear();
    // Four seconds of frames bring nothing and two more pass the five-second mark. The fixture's
    // Unix clock stands still meanwhile, so this wait runs on frames.
    Frames(60 * 4);
    EXPECT_TRUE(calls.empty());
    Frames(60 * 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"preload interstitial"}));
}

TEST_F(AdsMgrTest, EachShownRewardedVideoAnswersItsCallbackExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(AdNetwork&)> ending;
        std::vector<bool> answers;
    };
    for (const Case& c : {
             Case{"completed", [](AdNetwork& n) { n.rewardedVideoCompleted(1); }, {true}},
             Case{"completion reported twice",
                  [](AdNetwork& n) {
                      n.rewardedVideoCompleted(1);
                      n.rewardedVideoCompleted(1);
                  },
                  {true}},
             Case{"dismissed", [](AdNetwork& n) { n.rewardedVideoClosed(); }, {false}},
             Case{"dismissed after completing",
                  [](AdNetwork& n) {
                      n.rewardedVideoCompleted(1);
                      n.rewardedVideoClosed();
                  },
                  {true}},
         }) {
        // The manager is not reinstalled between rows, so each later row also shows that the
        // ending before it left the manager ready for another show.
        std::vector<bool> answers;
        ASSERT_TRUE(ads().ShowRewardedVideo([&answers](bool ok) { answers.push_back(ok); }, false)) << c.name;
        c.ending(ads().network());
        EXPECT_EQ(answers, c.answers) << c.name;
    }
}

TEST_F(AdsMgrTest, ARewardedVideoNotShownNeverAnswersAndAReplacedOneIsAnsweredFalse) {
    std::vector<std::string> answers;
    ASSERT_TRUE(
        ads().ShowRewardedVideo([&answers](bool ok) { answers.push_back(ok ? "first ok" : "first no"); }, true));
    EXPECT_EQ(calls.front(), "id 3_1234_T");
    net().rewardedLoaded = false;
    calls.clear();
    // This request is refused, yet it still sets the id, asks for a preload and answers the first
    // callback, which was pending because no ending had been reported.
    EXPECT_FALSE(ads().ShowRewardedVideo([&answers](bool) { answers.push_back("second"); }, false));
    EXPECT_EQ(calls, (std::vector<std::string>{"id 3_1234_F", "preload video"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"first no"})) << "the first show is answered, once, when replaced";
    ads().network().rewardedVideoCompleted(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first no"})) << "the video not shown is never answered";
}

TEST_F(AdsMgrTest, TheLocalNetworkShowsItsPlaceholderAndEndsAsTold) {
    struct Case {
        LocalAdNetwork::Ending ending;
        bool toTheEnd;  // the placeholder watched to its end, or closed early
        bool answer;
    };
    // The answer is true only when the ending is Watched and the placeholder ran to its end:
    // BrokenOff gives false even for a full viewing.
    for (const Case& c :
         {Case{LocalAdNetwork::Ending::Watched, true, true}, Case{LocalAdNetwork::Ending::Watched, false, false},
          Case{LocalAdNetwork::Ending::BrokenOff, true, false}}) {
        std::function<void(bool)> finish;
        float shownFor = 0;
        // The placeholder only stores its finish function, so the advert stays open until the test
        // calls it and the state in between can be checked.
        AdsMgr::Install(std::make_unique<LocalAdNetwork>(c.ending, [&](float seconds, std::function<void(bool)> f) {
            shownFor = seconds;
            finish = std::move(f);
        }));
        std::vector<bool> answers;
        ASSERT_TRUE(ads().IsRewardedVideoAvailable());
        ASSERT_TRUE(ads().ShowRewardedVideo([&answers](bool ok) { answers.push_back(ok); }, false));
        EXPECT_EQ(shownFor, LocalAdNetwork::kSeconds);
        EXPECT_FALSE(ads().IsRewardedVideoAvailable()) << "one advert at a time";
        EXPECT_TRUE(answers.empty());
        finish(c.toTheEnd);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    }
    // The null network never has an advert.
    AdsMgr::Install(nullptr);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(ads().ShowRewardedVideo([](bool) { FAIL() << "never answered"; }, false));
}

}  // namespace
}  // namespace zb
