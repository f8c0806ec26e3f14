// The out-of-sync dialog: its texts, shown and hidden by its own commands only, its button closing it and asking
// the connection for a fresh synchronisation, its content centred on the design screen and on a tall one, and
// commands after it is gone ignored.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/WindowEvent.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowContainer.h"
#include "level/OutOfSyncWindow.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/DebugLogOn.h"

namespace zb {
namespace {

// Drives the dialog through window commands sent by name and scripted taps, then reads its
// GUIWindow's isShown and the static count WINDOWS_OPEN. SetUp builds one dialog and runs a frame
// before a test touches it, and Command sends and then waits, so checks see a finished show or
// hide. The placement test has a plain fixture of its own, since it builds a new tree for each
// screen size.
class OutOfSyncWindowTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Held through a Handle because one test destroys the dialog's object while the fixture
        // still exists.
        win = Handle<OutOfSyncWindow>(OutOfSyncWindow::Build(gui, bg));
        window = win->gameObject()->GetComponent<GUIWindow>();
        Frames(1);
    }
    void Command(const char* name, const char* action) {
        // The 0.8 s let the show or hide finish before the caller reads any state.
        Send(name, action);
        Seconds(0.8f);
    }

    test::DebugLogOn debugLog;  // the lines read exist in every build type
    Handle<OutOfSyncWindow> win;
    GUIWindow* window = nullptr;
};

TEST_F(OutOfSyncWindowTest, SaysWhatHappenedWithTheGamesName) {
    EXPECT_EQ(win->titleText->text(), "Out Of Sync");
    EXPECT_EQ(win->descriptionText->text(), "Oops, Zembrolia lost contact with the server!\nPlease reload the game.");
    EXPECT_EQ(win->buttonText->text(), "Reload");
    win->Refresh();
    EXPECT_EQ(win->buttonText->text(), "Reload");
}

TEST_F(OutOfSyncWindowTest, AnswersItsOwnCommandsOnly) {
    Command("RateWindow", "Show");
    EXPECT_FALSE(window->isShown) << "another window's command";
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    Command(OutOfSyncWindow::kName, "Show");
    EXPECT_TRUE(window->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
    Command("RateWindow", "Hide");
    EXPECT_TRUE(window->isShown);
    Command(OutOfSyncWindow::kName, "Hide");
    EXPECT_FALSE(window->isShown);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(OutOfSyncWindowTest, ReloadClosesItAndSynchronisesAfresh) {
    Command(OutOfSyncWindow::kName, "Show");
    // Cleared after the show, so the line looked for below can come only from the tap or what
    // follows it.
    logLines.clear();
    Tap(win->gameObject()->FindDeep("ReloadButton"));
    Seconds(0.8f);
    EXPECT_FALSE(window->isShown);
    EXPECT_TRUE(Logged("ConnectionManager.Synchronize()"));
}

TEST_F(OutOfSyncWindowTest, ACommandAfterItIsGoneDoesNothing) {
    DestroyImmediate(win->gameObject());
    Frames(1);
    // Only the static count is read from here on: `window` is a raw pointer to a component of the
    // object just destroyed.
    Command(OutOfSyncWindow::kName, "Show");
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

// ---- placement: the window container centres the design screen on whatever screen the game has

class OutOfSyncWindowPlacementTest : public test::WindowTest {};

TEST_F(OutOfSyncWindowPlacementTest, TheContentIsCentredOnTheDesignAndATallScreen) {
    struct Case {
        int32_t w, h;
    };
    // Height to width runs from about 1.33 (1536x2048) through 1.78 to 2.22 (1080x2400), so both
    // squarer and taller screens than 1080x1920 are tried.
    for (const Case& c : {Case{1080, 1920}, Case{1080, 2400}, Case{1536, 2048}}) {
        SCOPED_TRACE(Sprintf::s("%dx%d", c.w, c.h));
        GUIManager* m = ForScreen(c.w, c.h);
        GameObject* root = GameObject::Create("Root");
        GameObject* windows = GameObject::Create("GUIWindowContainer", root);
        windows->AddComponent<GUIWindowContainer>();
        OutOfSyncWindow* w = OutOfSyncWindow::Build(windows, nullptr);
        Frames(1);
        Send(OutOfSyncWindow::kName, "Show");
        Seconds(0.8f);
        GUIWindow* gw = w->gameObject()->GetComponent<GUIWindow>();
        ASSERT_TRUE(gw->isShown);
        const Vector3 centre = gw->windowCont->position();
        EXPECT_NEAR(centre.x, m->VirtualWidth() / 2, 1.0f);
        // Down is negative here: a virtual screen of 1080x1920 would put the centre at (540,
        // -960).
        EXPECT_NEAR(centre.y, -m->VirtualHeight() / 2, 1.0f);
        Send(OutOfSyncWindow::kName, "Hide");
        Seconds(0.8f);
        // The tree goes before the next size is set up; otherwise this dialog would still be there
        // to answer the next one's commands.
        DestroyImmediate(root);
        Frames(1);
    }
}

}  // namespace
}  // namespace zb
