// The three coin shops pressed with the scripted pointer: enough and too few coins, what is credited, queued for the
// server and announced, and the reply callback once per closing however the shop closes.
#include <gtest/gtest.h>

#include "config/Constants.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/BuyCrackersWindow.h"
#include "gui/BuyLivesWindow.h"
#include "gui/BuyPowerupWindow.h"
#include "gui/GUIUtils.h"
#include "tests/gui/FlowFixture.h"

namespace zb {
namespace {

class CoinShopsTest : public test::FlowTest {
  protected:
    void Open(const char* shop, int32_t param = 0, int32_t param2 = 0) {
        WindowEvent e(shop, "Show", true, param, param2, Callback([this] { ++replies; }));
        EventManager::Instance()->QueueEvent(e);
        Seconds(0.6f);
    }
    GameObject* BuyButton(CoinShopWindow* shop) { return shop->gameObject()->Find("WindowCont/BuyButton"); }
    GameObject* CloseButton(CoinShopWindow* shop) { return shop->gameObject()->Find("WindowCont/CloseButton"); }
    int replies = 0;
};

struct Purchase {
    const char* shop;
    int32_t coins;
    bool bought;
};

TEST_F(CoinShopsTest, APowerupPackIsBoughtOnlyWithEnoughCoins) {
    // Power-up 5 costs 500 in the test table.
    for (const Purchase p : {Purchase{"BuyPowerupWindow", 500, true}, Purchase{"BuyPowerupWindow", 499, false}}) {
        auto* shop = BuyPowerupWindow::Build(gui, bg);
        gm->SetCoins(p.coins);
        const int32_t before = Stock(5);
        actions.clear();
        bus->Clear();
        Open(p.shop, 5, 1);
        EXPECT_EQ(shop->buyCost->text(), "500");
        EXPECT_EQ(shop->amountText->text(), "x3");
        EXPECT_TRUE(bus->Heard("MapTopBar:Show"));  // opened from a level: the buy bars
        Tap(BuyButton(shop));
        Seconds(0.5f);
        EXPECT_EQ(gm->Coins(), p.bought ? 0 : p.coins) << p.coins;
        EXPECT_EQ(Stock(5), before + (p.bought ? 3 : 0));
        EXPECT_EQ(ActionCodes(),
                  p.bought ? std::vector<int32_t>{Constants::ACTION_POWERUP_BOUGHT} : std::vector<int32_t>{});
        if (p.bought) {
            EXPECT_EQ(actions[0].intParam1, 5);
        }
        EXPECT_EQ(bus->Heard("Value:" + std::to_string(ValueUpdateEvent::POWERUPS)), p.bought);
        EXPECT_EQ(FlowCalled("CoinsSpent(powerup5,500)"), p.bought);
        EXPECT_EQ(shop->isOpen(), !p.bought);  // too few coins: the shop stays open
        EXPECT_EQ(replies, p.bought ? 1 : 0);
        if (!p.bought) {
            Tap(CloseButton(shop));
            EXPECT_EQ(replies, 1);
        }
        EXPECT_TRUE(bus->Heard("MapTopBar:Hide"));
        DestroyImmediate(shop->gameObject());
        GameFlowServices::Instance().clearCalls();
        replies = 0;
        Frames(1);
    }
}

TEST_F(CoinShopsTest, TheReplyRunsOncePerClosingWhicheverWayTheShopCloses) {
    auto* powerups = BuyPowerupWindow::Build(gui, bg);
    auto* crackers = BuyCrackersWindow::Build(gui, bg);
    gm->SetCoins(10000);
    // Bought: the purchase closes the shop. Opened outside a level, it leaves the bars alone.
    Open("BuyPowerupWindow", 4);
    EXPECT_FALSE(bus->Heard("MapTopBar:Show"));
    Tap(BuyButton(powerups));
    Seconds(0.5f);
    EXPECT_EQ(replies, 1);
    // The back key goes through the shop's own close.
    EXPECT_FALSE(bus->Heard("MapTopBar:Hide"));
    Open("BuyPowerupWindow", 4);
    runner->Script({{ScriptedInput::Key, runner->frame(), 0, {}, KeyCode::Escape}});
    Seconds(0.5f);
    EXPECT_FALSE(powerups->isOpen());
    EXPECT_EQ(replies, 2);
    // A "Hide" from elsewhere, then a second one: one reply.
    Open("BuyCrackersWindow");
    Send("BuyCrackersWindow", "Hide");
    Send("BuyCrackersWindow", "Hide");
    Seconds(0.5f);
    EXPECT_EQ(replies, 3);
    // The close button.
    Open("BuyCrackersWindow");
    Tap(CloseButton(crackers));
    Seconds(0.5f);
    EXPECT_EQ(replies, 4);
    EXPECT_EQ(GUIWindow::WINDOWS_OPEN, 0);
}

TEST_F(CoinShopsTest, CrackersAreCreditedAndCountedOnlyWhenPaid) {
    auto* shop = BuyCrackersWindow::Build(gui, bg);
    gm->SetCoins(300);
    const int32_t crackers = gm->Crackers();
    WindowEvent e("BuyCrackersWindow", "Show", "PetUI", Callback([this] { ++replies; }));
    EventManager::Instance()->QueueEvent(e);
    Seconds(0.6f);
    Tap(BuyButton(shop));
    Seconds(0.5f);
    EXPECT_EQ(gm->Coins(), 10);
    EXPECT_EQ(gm->Crackers(), crackers + 100);
    EXPECT_EQ(gm->Stats()->crackersBought, 100);
    EXPECT_EQ(ActionCodes(), std::vector<int32_t>{Constants::ACTION_CRACKERS_BOUGHT});
    EXPECT_TRUE(FlowCalled("CrackersBought(PetUI)"));
    EXPECT_EQ(replies, 1);
    // 10 coins left: nothing more.
    Open("BuyCrackersWindow");
    Tap(BuyButton(shop));
    EXPECT_EQ(gm->Crackers(), crackers + 100);
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_TRUE(shop->isOpen());
}

TEST_F(CoinShopsTest, LivesAreSoldOnlyWhileNotFull) {
    auto* shop = BuyLivesWindow::Build(gui, bg);
    gm->SetCoins(2000);
    gm->SetLives(5);
    Frames(2);
    EXPECT_TRUE(shop->fullCont->activeSelf());
    EXPECT_FALSE(shop->buyCont->activeSelf());
    // Lives fell, the window refreshed; then they filled again before the next refresh: still nothing is taken.
    gm->SetLives(2);
    Open("BuyLivesWindow");
    EXPECT_TRUE(shop->buyCont->activeSelf());
    gm->SetLives(5);
    Tap(BuyButton(shop));
    EXPECT_EQ(gm->Coins(), 2000);
    EXPECT_TRUE(actions.empty());
    // Not full: bought, all five.
    gm->SetLives(1);
    Tap(BuyButton(shop));
    Seconds(0.5f);
    EXPECT_EQ(gm->Coins(), 1100);
    EXPECT_EQ(gm->Lives(), 5);
    EXPECT_EQ(ActionCodes(), std::vector<int32_t>{Constants::ACTION_LIVES_BOUGHT});
    EXPECT_TRUE(bus->Heard("Value:" + std::to_string(ValueUpdateEvent::LIVES)));
    EXPECT_FALSE(shop->isOpen());
}

TEST_F(CoinShopsTest, TheLivesCountdownRefreshesEverySecondAndNeverShowsBelowZero) {
    auto* shop = BuyLivesWindow::Build(gui, bg);
    gm->SetLives(3);
    gm->SetLastLifeTime(Utils::GetUnixTimestamp() - 1200 + 65);
    Frames(2);
    EXPECT_EQ(shop->nextLifeText->text(), "Next life in: 01:05");
    gm->SetLastLifeTime(Utils::GetUnixTimestamp() - 5000);
    Seconds(1.1f);  // not opened: it refreshes all the same
    EXPECT_EQ(shop->nextLifeText->text(), "Next life in: 00:00");
}

TEST_F(CoinShopsTest, WithNoLivesTheLevelWaitsForTheLivesShop) {
    BuyLivesWindow::Build(gui, bg);
    gm->SetCoins(900);
    GUIServices::Instance().lives = 0;
    GUIUtils::ShowSelectLevel(1, 4, true);
    Seconds(0.6f);
    EXPECT_FALSE(bus->Heard("StartGameWindow:Show"));
    GUIServices::Instance().lives = 5;
    Send("BuyLivesWindow", "Hide");
    Frames(2);
    EXPECT_TRUE(bus->Heard("StartGameWindow:Show"));
}

}  // namespace
}  // namespace zb
