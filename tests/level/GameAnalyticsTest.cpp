// Analytics over the game's own connection: the events are stored actions 80 with their exact texts (the level
// flow's reports included, through the installed override), each session start raises the player's session count
// in the statistics, stores it and reports it to the server, a player registered more than a year ago counts 0 days,
// and no event carries the auth hash, a token or the e-mail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/Sprintf.h"
#include "engine/base/Time.h"
#include "game/ActionData.h"
#include "game/AnalyticsFlowServices.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "level/GameAnalytics.h"
#include "platform/AnalyticsManager.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

// Checks the analytics events by reading them back as stored actions from the local history, not
// by watching a network. The fixture installs the analytics flow services and the analytics
// manager over the level-flow fixture and replaces the Unix clock, so that session changes and
// days since registration follow from the time a test sets. The first use of either service opens
// a session, which is why a SessionStart precedes whatever event a test sends. Session counts are
// read from the player's statistics and checked again after the record is restored.
constexpr int64_t kStart = 1700000000;

class GameAnalyticsTest : public test::LevelFlowTest {
  protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // The override reports milliseconds while now is in seconds. The lambda holds this
        // fixture's address, so TearDown has to remove it before the fixture is destroyed.
        Time::SetUnixClockOverride([this] { return now * 1000; });
        // Two full days and 100 s before the start: whole days give 2, and the 100 s keep the
        // result clear of the day boundary.
        gm->data.registeredTime = static_cast<int32_t>(kStart - 2 * 86400 - 100);
        GameFlowServices::Install(std::make_unique<AnalyticsFlowServices<>>());
        GameAnalytics::Install();
    }
    void TearDown() override {
        AnalyticsManager::Install(nullptr);
        Time::SetUnixClockOverride({});
        LevelFlowTest::TearDown();
    }
    // The stored analytics actions, oldest first.
    static std::vector<std::shared_ptr<ActionData>> Stored() {
        std::vector<std::shared_ptr<ActionData>> out;
        for (const auto& a : MobilePrefs::Instance().LocalHistory())
            if (a && a->action == Constants::ACTION_ANALYTICS_EVENT) out.push_back(a);
        return out;
    }
    // Returns the oldest stored event of that name, or null if there is none, so callers assert on
    // the pointer before reading it.
    static std::shared_ptr<ActionData> StoredEvent(const std::string& name) {
        for (const auto& a : Stored())
            if (a->stringParam1 == name) return a;
        return nullptr;
    }
    std::string Context(int32_t days) const {
        return Sprintf::s(R"({"variant":"%d","platform":"2","daysAfterRegistration":"%d"})", GameUtils::GetVariant(),
                          days);
    }
    // Asks for the statistics on each call and keeps no pointer, because Restore() may replace the
    // record.
    int32_t Sessions() const { return gm->Stats()->sessions; }

    int64_t now = kStart;  // the Unix clock, moved by the tests
};

TEST_F(GameAnalyticsTest, TheFirstSessionIsAStoredActionAndCountsInTheStatistics) {
    ASSERT_EQ(Sessions(), 0);
    // Nop reports nothing of its own; reaching the services is enough to open the session.
    GameFlowServices::Instance().Nop();
    EXPECT_EQ(Sessions(), 1);
    // There is no SaveNow() before this, so the count survives only if starting the session stored
    // it.
    gm->Restore();
    EXPECT_EQ(Sessions(), 1) << "the statistics are stored with the record";
    // And reported to the server as a stored action of their own, so that a record it sends back for a request
    // made before the session began does not take the count back.
    int32_t reports = 0;
    for (const auto& a : MobilePrefs::Instance().LocalHistory())
        if (a && a->action == Constants::ACTION_UPDATE_STATS) {
            ++reports;
            EXPECT_NE(a->stringParam1.find("\"sessions\":1"), std::string::npos) << a->stringParam1;
        }
    EXPECT_EQ(reports, 1);
    auto start = StoredEvent("SessionStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->stringParam2,
              Sprintf::s(R"({"isFirst":"true","platform":"2","session":"1","coins":"%d","crackers":"%d"})", gm->Coins(),
                         gm->Crackers()));
    EXPECT_EQ(start->stringParam4, Context(2));
    EXPECT_EQ(start->stringParam3.size(), 32u) << "a session id of 32 hexadecimal digits";
    EXPECT_GT(start->id, 0);
    EXPECT_GT(start->timeParam1, 0);
}

TEST_F(GameAnalyticsTest, TheLevelFlowsReportsBecomeEventsWithTheirExactTexts) {
    GameFlowServices& flow = GameFlowServices::Instance();
    flow.LevelFailed(1, 7, "OutOfMoves", 0, 3, 2, true);
    flow.Loaded("Map", 12);
    EXPECT_TRUE(FlowCalled("LevelFailed(1,7,OutOfMoves,0,3,2,true)")) << "still recorded as before";
    auto failed = StoredEvent("LevelFailed");
    auto loaded = StoredEvent("LoadedMap");
    ASSERT_NE(failed, nullptr);
    ASSERT_NE(loaded, nullptr);
    // The call's numbers are not in the order of the text: after the reason come movesLeft 0,
    // version 3 and try 2.
    EXPECT_EQ(
        failed->stringParam2,
        R"({"mapId":"1","levelId":"7","version":"3","try":"2","reason":"OutOfMoves","movesLeft":"0","isUnlocked":"true"})");
    EXPECT_EQ(failed->stringParam4, Context(2));
    EXPECT_EQ(loaded->stringParam2, R"({"length":"12"})");
    EXPECT_EQ(loaded->stringParam4, Context(2));
    EXPECT_EQ(failed->stringParam3, loaded->stringParam3) << "one session";
    ASSERT_EQ(Stored().size(), 3u);
    EXPECT_EQ(Stored()[0]->stringParam1, "SessionStart") << "the first use opened the session first";
}

TEST_F(GameAnalyticsTest, EachNewSessionRaisesTheStoredCountByOne) {
    GameFlowServices::Instance().Nop();
    for (int32_t n = 2; n <= 3; ++n) {
        // A gap of 899 s keeps the session and the later one of 901 s ends it, so the limit is
        // pinned from both sides. On the first pass the count is 1 after the Tick and 2 after the
        // second gap.
        now += 899;
        Frames(1);
        AnalyticsManager::Instance().SendEvent("Tick");  // stays in the session
        EXPECT_EQ(Sessions(), n - 1);
        now += 901;
        Frames(1);
        EXPECT_EQ(Sessions(), n) << "the frame step opened the next session";
    }
    int32_t starts = 0;
    // The comparison adds 0 or 1 for each event. One start comes from Nop and two from the loop,
    // which makes 3.
    for (const auto& a : Stored()) starts += a->stringParam1 == "SessionStart";
    EXPECT_EQ(starts, 3);
    gm->SaveNow();
    gm->Restore();
    EXPECT_EQ(gm->Stats()->sessions, 3) << "the count survives a restart";
}

TEST_F(GameAnalyticsTest, APlayerRegisteredMoreThanAYearAgoCountsZeroDays) {
    // 31536000 s is 365 days, and 10 s more puts the player past the year. The context must then
    // say 0, not 365.
    gm->data.registeredTime = static_cast<int32_t>(kStart - 31536000 - 10);
    AnalyticsManager::Instance().SendEvent("X");
    auto x = StoredEvent("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->stringParam2, "{}");
    EXPECT_EQ(x->stringParam4, Context(0));
}

TEST_F(GameAnalyticsTest, NoEventCarriesTheAuthHashATokenOrTheEmail) {
    const std::string hash = "AUTHHASH-5f1c9e", token = "PUSHTOKEN-77ab", mail = "kim@example.org";
    gm->data.authHash = hash;
    gm->data.email = mail;
    gm->data.pushTokensAndroid = {token};
    gm->data.fbUid = "1234567";
    MobilePrefs::Instance().SetAuthHash(hash);
    GameFlowServices& flow = GameFlowServices::Instance();
    flow.LevelStarted(1, 1, 1, 1, false);
    flow.LevelFailed(1, 1, "OutOfMoves", 0, 1, 1, false);
    flow.LevelDone({{"mapId", "1"}, {"levelId", "1"}});
    flow.CoinsSpent("lives", 90);
    flow.PowerupUsed(1, 1, 1);
    flow.PowerupBought("bomb", 1, 1);
    flow.CrackersBought("pet");
    flow.Loaded("Menu", 1);
    flow.WheelShown("map");
    flow.WheelSpin("map");
    AnalyticsManager& a = AnalyticsManager::Instance();
    a.PetUnlocked(1, 2);
    a.TutorialDone(1);
    a.TutorialStep(1, 2);
    a.AccessoryBought(1, 2, "hat");
    // Ten flow reports, four direct calls and the SessionStart make 15. The lower bound also keeps
    // the search below from passing on an empty list.
    ASSERT_GE(Stored().size(), 15u);
    for (const auto& e : Stored()) {
        // The whole action is serialised, so a value hidden in any of its stored fields is found,
        // not only one in the event's own parameters.
        const std::string all = e->Serialize();
        for (const std::string& secret : {hash, token, mail})
            EXPECT_EQ(all.find(secret), std::string::npos) << e->stringParam1 << " carries " << secret;
    }
}

}  // namespace
}  // namespace zb
