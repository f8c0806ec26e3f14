// The frame-rate watcher: measurements only outside levels and windows, the 40-measurement decision, and a paused
// game that must not poison the average.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIWindow.h"
#include "level/Framerate.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Drives a live Framerate component through simulated engine frames and checks which measurements
// it counts and when it switches the shadows off. The frame length given to RunFrame decides the
// measured rate; the tests then compare the component's counters with the stored preference and
// the live quality setting. Time scale, open windows and shadow quality are global state, so SetUp
// starts from known values and TearDown puts them back for the next test.
class FramerateTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::OpenInMemory();
        MobilePrefs::ForgetInstance();
        QualitySettings::setShadows(ShadowQuality::All);
        GUIWindow::ClearWindowsOpen();
        fr = GameObject::Create("Framerate")->AddComponent<Framerate>();
    }
    void TearDown() override {
        GUIWindow::ClearWindowsOpen();
        Time::setTimeScale(1);
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        QualitySettings::setShadows(ShadowQuality::All);
        EngineTest::TearDown();
    }
    // Frames of 0.2 s: one measurement of 5 frames per second every three frames.
    void SlowMeasurements(int n) {
        // A measurement lasts 0.5 s. Two frames leave 0.1 s of it and the third takes it below 0,
        // so n measurements need 3 * n frames.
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
    // The default of 7 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("shadowsEnabled", 7), 0);  // stored at once
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

TEST_F(FramerateTest, AFastDeviceKeepsItsShadows) {
    // Thirty frames of 1/60 s add up to 0.5 s only nominally, and rounding may call for one more.
    // Allowing 31 for each measurement guarantees at least 40, which is why the count is checked
    // with GE.
    for (int i = 0; i < 40 * 31; ++i) Engine::Get().RunFrame(1.0f / 60.0f);
    EXPECT_GE(fr->numFPS, 40);
    EXPECT_NEAR(Framerate::FPS, 60.0f, 0.5f);
    EXPECT_TRUE(MobilePrefs::Instance().ShadowsEnabled());
}

TEST_F(FramerateTest, NoMeasurementsDuringALevelOrWithAWindowOpen) {
    GUIWindow::WINDOWS_OPEN = 1;
    // Fifty measurements' worth of frames is more than the decision needs, so a blocked period
    // that still counted would show up here.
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

TEST_F(FramerateTest, AMeasurementEndsWhenItsTimeIsExactlyUsedUp) {
    // Frames of 0.25 s are exact in binary: two of them use up the half second to exactly 0.
    Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(fr->numFPS, 0);  // the first frame counts toward the first measurement, it does not end one
    EXPECT_FLOAT_EQ(fr->timeleft, 0.25f);
    Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(fr->numFPS, 1);
    EXPECT_FLOAT_EQ(Framerate::FPS, 4.0f);
    EXPECT_FLOAT_EQ(fr->timeleft, 0.5f);
}

TEST_F(FramerateTest, AnAverageExactlyAtTheBoundKeepsTheShadows) {
    // Every measurement is exactly 4.0, as 1 / 0.25, so the average equals the bound without
    // rounding. Only an average strictly below the bound may cost the shadows.
    fr->MIN_SHADOWS_FRAMERATE = 4.0f;
    for (int i = 0; i < 2 * 45; ++i) Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(fr->numFPS, 45);
    EXPECT_FLOAT_EQ(fr->sumFPS / static_cast<float>(fr->numFPS), 4.0f);
    EXPECT_TRUE(MobilePrefs::Instance().ShadowsEnabled());
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
}

TEST_F(FramerateTest, EachFramesRateIsScaledByTheTimeScale) {
    Time::setTimeScale(0.5f);
    for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(0.25f);
    ASSERT_GE(fr->numFPS, 1);
    // The expected rate is built from the engine's own delta time, so the check does not depend on
    // how RunFrame scales the frame.
    EXPECT_FLOAT_EQ(Framerate::FPS, 0.5f / Time::deltaTime());
}

TEST_F(FramerateTest, StoredShadowsOffAreNotSwitchedOffAgain) {
    MobilePrefs::Instance().SetShadowsEnabled(false);
    // The stored preference is off while the live setting is on. If the decision ran again it
    // would set Disable, so a live setting still at All shows that it was skipped.
    QualitySettings::setShadows(ShadowQuality::All);  // e.g. set by the player's quality choice
    SlowMeasurements(45);
    EXPECT_EQ(fr->numFPS, 45);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
}

TEST_F(FramerateTest, APausedGameDoesNotPoisonTheAverage) {
    SlowMeasurements(20);
    // With a time scale of 0, scale divided by delta time can become 0 / 0, and a NaN once added
    // to a running sum never leaves it.
    Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.2f);
    EXPECT_TRUE(std::isfinite(fr->sumFPS));
    EXPECT_TRUE(std::isfinite(fr->accum));
    EXPECT_EQ(fr->numFPS, 20);
    Time::setTimeScale(1);
    SlowMeasurements(20);
    EXPECT_EQ(fr->numFPS, 40);
    EXPECT_NEAR(fr->sumFPS / static_cast<float>(fr->numFPS), 5.0f, 1e-3f);
    EXPECT_FALSE(MobilePrefs::Instance().ShadowsEnabled());
}

}  // namespace
}  // namespace zb
