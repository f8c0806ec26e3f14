// The count and set of open windows.
#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "gui/GUIWindow.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class GUIWindowTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GUIWindow::ClearWindowsOpen();
    }
    static GUIWindow* MakeWindow(const char* name) { return GameObject::Create(name)->AddComponent<GUIWindow>(); }
};

TEST_F(GUIWindowTest, OpenWindowsAreCountedAndTheCountNeverGoesBelowZero) {
    GUIWindow* a = MakeWindow("A");
    GUIWindow* b = MakeWindow("B");
    GUIWindow::OnWindowOpen(a);
    GUIWindow::OnWindowOpen(b);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 2);
    EXPECT_TRUE(GUIWindow::IsWindowOpen(a));
    GUIWindow::OnWindowClose(a);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 1);
    EXPECT_FALSE(GUIWindow::IsWindowOpen(a));
    GUIWindow::OnWindowClose(b);
    GUIWindow::OnWindowClose(b);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(GUIWindowTest, ClearingResetsTheCountAndKeepsTheSet) {
    GUIWindow* a = MakeWindow("A");
    GUIWindow::OnWindowOpen(a);
    GUIWindow::OnWindowOpen(MakeWindow("B"));
    GUIWindow::ClearWindowsOpen();
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
    EXPECT_TRUE(GUIWindow::IsWindowOpen(a));
    GUIWindow::OnWindowClose(a);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(GUIWindowTest, AWindowDestroyedWhileOpenLeavesTheSet) {
    GUIWindow* a = MakeWindow("A");
    GUIWindow::OnWindowOpen(a);
    DestroyImmediate(a->gameObject());
    EXPECT_FALSE(GUIWindow::IsWindowOpen(a));
    Frames(1);
    GUIWindow* b = MakeWindow("B");
    EXPECT_FALSE(GUIWindow::IsWindowOpen(b));  // even at a reused address
}

}  // namespace
}  // namespace zb
