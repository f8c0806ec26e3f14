// The lucky wheel's button through its states, checked once a second: hidden while the wheel is off, the container
// alone while the cool-down runs or no video is ready, the mark and the turning icon once a spin is ready; and the
// window command of each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/SafeEventListener.h"
#include "core/WindowEvent.h"
#include "core/qQueue.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIServices.h"
#include "gui/WheelButton.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

// The wheel window's commands as they reach the bus.
class WheelCommands : public SafeEventListener {
  public:
    std::vector<std::string> seen;
    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* e = dynamic_cast<const WindowEvent*>(&evt))
            seen.push_back(e->name + " " + e->action + " " + std::to_string(e->param) + " " + e->category);
    }
};

class WheelButtonTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Time::SetUnixClockOverride([this] { return now * 1000; });
        button = WheelButton::Build(gui, {540, -1700, 0}, 170.0f);
        commands = GameObject::Create("Commands")->AddComponent<WheelCommands>();
        Frames(1);
    }
    void TearDown() override {
        Time::SetUnixClockOverride({});
        WindowTest::TearDown();
    }
    GUIServices& S() { return GUIServices::Instance(); }
    // The wheel on (the level reached, data there) or off, and a spin ready or not.
    void Wheel(bool on, bool coolingDown, bool video) {
        S().highestLevel[Constants::MAP_MAIN] = on ? Config::SHOW_WHEEL_FROM_LEVEL : Config::SHOW_WHEEL_FROM_LEVEL - 1;
        S().activeWheel = true;
        S().lastWheelTime = coolingDown ? now : now - Config::WHEEL_DELAY_TIME - 1;
        S().rewardedVideoAvailable = video;
    }
    bool Container() const { return button->mainCont->activeSelf(); }
    bool Mark() const { return button->exclamationMark->activeSelf(); }
    bool Turning() const { return button->wheelSprite->GetComponent<qQueue>() != nullptr; }

    int64_t now = 1'800'000'000;
    WheelButton* button = nullptr;
    WheelCommands* commands = nullptr;
};

TEST_F(WheelButtonTest, TheOneSecondCheckFollowsTheWheelsState) {
    struct Step {
        const char* name;
        bool on, coolingDown, video;
        bool container, mark, turning;
    };
    const Step steps[] = {
        {"below the wheel's level", false, false, true, false, false, false},
        {"ready", true, false, true, true, true, true},
        {"cooling down", true, true, true, true, false, false},
        {"no video", true, false, false, true, false, false},
        {"ready again", true, false, true, true, true, true},
        {"off again", false, false, true, false, false, false},
    };
    Wheel(false, false, true);
    button->Init();
    button->Show(false);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Wheel(s.on, s.coolingDown, s.video);
        Seconds(1.1f);
        EXPECT_EQ(Container(), s.container);
        EXPECT_EQ(Mark(), s.mark);
        EXPECT_EQ(Turning(), s.turning);
        if (!s.turning) {
            EXPECT_NEAR(button->wheelSprite->localRotation().eulerAngles().z, 360.0f + button->initialRotation, 0.01f);
        }
    }
}

TEST_F(WheelButtonTest, HiddenItShowsNothingUntilShownAgain) {
    Wheel(true, false, true);
    button->Init();
    button->Show(false);
    EXPECT_TRUE(Mark());
    button->Hide();
    EXPECT_FALSE(Container());
    EXPECT_FALSE(Mark());
    EXPECT_FALSE(Turning());
    Seconds(2.2f);  // the check goes on, and changes nothing while hidden
    EXPECT_FALSE(Container());
    button->Show(false);
    EXPECT_TRUE(Container());
    EXPECT_TRUE(Turning());
}

TEST_F(WheelButtonTest, ItsClickOpensTheWheelWindowInItsMode) {
    Wheel(true, false, true);
    button->Init();
    button->Show(false);
    Tap(button->mainCont->Find("Button"));
    button->Hide();
    button->Show(true);
    button->ShowWheelWindow();
    Frames(2);
    EXPECT_EQ(commands->seen,
              (std::vector<std::string>{"WheelWindow Show 0 bottom_bar", "WheelWindow Show 1 out_of_moves"}));
}

}  // namespace
}  // namespace zb
