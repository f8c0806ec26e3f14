// The map's bars in a real window under Xvfb, over the map: the player's lives with the time to the next life, the
// coins and the crackers on the top bar, the pet button with its bubble and the happiness on the bottom bar, each
// icon drawn where the interface camera projects it.
#include <gtest/gtest.h>

#include <string>

#include "config/Constants.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "level/MenuScene.h"
#include "meta/FeedPetsWindow.h"
#include "meta/MapBars.h"
#include "meta/MapScene.h"
#include "meta/PetUnlockWindow.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

using test::Rgb;

class MapBarsSdlTest : public test::SdlTestWindow<450, 800> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        gm = test::NewPlayerInMemory();
        for (int32_t id = 1; id <= 5; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 3;
            gm->UpdateLevel(r);
        }
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        gm->SetLives(3);
        gm->SetLastLifeTime(Utils::GetUnixTimestamp() - 300);
        gm->SetCoins(1234);
        gm->SetCrackers(56);
        auto pet = gm->GetPet(1);
        pet->isUnlocked = true;
        pet->state = Constants::PET_STATE_HUNGRY;
        gm->UpdatePet(pet);
        MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        bars = GameObject::FindGlobal(MapBars::kName)->GetComponent<MapBars>();
        Frames(60);  // the bars in place, the numbers drawn
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    // How many pixels round the window point where the camera shows `g` match `match`.
    template <class Match>
    int Around(const Screenshot& shot, const GameObject* g, int half, Match match) const {
        const Vector3 p = cam->WorldToScreenPoint(g->position());
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);  // both with the origin bottom-left
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) n += match(test::rgbOf(shot.PixelAt(x + dx, y + dy)));
        return n;
    }
    GameObject* Bar(const char* path) const { return bars->gameObject()->Find(path); }

    GameManager* gm = nullptr;
    Camera* cam = nullptr;
    MapBars* bars = nullptr;
};

TEST_F(MapBarsSdlTest, TheBarsShowThePlayersLivesCoinsAndCrackersOverTheMap) {
    const Screenshot& shot = Shot("map-bars.png");
    EXPECT_EQ(bars->livesAmount->text(), "3");
    // 20 minutes a life, 5 gone, and the seconds of the set-up.
    const std::string left = bars->livesText->text();
    EXPECT_TRUE(left.rfind("14:", 0) == 0 || left == "15:00") << left;
    EXPECT_EQ(bars->coinsText->text(), "1234");
    EXPECT_EQ(bars->crackersText->text(), "56");
    EXPECT_EQ(bars->petAmount->text(), "Visit me!");
    EXPECT_EQ(bars->happinessText->text(), "1");

    // The heart is red, the coin gold, the cracker brown, each where the camera puts it.
    const auto red = [](Rgb c) { return c.r > 190 && c.g < 110 && c.b < 130; };
    const auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 90; };
    const auto brown = [](Rgb c) { return c.r > 170 && c.g > 110 && c.g < 180 && c.b < 120; };
    EXPECT_GT(Around(shot, Bar("MapTopBar/Lives/LivesIcon"), 14, red), 120);
    EXPECT_GT(Around(shot, Bar("MapTopBar/Coins/CoinsIcon"), 12, gold), 120);
    EXPECT_GT(Around(shot, Bar("MapTopBar/Crackers/CrackersIcon"), 12, brown), 120);
    // The pet button's paw on its orange disc, the unhappy face beside it.
    const auto orange = [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 100; };
    const auto blue = [](Rgb c) { return c.b > 190 && c.r < 170; };
    EXPECT_GT(Around(shot, Bar("MapBotLeftBar/PetCont/PetIcon"), 20, orange), 60);
    EXPECT_GT(Around(shot, Bar("MapBotLeftBar/HappinessCont/HappinessSprite"), 10, blue), 40);
    // Below the top bar the map's grass shows through.
    const Rgb grass = test::rgbOf(shot.PixelAt(kW - 10, kH / 2));
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
}

// The pet button clicked with the mouse: the hub takes the map into the cafe, and the bars follow its answer.
TEST_F(MapBarsSdlTest, InTheCafeThePetButtonLeadsBackAndTheAccessoriesShow) {
    ClickWithMouse(cam, Bar("MapBotLeftBar/PetCont/PetButton"));
    Frames(120);
    const Screenshot& shot = Shot("map-bars-cafe.png");
    EXPECT_EQ(bars->petSprite->spriteName(), "pet_icon2");
    EXPECT_FALSE(bars->petTextCont->activeSelf());
    ASSERT_TRUE(bars->accIcon->activeSelf());
    EXPECT_EQ(bars->accBadgeText->text(), "3");  // the first pet's three accessories, none seen
    const auto purple = [](Rgb c) { return c.r > 140 && c.b > 190 && c.g < 150; };
    EXPECT_GT(Around(shot, Bar("MapBotLeftBar/AccIcon/AccSprite"), 12, purple), 60);
    ClickWithMouse(cam, Bar("MapBotLeftBar/PetCont/PetButton"));
    Frames(120);
    Shot("map-bars-back.png");
    EXPECT_EQ(bars->petSprite->spriteName(), "pet_icon");
    EXPECT_FALSE(bars->accIcon->activeSelf());
}

// The rescue window of a locked pet and the feed reminder over the bars, each with its pet on the turning star.
TEST_F(MapBarsSdlTest, ThePetWindowsOpenOverTheBars) {
    const auto sunny = [](Rgb c) { return c.r > 220 && c.g > 190 && c.b > 100 && c.b < 200; };
    WindowEvent rescue(PetUnlockWindow::kName, "Show", 0.0f);
    rescue.param = 2;
    EventManager::Instance()->QueueEvent(rescue);
    Frames(60);
    GameObject* window = GameObject::FindGlobal("/MapUI/MapContainer/PetUnlockWindow");
    ASSERT_NE(window, nullptr);
    auto* unlock = window->GetComponent<PetUnlockWindow>();
    EXPECT_TRUE(window->GetComponent<GUIWindow>()->isShown);
    const Screenshot& shot = Shot("pet-unlock.png");
    EXPECT_EQ(unlock->titleText->text(), "Rescue Pip");
    EXPECT_EQ(unlock->bandAidsText->text(), "4 / 4");  // levels 2 to 5, played with three stars
    EXPECT_GT(Around(shot, unlock->petBg.get(), 60, sunny), 300);
    ClickWithMouse(cam, window->Find("WindowCont/OkButton"));
    Frames(40);
    EXPECT_FALSE(window->GetComponent<GUIWindow>()->isShown);

    EventManager::Instance()->QueueEvent(WindowEvent(FeedPetsWindow::kName, "Show", 0.0f));
    Frames(60);
    GameObject* feed = GameObject::FindGlobal("/MapUI/MapContainer/FeedPetsWindow");
    ASSERT_NE(feed, nullptr);
    EXPECT_TRUE(feed->GetComponent<GUIWindow>()->isShown);
    Shot("feed-pets.png");
}

}  // namespace
}  // namespace zb
