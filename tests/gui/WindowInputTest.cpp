// The drawn widgets pressed with the scripted pointer: close buttons, clicks during a hide, the back key, the switch
// and the button press tween.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIItem.h"
#include "gui/AspectRatio.h"
#include "gui/GUISwitch.h"
#include "gui/UIButtonTween.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

using Kind = GUIBuilder::Kind;

// Counts what it is sent: a paying button's owner.
class Till : public Component {
  public:
    // Each counter goes up only through the message of its own method, so a test can tell one
    // delivery from two or from none.
    int paid = 0, flips = 0;
    // Hides the shop from inside the click's own handler, so the window is already on its way out
    // when a second tap arrives.
    void Pay() {
        ++paid;
        EventManager::Instance()->TriggerEvent(WindowEvent("Shop", "Hide", 0.0f));
    }
    void Flipped() { ++flips; }
    // Makes both methods reachable by name: the pay button is built with "Pay" and the switch is
    // given "Flipped" as plain strings.
    ZB_MESSAGES(Till, Component, ZB_MESSAGE(Till, Pay), ZB_MESSAGE(Till, Flipped))
};

class WindowInputTest : public test::WindowTest {};

TEST_F(WindowInputTest, EachKindsCloseButtonClosesItsWindow) {
    for (Kind kind : {Kind::Horizontal, Kind::Popup, Kind::Vertical}) {
        GUIWindow* w = MakeWindow("W", kind);
        Send("W", "Show");
        Frames(60);
        Tap(Close(w));
        // The shown flag and the open count drop within the three frames of the tap, while the
        // slide still runs. The parked position is therefore checked only after another 60 frames.
        EXPECT_FALSE(w->isShown) << static_cast<int>(kind);
        EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
        Frames(60);
        EXPECT_FLOAT_EQ(w->gameObject()->localPosition().x, GUIWindow::kParked);
        // The next kind reuses the name "W", so this window has to be gone before another one is
        // built to answer the same commands.
        DestroyImmediate(w->gameObject());
        Frames(1);
    }
}

TEST_F(WindowInputTest, AClickDuringTheHideDoesNothing) {
    GUIWindow* shop = MakeWindow("Shop", Kind::Horizontal);
    // The till sits on the interface root because that is the object the pay button gets as its
    // message target.
    auto* till = gui->AddComponent<Till>();
    UIItem* pay = GUIBuilder::Button("Pay", "Pay", shop->windowCont.get(), {0, -150, -3}, {300, 100}, gui, "Pay");
    Send("Shop", "Show");
    Frames(60);
    // A double click: the first pays and starts the hide, the second lands while the window is still on screen.
    Tap(pay->gameObject());
    // Checked between the two taps: it shows that the second one is refused by the window's state
    // and not missed because the button has left the screen.
    EXPECT_FALSE(shop->takesClicks());
    Tap(pay->gameObject());
    EXPECT_EQ(till->paid, 1);
    EXPECT_LT(shop->gameObject()->localPosition().x, 1080.0f);  // still sliding out
    // Shown again, it takes clicks again.
    Frames(60);
    Send("Shop", "Show");
    Frames(60);
    Tap(pay->gameObject());
    EXPECT_EQ(till->paid, 2);
}

TEST_F(WindowInputTest, EscapeClosesOnlyTheTopmostAtMostOnceASecond) {
    // A smaller z is nearer the front, so the window at -200 lies over the one at -100, and the
    // first Escape has to pick it.
    GUIWindow* lower = MakeWindow("Lower", Kind::Popup, -100);
    GUIWindow* upper = MakeWindow("Upper", Kind::Popup, -200);
    Send("Lower", "Show");
    Send("Upper", "Show");
    Frames(30);
    Key(KeyCode::Escape);
    EXPECT_FALSE(upper->isShown);
    EXPECT_TRUE(lower->isShown);
    Frames(10);
    Key(KeyCode::Escape);  // too soon
    EXPECT_TRUE(lower->isShown);
    // The third press comes 72 frames (1.2 s) after the first and 61 frames after the refused one,
    // so it is more than a second away from both.
    Frames(60);
    Key(KeyCode::Escape);
    EXPECT_FALSE(lower->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(WindowInputTest, EscapeWithNoWindowToCloseAsksTheHook) {
    int asked = 0;
    GUIContainer::onBackWithoutWindow() = [&] { ++asked; };
    GUIWindow* atFront = MakeWindow("AtZero", Kind::Popup, 0.0f);  // z 0 is never the topmost
    Send("AtZero", "Show");
    Frames(5);
    Key(KeyCode::Escape);
    // The hook is static and captures a local by reference, so it is cleared before the test's
    // frame ends, and before the checks.
    GUIContainer::onBackWithoutWindow() = nullptr;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(atFront->isShown);
}

TEST_F(WindowInputTest, ALandscapeWindowShowsTheInterfaceBetweenBarsAndTapsMapThroughThem) {
    ForScreen(1920, 1080);  // the same 1080 x 1920 virtual screen, in a window lying on its side
    cam->gameObject()->AddComponent<AspectRatio>();
    UIItem* button = GUIBuilder::Button("B", "B", gui, {540, -960, -50}, {300, 120}, nullptr, nullptr);
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Frames(1);
    // The share of the window's width that a 9:16 picture fills at full height: 0.5625 / 1.7778 =
    // 0.3164, or 607.5 of 1920 pixels. That leaves a bar of 656.25 pixels on each side.
    const float f = (1080.0f / 1920.0f) / (1920.0f / 1080.0f);
    EXPECT_NEAR(cam->rect.width, f, 1e-5f);
    EXPECT_NEAR(cam->rect.x, (1.0f - f) / 2, 1e-5f);
    const Vector2 at = ScreenOf(button->gameObject());
    EXPECT_NEAR(at.x, 960.0f, 0.5f);  // the centre of the window
    EXPECT_NEAR(at.y, 540.0f, 0.5f);
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // The top-left corner of the interface sits at the left bar's edge.
    const Vector3 corner = cam->WorldToScreenPoint(gui->TransformPoint({0, 0, 0}));
    EXPECT_NEAR(corner.x, 1920.0f * (1.0f - f) / 2, 0.5f);
    // Screen y counts up from the bottom, so the interface's top edge is at the full height of
    // 1080.
    EXPECT_NEAR(corner.y, 1080.0f, 0.5f);
    // Turning the screen back checks that the camera's rectangle is recomputed when the size
    // changes, not just once at the start.
    ForScreen(1080, 1920);
    Frames(1);
    EXPECT_EQ(cam->rect, Rect(0, 0, 1, 1));
}

TEST_F(WindowInputTest, ASwitchFlipsAndSendsItsMethod) {
    auto* till = gui->AddComponent<Till>();
    GameObject* sw = GameObject::Create("Switch", gui);
    sw->setLocalPosition({540, -960, -50});
    sw->AddComponent<BoxCollider>()->size = {200, 100, 10};
    auto* item = sw->AddComponent<UIItem>();
    // The click goes to the switch's own object as "Toggle"; the switch then reports to a second
    // target, the root holding the till, through updateCallback and updateMethod.
    item->sendMessageTarget = Handle<GameObject>(sw);
    item->SendMessageOnClickMethodName = "Toggle";
    auto* s = sw->AddComponent<GUISwitch>();
    GameObject* on = GameObject::Create("On", sw);
    GameObject* off = GameObject::Create("Off", sw);
    s->enabledCont = Handle<GameObject>(on);
    s->disabledCont = Handle<GameObject>(off);
    s->updateCallback = Handle<GameObject>(gui);
    s->updateMethod = "Flipped";
    // No state is set before this frame, so the checks below also pin the default: on.
    Frames(1);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    Tap(sw);
    EXPECT_FALSE(s->GetState());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(till->flips, 1);
    s->SetState(true);  // set from code: shown, not sent
    EXPECT_TRUE(on->activeSelf());
    EXPECT_EQ(till->flips, 1);
}

TEST_F(WindowInputTest, AButtonShrinksToNineTenthsWhileHeldAndGrowsBack) {
    UIItem* button = GUIBuilder::Button("B", "B", gui, {540, -960, -50}, {300, 120}, nullptr, nullptr);
    GameObject* g = button->gameObject();
    Frames(1);
    const Vector2 at = ScreenOf(g);
    // Only a press is scripted, so the pointer stays down through the next 30 frames until the
    // separate release.
    runner->Script({{ScriptedInput::Press, runner->frame(), 0, at}});
    Frames(10);
    EXPECT_LT(g->localScale().x, 1.0f);
    Frames(20);
    // Exact equality, not a tolerance: the tween has to end on its target value and not merely
    // near it.
    EXPECT_EQ(g->localScale(), Vector3(0.9f, 0.9f, 0.9f));
    runner->Script({{ScriptedInput::Release, runner->frame(), 0, at}});
    Frames(30);
    EXPECT_EQ(g->localScale(), Vector3::one());
}

TEST_F(WindowInputTest, APressAndReleaseWithinTheTweenHeadsForTheNewestTarget) {
    UIItem* button = GUIBuilder::Button("B", "B", gui, {540, -960, -50}, {300, 120}, nullptr, nullptr);
    auto* tween = button->gameObject()->GetComponent<UIButtonTween>();
    Frames(1);
    Tap(button->gameObject());
    // The release follows the press by one frame and the tap runs three frames in all, so the
    // shrink is cut short and the tween is already heading back to full size.
    EXPECT_TRUE(tween->internalTweenInProgress);
    EXPECT_FALSE(tween->isDown);
    Frames(30);
    EXPECT_EQ(button->gameObject()->localScale(), Vector3::one());
    tween->tweenDuration = 0.0f;  // snaps
    // No frame runs between these calls and their checks, so with a zero duration the scale has to
    // be set inside the call itself.
    tween->ButtonDown();
    EXPECT_EQ(button->gameObject()->localScale(), Vector3(0.9f, 0.9f, 0.9f));
    tween->ButtonUp();
    EXPECT_EQ(button->gameObject()->localScale(), Vector3::one());
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(WindowInputTest, TheLowerOfTwoStackedWindowsTakesTapsOnceTheUpperHasClosed) {
    GUIWindow* lower = MakeWindow("Lower", Kind::Popup, -100);
    MakeWindow("Upper", Kind::Popup, -200);
    // The button is a child of the lower window's content, so it moves with that window and lies
    // behind the upper one.
    UIItem* button = GUIBuilder::Button("B", "B", lower->windowCont.get(), {0, -150, -3}, {300, 100}, nullptr, nullptr);
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Send("Lower", "Show");
    Send("Upper", "Show");
    Seconds(1.0f);
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 0);  // the upper window's dimming covers it
    Send("Upper", "Hide");
    Seconds(1.0f);
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // With no window left, nothing of the dimming catches taps meant for what lies behind.
    Send("Lower", "Hide");
    Seconds(1.0f);
    // At z 100 this button is behind the depth of both windows, so any dimming collider left
    // active in front would take the tap and the count would stay 0.
    UIItem* behind = GUIBuilder::Button("Behind", "B", gui, {540, -960, 100}, {300, 100}, nullptr, nullptr);
    int behindClicks = 0;
    behind->OnClick.Add([&] { ++behindClicks; });
    Frames(1);
    Tap(behind->gameObject());
    EXPECT_EQ(behindClicks, 1);
}

}  // namespace
}  // namespace zb
