// The hub's cafe commands end to end on the whole map scene as start-up leaves it, through the scripted pointer: a
// click on the bar's pet button flies into the cafe and a second flies back to the map, the button's picture
// following; "Visit!" in the reminder window opens the cafe; a tap on a pet there opens its panel.
#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "engine/toolkit/Sprite.h"
#include "gui/GUIWindow.h"
#include "level/MenuScene.h"
#include "meta/MapBars.h"
#include "tests/meta/CafeFixture.h"

namespace zb::test {
namespace {

class MapManagerCafeTest : public MapTest {
  protected:
    using C = Constants;
    void SetUp() override {
        MapTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 30; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(C::MAP_MAIN, levels)});
        WritePets({{1, {{3, 1}}}, {2, {{8, 2}}}});
        AllTutorialsDone();
        for (int32_t id = 1; id <= 4; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        auto pet = gm->GetPet(2);
        pet->isUnlocked = true;
        pet->state = C::PET_STATE_DIRTY;
        gm->UpdatePet(pet);
        DestroyImmediate(gui);
        DestroyImmediate(cam->gameObject());
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = scene.cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
        GameObject* obj = GameObject::FindGlobal(MapManager::kControllerPath);
        controller = obj->GetComponent<MapController>();
        cafe = obj->GetComponent<CafeController>();
        bars = GameObject::FindGlobal("MapUI")->GetComponentInChildren<MapBars>();
    }
    void TearDown() override {
        GameUtils::SetGameActive(false);
        MapTest::TearDown();
    }
    GameObject* PetButton() const {
        GameObject* ui = GameObject::FindGlobal("MapUI");
        return ui ? ui->FindDeep("PetButton") : nullptr;
    }
    std::string PetIcon() const { return bars && bars->petSprite ? bars->petSprite->spriteName() : ""; }

    GameObject* root = nullptr;
    CafeController* cafe = nullptr;
    MapBars* bars = nullptr;
};

TEST_F(MapManagerCafeTest, ThePetButtonGoesIntoTheCafeAndBackWithItsPictureFollowing) {
    ASSERT_NE(cafe, nullptr);
    ASSERT_NE(PetButton(), nullptr);
    const std::string onMap = PetIcon();
    Tap(PetButton());
    Seconds(0.8f);
    EXPECT_TRUE(cafe->IsEnabled());
    EXPECT_FALSE(controller->isEnabled);
    // The camera looks at the first pet in need.
    EXPECT_NEAR((controller->mapCamera->Position() - cafe->GetPetLocalPos(2)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NE(PetIcon(), onMap);

    // A tap on that pet opens its panel, offering the wash.
    TapAt(ScreenOfWorld(cafe->GetPetGlobalPos(2)));
    Seconds(0.6f);
    PetUI* panel = PetUI::Find();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isShown);
    EXPECT_EQ(panel->actionId, C::PET_CRACKERS_ACTION_WASH);
    Tap(panel->gameObject()->Find("CloseButton"));
    Seconds(0.6f);

    Tap(PetButton());
    Seconds(0.8f);
    EXPECT_FALSE(cafe->IsEnabled());
    EXPECT_TRUE(controller->isEnabled);
    EXPECT_EQ(PetIcon(), onMap);
}

TEST_F(MapManagerCafeTest, VisitInTheReminderWindowOpensTheCafe) {
    EventManager::Instance()->QueueEvent(WindowEvent("FeedPetsWindow", "Show", 0.0f));
    Seconds(0.8f);
    GameObject* window = GameObject::FindGlobal("FeedPetsWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetComponent<GUIWindow>()->isShown);
    Tap(window->FindDeep("OkButton"));
    Seconds(1.0f);
    EXPECT_TRUE(cafe->IsEnabled());
    EXPECT_FALSE(controller->isEnabled);
    EXPECT_FALSE(window->GetComponent<GUIWindow>()->isShown);
}

}  // namespace
}  // namespace zb::test
