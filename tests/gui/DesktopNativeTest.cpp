// The device services on the desktop and the quit question: the fallbacks without a plug-in, one question however
// often it is asked, "yes" (exactly) quitting with the record saved first, and the in-game yes/no dialog answered
// through the scripted pointer and the back key, as a player answers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/DesktopNative.h"
#include "gui/GUIServices.h"
#include "gui/GUIWindow.h"
#include "gui/InGameYesNoDialog.h"
#include "platform/AndroidNativeManager.h"
#include "platform/AndroidUtils.h"
#include "platform/AudioMgr.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

// Records the questions asked, for the manager's own rules.
class FakePlugin : public NativePlugin {
  public:
    explicit FakePlugin(std::vector<std::string>* asked) : asked_(asked) {}
    void YesNoDialog(const std::string& message, const std::string& yes, const std::string& no) override {
        asked_->push_back(message + "|" + yes + "|" + no);
    }

  private:
    std::vector<std::string>* asked_;
};

TEST(AndroidUtilsTest, WithoutAPlugInEveryCallGivesItsFallback) {
    AndroidUtils::Install(nullptr);
    EXPECT_EQ(AndroidUtils::GetLanguage(), "unknown");
    EXPECT_EQ(AndroidUtils::GetReferrer(), "{}");
    // The rest do nothing, and nothing fails.
    AndroidUtils::OpenGooglePlayUrl("com.quorvane.tollik");
    AndroidUtils::OpenAmazonUrl("com.quorvane.tollik");
    AndroidUtils::OkDialog("m", "OK");
    AndroidUtils::YesNoDialog("m", "Yes", "No");
}

class AndroidNativeManagerTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        AndroidUtils::Install(std::make_unique<FakePlugin>(&asked));
        AndroidNativeManager::Install();
        Frames(1);  // the manager starts: no question open
    }
    void TearDown() override {
        DesktopNative::Uninstall();
        AndroidNativeManager::isShowingDialog = false;
        GameTablesTest::TearDown();
    }
    std::vector<std::string> asked;
};

TEST_F(AndroidNativeManagerTest, OneQuestionAtATimeAndOnlyExactlyYesQuits) {
    AndroidNativeManager::OpenQuitDialog();
    AndroidNativeManager::OpenQuitDialog();
    EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to quit?|Yes|No"});
    EXPECT_TRUE(AndroidNativeManager::isShowingDialog);

    for (const char* answer : {"Yes", "no", "", "YES", "yes "}) {
        SCOPED_TRACE(answer);
        AndroidNativeManager::YesNoDialogResult(answer);
        EXPECT_FALSE(AndroidNativeManager::isShowingDialog);
        EXPECT_FALSE(Engine::Get().quitRequested());
        // Each answer closes the question, so the next back key asks again.
        AndroidNativeManager::OpenQuitDialog();
        EXPECT_TRUE(AndroidNativeManager::isShowingDialog);
    }
    EXPECT_EQ(asked.size(), 6u);
    AndroidNativeManager::YesNoDialogResult("yes");
    EXPECT_TRUE(Engine::Get().quitRequested());
}

// "yes" stores a change of this very frame before the game is asked to quit, without waiting for the frame's save.
TEST_F(AndroidNativeManagerTest, YesSavesTheRecordBeforeQuitting) {
    DesktopNative::Install();
    AndroidUtils::Install(std::make_unique<FakePlugin>(&asked));
    GameManager* gm = GameManager::Instance();
    gm->Init(GameData::Default());
    Frames(1);
    gm->SetCoins(4321);
    ASSERT_EQ(MobilePrefs::Instance().GameDataString().find("4321"), std::string::npos);
    bool savedBeforeQuit = false;
    AndroidNativeManager::beforeQuit() = [&savedBeforeQuit, save = AndroidNativeManager::beforeQuit()] {
        EXPECT_FALSE(Engine::Get().quitRequested());
        save();
        savedBeforeQuit = MobilePrefs::Instance().GameDataString().find("4321") != std::string::npos;
    };
    AndroidNativeManager::OpenQuitDialog();
    AndroidNativeManager::YesNoDialogResult("yes");
    EXPECT_TRUE(savedBeforeQuit);
    EXPECT_TRUE(Engine::Get().quitRequested());
}

// The yes/no dialog in the game, with the desktop's plug-in installed as the game installs it.
class InGameYesNoDialogTest : public test::WindowTestOn<test::GameTablesTest> {
  protected:
    using Base = test::WindowTestOn<test::GameTablesTest>;
    void SetUp() override {
        Base::SetUp();
        DesktopNative::Install();
        Frames(1);
    }
    void TearDown() override {
        DesktopNative::Uninstall();
        AndroidNativeManager::isShowingDialog = false;
        Base::TearDown();
    }
    static GameObject* Dialog() { return GameObject::FindGlobal(InGameYesNoDialog::kName); }
    static bool Shown() {
        GameObject* d = Dialog();
        GUIWindow* w = d ? d->GetComponent<GUIWindow>() : nullptr;
        return w && w->isShown;
    }
    static GameObject* Button(const char* name) {
        GameObject* d = Dialog();
        auto* w = d ? d->GetComponent<GUIWindow>() : nullptr;
        return w ? w->windowCont->Find(name) : nullptr;
    }
    // Escape, then the rest of a second (the back key is obeyed at most once a second).
    void Escape() {
        Key(KeyCode::Escape);
        Seconds(1.1f);
    }
    static size_t DialogsMade() {
        size_t n = 0;
        for (GameObject* root : Engine::Get().roots())
            for (GUIWindow* w : root->GetComponentsInChildren<GUIWindow>(true))
                if (w->gameObject()->name() == InGameYesNoDialog::kName) ++n;
        return n;
    }
};

TEST_F(InGameYesNoDialogTest, EscapeWithNoWindowAsksOnceAndNoKeepsTheGameRunning) {
    // Two presses in quick succession: one question.
    Key(KeyCode::Escape);
    Key(KeyCode::Escape);
    Seconds(1.0f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(DialogsMade(), 1u);
    EXPECT_TRUE(AndroidNativeManager::isShowingDialog);
    ASSERT_NE(Button("YesButton"), nullptr);
    ASSERT_NE(Button("NoButton"), nullptr);

    Tap(Button("NoButton"));
    Seconds(1.0f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(AndroidNativeManager::isShowingDialog);
    EXPECT_FALSE(Engine::Get().quitRequested());

    // The question can be asked again, and the back key on it answers "no" as well.
    Escape();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(DialogsMade(), 1u);
    Escape();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(AndroidNativeManager::isShowingDialog);
    EXPECT_FALSE(Engine::Get().quitRequested());
}

TEST_F(InGameYesNoDialogTest, YesQuitsAndAnOpenWindowIsClosedFirst) {
    GUIWindow* w = MakeWindow("SomeWindow", GUIBuilder::Kind::Popup);
    Send("SomeWindow", "Show");
    Seconds(1.0f);
    ASSERT_TRUE(w->isShown);
    // The back key closes the window, not the game.
    Escape();
    EXPECT_FALSE(w->isShown);
    EXPECT_FALSE(Shown());
    Escape();
    ASSERT_TRUE(Shown());
    Tap(Button("YesButton"));
    EXPECT_TRUE(Engine::Get().quitRequested());
    EXPECT_FALSE(AndroidNativeManager::isShowingDialog);
}

// A dialog that goes away unanswered (a scene change) answers "no", so the question is never stuck open.
TEST_F(InGameYesNoDialogTest, ADialogDestroyedUnansweredAnswersNo) {
    std::vector<std::string> answers;
    InGameYesNoDialog::Show("Sure?", "Yes", "No", [&](const std::string& a) { answers.push_back(a); });
    // A second question replaces the first, which is answered "no".
    InGameYesNoDialog::Show("Really?", "Yes", "No", [&](const std::string& a) { answers.push_back("2:" + a); });
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    Frames(2);
    Engine::Get().Destroy(Dialog());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "2:no"}));
}

class DesktopNativeTest : public test::GameTablesTest {
  protected:
    void TearDown() override {
        DesktopNative::Uninstall();
        GUIServices::Install(nullptr);
        GameTablesTest::TearDown();
    }
};

TEST_F(DesktopNativeTest, LanguageAndReferrerAndStorePagesOnTheDesktop) {
    DesktopNative::Install();
    EXPECT_EQ(AndroidUtils::GetLanguage(), Platform::Language());
    EXPECT_EQ(AndroidUtils::GetReferrer(), "{}");
    AndroidUtils::OpenGooglePlayUrl("com.quorvane.tollik");
    AndroidUtils::OpenAmazonUrl("com.quorvane.tollik");
    EXPECT_TRUE(Logged("Store page of com.quorvane.tollik: no store"));
    EXPECT_TRUE(Logged("Store page of com.quorvane.tollik (second store)"));
}

// The player's sound switch, stored in the record's settings, silences every group; switched back on, sounds play.
TEST_F(DesktopNativeTest, TheRecordsSoundSwitchSilencesEveryGroup) {
    AudioClip::ClearRegistry();
    AudioMgr::MakeClips();
    AudioMgr& mgr = AudioMgr::Instance();
    mgr.Reset();
    Audio::SetDevice(nullptr);
    Audio::nullDevice().ClearPlayed();
    DesktopNative::Install();
    GameManager* gm = GameManager::Instance();
    gm->Init(GameData::Default());
    auto settings = std::make_shared<GameDataSettings>(*gm->Settings());
    settings->sounds = false;
    gm->SetSettings(settings);
    for (const std::string& name : mgr.soundNames()) EXPECT_EQ(mgr.PlaySound(name), 0.0f) << name;
    for (const std::string& group : mgr.groupNames()) EXPECT_EQ(mgr.PlaySoundGroup(group), 0.0f) << group;
    Frames(3);
    EXPECT_TRUE(Audio::nullDevice().played().empty());

    auto on = std::make_shared<GameDataSettings>(*gm->Settings());
    on->sounds = true;
    gm->SetSettings(on);
    EXPECT_GT(mgr.PlaySound("gui_button"), 0.0f);
    Frames(1);
    ASSERT_EQ(Audio::nullDevice().played().size(), 1u);
    EXPECT_EQ(Audio::nullDevice().played()[0].clip, "audio_gui_button");
    mgr.Reset();
    AudioClip::ClearRegistry();
}

}  // namespace
}  // namespace zb
