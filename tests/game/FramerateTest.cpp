// The frame-rate watcher: measurements only outside levels and windows, the 40-measurement decision, and a paused
// game that must not poison the average.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/QualitySettings.h"
#include "engine/Time.h"
#include "game/Framerate.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIWindow.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class FramerateTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::OpenInMemory();
        // Comes after the in-memory store is opened, so that the settings object is built anew on
        // it and brings nothing over from an earlier test.
        MobilePrefs::ForgetInstance();
        QualitySettings::setShadows(ShadowQuality::All);
        GUIWindow::ClearWindowsOpen();
        fr = GameObject::Create("Framerate")->AddComponent<Framerate>();
    }
    void TearDown() override {
        GUIWindow::ClearWindowsOpen();
        // The time scale is global; a test that pauses the game must not leave it at 0 for the
        // next one.
        Time::setTimeScale(1);
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        QualitySettings::setShadows(ShadowQuality::All);
        EngineTest::TearDown();
    }
    // Frames of 0.2 s: one measurement of 5 frames per second every three frames.
    void SlowMeasurements(int n) {
        // Three frames make 0.6 s, and 1 / 0.2 gives the 5 frames per second.
        for (int i = 0; i < 3 * n; ++i) Engine::Get().RunFrame(0.2f);
    }

    Framerate* fr = nullptr;
};

TEST_F(FramerateTest, ASlowDeviceLosesItsShadowsAtTheFortiethMeasurement) {
    SlowMeasurements(39);
    EXPECT_EQ(fr->numFPS, 39);
    EXPECT_NEAR(Framerate::FPS, 5.0f, 1e-3f);
    EXPECT_TRUE(MobilePrefs::Instance().ShadowsEnabled());
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    SlowMeasurements(1);
    EXPECT_EQ(fr->numFPS, 40);
    EXPECT_FALSE(MobilePrefs::Instance().ShadowsEnabled());
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("shadowsEnabled", 7), 0);  // stored at once
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

TEST_F(FramerateTest, AFastDeviceKeepsItsShadows) {
    // 31 frames last about 0.52 s at this rate, enough for one measurement, so 40 x 31 frames
    // reach the deciding count.
    for (int i = 0; i < 40 * 31; ++i) Engine::Get().RunFrame(1.0f / 60.0f);
    EXPECT_GE(fr->numFPS, 40);
    EXPECT_NEAR(Framerate::FPS, 60.0f, 0.5f);
    EXPECT_TRUE(MobilePrefs::Instance().ShadowsEnabled());
}

TEST_F(FramerateTest, NoMeasurementsDuringALevelOrWithAWindowOpen) {
    GUIWindow::WINDOWS_OPEN = 1;
    // Fifty would be more than the forty needed, so a watcher that ignored the window would have
    // decided by now.
    SlowMeasurements(50);
    EXPECT_EQ(fr->numFPS, 0);
    GUIWindow::ClearWindowsOpen();
    GameUtils::SetGameActive(true);
    SlowMeasurements(50);
    EXPECT_EQ(fr->numFPS, 0);
    GameUtils::SetGameActive(false);
    SlowMeasurements(40);
    EXPECT_EQ(fr->numFPS, 40);
    EXPECT_FALSE(MobilePrefs::Instance().ShadowsEnabled());
}

TEST_F(FramerateTest, APausedGameDoesNotPoisonTheAverage) {
    SlowMeasurements(20);
    Time::setTimeScale(0);
    // At time scale 0 a frame adds no game time, and a rate divided by it would be infinite or not
    // a number. Once in the sum, such a value would never leave it.
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.2f);
    EXPECT_TRUE(std::isfinite(fr->sumFPS));
    EXPECT_TRUE(std::isfinite(fr->accum));
    EXPECT_EQ(fr->numFPS, 20);
    Time::setTimeScale(1);
    // The pause added no measurement, so 20 + 20 reaches the decision.
    SlowMeasurements(20);
    EXPECT_EQ(fr->numFPS, 40);
    EXPECT_NEAR(fr->sumFPS / static_cast<float>(fr->numFPS), 5.0f, 1e-3f);
    EXPECT_FALSE(MobilePrefs::Instance().ShadowsEnabled());
}

}  // namespace
}  // namespace zb
