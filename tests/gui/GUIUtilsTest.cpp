// The interface utilities: level selection through the lives shop, the nag popups' schedule, the wheel's state, the
// bars' commands, the message dialog and the links.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "config/Config.h"
#include "core/Utils.h"
#include "engine/base/Time.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUIUtils.h"
#include "gui/InGameOkDialog.h"
#include "gui/UrlOpener.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using Kind = GUIBuilder::Kind;

// Records the window commands that reach the bus, by target and action.
class CommandLog : public SafeEventListener {
  public:
    // Entries read "name action", for example "RateWindow Show", in the order the commands
    // arrived. Tests that care about order or number compare the whole vector, and clear it
    // between steps.
    std::vector<std::string> seen;
    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* e = dynamic_cast<const WindowEvent*>(&evt)) seen.push_back(e->name + " " + e->action);
    }
};

class GUIUtilsTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        log = GameObject::Create("Log")->AddComponent<CommandLog>();
        // The clock override returns now times 1000, so now is in seconds and the clock in
        // milliseconds. The lambda reads now at each call, so a test can move time by assigning to
        // the field.
        Time::SetUnixClockOverride([this] { return now * 1000; });
        // The switch is shared state that outlives a test: the nag test below ends with it set to
        // true. Resetting it here keeps the tests independent of their order.
        GUIUtils::SetNagDisabled(false);
    }
    void TearDown() override {
        // The override captures this, so it has to be cleared before the fixture goes away.
        // Otherwise a later clock read would call into a destroyed test object.
        Time::SetUnixClockOverride({});
        WindowTest::TearDown();
    }
    GUIServices& S() { return GUIServices::Instance(); }
    // The whole string has to match, and neither the position nor the number of matches is looked
    // at. Use it for presence or absence, and compare log->seen itself for the order.
    bool Saw(const std::string& command) const {
        for (const std::string& s : log->seen)
            if (s == command) return true;
        return false;
    }
    CommandLog* log = nullptr;
    int64_t now = 1'800'000'000;
};

// The lives are looked at again when the shop hides. In the first round they are still 0 at that
// moment, so the start window stays closed. In the second they are 5 by then, so it opens.
TEST_F(GUIUtilsTest, SelectingALevelWithoutLivesOpensTheLivesShopThenTheStartWindow) {
    GUIWindow* shop = MakeWindow("BuyLivesWindow", Kind::Popup, -150);
    GUIWindow* start = MakeWindow("StartGameWindow", Kind::Horizontal, -150);
    S().lives = 0;
    GUIUtils::ShowSelectLevel(1, 7, true);
    Frames(2);
    EXPECT_TRUE(shop->isShown);
    EXPECT_FALSE(start->isShown);
    // Closed without buying: nothing more.
    Send("BuyLivesWindow", "Hide");
    Frames(30);
    EXPECT_FALSE(start->isShown);

    GUIUtils::ShowSelectLevel(1, 7, true);
    Frames(30);
    // The refill has to come before the tap on the close button, because the hide started by that
    // tap decides whether the start window follows.
    S().lives = 5;
    Tap(Close(shop));
    Frames(2);
    EXPECT_TRUE(start->isShown);
    // Once only: the callback went with the hide.
    Send("StartGameWindow", "Hide", false);
    // The shop is now opened by a plain command while there are still 5 lives. A callback left
    // over from the second selection would open the start window again on this hide.
    Send("BuyLivesWindow", "Show", false);
    Send("BuyLivesWindow", "Hide", false);
    Frames(2);
    EXPECT_FALSE(start->isShown);
}

TEST_F(GUIUtilsTest, SelectingALevelWithLivesOpensItsStartWindow) {
    int32_t mapId = 0, levelId = 0;
    class Start : public SafeEventListener {
      public:
        // Both pointers start as null and are set right after the component is added. They have to
        // be in place before the first StartGameWindow command arrives, since HandleEvent writes
        // through them unchecked.
        int32_t* map = nullptr;
        int32_t* level = nullptr;
        void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
        void HandleEvent(const IEvent& evt) override {
            if (const auto* e = dynamic_cast<const WindowEvent*>(&evt); e && e->name == "StartGameWindow") {
                *map = e->param;
                *level = e->param2;
            }
        }
    };
    auto* start = GameObject::Create("StartProbe")->AddComponent<Start>();
    start->map = &mapId;
    start->level = &levelId;
    // One life is the smallest number that goes past the shop. No StartGameWindow is built here,
    // so the test watches the command itself: param carries the map and param2 the level.
    S().lives = 1;
    GUIUtils::ShowSelectLevel(2, 9, false);
    // The probe's targets start at 0 and the selection is 2 and 9, so a command that had not
    // arrived after this frame would fail both checks.
    Frames(1);
    EXPECT_EQ(mapId, 2);
    EXPECT_EQ(levelId, 9);
    EXPECT_FALSE(Saw("BuyLivesWindow Show"));
}

TEST_F(GUIUtilsTest, NagPopupsFollowTheirSchedule) {
    const int64_t day = 86400;
    struct Case {
        // rateAgo and socialAgo are seconds before now. Passing now itself stores a last time of
        // 0, and passing 0 stores the present moment. In the rate rows, social index 9 with 0
        // seconds ago keeps the social popup waiting, so that the rate popup's own delay decides
        // the result.
        const char* what;
        int32_t level;
        int32_t rateIndex;
        int64_t rateAgo;
        bool connected;
        int32_t socialIndex;
        int64_t socialAgo;
        const char* shown;  // nullptr: none
    };
    // The waits are tested close to their limits. With index 1 the delay is 3 days, 259200 s:
    // 259190 s is too early and 259210 s is enough. An index past the table falls back to the
    // longest delay seen here, 15 days for the rate popup and 7 for the social one.
    const Case cases[] = {
        {"rate from level 20 at once", 20, 0, now, false, 0, now, "RateWindow"},
        {"below level 12 nothing", 11, 0, now, false, 0, now, nullptr},
        {"social from level 12", 12, 0, now, false, 0, now, "ConnectFacebookWindow"},
        {"rate before social", 25, 0, now, false, 0, now, "RateWindow"},
        {"a connected player is never asked", 15, 0, now, true, 0, now, nullptr},
        {"rate waits 3 days", 20, 1, 3 * day - 10, false, 9, 0, nullptr},
        {"rate after 3 days", 20, 1, 3 * day + 10, false, 9, 0, "RateWindow"},
        {"index past the table uses 15 days", 20, 7, 14 * day, false, 9, 0, nullptr},
        {"index past the table after 15 days", 20, 7, 15 * day + 1, false, 9, 0, "RateWindow"},
        {"social index 3 waits 7 days", 12, 0, 0, false, 3, 6 * day, nullptr},
        {"social index past the table after 7 days", 12, 0, 0, false, 9, 7 * day + 1, "ConnectFacebookWindow"},
    };
    // The services keep their values from one case to the next, so each round sets the level, both
    // schedules and the connection again before asking.
    for (const Case& c : cases) {
        log->seen.clear();
        S().highestLevel[1] = c.level;
        S().SetRatePopup(c.rateIndex, now - c.rateAgo);
        S().socialConnected = c.connected;
        S().SetFacebookPopup(c.socialIndex, now - c.socialAgo);
        const bool shown = GUIUtils::ShowNagPopup();
        Frames(1);
        EXPECT_EQ(shown, c.shown != nullptr) << c.what;
        // The count is checked as well as the name: one call may send one command at most, even
        // when both popups are due, as at level 25.
        EXPECT_EQ(log->seen.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown && !log->seen.empty()) {
            EXPECT_EQ(log->seen[0], std::string(c.shown) + " Show") << c.what;
            const bool rate = std::string(c.shown) == "RateWindow";
            // Showing a popup moves its own index on by one and stamps it with the present time.
            // This also holds past the end of the table, where 7 becomes 8 and 9 becomes 10.
            EXPECT_EQ(rate ? S().RatePopupIndex() : S().FacebookPopupIndex(), (rate ? c.rateIndex : c.socialIndex) + 1);
            EXPECT_EQ(rate ? S().RatePopupLastTime() : S().FacebookPopupLastTime(), now);
        }
    }
    GUIUtils::SetNagDisabled(true);
    S().SetRatePopup(0, 0);
    EXPECT_FALSE(GUIUtils::ShowNagPopup());
}

TEST_F(GUIUtilsTest, TheWheelIsAvailableOnlyOnceItsDelayHasPassed) {
    const int32_t delay = Config::WHEEL_DELAY_TIME;
    S().lastWheelTime = now;
    // The time left works out as the last wheel time plus the delay minus now. It is the full
    // delay right after a spin, 0 when the delay has just run out and -1 one second later.
    // Availability needs a value below 0, so 0 still counts as waiting.
    EXPECT_EQ(GUIUtils::TimeLeftToWheel(), delay);
    EXPECT_FALSE(GUIUtils::IsWheelAvailable());
    S().lastWheelTime = now - delay;
    EXPECT_EQ(GUIUtils::TimeLeftToWheel(), 0);
    EXPECT_FALSE(GUIUtils::IsWheelAvailable());  // exactly at the delay: not yet
    S().lastWheelTime = now - delay - 1;
    EXPECT_EQ(GUIUtils::TimeLeftToWheel(), -1);
    EXPECT_TRUE(GUIUtils::IsWheelAvailable());

    S().activeWheel = true;
    // The level limit is inclusive: one below SHOW_WHEEL_FROM_LEVEL is refused and the limit
    // itself is accepted. The level alone is not enough, as the check with activeWheel set to
    // false shows.
    S().highestLevel[1] = Config::SHOW_WHEEL_FROM_LEVEL - 1;
    EXPECT_FALSE(GUIUtils::IsWheelEnabled());
    S().highestLevel[1] = Config::SHOW_WHEEL_FROM_LEVEL;
    EXPECT_TRUE(GUIUtils::IsWheelEnabled());
    S().activeWheel = false;
    EXPECT_FALSE(GUIUtils::IsWheelEnabled());
    // The video answer does not depend on the wheel being enabled, since activeWheel is still
    // false here.
    S().rewardedVideoAvailable = true;
    EXPECT_TRUE(GUIUtils::IsWheelVideoAvailable());
}

TEST_F(GUIUtilsTest, BarsAndTheReturnToTheMapAreCommands) {
    // Both calls queue their commands, so nothing is logged until a frame runs. They are then
    // delivered in the order of the calls, board bars first and map bars after them.
    GUIUtils::HideBoardUI(true);
    GUIUtils::ShowMapUI(false);
    EXPECT_TRUE(log->seen.empty());  // queued
    Frames(1);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"TopBoardUI Hide", "BotBoardUI Hide", "MapTopBar Show",
                                                   "MapBotLeftBar Show", "MapBotRightBar Show"}));
    log->seen.clear();
    GUIUtils::ShowIngameBuyBars();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"MapTopBar Show", "TopBoardUI Hide"}));  // triggered
    log->seen.clear();
    // ReturnToMap mixes both ways of sending. Two commands, the backdrop's hide and the map
    // camera's show, are delivered within the call. Five more wait in the queue, which gives 7
    // entries after the next frame.
    GUIUtils::ReturnToMap();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"BlurCamera Hide", "MapManager ShowCamera"}));
    Frames(1);
    EXPECT_EQ(log->seen.size(), 7u);
}

TEST_F(GUIUtilsTest, TheMessageDialogShowsTheMessageAndClosesWithItsButton) {
    GUIUtils::NativeOKDialog("Title", "Something happened");
    Frames(30);
    GameObject* dialog = GameObject::FindGlobal(InGameOkDialog::kName);
    // A missing dialog has to end the test here, because the lines below dereference the pointer.
    ASSERT_NE(dialog, nullptr);
    auto* w = dialog->GetComponent<GUIWindow>();
    EXPECT_TRUE(w->isShown);
    EXPECT_EQ(dialog->Find("WindowCont/Body")->GetComponent<TextMesh>()->text(), "Something happened");
    EXPECT_EQ(dialog->Find("WindowCont/OkButton/Label")->GetComponent<TextMesh>()->text(), "OK");
    Tap(Close(w));
    EXPECT_FALSE(w->isShown);
    // No frame runs between this call and the checks, so the dialog has to be found and shown
    // again within the call. Comparing the pointer with the first dialog proves that hiding did
    // not destroy it and that no second one was made.
    GUIUtils::NativeOKDialog("Title", "Again");
    EXPECT_EQ(GameObject::FindGlobal(InGameOkDialog::kName), dialog);  // one dialog, reused
    EXPECT_TRUE(w->isShown);
}

TEST_F(GUIUtilsTest, TheFeedPetsWindowOpensWhenAnUnlockedPetIsUnhappy) {
    struct Case {
        int32_t unlocked, unhappy;
        bool shown;
    };
    // Both counts have to be above 0. The row {0, 1} makes sure that an unhappy count without any
    // unlocked pet does not open the window.
    const Case cases[] = {{0, 0, false}, {2, 0, false}, {0, 1, false}, {2, 1, true}};
    for (const Case& c : cases) {
        log->seen.clear();
        S().unlockedPets = c.unlocked;
        S().unhappyUnlockedPets = c.unhappy;
        EXPECT_EQ(GUIUtils::ShowGameStartPopup(), c.shown) << c.unlocked << " " << c.unhappy;
        Frames(1);
        EXPECT_EQ(Saw("FeedPetsWindow Show"), c.shown);
    }
}

TEST_F(GUIUtilsTest, NumbersCountUpAndButtonsPopIn) {
    GameObject* g = GameObject::Create("Coins", gui);
    auto* text = g->AddComponent<TextMesh>();
    text->setText("1000");
    // The count starts from the number already in the text, here 1000. The last argument asks for
    // a blank between thousands, so a middle value is written like "1 750" and ParseInt has to
    // read across the blank to get a number above 1000.
    GUIUtils::AnimateIntText(text, 2500, 0.5f, true);
    Seconds(0.25f);
    const int32_t mid = Utils::ParseInt(text->text());
    EXPECT_GT(mid, 1000);
    EXPECT_LT(mid, 2500);
    // Together with the first 0.25 s this makes 0.55 s, just past the 0.5 s duration, so the text
    // must have landed exactly on the target.
    Seconds(0.3f);
    EXPECT_EQ(text->text(), "2 500");
    // This overload takes its start value, 7, as an argument instead of reading it from the text.
    // Without grouping the result is "12345".
    GUIUtils::AnimateIntText(text, 7, 12345, 0.1f, false);
    Seconds(0.2f);
    EXPECT_EQ(text->text(), "12345");

    GameObject* button = GameObject::Create("Pop", gui);
    button->SetActive(false);
    // The button is made active and its scale set to zero in the same call, before a frame can
    // draw it. It therefore never appears at full size ahead of the animation.
    GUIUtils::AnimateShowButton(button, 0.3f);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(button->localScale(), Vector3::zero());
    Seconds(0.35f);
    EXPECT_EQ(button->localScale(), Vector3::one());
}

TEST_F(GUIUtilsTest, ThePointerIsTheFirstTouchOrTheHeldMouse) {
    Vector3 pos{1, 2, 3};
    EXPECT_FALSE(GUIUtils::GetPointerPos(pos));
    // The output is overwritten even when the answer is false: the earlier {1, 2, 3} becomes zero.
    // Callers cannot count on keeping an old position in the same variable.
    EXPECT_EQ(pos, Vector3());
    // The press is stamped with the runner's current frame number, so the single frame that
    // follows already takes it in.
    runner->Script({{ScriptedInput::Press, runner->frame(), 0, {120, 340}}});
    Frames(1);
    EXPECT_TRUE(GUIUtils::GetPointerPos(pos));
    EXPECT_EQ(pos, Vector3(120, 340, 0));
    runner->Script({{ScriptedInput::Release, runner->frame(), 0, {120, 340}}});
    Frames(2);
    EXPECT_FALSE(GUIUtils::GetPointerPos(pos));
}

TEST_F(GUIUtilsTest, LongMessagesBreakAtBlanks) {
    // The limit counts characters. "one two" takes 7 and adding " three" would make 13, so the
    // line breaks. "three four" would take 10, one over the limit of 9, so it breaks again.
    EXPECT_EQ(InGameOkDialog::Wrap("one two three four", 9), "one two\nthree\nfour");
    // A word longer than the limit is not cut. It gets a line of its own, and the blanks around it
    // turn into the line breaks.
    EXPECT_EQ(InGameOkDialog::Wrap("a verylongwordindeed b", 5), "a\nverylongwordindeed\nb");
    EXPECT_EQ(InGameOkDialog::Wrap("kept\nbreak", 30), "kept\nbreak");
    EXPECT_EQ(InGameOkDialog::Wrap("", 30), "");
}

TEST_F(GUIUtilsTest, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme has to stand at the very start, may be in capitals and needs something after it.
    // Blanks and line breaks anywhere in the address rule it out, as does any scheme other than
    // http and https.
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"HTTP://example.org", true},   {"http://", false},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"https://a b", false},
        {"https://x\n--help", false},          {"-https://x", false},          {"", false},
        {"market://details?id=x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;

    const std::filesystem::path dir = test::FreshTempFolder("url-opener");
    const std::filesystem::path out = dir / "args";
    const std::filesystem::path opener = dir / "opener";
    {
        // The stream lives in its own block so that the script is flushed and closed before it is
        // run. Linux refuses to execute a file that is still open for writing.
        std::ofstream f(opener);
        // The script writes its argument count and then each argument, with a bar after each. A
        // url passed as a single argument gives "1|", the url and a final "|".
        f << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << out.string() << "\"\n";
    }
    // A newly written file has no execute permission, so the script could not be started without
    // this.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // program() returns a reference to a setting shared by the whole process, so the old value is
    // kept and put back for the tests that follow.
    const std::string saved = UrlOpener::program();
    UrlOpener::program() = opener.string();
    // Shell characters reach the opener as one argument, unchanged.
    const std::string url = "https://example.org/a?b=1&c=$(touch${IFS}x);d='e'";
    GUIUtils::OpenURL(url);
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(Logged("Refusing to open url"));
    // An opener that cannot be started has to be reported as false to the caller, even though the
    // address itself is allowed.
    UrlOpener::program() = (dir / "missing-opener").string();
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    UrlOpener::program() = saved;
    // The opener runs as a separate process, so its output may come later than the call that
    // started it. The loop looks up to 100 times at 20 ms intervals, 2 s in all, and then lets the
    // checks below decide.
    for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url + "|");
    // Had a shell interpreted the address, the part in $(...) would have run touch and left a file
    // named x in the working directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zb
