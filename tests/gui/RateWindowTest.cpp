// The rate window: its texts, its one button (the store page, the window hidden, the next request put off past
// 2030-01-01 without moving the schedule's index), and a long text that stays inside the window; the window body
// texts of the builder wrap inside their panel too.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/Config.h"
#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIServices.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/RateWindow.h"
#include "tests/gui/WindowFixture.h"

namespace zb {
namespace {

// The in-memory services, with the store pages asked for.
class StoreLog : public GUIServices {
  public:
    std::vector<std::string> pages;
    void OpenStorePage(std::string_view package, bool secondStore) override {
        pages.push_back(std::string(package) + (secondStore ? " second" : ""));
    }
};

// Whether the text's drawn bounds lie inside the panel's, both in the window content's coordinates.
bool Inside(const TextMesh& text, const SlicedSprite& panel) {
    const Bounds t = text.GetBounds();
    const Vector3 at = text.gameObject()->localPosition();
    const Vector2 size = panel.dimensions();
    return std::fabs(at.x + t.center.x) + t.extents.x <= size.x / 2 &&
           std::fabs(at.y + t.center.y) + t.extents.y <= size.y / 2;
}

class RateWindowTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto log = std::make_unique<StoreLog>();
        store = log.get();
        GUIServices::Install(std::move(log));
        Time::SetUnixClockOverride([this] { return now * 1000; });
        GUIUtils::SetNagDisabled(false);
        win = RateWindow::Build(gui, bg);
        Frames(1);
    }
    void TearDown() override {
        Time::SetUnixClockOverride({});
        WindowTest::TearDown();
    }
    GUIWindow* Window() const { return win->gameObject()->GetComponent<GUIWindow>(); }
    const SlicedSprite& Panel() const { return *win->gameObject()->FindDeep("Panel")->GetComponent<SlicedSprite>(); }

    int64_t now = 1'800'000'000;
    StoreLog* store = nullptr;
    RateWindow* win = nullptr;
};

TEST_F(RateWindowTest, ItAsksWithTheGamesName) {
    EXPECT_EQ(win->titleText->text(), "Help Us");
    EXPECT_EQ(win->detailsText->text(),
              "If you like Zembrolia, please rate us so that we can keep releasing awesome updates!");
    EXPECT_EQ(win->buttonText->text(), "Rate!");
    EXPECT_TRUE(Inside(*win->detailsText, Panel()));
}

TEST_F(RateWindowTest, RatingOpensTheStoreAndKeepsTheRequestAway) {
    GUIServices& s = GUIServices::Instance();
    s.highestLevel[Constants::MAP_MAIN] = Constants::RATE_WINDOW_FROM_LEVEL;
    s.SetRatePopup(2, 0);
    Send(RateWindow::kName, "Show");
    Seconds(0.6f);
    ASSERT_TRUE(Window()->isShown);
    Tap(win->gameObject()->FindDeep("RateButton"));
    Seconds(0.6f);
    EXPECT_FALSE(Window()->isShown);
    EXPECT_EQ(store->pages, (std::vector<std::string>{std::string(Config::PACKAGE_NAME)}));
    EXPECT_EQ(s.RatePopupLastTime(), RateWindow::kRatedTime);
    EXPECT_EQ(s.RatePopupIndex(), 2);

    // Not asked again until the stored time and the current delay have passed.
    const int64_t delay = 86400LL * (*Constants::getRATE_WINDOW_DELAYS())[2];
    s.socialConnected = true;  // the other popup stays away
    for (int64_t t : {now, RateWindow::kRatedTime + delay}) {
        now = t;
        EXPECT_FALSE(GUIUtils::ShowNagPopup()) << t;
    }
    now = RateWindow::kRatedTime + delay + 1;
    EXPECT_TRUE(GUIUtils::ShowNagPopup());
}

TEST_F(RateWindowTest, ALongTextStaysInsideTheWindow) {
    const std::string longText =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
        "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip.";
    win->detailsText->setText(longText);
    EXPECT_TRUE(Inside(*win->detailsText, Panel()));
    EXPECT_NE(win->detailsText->shownText().find('\n'), std::string::npos);
}

// ---- the builder's window body

class GUIBuilderTest : public test::WindowTest {};

TEST_F(GUIBuilderTest, AWindowsBodyTextWrapsInsideItsPanel) {
    GUIBuilder::WindowSpec spec;
    spec.name = "Long";
    spec.size = {600, 900};
    spec.body = "A sentence that is far too long for one line of a window this narrow, and then some more words.";
    GUIWindow* w = GUIBuilder::Window(spec, gui, bg);
    const TextMesh& body = *w->windowCont->Find("Body")->GetComponent<TextMesh>();
    const SlicedSprite& panel = *w->windowCont->Find("Panel")->GetComponent<SlicedSprite>();
    EXPECT_NE(body.shownText().find('\n'), std::string::npos);
    EXPECT_TRUE(Inside(body, panel)) << body.width();
    // A text given no wrap width keeps its one line; one given a width keeps within it.
    TextMesh* plain = GUIBuilder::Text("Plain", spec.body, gui, {0, 0, 0}, 36.0f);
    EXPECT_EQ(plain->shownText().find('\n'), std::string::npos);
    TextMesh* wrapped = GUIBuilder::Text("Wrapped", spec.body, gui, {0, 0, 0}, 36.0f, Color::white(), 400.0f);
    EXPECT_LE(wrapped->width(), 400.0f);
    EXPECT_GT(plain->width(), 400.0f);
}

}  // namespace
}  // namespace zb
