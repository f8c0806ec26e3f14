// Start-up with test scenes for "menu", the map and "game": the bar's two ranges, a new player sent into level 1 (and
// kept on the loading screen until the board is built), a returning player sent to the map, an unreadable stored
// record never adopted, and CheckInitMap with the map there or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Constants.h"
#include "engine/io/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/UIProgressBar.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "level/InitScript.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb {
namespace {

class InitScriptTest : public test::LevelEndTest {
  protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        // Each scene leaves a marker; the builders outlive the test, so they hold none of its pointers.
        SceneManager::Register("menu", [] { GameObject::Create("MenuScene"); });
        SceneManager::Register("map_export", [] {
            GameObject::Create("MapScene");
            if (test::FlowRecorder* fakes = test::FlowRecorder::Find()) fakes->mapLoaded = true;
        });
        SceneManager::Register("game", [] { GameObject::Create("GameScene"); });
        SceneManager::SetLoadFrames(10);
        InitScript::RegisterScene();
    }
    void TearDown() override {
        SceneManager::SetLoadFrames(3);
        LevelEndTest::TearDown();
    }
    // Starts the first scene; the record is read from the stored settings as a launch reads it.
    void Launch() {
        gm->SaveNow();
        MobilePrefs::ForgetInstance();
        SceneManager::LoadScene(InitScript::kSceneName, LoadSceneMode::Additive);
        GameObject* root = GameObject::FindGlobal("InitScript");
        ASSERT_NE(root, nullptr);
        init = Handle<InitScript>(root->GetComponent<InitScript>());
        bar = Handle<UIProgressBar>(init->progress);
    }
    // Steps frames, keeping every value the bar showed while the loading screen lived.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (UIProgressBar* b = bar.get()) values.push_back(b->Value());
        }
    }

    static bool Loaded(const char* marker) { return GameObject::FindGlobal(marker) != nullptr; }
    Handle<InitScript> init;
    Handle<UIProgressBar> bar;
    std::vector<float> values;
};

TEST_F(InitScriptTest, ANewPlayerGoesStraightIntoLevelOneOnceTheBoardIsBuilt) {
    Launch();
    Run(1);
    EXPECT_TRUE(InitScript::INITIALIZING);
    for (int i = 0; i < 20 && !Loaded("MenuScene"); ++i) Run(1);
    ASSERT_TRUE(Loaded("MenuScene"));
    // The menu's part of the bar ran within 0.1..0.7 and ended at 0.7.
    ASSERT_FALSE(values.empty());
    EXPECT_GE(values.front(), 0.1f);
    EXPECT_LT(values.front(), 0.2f);
    for (float v : values) EXPECT_LE(v, 0.7f + 1e-6f);
    values.clear();
    Run(1);  // the queued commands are delivered
    EXPECT_TRUE(GameUtils::GameActive());
    EXPECT_EQ(GameUtils::ActiveGameMapId(), Constants::MAP_MAIN);
    EXPECT_EQ(GameUtils::ActiveGameId(), Constants::FIRST_LEVEL);
    EXPECT_TRUE(FlowCalled("SetBoardStart(1,1,0)"));
    EXPECT_TRUE(log->Has("BlurCamera:Show(0,0,0,0)"));
    EXPECT_TRUE(log->Has("MapManager:HideCamera(0,0,0,0)"));
    EXPECT_EQ(log->To("BotBoardUI"), (std::vector<std::string>{"Show(0,0,0,0)"}));

    Run(15);
    ASSERT_TRUE(Loaded("GameScene"));
    // The level is loaded but the board has not said it is built: the loading screen stays.
    ASSERT_NE(init.get(), nullptr);
    EXPECT_FALSE(log->Has("Board:Start(0)"));
    for (float v : values) {
        EXPECT_GE(v, 0.7f - 1e-6f);
        EXPECT_LE(v, 0.9f + 1e-6f);
    }
    EventManager::Instance()->TriggerEvent(WindowEvent("InitScript", "Call", 0.0f));
    Run(3);
    EXPECT_TRUE(log->Has("Board:Start(0)"));
    EXPECT_EQ(init.get(), nullptr);
    EXPECT_FALSE(InitScript::INITIALIZING);
    EXPECT_FALSE(Loaded("MapScene"));  // the map waits for the end of the level
    EXPECT_FALSE(InitScript::MAP_STARTED);
    EXPECT_TRUE(FlowCalled("LevelStarted(1,1,3,1,false)"));
    EXPECT_TRUE(FlowCalled("Synchronize()"));
    EXPECT_TRUE(FlowCalled("InitSocial(fb_mobile_activate_app)"));
}

TEST_F(InitScriptTest, AReturningPlayerReachesTheMap) {
    gm->SetTutorialDone(Constants::FIRST_LEVEL);
    gm->SetCoins(4321);
    Launch();
    Run(30);
    EXPECT_TRUE(Loaded("MenuScene"));
    EXPECT_TRUE(Loaded("MapScene"));
    EXPECT_FALSE(Loaded("GameScene"));
    EXPECT_EQ(init.get(), nullptr);
    EXPECT_TRUE(InitScript::MAP_STARTED);
    EXPECT_FALSE(InitScript::INITIALIZING);
    EXPECT_FALSE(GameUtils::GameActive());
    EXPECT_EQ(gm->Coins(), 4321);
    EXPECT_TRUE(FlowCalled("Loaded(Map,0)"));
    // The loading picture's atlas is released; the interface's own stays.
    EXPECT_FALSE(SpriteCollection::Registered(InitScript::kLoadingCollection)->texturesLoaded());
    EXPECT_TRUE(SpriteCollection::Registered(GUIBuilder::kCollection)->texturesLoaded());
    for (float v : values) EXPECT_LE(v, 0.9f + 1e-6f);
    EXPECT_GE(values.back(), 0.7f);
}

TEST_F(InitScriptTest, AnUnreadableStoredRecordIsNeverAdopted) {
    gm->SetTutorialDone(Constants::FIRST_LEVEL);
    gm->SetCoins(4321);
    gm->SaveNow();
    // Cut short by a crash of the device, say: the text does not read back as a record.
    const std::string good = MobilePrefs::Instance().GameDataString();
    Prefs::SetString("gameData", good.substr(0, good.size() / 2));
    Prefs::Save();
    MobilePrefs::ForgetInstance();
    SceneManager::LoadScene(InitScript::kSceneName, LoadSceneMode::Additive);
    Run(30);
    // The last good record is played with: the coins and the finished tutorial are there, so the map comes.
    EXPECT_EQ(gm->Coins(), 4321);
    EXPECT_TRUE(gm->IsTutorialDone(Constants::FIRST_LEVEL));
    EXPECT_TRUE(Loaded("MapScene"));
}

TEST_F(InitScriptTest, CheckInitMapWaitsOnlyWhileTheMapIsNotThere) {
    int called = 0;
    // The map is up: nothing to wait for, and the callback is not called.
    InitScript::MAP_STARTED = true;
    log->mapLoaded = true;
    EXPECT_FALSE(InitScript::CheckInitMap([&called] { ++called; }));
    Frames(5);
    EXPECT_EQ(called, 0);
    // Never asked for: it is loaded now and the callback runs once it answers.
    InitScript::MAP_STARTED = false;
    log->mapLoaded = false;
    EXPECT_TRUE(InitScript::CheckInitMap([&called] { ++called; }));
    EXPECT_TRUE(InitScript::MAP_STARTED);
    Frames(5);
    EXPECT_EQ(called, 0);
    Frames(10);
    EXPECT_TRUE(Loaded("MapScene"));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log->To("LoadingText"), (std::vector<std::string>{"Hide(0,0,0,0)"}));
    Frames(10);
    EXPECT_EQ(called, 1);
    // Asked for but not answering yet: it polls until the map says it is loaded.
    log->mapLoaded = false;
    EXPECT_TRUE(InitScript::CheckInitMap([&called] { ++called; }));
    Frames(10);
    EXPECT_EQ(called, 1);
    log->mapLoaded = true;
    Frames(2);
    EXPECT_EQ(called, 2);
}

TEST_F(InitScriptTest, TheBarsTwoRanges) {
    Launch();
    InitScript* s = init.get();
    const struct {
        int32_t index;
        float progress, bar;
    } cases[] = {{1, 0.0f, 0.1f}, {1, 0.5f, 0.4f}, {1, 1.0f, 0.7f}, {2, 0.0f, 0.7f}, {2, 1.0f, 0.9f}, {0, 0.5f, 0.8f}};
    for (const auto& c : cases) {
        s->updateProgress(c.index, c.progress);
        EXPECT_NEAR(bar->Value(), c.bar, 1e-6f) << c.index << " " << c.progress;
    }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(InitScriptTest, TheAttributionKeyIsHandedOnAndNeverLogged) {
    // The debug log, where the services' calls go, is on in this build kind when there is one.
    GameFlowServices::Instance().InitAttribution("key-0f3a9c", "app-77");
    EXPECT_TRUE(GameFlowServices::Instance().attributionStarted);
    for (const auto& line : logLines) EXPECT_EQ(line.find("key-0f3a9c"), std::string::npos) << line;
    for (const auto& call : FlowCalls()) EXPECT_EQ(call.find("key-0f3a9c"), std::string::npos) << call;
}

}  // namespace
}  // namespace zb
