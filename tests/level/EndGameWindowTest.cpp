// The end-of-level window: what its show credits, stores, sends and reports in one frame, the count-up and the stars
// of its queue, and where each way of leaving sends the map.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/LevelDoneData.h"
#include "config/Constants.h"
#include "core/Utils.h"
#include "core/qTween.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/MobilePrefs.h"
#include "gui/BigWindowStar.h"
#include "gui/GUIWindow.h"
#include "level/EndGameWindow.h"
#include "platform/AchievementsMgr.h"
#include "platform/GPSMgr.h"
#include "platform/StoreServices.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/LevelScene.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using Info = EndGameWindow::LevelDoneInfo;

// Fixture around one real end window: Show hands it a result through the event manager, and the
// tests then read the window's fields, the stored record, the actions in `sent` and the commands
// in `log`. Its handler runs inside Show, so credits and stored values can be checked at once; the
// count-up, stars and buttons need Frames or Seconds to pass.
class EndGameWindowTest : public test::LevelEndTest {
  protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        win = EndGameWindow::Build(scene.gui, scene.bg);
        // The usual way in: the map is there under the level.
        InitScript::MAP_STARTED = true;
        // The fake map's side of the same state: the flag says the map is started and this one
        // says it is loaded. The test of a start without a map turns both off.
        log->mapLoaded = true;
        // Each action is copied by value as it goes by, so a test can still read its parameters
        // after the queue has moved on.
        ActionQueue::SetListener([this](const std::shared_ptr<ActionData>& a) { sent.push_back(*a); });
        Frames(1);
    }
    void TearDown() override {
        // The listener captures this fixture, so it is taken off before the rest is torn down; an
        // action queued later would otherwise call into a destroyed object.
        ActionQueue::SetListener({});
        LevelEndTest::TearDown();
    }
    static Info Win(int32_t levelId, int32_t stars, int32_t score, int32_t crackers = 0) {
        return test::WonLevel(1, levelId, 1, stars, score, crackers);
    }
    static void Show(const Info& info) { EventManager::Instance()->TriggerEvent(test::EndWindowShow(info)); }
    // Reads the sprite object's own active flag, not that of its parents, so a star counts as
    // unlit only when it was itself switched off. That is what lets a test check the reset on a
    // window that is already hidden.
    bool StarLit(int i) const { return win->bigStars[i]->fgSprite->gameObject()->activeSelf(); }
    bool BadgeShown(int i) const { return win->bigStars[i]->bandAidSprite->gameObject()->activeSelf(); }
    // Matches the whole recorded call, so the name must be exact. It looks back to the last
    // clearCalls, which a test with several shows has to call between them.
    bool Played(const std::string& sound) const {
        for (const auto& c : AudioMgr::Instance().calls())
            if (c == "PlaySound(" + sound + ")") return true;
        return false;
    }
    // Returns the first match as a pointer into `sent`: a further action or a clear can make it
    // dangle, so read it before either. Clear `sent` before a new show, or the older action is
    // found.
    const ActionData* SentLevelDone() const {
        for (const auto& a : sent)
            if (a.action == Constants::ACTION_LEVEL_COMPLETED) return &a;
        return nullptr;
    }

    EndGameWindow* win = nullptr;
    std::vector<ActionData> sent;
};

// ---- the show

struct ShowCase {
    const char* name;
    // What is in place before the show: level 2's record and the player's lives. Zero stored stars
    // make the win a first unlock.
    int32_t storedStars, storedScore, lives;
    int32_t stars, score;
    // What must be stored afterwards. Stars and score are the better of the old and new values, so
    // 3 stars and 5000 points survive a replay with 1 star and 2000.
    int32_t bestStars, bestScore, livesAfter;
    bool firstUnlock, fireworks;
};

TEST_F(EndGameWindowTest, TheShowStoresAndSendsTheBestResultAndGivesALifeBackBelowTheMaximum) {
    const ShowCase cases[] = {
        {"one star, first win", 0, 0, 5, 1, 1200, 1, 1200, 5, true, false},
        {"three stars, lives below the maximum", 0, 0, 3, 3, 4000, 3, 4000, 4, true, true},
        {"a replay with fewer stars keeps the best", 3, 5000, 4, 1, 2000, 3, 5000, 5, false, false},
        {"a replay with more stars", 1, 1500, 0, 2, 2500, 2, 2500, 1, false, true},
    };
    // All cases go through the same window and level, so each pass resets the record, the lives
    // and the recorded calls before it shows its result.
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreResult(2, c.storedStars, c.storedScore, 3);
        gm->SetLives(c.lives);
        sent.clear();
        GameFlowServices::Instance().clearCalls();
        AudioMgr::Instance().clearCalls();
        Show(Win(2, c.stars, c.score));
        EXPECT_EQ(win->isFirstUnlock, c.firstUnlock);
        auto stored = gm->GetLevel(1, 2);
        EXPECT_EQ(stored->stars, c.bestStars);
        EXPECT_EQ(stored->score, c.bestScore);
        const ActionData* done = SentLevelDone();
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->intParam1, 1);
        EXPECT_EQ(done->intParam2, 2);
        // The action carries the stored best, not this run's result: in the third case it holds 3
        // and 5000 although 1 star and 2000 points were just won.
        EXPECT_EQ(done->intParam3, c.bestStars);
        EXPECT_EQ(done->intParam4, c.bestScore);
        // One life comes back for each win, up to the maximum of 5: 3 becomes 4, 0 becomes 1, and
        // 5 stays 5.
        EXPECT_EQ(gm->Lives(), c.livesAfter);
        EXPECT_FALSE(GameUtils::GameActive());
        const std::string first = std::string("firstUnlock=") + (c.firstUnlock ? "true" : "false");
        ASSERT_FALSE(FlowCalls().empty());
        bool reported = false;
        for (const auto& call : FlowCalls())
            if (call.rfind("LevelDone(", 0) == 0) reported = call.find(first) != std::string::npos;
        EXPECT_TRUE(reported);
        // The fireworks belong to wins of two or three stars, first or repeated; a one-star win
        // must stay without them.
        Seconds(1.1f);
        EXPECT_EQ(Played("fireworks2"), c.fireworks);
        Seconds(4.0f);
        // The label counts to this run's score, even where the stored best is higher: 2000 in the
        // third case, against 5000 in the record.
        EXPECT_EQ(win->scoreText->text(), qTween::FormatNumber(c.score));
    }
    EXPECT_EQ(AchievementsMgr::Instance().calls().back(), "SetAchievementProgress(level_2,1,1)");
}

// A won level reaches the signed-in store through the real end window: its achievement unlocked, the level and the
// score on their leaderboards (the local stand-in's file, whose ids are the game's keys).
TEST_F(EndGameWindowTest, AWonLevelReachesTheSignedInStoreOnItsLeaderboardsAndAchievement) {
    AchievementsMgr& mgr = AchievementsMgr::Instance();
    auto file = std::make_shared<LocalGameServicesFile>(test::FreshTempFolder("end-window-store"));
    bool gpsEnabled = true;
    GPSMgr::Install(std::make_unique<LocalPhoneStoreServices>(file),
                    {[&gpsEnabled] { return gpsEnabled; }, [&gpsEnabled](bool on) { gpsEnabled = on; }});
    // The manager is a singleton, so these settings reach beyond this test; the end of the body
    // sets them from the build's constants again and empties the mappings.
    mgr.isDebug = false;
    mgr.androidVersion = 0;
    mgr.SetMappings(AchievementsMapping::LocalMappings());
    GPSMgr::Instance().LogIn();
    ASSERT_TRUE(GPSMgr::Instance().IsLoggedIn());
    // Level 5 is one of the level achievements.
    Show(Win(5, 2, 2500));
    Seconds(1.0f);
    // Read from the file afresh rather than from the service object, so the checks cover what was
    // really written.
    const LocalGameServicesRecord stored = LocalGameServicesFile::Read(file->path());
    ASSERT_EQ(stored.achievements.count("level_5"), 1u);
    EXPECT_EQ(stored.achievements.at("level_5"), 100.0f);
    ASSERT_EQ(stored.scores.count("leaderboard_level"), 1u);
    EXPECT_EQ(stored.scores.at("leaderboard_level"), 5);
    ASSERT_EQ(stored.scores.count("leaderboard_score"), 1u);
    EXPECT_EQ(stored.scores.at("leaderboard_score"), 2500);
    mgr.isDebug = BuildInfo::IS_DEBUG;
    mgr.androidVersion = BuildInfo::ANDROID_VERSION;
    mgr.SetMappings({});
    GPSMgr::Install(nullptr);
}

TEST_F(EndGameWindowTest, CrackersAreCreditedAtTheShowNotByTheCountUp) {
    const int32_t before = gm->Crackers();
    Show(Win(1, 2, 2500, 30));
    // The whole amount is in the record as soon as the event returns, while the label still reads
    // 0: the count-up is display only, and leaving early cannot cost the player crackers.
    EXPECT_EQ(gm->Crackers(), before + 30);
    EXPECT_EQ(win->crackersText->text(), "0");
    EXPECT_TRUE(win->crackersCont->activeSelf());
    // The record is dirty now and saved at the end of this frame, before any step of the queue.
    Frames(1);
    EXPECT_NE(MobilePrefs::Instance().GameDataString().find("\"crackers\":" + std::to_string(before + 30)),
              std::string::npos);
    Seconds(3.0f);
    EXPECT_EQ(win->crackersText->text(), "30");
    EXPECT_EQ(gm->Crackers(), before + 30);  // counted once
    Show(Win(1, 1, 100, 0));
    EXPECT_FALSE(win->crackersCont->activeSelf());
}

TEST_F(EndGameWindowTest, TheCountUpLastsFourTenthsASecondAStarAndThreeTenthsMore) {
    EXPECT_FLOAT_EQ(EndGameWindow::CountUpTime(1), 0.7f);
    EXPECT_FLOAT_EQ(EndGameWindow::CountUpTime(3), 1.5f);
    Show(Win(1, 1, 7000));
    // The score's step starts 0.6 s in, one frame after the crackers' place in the queue.
    Seconds(0.65f + 0.35f);
    // A one-star win counts for 0.7 s from about 0.6 s on, so at 1.0 s the label is a little over
    // halfway. Only the open range is checked, since the exact number depends on frame steps.
    const int32_t halfway = Utils::ParseInt(win->scoreText->text());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 7000);
    // Now 1.45 s in, past the end of the count at about 1.3 s.
    Seconds(0.45f);
    EXPECT_EQ(win->scoreText->text(), qTween::FormatNumber(7000));
}

TEST_F(EndGameWindowTest, StarsLightOneByOneAndABandAidOnAnUnearnedStarStillShows) {
    Info info = Win(2, 2, 2500);
    // Band-aid positions count from 1, the star array from 0: position 3 is bigStars[2], the one
    // star this two-star win leaves dark.
    info.bandAid = 3;
    Show(info);
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(StarLit(i));
    Seconds(0.7f);
    EXPECT_TRUE(StarLit(0));
    EXPECT_FALSE(StarLit(1));
    Seconds(0.5f);
    EXPECT_TRUE(StarLit(1));
    // Some 3.2 s in, long past the point where a third star would have lit, so its staying dark is
    // not a matter of timing.
    Seconds(2.0f);
    EXPECT_FALSE(StarLit(2));
    EXPECT_TRUE(BadgeShown(2));
    EXPECT_FALSE(BadgeShown(0));
    EXPECT_EQ(win->bandAidObj.get(), win->bigStars[2]->bandAidSprite->gameObject());
    EXPECT_TRUE(Played("game_star1"));
    EXPECT_TRUE(Played("game_star2"));
    EXPECT_FALSE(Played("game_star3"));
    // The buttons have popped in.
    for (const auto& b : win->buttonConts) EXPECT_NEAR(b->localScale().x, 1.0f, 1e-4f);
}

TEST_F(EndGameWindowTest, ABandAidOutsideTheThreeStarsMarksNothing) {
    Info info = Win(2, 3, 4000);
    // Positions run from 1 to 3. With all three stars earned, the missing badge can only come from
    // the position, and the handle to the badge must stay null as well.
    info.bandAid = 7;
    Show(info);
    Seconds(4.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(BadgeShown(i));
    EXPECT_EQ(win->bandAidObj.get(), nullptr);
}

TEST_F(EndGameWindowTest, AShowWithoutALevelResultIsLoggedAndIgnored) {
    const int32_t crackers = gm->Crackers();
    WindowEvent e(EndGameWindow::kName, "Show", 0.0f);
    // The payload can hold any type; a plain int stands for one that is no level result.
    e.obj = 42;
    EventManager::Instance()->TriggerEvent(e);
    EXPECT_TRUE(Logged("without the level's result"));
    EXPECT_FALSE(win->levelDoneInfo.has_value());
    EXPECT_FALSE(win->gameObject()->GetComponent<GUIWindow>()->isShown);  // no empty window left on screen
    EXPECT_EQ(SentLevelDone(), nullptr);
    EXPECT_EQ(gm->Crackers(), crackers);
    // A shared record is a result like any other.
    e.obj = std::make_shared<Info>(Win(1, 1, 100));
    EventManager::Instance()->TriggerEvent(e);
    EXPECT_NE(SentLevelDone(), nullptr);
    // A bad one while a win is on show leaves the win there.
    e.obj = 42;
    EventManager::Instance()->TriggerEvent(e);
    EXPECT_TRUE(win->gameObject()->GetComponent<GUIWindow>()->isShown);
    // The earlier win's data must survive too, not just its window: the rejected payload may not
    // clear or overwrite levelDoneInfo.
    EXPECT_EQ(win->levelDoneInfo->score, 100);
}

// The level board sends its own record; the window takes it field by field.
TEST_F(EndGameWindowTest, TheBoardsOwnRecordIsAResultByValueOrShared) {
    // A different type from the window's own LevelDoneInfo. The values are nearly all distinct, so
    // two fields swapped in the conversion would show up below.
    LevelDoneData d;
    d.mapId = 1;
    d.levelId = 2;
    d.tryNo = 4;
    d.score = 2500;
    d.stars = 2;
    d.crackers = 7;
    d.bandAid = 3;
    d.bandAidCollected = true;
    d.powerups = 5;
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "by value");
        // Back to zero stars on each pass; otherwise the second pass would find the 2 stars the
        // first one stored and prove nothing.
        StoreResult(2, 0, 0, 3);
        const int32_t crackers = gm->Crackers();
        sent.clear();
        WindowEvent e(EndGameWindow::kName, "Show", 0.0f);
        if (shared)
            e.obj = std::make_shared<LevelDoneData>(d);
        else
            e.obj = d;
        EventManager::Instance()->TriggerEvent(e);
        ASSERT_TRUE(win->levelDoneInfo.has_value());
        const Info& i = *win->levelDoneInfo;
        // std::tie compares the eight fields as one tuple; a field added to both records has to be
        // added to both lists here.
        EXPECT_EQ(std::tie(i.mapId, i.levelId, i.tryNo, i.score, i.stars, i.crackers, i.bandAid, i.powerups),
                  std::tie(d.mapId, d.levelId, d.tryNo, d.score, d.stars, d.crackers, d.bandAid, d.powerups));
        EXPECT_TRUE(i.bandAidCollected);
        EXPECT_EQ(gm->GetLevel(1, 2)->stars, 2);
        EXPECT_EQ(gm->Crackers(), crackers + 7);
        EXPECT_NE(SentLevelDone(), nullptr);
        Seconds(6.0f);
    }
}

// ---- the difficulty history

TEST_F(EndGameWindowTest, OnlyAFirstUnlockMovesTheDifficultyHistory) {
    StoreResult(1, 0, 0, 7);  // the board has counted seven tries
    Show(Win(1, 1, 1200));
    // d = 4 (difficulty A), e = min(7 - 4, 3) = 3, h = 3 x 0.1.
    EXPECT_NEAR(gm->DifficultyHistory(), 0.3f, 1e-6f);
    Show(Win(1, 3, 4000));  // now a replay
    // A second update would have given 0.9 x 0.3 plus a new share; the unchanged 0.3 shows that a
    // replay skips the step altogether.
    EXPECT_NEAR(gm->DifficultyHistory(), 0.3f, 1e-6f);
}

TEST_F(EndGameWindowTest, TheBDifficultyCountsOnlyOnALevelWithVariants) {
    auto withVariants = MakeLevel(2, 4, 1);
    withVariants->variantsEnabled = true;
    // Replaces the map so that only level 2 has variants; the same player then gets both rules,
    // depending on the level.
    WriteMaps({MakeMap(1, {MakeLevel(1, 3), withVariants, MakeLevel(3, 5, 2)})});
    MobilePrefs::Instance().SetIsUserRegistered(true);
    MobilePrefs::Instance().SetUserId(1);  // variant B
    ASSERT_EQ(GameUtils::GetVariant(), 1);
    StoreResult(1, 0, 0, 6);
    Show(Win(1, 1, 1200));
    // No variants on level 1: d = 4 (A), e = 2.
    EXPECT_NEAR(gm->DifficultyHistory(), 0.2f, 1e-6f);
    // The old history weighs in at 0.9, so without this reset the 0.2 from level 1 would add 0.18
    // to the result for level 2.
    gm->SetDifficultyHistory(0.0f);
    StoreResult(2, 0, 0, 6);
    Show(Win(2, 1, 1200));
    // Level 2 has them: d = 5 (B), e = 1.
    EXPECT_NEAR(gm->DifficultyHistory(), 0.1f, 1e-6f);
}

TEST_F(EndGameWindowTest, TheHistoryStaysWithinItsBounds) {
    gm->SetDifficultyHistory(1.99f);
    // Forty tries give 40 - 4 = 36, which is capped at 3, so one win adds at most 0.3 before the
    // total is clamped.
    StoreResult(1, 0, 0, 40);
    Show(Win(1, 1, 1200));
    EXPECT_NEAR(gm->DifficultyHistory(), 2.0f, 1e-6f);  // 0.3 + 1.99 x 0.9 = 2.091, clamped
}

// ---- leaving

struct LeaveCase {
    const char* name;
    int32_t levelId;
    int32_t storedStars;  // 0: the win is a first unlock
    bool bandAidCollected;
    const char* button;
    // Each entry is a command's name with its four integer parameters. For UnlockLevel the first
    // is the next level's id and the second is 1 after Next, 0 after Close.
    std::vector<std::string> map;    // the commands to the map manager after "ShowCamera"
    std::vector<std::string> start;  // the start windows opened
};

TEST_F(EndGameWindowTest, EachWayOfLeavingSendsTheMapItsCommandsInOrder) {
    const LeaveCase cases[] = {
        {"first unlock, Next", 1, 0, false, "Next", {"UnlockLevel(2,1,0,0)"}, {}},
        {"first unlock, Close", 1, 0, false, "Close", {"UnlockLevel(2,0,0,0)"}, {}},
        {"replay, Next", 1, 2, false, "Next", {"MoveToLevel(2,0,0,0)"}, {"Show(1,2,0,0)"}},
        {"replay, Close", 1, 2, false, "Close", {}, {}},
        {"last level, Next", 3, 0, false, "Next", {}, {}},
        {"band aid on a first unlock, Next", 2, 0, true, "Next", {"UnlockPet(1,3,1,1)"}, {}},
        {"band aid on a replay, Close", 2, 1, true, "Close", {"UnlockPet(1,2,0,0)"}, {}},
        {"band aid on the last level", 3, 0, true, "Next", {"UnlockPet(0,3,0,1)"}, {}},
        {"Replay", 1, 0, false, "Replay", {}, {"Show(1,1,0,0)"}},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes its level's record anew, since the wins of earlier cases have already
        // stored stars for the same levels.
        StoreResult(c.levelId, c.storedStars, 100, 1);
        Info info = Win(c.levelId, 1, 50);
        info.bandAidCollected = c.bandAidCollected;
        Show(info);
        Seconds(2.5f);  // the queue has lit the star and popped the buttons
        ASSERT_TRUE(StarLit(0));
        // Drops what the show itself sent, so the lists below hold only the commands caused by
        // leaving.
        log->Clear();
        const std::string button = c.button;
        if (button == "Next") win->Next();
        if (button == "Close") win->Close();
        if (button == "Replay") win->Replay();
        Frames(2);
        std::vector<std::string> map = log->To("MapManager");
        ASSERT_FALSE(map.empty());
        EXPECT_EQ(map.front(), "ShowCamera(0,0,0,0)");
        // ShowCamera comes first in every case, so it is checked once and removed; what remains
        // must equal the case's list exactly, and an empty list means that nothing else was sent.
        map.erase(map.begin());
        EXPECT_EQ(map, c.map);
        EXPECT_EQ(log->To("StartGameWindow"), c.start);
        EXPECT_TRUE(log->Has("Board:Destroy(0)"));
        EXPECT_FALSE(win->gameObject()->GetComponent<GUIWindow>()->isShown);
        for (const char* bar : {"MapTopBar", "MapBotLeftBar", "MapBotRightBar"})
            EXPECT_EQ(log->To(bar).back(), "Show(0,0,0,0)") << bar;
        Seconds(0.6f);
        // The window is reused for the next level, so its stars have to be dark again once it has
        // gone; a star left lit would show at once in the next show.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(StarLit(i));
    }
}

TEST_F(EndGameWindowTest, TheMapGetsACopyOfTheBandAidForThePetsRescue) {
    test::FlowRecorder* fakes = log;
    Handle<GameObject> handed;
    // Catches the object handed to the map, which the recorder's text does not show. Events
    // without an object are passed over, so a plain command such as ShowCamera cannot overwrite
    // the one caught.
    struct Grab : SafeEventListener {
        Handle<GameObject>* out = nullptr;
        void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
        void HandleEvent(const IEvent& evt) override {
            const auto* e = dynamic_cast<const WindowEvent*>(&evt);
            if (e && e->name == "MapManager" && e->gameObj) *out = e->gameObj;
        }
    };
    GameObject::Create("Grab")->AddComponent<Grab>()->out = &handed;
    Info info = Win(2, 2, 2500);
    info.bandAid = 2;
    info.bandAidCollected = true;
    Show(info);
    Seconds(3.0f);
    ASSERT_NE(win->bandAidObj.get(), nullptr);
    fakes->Clear();
    win->Next();
    Frames(2);
    EXPECT_EQ(fakes->To("MapManager").back(), "UnlockPet(1,3,1,1)");
    ASSERT_NE(handed.get(), nullptr);
    EXPECT_NE(handed.get(), win->bandAidObj.get());  // a copy: the window's own badge stays
    EXPECT_EQ(handed->name(), BigWindowStar::kBandAidTemplate);

    // The band-aid tutorial takes its own copy and asks for the tutorial's unlock.
    handed = nullptr;
    Show(info);
    Seconds(3.0f);
    fakes->Clear();
    // Sent as an event to the window by name, with no button pressed.
    EventManager::Instance()->TriggerEvent(WindowEvent(EndGameWindow::kName, "BandAidTutorial", 0.0f));
    Frames(2);
    EXPECT_EQ(fakes->To("MapManager").back(), "UnlockPetTutorial(1,3,0,0)");
    EXPECT_NE(handed.get(), nullptr);
}

TEST_F(EndGameWindowTest, NextPressedWithThePointerActsOnce) {
    Show(Win(1, 2, 2500));
    Seconds(4.0f);
    log->Clear();
    GameObject* next = win->buttonConts[0]->Find("Button");
    Tap(next);
    // The second tap lands on the same button straight after the first. Exactly one ShowCamera and
    // one UnlockLevel may result, or the map would be told to unlock twice.
    Tap(next);
    std::vector<std::string> map = log->To("MapManager");
    EXPECT_EQ(map, (std::vector<std::string>{"ShowCamera(0,0,0,0)", "UnlockLevel(2,1,0,0)"}));
}

TEST_F(EndGameWindowTest, AfterALevelStraightFromStartUpTheMapLoadsFirst) {
    // No map yet: start-up went straight into level 1.
    InitScript::MAP_STARTED = false;
    log->mapLoaded = false;
    SceneManager::Register("map_export", [] { test::FlowRecorder::Find()->mapLoaded = true; });
    SceneManager::SetLoadFrames(5);
    Show(Win(1, 1, 1200));
    Frames(2);
    log->Clear();
    win->Next();
    // All of this holds before another frame runs: the flag is set, the loading text is up and the
    // window is hidden.
    EXPECT_TRUE(InitScript::MAP_STARTED);
    EXPECT_EQ(log->To("LoadingText"), (std::vector<std::string>{"Show(0,0,0,0)"}));
    EXPECT_FALSE(win->gameObject()->GetComponent<GUIWindow>()->isShown);
    Frames(1);
    EXPECT_TRUE(log->To("MapManager").empty());  // nothing else yet
    // Ten frames outlast the five of the load. Only then does the loading text go and the map get
    // the same two commands, in the same order, as when it was there from the start.
    Frames(10);
    EXPECT_EQ(log->To("LoadingText"), (std::vector<std::string>{"Show(0,0,0,0)", "Hide(0,0,0,0)"}));
    EXPECT_EQ(log->To("MapManager"), (std::vector<std::string>{"ShowCamera(0,0,0,0)", "UnlockLevel(2,1,0,0)"}));
    // The load time is a static setting, so it is set to one frame here for the tests that follow.
    SceneManager::SetLoadFrames(1);
}

}  // namespace
}  // namespace zb
