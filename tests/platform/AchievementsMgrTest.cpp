// Achievements and leaderboards: the edition's tables, the two stores' reports, the debug build's silence, the
// sign-in sequence of the phone's store with its waiting reports, and the local stand-in's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "platform/AchievementsMapping.h"
#include "platform/AchievementsMgr.h"
#include "platform/GPSMgr.h"
#include "platform/GameCircleMgr.h"
#include "platform/LocalFile.h"
#include "platform/StoreServices.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// A phone's store plug-in that answers sign-ins as told and notes every call.
class FakePhoneStore : public PhoneStoreServices {
  public:
    // Not owned: it points to the fixture's `store`, which the second store's fake shares, so a
    // single list shows which store was called and in what order.
    std::vector<std::string>* calls;
    bool signedIn = false;
    // The answer to the next sign-ins, in order; none left: no answer comes.
    std::vector<bool> answers;

    explicit FakePhoneStore(std::vector<std::string>* c) : calls(c) {}
    bool IsSignedIn() const override { return signedIn; }
    // Silent and interactive sign-ins take their answers from the same queue, so {false, true}
    // would refuse the silent one and accept the interactive one.
    void SignInSilently() override { answer("silent"); }
    void SignInInteractive() override { answer("interactive"); }
    // Changes the state without adding to `calls`, so a sign-out shows only through IsSignedIn.
    void SignOut() override { signedIn = false; }
    void UnlockAchievement(const std::string& id) override { calls->push_back("unlock " + id); }
    void SubmitScore(const std::string& id, int64_t score, const std::string&) override {
        calls->push_back("score " + id + " " + std::to_string(score));
    }

  private:
    void answer(const char* how) {
        calls->push_back(how);
        // With no answer queued the attempt is noted but neither callback runs, which leaves the
        // sign-in pending.
        if (answers.empty()) return;
        const bool ok = answers.front();
        // The answer is removed before the callbacks run, because a failure callback can start the
        // interactive sign-in from inside this call, and that nested call must find the next
        // answer.
        answers.erase(answers.begin());
        // Set before the success callback, since waiting reports are sent during sign-in and the
        // manager may ask IsSignedIn while doing so.
        signedIn = ok;
        if (ok && signInSucceeded) signInSucceeded("player");
        if (!ok && signInFailed) signInFailed("refused");
    }
};

class FakeSecondStore : public SecondStoreServices {
  public:
    std::vector<std::string>* calls;
    bool signedIn = false;
    explicit FakeSecondStore(std::vector<std::string>* c) : calls(c) {}
    void Init(bool, bool, bool) override { calls->push_back("init"); }
    bool IsSignedIn() const override { return signedIn; }
    void UpdateAchievementProgress(const std::string& id, float percent, int32_t) override {
        // The cast drops the fraction, so 33.3 percent would be noted as 33.
        calls->push_back("progress " + id + " " + std::to_string(static_cast<int>(percent)));
    }
    void SubmitScore(const std::string& id, int64_t score, int32_t) override {
        calls->push_back("score " + id + " " + std::to_string(score));
    }
};

// Members are keyed by edition number. Edition 3 holds two usable achievements, one unknown key
// and one id that is a number instead of text; edition 1 has no leaderboards at all.
const char* kIds = R"({"3": {"achievements": {"level_2": "CgkI_tollik_lvl02", "powerups_5": "CgkI_tollik_pow05",
                              "not_a_key": "CgkI_x", "level_5": 7},
                             "leaderboards": {"leaderboard_level": "CgkI_tollik_board1"}},
                       "1": {"achievements": {"level_2": "CgkI_varro_lvl002"}}})";

// Runs the real managers over two fake stores that write to one list. Tests choose the store
// through `androidVersion` and the sign-in state through the fakes, then compare the list with the
// calls expected.
class AchievementsMgrTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GPSMgr::Install(std::make_unique<FakePhoneStore>(&store), setting());
        GameCircleMgr::Install(std::make_unique<FakeSecondStore>(&store));
        // Installing the phone store with the setting on already notes a silent sign-in, so the
        // list is emptied to let tests start from nothing.
        store.clear();
        mgr().isDebug = false;
        mgr().androidVersion = 0;
        mgr().SetMappings(AchievementsMapping::GetMappings(3, kIds));
    }
    void TearDown() override {
        // The manager is reached through Instance() and shared between tests, so the fields
        // changed here get the build's own values back.
        mgr().isDebug = BuildInfo::IS_DEBUG;
        mgr().androidVersion = BuildInfo::ANDROID_VERSION;
        mgr().SetMappings({});
        // The fakes write through pointers to `store` and the setting's functions capture this
        // fixture, so neither may be used once the fixture is gone.
        GPSMgr::Install(nullptr);
        GameCircleMgr::Install(nullptr);
        EngineTest::TearDown();
    }
    GPSMgr::EnabledSetting setting() {
        // The manager gets functions, not a value, so a test can change `gpsEnabled` after Install
        // and the next report sees it, and the manager's own changes are visible to the test.
        return {[this] { return gpsEnabled; }, [this](bool on) { gpsEnabled = on; }};
    }
    static AchievementsMgr& mgr() { return AchievementsMgr::Instance(); }
    // The cast is unchecked: use this only while a FakePhoneStore is installed, which is not so in
    // the test of the local services.
    FakePhoneStore& phone() { return static_cast<FakePhoneStore&>(GPSMgr::Instance().plugin()); }
    FakeSecondStore& second() { return static_cast<FakeSecondStore&>(GameCircleMgr::Instance().plugin()); }

    std::vector<std::string> store;
    bool gpsEnabled = true;
};

TEST_F(AchievementsMgrTest, TheEditionsTablesKeepOnlyKnownKeysWithTextIds) {
    const AchievementsMapping::Tables t3 = AchievementsMapping::GetMappings(3, kIds);
    EXPECT_EQ(t3.first,
              (AchievementsMapping::Table{{"level_2", "CgkI_tollik_lvl02"}, {"powerups_5", "CgkI_tollik_pow05"}}));
    EXPECT_EQ(t3.second, (AchievementsMapping::Table{{"leaderboard_level", "CgkI_tollik_board1"}}));
    EXPECT_EQ(AchievementsMapping::GetMappings(1, kIds).first.at("level_2"), "CgkI_varro_lvl002");
    // None of these numbers has an entry in kIds, and the result is a pair of empty tables, not an
    // error.
    for (int32_t edition : {0, 2, 4, -1}) {
        const auto t = AchievementsMapping::GetMappings(edition, kIds);
        EXPECT_TRUE(t.first.empty() && t.second.empty()) << edition;
    }
    // Besides unparsable text, this covers valid JSON of the wrong shape at each level: the root,
    // the edition's entry and its achievements.
    for (const char* bad : {"", "{", "[1,2]", R"({"3": 5})", R"({"3": {"achievements": []}})"}) {
        const auto t = AchievementsMapping::GetMappings(3, bad);
        EXPECT_TRUE(t.first.empty() && t.second.empty()) << bad;
    }
    EXPECT_TRUE(Logged("no such key, left out: not_a_key"));
    EXPECT_EQ(AchievementsMapping::GetIosPrefix(1), "varro_");
    EXPECT_EQ(AchievementsMapping::GetIosPrefix(2), "mindel_");
    EXPECT_EQ(AchievementsMapping::GetIosPrefix(3), "tollik_");
    EXPECT_EQ(AchievementsMapping::GetIosPrefix(4), "");
}

TEST_F(AchievementsMgrTest, ThePhoneStoreUnlocksOnlyAtTheTargetAndSubmitsMappedBoards) {
    // Already signed in, so reports go straight to the store and no sign-in attempt mixes into the
    // list.
    phone().signedIn = true;
    mgr().SetAchievementProgress("powerups_5", 3, 5);
    EXPECT_TRUE(store.empty());
    mgr().SetAchievementProgress("powerups_5", 5, 5);
    mgr().SetAchievementProgress("level_2", 1, 1);
    mgr().SetAchievementProgress("powerups_25", 25, 25);  // a key without an id
    mgr().SetLeaderboardScore("leaderboard_level", 12);
    mgr().SetLeaderboardScore("leaderboard_score", 9000);  // no id for it
    // The key has an id, but in the achievements table; leaderboards are looked up only in their
    // own.
    mgr().SetLeaderboardScore("level_2", 1);               // not a leaderboard
    EXPECT_EQ(store, (std::vector<std::string>{"unlock CgkI_tollik_pow05", "unlock CgkI_tollik_lvl02",
                                               "score CgkI_tollik_board1 12"}));
}

TEST_F(AchievementsMgrTest, TheSecondStoreTakesPercentsClampedAndTheKeyItself) {
    mgr().androidVersion = 1;
    second().signedIn = true;
    // 3 of 5 gives 60; 7 of 5 would be 140 and is held at 100; -2 of 5 would be -40 and is held at
    // 0.
    mgr().SetAchievementProgress("powerups_5", 3, 5);
    mgr().SetAchievementProgress("powerups_5", 7, 5);
    mgr().SetAchievementProgress("powerups_5", -2, 5);
    mgr().SetAchievementProgress("unknown_key", 5, 5);
    // kIds has no id for this board, yet the score goes out, because this store is given the key
    // itself.
    mgr().SetLeaderboardScore("leaderboard_score", 70);
    EXPECT_EQ(store, (std::vector<std::string>{"progress powerups_5 60", "progress powerups_5 100",
                                               "progress powerups_5 0", "score leaderboard_score 70"}));
    EXPECT_FLOAT_EQ(GameCircleMgr::Percent(1, 3), 100.0f / 3.0f);
}

TEST_F(AchievementsMgrTest, AnEditionWithoutIdsAndADebugBuildReportNothingButTheCallsAreKept) {
    struct Case {
        const char* name;
        int32_t edition;
        bool debug;
        int32_t androidVersion;
    };
    // Pairs each reason for silence with each store, so neither store's path can skip the check.
    for (const Case& c : {Case{"edition 4", 4, false, 0}, Case{"edition 4, second store", 4, false, 1},
                          Case{"debug build", 3, true, 0}, Case{"debug build, second store", 3, true, 1}}) {
        mgr().SetMappings(AchievementsMapping::GetMappings(c.edition, kIds));
        mgr().isDebug = c.debug;
        mgr().androidVersion = c.androidVersion;
        // Both stores are signed in, so the silence cannot come from a missing sign-in.
        phone().signedIn = second().signedIn = true;
        store.clear();
        mgr().clearCalls();
        mgr().SetAchievementProgress("level_2", 1, 1);
        mgr().SetLeaderboardScore("leaderboard_level", 3);
        EXPECT_TRUE(store.empty()) << c.name;
        // The manager's own record is kept even when nothing is passed on, so callers can be
        // tested in builds that report nothing.
        EXPECT_EQ(mgr().calls(), (std::vector<std::string>{"SetAchievementProgress(level_2,1,1)",
                                                           "SetLeaderboardScore(leaderboard_level,3)"}))
            << c.name;
    }
}

// The setting is on from an earlier run; the quiet sign-in at start fails.
TEST_F(AchievementsMgrTest, AFailedStartSignInGoesSilentThenInteractiveAndOnlyTheLastFailureClearsTheSetting) {
    gpsEnabled = true;
    auto plugin = std::make_unique<FakePhoneStore>(&store);
    // The answer must be queued before Install, because Install itself makes the silent attempt
    // while the setting is on.
    plugin->answers = {false};
    GPSMgr::Install(std::move(plugin), setting());
    EXPECT_EQ(store, (std::vector<std::string>{"silent"}));
    EXPECT_TRUE(gpsEnabled) << "the attempt at start fails quietly";
    EXPECT_FALSE(GPSMgr::Instance().tryLogon);

    store.clear();
    // One report uses up both refusals: the silent failure leads to the interactive attempt, and
    // only when that fails too is the setting turned off.
    phone().answers = {false, false};
    mgr().SetAchievementProgress("level_2", 1, 1);
    EXPECT_EQ(store, (std::vector<std::string>{"silent", "interactive"}));
    EXPECT_FALSE(gpsEnabled);
    EXPECT_EQ(GPSMgr::Instance().waitingCount(), 1u) << "a failed sign-in keeps the report waiting";

    // The player signs in from a control later: the waiting report goes out.
    store.clear();
    // One answer is enough: the silent attempt succeeds, so no interactive one follows, the
    // setting is turned on again and the waiting unlock is sent.
    phone().answers = {true};
    GPSMgr::Instance().LogIn();
    EXPECT_EQ(store, (std::vector<std::string>{"silent", "unlock CgkI_tollik_lvl02"}));
    EXPECT_TRUE(gpsEnabled);
    EXPECT_EQ(GPSMgr::Instance().waitingCount(), 0u);
}

TEST_F(AchievementsMgrTest, ReportsWaitingForSignInKeepOneEntryPerIdTheLatest) {
    gpsEnabled = false;  // the player never signed in: reports wait, no sign-in is tried
    // Seven reports leave three entries: the three scores become one holding 30, the repeated
    // unlock becomes one, and the other achievement adds the third.
    for (int32_t score : {10, 20, 30}) mgr().SetLeaderboardScore("leaderboard_level", score);
    for (int i = 0; i < 3; ++i) mgr().SetAchievementProgress("level_2", 1, 1);
    mgr().SetAchievementProgress("powerups_5", 5, 5);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(GPSMgr::Instance().waitingCount(), 3u);
    phone().answers = {true};
    GPSMgr::Instance().LogIn();
    EXPECT_EQ(store, (std::vector<std::string>{"silent", "score CgkI_tollik_board1 30", "unlock CgkI_tollik_lvl02",
                                               "unlock CgkI_tollik_pow05"}));
}

TEST_F(AchievementsMgrTest, TheSecondStoreDropsReportsWhileNotReadyAndRunsTheWaitingOnesAtSignIn) {
    mgr().androidVersion = 1;
    GameCircleMgr& circle = GameCircleMgr::Instance();
    // The fake reports nothing by itself, so the test calls the plug-in's callbacks directly to
    // play the service's part.
    circle.plugin().serviceNotReady("no network");
    mgr().SetAchievementProgress("powerups_5", 5, 5);
    EXPECT_EQ(circle.waitingCount(), 0u);
    circle.plugin().serviceReady();
    // Ready but not signed in, the report waits instead of being dropped. The second replaces the
    // first under the same key, so 4 of 5 goes out later as 80 percent.
    mgr().SetAchievementProgress("powerups_5", 2, 5);
    mgr().SetAchievementProgress("powerups_5", 4, 5);
    EXPECT_EQ(circle.waitingCount(), 1u);
    EXPECT_EQ(store, (std::vector<std::string>{"init", "init"}));
    store.clear();
    // The state is set before the callback so that a manager asking IsSignedIn while sending sees
    // the same answer.
    second().signedIn = true;
    circle.plugin().signedInStateChanged(true);
    EXPECT_EQ(store, (std::vector<std::string>{"progress powerups_5 80"}));
}

TEST_F(AchievementsMgrTest, TheLocalStandInSignsInAndKeepsUnlocksAndBestScoresInItsFile) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "zb_local_achievements";
    // Removes what an earlier run may have left, since the test checks that no file exists before
    // the sign-in.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto file = std::make_shared<LocalGameServicesFile>(folder);
    // Turned off before Install so that no sign-in happens there and the first report has to wait.
    gpsEnabled = false;
    GPSMgr::Install(std::make_unique<LocalPhoneStoreServices>(file), setting());
    mgr().SetMappings(AchievementsMapping::LocalMappings());
    mgr().SetAchievementProgress("level_2", 1, 1);  // waits: not signed in yet
    EXPECT_FALSE(std::filesystem::exists(file->path()));
    GPSMgr::Instance().LogIn();
    mgr().SetLeaderboardScore("leaderboard_score", 500);
    mgr().SetLeaderboardScore("leaderboard_score", 200);
    // Short of its target, so the phone path passes nothing on and the file gets no entry for it.
    mgr().SetAchievementProgress("powerups_5", 4, 5);

    // Reads from disk and not from the object in use, so it checks what was really written: 500
    // outlives the later 200, and the unlock is kept as 100 percent.
    const LocalGameServicesRecord read = LocalGameServicesFile::Read(file->path());
    EXPECT_EQ(read.achievements, (std::map<std::string, float>{{"level_2", 100.0f}}));
    EXPECT_EQ(read.scores, (std::map<std::string, int64_t>{{"leaderboard_score", 500}}));

    // A broken file is logged and started afresh, never thrown.
    for (const char* broken : {"[oops", R"({"achievements": {"a": 1, "a": 2}})", R"({"achievements": {"x": "y"}})"}) {
        ASSERT_TRUE(LocalFile::Write(file->path(), broken));
        EXPECT_TRUE(LocalGameServicesFile::Read(file->path()).achievements.empty()) << broken;
    }
    EXPECT_TRUE(Logged("starting afresh"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zb
