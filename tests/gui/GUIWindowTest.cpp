// The window kinds frame by frame, the registry of open windows, the dimming behind stacked windows and the window
// commands.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/SlicedSprite.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowHorizontal.h"
#include "gui/GUIWindowPopup.h"
#include "gui/GUIWindowVertical.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using Kind = GUIBuilder::Kind;

// Adds nothing to the shared window fixture. The separate type gives these tests their own suite
// name.
class GUIWindowTest : public test::WindowTest {};

// ---- the registry

TEST_F(GUIWindowTest, OpenWindowsAreCountedAndTheCountNeverGoesBelowZero) {
    GUIWindow* a = MakeWindow("A", Kind::Popup);
    GUIWindow* b = MakeWindow("B", Kind::Popup);
    // The registry functions are called directly, without a Show, so that the count and the set
    // are tested apart from any animation or command.
    GUIWindow::OnWindowOpen(a);
    GUIWindow::OnWindowOpen(b);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 2);
    EXPECT_TRUE(GUIWindow::IsWindowOpen(a));
    GUIWindow::OnWindowClose(a);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
    EXPECT_FALSE(GUIWindow::IsWindowOpen(a));
    GUIWindow::OnWindowClose(b);
    // The second close of the same window is deliberate. The count is already 0 and has to stay
    // there instead of going to -1.
    GUIWindow::OnWindowClose(b);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(GUIWindowTest, ClearingResetsTheCountAndKeepsTheSet) {
    GUIWindow* a = MakeWindow("A", Kind::Popup);
    GUIWindow::OnWindowOpen(a);
    GUIWindow::OnWindowOpen(MakeWindow("B", Kind::Popup));
    // Clearing sets the number to 0 but leaves the windows registered, so WINDOWS_OPEN is not
    // simply the size of the set. Closing a afterwards removes a real member while the count is
    // already 0, and the count must not drop below that.
    GUIWindow::ClearWindowsOpen();
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    EXPECT_TRUE(GUIWindow::IsWindowOpen(a));
    GUIWindow::OnWindowClose(a);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(GUIWindowTest, AWindowDestroyedWhileOpenLeavesTheSetAndTheCount) {
    GUIWindow* a = MakeWindow("A", Kind::Popup, -100);
    GUIWindow* b = MakeWindow("B", Kind::Popup, -200);
    Send("A", "Show");
    Send("B", "Show");
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 2);
    // No Hide is sent first, so the window has to take itself out of the registry as it is
    // destroyed. The count goes from 2 to 1.
    DestroyImmediate(b->gameObject());  // as a scene unload would
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
    EXPECT_FALSE(GUIWindow::IsWindowOpen(b));
    // The back key reaches the window that is left, not the freed one.
    EXPECT_TRUE(GUIWindow::CloseTopmostWindow());
    EXPECT_FALSE(a->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    Frames(1);
    GUIWindow* c = MakeWindow("C", Kind::Popup);
    EXPECT_FALSE(GUIWindow::IsWindowOpen(c));  // even at a reused address
}

TEST_F(GUIWindowTest, AnotherScreenDestroyedWhileCountedDropsOutOfTheCount) {
    GameObject* transition = GameObject::Create("Transition");
    // The registry also accepts components that are not one of the three window kinds, here a
    // GUIWindowBg on an object of its own.
    auto* screen = transition->AddComponent<GUIWindowBg>();
    GUIWindow::OnWindowOpen(screen);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
    DestroyImmediate(transition);
    // False means there was nothing left to close. The count is read only after this call, so the
    // test leaves open whether the entry goes at the destruction or during this search.
    EXPECT_FALSE(GUIWindow::CloseTopmostWindow());
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

// ---- commands

TEST_F(GUIWindowTest, ShowAndHideTwiceKeepTheCountBetweenZeroAndOne) {
    // The three kinds have to count alike: a second Show must not raise the count to 2, and a
    // second Hide must not push it below 0.
    for (Kind kind : {Kind::Horizontal, Kind::Popup, Kind::Vertical}) {
        GUIWindow* w = MakeWindow("W", kind);
        Send("W", "Show");
        Send("W", "Show");
        EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
        EXPECT_TRUE(w->isShown);
        Seconds(1.0f);
        Send("W", "Hide");
        EXPECT_FALSE(w->isShown);  // at the start of the hide
        Send("W", "Hide");
        EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
        Seconds(1.0f);
        // Commands find their window by name and each round uses the name "W" again. Without this,
        // the next round's commands would reach the old window as well.
        DestroyImmediate(w->gameObject());
        Frames(1);
    }
}

TEST_F(GUIWindowTest, CommandsToAnotherNameAreIgnored) {
    GUIWindow* w = MakeWindow("W", Kind::Popup);
    Send("Other", "Show");
    EXPECT_FALSE(w->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(GUIWindowTest, IsShownAnswersThroughTheCallbackAndIsIgnoredWithoutOne) {
    MakeWindow("W", Kind::Vertical);
    std::vector<bool> answers;
    auto ask = [&] {
        // The answer comes back as a std::any that has to hold exactly a bool, since any_cast
        // throws for any other type. The question is asked before and after the Show, which gives
        // false and then true.
        Send("W", "IsShown", true, Callback([&](const std::any& v) { answers.push_back(std::any_cast<bool>(v)); }));
    };
    ask();
    Send("W", "Show");
    ask();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // Without a callback there is nobody to answer, so the window logs the command instead of
    // calling an empty function.
    Send("W", "IsShown");
    EXPECT_TRUE(Logged("\"IsShown\" without a callback"));
}

TEST_F(GUIWindowTest, TheCallbackFiresOnceWithNoValueWhenTheHideStarts) {
    struct Case {
        Kind kind;
        const char* how;  // "show": given with Show; "set": SetCallback
        int calls;
    };
    // A horizontal window's "Show" stores its own (here empty) callback over one set before it.
    const Case cases[] = {{Kind::Horizontal, "show", 1},
                          {Kind::Horizontal, "set", 0},
                          {Kind::Popup, "set", 1},
                          {Kind::Popup, "show", 0},
                          {Kind::Vertical, "set", 0}};
    // The kinds treat callbacks differently. A popup runs the one given by SetCallback but not one
    // passed along with Show. A horizontal window runs the one passed with Show. A vertical window
    // does not run one that was set before its Show.
    for (const Case& c : cases) {
        GUIWindow* w = MakeWindow("W", c.kind);
        int calls = 0;
        bool emptyValue = true;
        Callback cb([&](const std::any& v) {
            ++calls;
            // The flag turns false at the first call that carries a value and stays false. When
            // there are no calls it keeps its initial true, so the call count has to be checked
            // separately.
            emptyValue = emptyValue && !v.has_value();
        });
        if (std::string(c.how) == "set") {
            Send("W", "SetCallback", true, cb);
            Send("W", "Show");
        } else {
            Send("W", "Show", true, cb);
        }
        Frames(10);
        // The first Hide may fire the callback and the second meets a window already hidden. The
        // Show and Hide after them go through a full new round without a callback, so a total of 1
        // means the old one was dropped after use.
        Send("W", "Hide", false);
        Send("W", "Hide", false);
        Send("W", "Show", false);
        Send("W", "Hide", false);
        EXPECT_EQ(calls, c.calls) << static_cast<int>(c.kind) << " " << c.how;
        EXPECT_TRUE(emptyValue);
        DestroyImmediate(w->gameObject());
        Frames(1);
    }
}

TEST_F(GUIWindowTest, WindowsFromTheirTemplatesAnswerByTheirNameAndDim) {
    GUIBuilder::RegisterWindowTemplates();
    for (const char* name : {"HorizontalWindow", "PopupWindow", "VerticalWindow"}) {
        GameObject* g = Instantiate(name, gui);
        ASSERT_NE(g, nullptr) << name;
        auto* w = g->GetComponent<GUIWindow>();
        ASSERT_NE(w, nullptr) << name;
        // The window from the template is linked to the scene's dimming object without the test
        // setting it. The single entry in windowZs after Show confirms that the link is used.
        EXPECT_EQ(w->windowBg.get(), bg);
        Send(name, "Show");
        EXPECT_TRUE(w->isShown) << name;
        EXPECT_EQ(bg->windowZs.size(), 1u);
        Send(name, "Hide", false);
        Destroy(g);
        Frames(1);
    }
}

// ---- the kinds frame by frame

TEST_F(GUIWindowTest, HorizontalEntersFromTheLeftSquashedAndLeavesToTheRight) {
    auto* w = static_cast<GUIWindowHorizontal*>(MakeWindow("W", Kind::Horizontal, -100));
    GameObject* go = w->gameObject();
    GameObject* cont = w->windowCont.get();
    EXPECT_EQ(go->localPosition(), Vector3(10000, 10000, -100));  // parked
    Send("W", "Show");
    // The start point is set within the Show command, before any frame runs: -1.2 times the design
    // width of 1080 is -1296, fully off the left edge.
    EXPECT_FLOAT_EQ(go->localPosition().x, -1.2f * 1080);
    EXPECT_GT(cont->localScale().x, 1.1f);  // wide and flat, bouncing back to 1
    EXPECT_LT(cont->localScale().y, 0.9f);
    Seconds(0.3f);
    EXPECT_GT(go->localPosition().x, -1.2f * 1080);
    Seconds(0.5f);
    // After 0.8 s in all the values are compared exactly, so the animation has to end on its
    // target and not merely close to it. The depth of -100 is the same when parked, moving and
    // shown.
    EXPECT_EQ(go->localPosition(), Vector3(0, 0, -100));
    EXPECT_EQ(cont->localScale(), Vector3::one());

    Send("W", "Hide");
    Seconds(0.35f);
    EXPECT_GT(go->localPosition().x, 0.0f);
    EXPECT_GT(cont->localScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(go->localPosition(), Vector3(10000, 10000, -100));  // parked again once out
}

TEST_F(GUIWindowTest, AHideDuringTheShowStartsFromWhereTheShowGotTo) {
    auto* w = static_cast<GUIWindowHorizontal*>(MakeWindow("W", Kind::Horizontal));
    GameObject* go = w->gameObject();
    Send("W", "Show");
    Seconds(0.2f);
    // The position is read before the Hide because it is the reference for the next frame: the
    // window may move on to the right from here, but by less than 200 units. Starting from the
    // shown point at 0 would fail this if the window was still further away than that.
    const float mid = go->localPosition().x;
    ASSERT_LT(mid, 0.0f);
    Send("W", "Hide");
    EXPECT_FALSE(w->isShown);
    Frames(1);
    EXPECT_GT(go->localPosition().x, mid);
    EXPECT_LT(go->localPosition().x, mid + 200.0f);  // no jump to the shown point
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(go->localPosition().x, 10000.0f);
}

TEST_F(GUIWindowTest, PopupGrowsFromNothingAndShrinksBack) {
    GUIWindow* w = MakeWindow("W", Kind::Popup);
    GameObject* cont = w->windowCont.get();
    Send("W", "Show");
    // A popup does not travel. It is put in its place at once and only its content grows, so the
    // first visible state is scale 0 at the final position.
    EXPECT_EQ(w->gameObject()->localPosition(), Vector3(0, 0, -100));
    EXPECT_FLOAT_EQ(cont->localScale().x, 0.0f);
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(cont->localScale().x, 1.0f);
    Send("W", "Hide");
    Seconds(0.1f);
    EXPECT_GT(cont->localScale().x, 0.0f);
    EXPECT_LT(cont->localScale().x, 1.0f);
    Seconds(0.15f);
    EXPECT_EQ(w->gameObject()->localPosition(), Vector3(10000, 10000, -100));
    // The shrinking hide left the content small. A Show without animation has no growth to undo
    // that, so it has to set the scale back to 1 itself.
    Send("W", "Show", false);
    EXPECT_EQ(cont->localScale(), Vector3::one());
}

TEST_F(GUIWindowTest, VerticalDropsFromAboveTheDesignScreenAndGoesBackUp) {
    auto* w = static_cast<GUIWindowVertical*>(MakeWindow("W", Kind::Vertical));
    GameObject* go = w->gameObject();
    // The entry point is one design height, 1920, above the resting place, with the window's own
    // depth kept.
    EXPECT_EQ(w->originalPositionShow, Vector3(0, 1920, -100));
    Send("W", "Show");
    EXPECT_FLOAT_EQ(go->localPosition().y, 1920.0f);
    EXPECT_LT(w->windowCont->localScale().y, 0.9f);
    Seconds(0.75f);
    EXPECT_EQ(go->localPosition(), Vector3(0, 0, -100));
    Send("W", "Hide");
    Seconds(0.35f);
    EXPECT_GT(go->localPosition().y, 0.0f);
    // The hide has now run for 0.75 s in all. The window is parked at 10000, 10000 and no longer
    // just above the screen.
    Seconds(0.4f);
    EXPECT_EQ(go->localPosition(), Vector3(10000, 10000, -100));
    Send("W", "Show", false);
    EXPECT_EQ(w->windowCont->localScale(), Vector3::one());  // the hide's stretch does not stay
}

TEST_F(GUIWindowTest, AnimationTimeReplacesTheKindsTimes) {
    GUIWindow* w = MakeWindow("W", Kind::Horizontal);
    // With 0.2 s set before the Show, the window rests in its place after 0.25 s. With its own
    // times, a horizontal window is still left of the centre after 0.2 s, as the test of the
    // interrupted show relies on.
    w->animationTime = 0.2f;
    Send("W", "Show");
    Seconds(0.25f);
    EXPECT_EQ(w->gameObject()->localPosition(), Vector3(0, 0, -100));
}

// ---- the dimming

TEST_F(GUIWindowTest, TheDimmingStaysAtHalfBehindTheNearerWindowAndFadesWithTheLast) {
    MakeWindow("Lower", Kind::Popup, -100);
    MakeWindow("Upper", Kind::Popup, -200);
    auto dimAt = [&] {
        // Works out the darkness seen through both layers: each enabled sprite lets 1 minus its
        // alpha of the light through, and the shares multiply. Alphas of 0.25 and 1/3 leave 0.75
        // times 0.667, or half the light, while two layers at 0.5 would darken to 0.75.
        float light = 1.0f;
        for (const Handle<BaseSprite>& h : bg->bgSprites)
            if (BaseSprite* s = h.get(); s && s->enabled()) light *= 1.0f - s->alpha();
        return 1.0f - light;
    };
    auto frontZ = [&] { return bg->bgSprites[0]->gameObject()->position().z; };
    Send("Lower", "Show");
    Seconds(0.8f);
    EXPECT_NEAR(dimAt(), 0.5f, 1e-4f);
    // The dimming sits 90 behind its window: a window at -100 gives -10 and one at -200 gives
    // -110. The second value lies between the two windows, so the lower one is dimmed and the
    // upper one is not.
    EXPECT_FLOAT_EQ(frontZ(), -10.0f);
    Send("Upper", "Show");
    // Each frame of the change is checked, not just its end, because a flash or a darker moment
    // while the two sprites trade places would be gone by the time the animation has finished.
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        EXPECT_NEAR(dimAt(), 0.5f, 1e-3f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(frontZ(), -110.0f);
    // Once the change is over a single sprite carries the dimming, and the second one is switched
    // off instead of being left at alpha 0.
    EXPECT_FALSE(bg->bgSprites[1]->enabled());
    Send("Upper", "Hide");
    Seconds(0.8f);
    EXPECT_NEAR(dimAt(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(frontZ(), -10.0f);
    Send("Lower", "Hide");
    Seconds(0.8f);
    EXPECT_NEAR(dimAt(), 0.0f, 1e-4f);
    EXPECT_FALSE(bg->bgSprites[0]->enabled());
    EXPECT_TRUE(bg->windowZs.empty());
}

TEST_F(GUIWindowTest, ALowerWindowDestroyedWhileOpenTakesOnlyItsOwnPlaceInTheDimming) {
    GUIWindow* lower = MakeWindow("Lower", Kind::Popup, -100);
    MakeWindow("Upper", Kind::Popup, -200);
    Send("Lower", "Show");
    Send("Upper", "Show");
    Seconds(0.8f);
    DestroyImmediate(lower->gameObject());
    // The entry is removed by the destruction itself, without a Hide. The upper window's entry has
    // to survive, or the dimming would fade while that window is still open.
    EXPECT_EQ(bg->windowZs, (std::vector<float>{-200.0f}));
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(bg->bgSprites[0]->gameObject()->position().z, -110.0f);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
}

TEST_F(GUIWindowTest, AWindowWithoutShadowLeavesTheDimmingAlone) {
    GUIWindow* w = MakeWindow("W", Kind::Popup);
    // The flag has to be set before the Show, which is when a window enters its depth in the
    // dimming's list.
    w->showShadow = false;
    Send("W", "Show");
    Seconds(0.8f);
    EXPECT_TRUE(bg->windowZs.empty());
    EXPECT_FALSE(bg->bgSprites[0]->enabled());
}

}  // namespace
}  // namespace zb
