// The accessories view in the map scene as start-up builds it (the scene "menu" and the map): the hub's commands fly
// the camera from the cafe into the view and back, the window over it dresses the centred pet with taps, and the
// level's real end window announces an unlocked accessory whose "Show me!" lands in the view with it tried on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/render/Camera.h"
#include "engine/toolkit/TextMesh.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIWindow.h"
#include "gui/PetAccTutorial.h"
#include "gui/SidePanelScript.h"
#include "gui/TutorialData.h"
#include "gui/TutorialHighlight.h"
#include "level/EndGameWindow.h"
#include "level/MenuScene.h"
#include "meta/CafeController.h"
#include "meta/MapController.h"
#include "meta/NewAccessoryWindow.h"
#include "tests/meta/AccessoriesFixture.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

class AccessoriesSceneTest : public test::AccessoriesTest {
  protected:
    void SetUp() override {
        AccessoriesTest::SetUp();
        EndGameWindow::isAccessoriesTutorialActive = [] { return false; };
    }
    void TearDown() override {
        EndGameWindow::isAccessoriesTutorialActive = nullptr;
        GameUtils::SetGameActive(false);
        AccessoriesTest::TearDown();
    }
    // The tables, levels 1..`done` done and the pets unlocked, then the scenes as start-up builds them.
    void BuildScene(int32_t done, const std::vector<int32_t>& unlocked) {
        WriteAccessoryPets(DefaultPets());
        CompleteLevels(done);
        GUITutorials::Reset();
        UnlockPets(unlocked);
        DestroyImmediate(gui);
        DestroyImmediate(cam->gameObject());
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = scene.cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
        GameObject* camObj = GameObject::FindGlobal(MapManager::kControllerPath);
        controller = camObj->GetComponent<MapController>();
        view = camObj->GetComponent<AccessoriesController>();
        window = GameObject::FindGlobal(AccessoriesWindow::kName)->GetComponent<AccessoriesWindow>();
        unlock = GameObject::FindGlobal(NewAccessoryWindow::kName)->GetComponent<NewAccessoryWindow>();
        cafe = camObj->GetComponent<CafeController>();
    }
    static void Hub(const char* action, int32_t param = 0, int32_t param2 = 0) {
        EventManager::Instance()->TriggerEvent(WindowEvent(MapManager::kName, action, param, param2, 0, 0));
    }
    bool BarShown() const {
        return GameObject::FindGlobal(AccessoriesWindow::kBar)->GetComponent<SidePanelScript>()->isShown;
    }
    bool Shown(const char* windowName) const {
        return GameObject::FindGlobal(windowName)->GetComponent<GUIWindow>()->isShown;
    }
    // Wins `levelId` in the real end window and waits for its steps.
    void Win(int32_t levelId) {
        EventManager::Instance()->TriggerEvent(test::EndWindowShow(test::WonLevel(1, levelId, 1, 3, 5000)));
        Seconds(8.0f);
    }
    Vector3 CameraPosition() const { return controller->gameObject()->position(); }

    GameObject* root = nullptr;
    NewAccessoryWindow* unlock = nullptr;
    CafeController* cafe = nullptr;
};

TEST_F(AccessoriesSceneTest, FromTheCafeIntoTheViewDressingAPetAndBack) {
    Own(2, {1}, {});
    BuildScene(3, {1, 2, 3});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(cafe, nullptr);
    EXPECT_FALSE(BarShown());
    Hub("EnableCafe");
    Seconds(1.5f);
    const Vector3 inCafe = CameraPosition();
    Hub("ToggleAcc", 2);
    Seconds(1.0f);
    EXPECT_TRUE(view->IsEnabled());
    EXPECT_FALSE(cafe->IsEnabled());
    EXPECT_LT((CameraPosition() - view->cameraTarget->position()).magnitude(), 1e-3f);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(window->petId, 2);
    EXPECT_EQ(view->petPos, 2.0f);
    EXPECT_TRUE(Pet(1)->gameObject()->activeSelf());

    // Pet 2 puts its bandana on, and a swipe to the left brings pet 3.
    Tap(Icon(0)->gameObject());
    EXPECT_EQ(gm->GetPetAccessories(2)->accessoriesActive, std::vector<int32_t>{1});
    EXPECT_EQ(Worn(2), std::vector<std::string>{"Pet2Acc1"});
    // The hat and its effect hang on the head on the map's layer, which only the map's camera draws.
    GameObject* head = Pet(2)->anim->headBone.get();
    ASSERT_NE(head->Find("HatChangeEffect"), nullptr);
    EXPECT_EQ(head->Find("HatChangeEffect")->layer(), MapScene::kLayer);
    EXPECT_EQ(head->Find("Pet2Acc1")->FindDeep("Shape")->layer(), MapScene::kLayer);
    Swipe({900, 1400}, -60.0f, 6);
    Seconds(0.5f);
    EXPECT_EQ(window->petId, 3);

    // Back to the cafe.
    Tap(window->gameObject()->FindDeep("BackButton"));
    Seconds(1.0f);
    EXPECT_FALSE(view->IsEnabled());
    EXPECT_TRUE(cafe->IsEnabled());
    EXPECT_FALSE(BarShown());
    EXPECT_LT((CameraPosition() - inCafe).magnitude(), 1e-3f);
    // In the cafe the view no longer takes swipes.
    Swipe({900, 1400}, -60.0f, 6);
    Seconds(0.5f);
    EXPECT_EQ(view->petPos, 3.0f);
}

TEST_F(AccessoriesSceneTest, ShowMeFromTheEndWindowLandsInTheViewWithTheAccessoryTriedOn) {
    // Pet 2's sunglasses come with level 2, won for the first time.
    gm->SetCoins(0);
    BuildScene(1, {1, 2});
    Win(2);
    ASSERT_TRUE(Shown(NewAccessoryWindow::kName));
    EXPECT_TRUE(Shown(EndGameWindow::kName));
    EXPECT_EQ(unlock->title->text(), "Accessory Unlocked!");
    EXPECT_EQ(unlock->description->text(), "Do you want to try it out?");
    EXPECT_TRUE(unlock->closeButton->activeSelf());
    ASSERT_EQ(unlock->objCont->children().size(), 1u);
    EXPECT_EQ(unlock->objCont->children()[0]->name(), "Pet2Acc2GUI");
    Tap(unlock->gameObject()->FindDeep("TryOutButton"));
    Seconds(1.0f);
    EXPECT_FALSE(Shown(NewAccessoryWindow::kName));
    EXPECT_FALSE(Shown(EndGameWindow::kName));
    EXPECT_TRUE(view->IsEnabled());
    EXPECT_FALSE(controller->isEnabled);
    EXPECT_EQ(window->petId, 2);
    EXPECT_EQ(window->accessoriesActive, std::vector<int32_t>{2});
    EXPECT_EQ(Worn(2), std::vector<std::string>{"Pet2Acc2"});
    EXPECT_TRUE(window->buyButton->activeSelf());
    EXPECT_TRUE(gm->GetPetAccessories(2)->accessoriesOwned.empty());
    EXPECT_TRUE(unlock->objCont->children().empty()) << "the window's model goes once it has closed";
}

TEST_F(AccessoriesSceneTest, TheFirstPetsFirstAccessoryCannotBeClosedAndSelectsNothing) {
    EndGameWindow::isAccessoriesTutorialActive = [] { return true; };
    BuildScene(3, {1});
    Win(4);  // no accessory of its own: the tutorial's hat is announced
    ASSERT_TRUE(Shown(NewAccessoryWindow::kName));
    EXPECT_EQ(unlock->description->text(), "Let's try it out!");
    EXPECT_FALSE(unlock->closeButton->activeSelf());
    EXPECT_EQ(unlock->accId, -1);
    GUIWindow::CloseTopmostWindow();  // the back key
    Seconds(0.5f);
    EXPECT_TRUE(Shown(NewAccessoryWindow::kName));
    Tap(unlock->gameObject()->FindDeep("TryOutButton"));
    Seconds(1.0f);
    EXPECT_TRUE(view->IsEnabled());
    EXPECT_EQ(window->petId, 1);
    EXPECT_TRUE(window->accessoriesActive.empty());
    EXPECT_FALSE(window->buyButton->activeSelf());
    EXPECT_TRUE(Worn(1).empty());
}

TEST_F(AccessoriesSceneTest, TheAccessoriesTutorialPointsAtTheHatsSlotAndTheHatTakesThePlayerBackToTheCafe) {
    BuildScene(3, {1});
    auto& done = gm->data.tutorialsDone;
    done.erase(std::remove(done.begin(), done.end(), GUITutorials::TUTORIAL_ACCESSORIES), done.end());
    auto* tutorial = dynamic_cast<PetAccTutorial*>(
        GUITutorials::Instance().GetTutorial(GUITutorials::TUTORIAL_ACCESSORIES)->tutorial.get());
    ASSERT_NE(tutorial, nullptr);
    tutorial->step = 1;  // a level was won
    tutorial->isShown = true;
    Hub("EnableCafe");
    Seconds(1.5f);
    Hub("ToggleAcc", 1);
    Seconds(1.0f);
    EXPECT_EQ(tutorial->step, 2);
    GUITutorialCont* cont = GUITutorialCont::Instance();
    ASSERT_NE(cont->tutorialHighlight.get(), nullptr);
    const Vector3 highlight = cont->tutorialHighlight->gameObject()->position();
    const Vector3 slot = Icon(0)->gameObject()->position();
    EXPECT_NEAR(highlight.x, slot.x, 1.0f);
    EXPECT_NEAR(highlight.y, slot.y, 1.0f);
    // The price was given: the hat is paid for, worn, and the tutorial takes the player back to the cafe.
    EXPECT_GE(gm->Coins(), 50);
    const int32_t coins = gm->Coins();
    Tap(Icon(0)->gameObject());
    EXPECT_EQ(gm->Coins(), coins - 50);
    EXPECT_EQ(gm->GetPetAccessories(1)->accessoriesOwned, std::vector<int32_t>{1});
    Seconds(1.0f);
    EXPECT_FALSE(view->IsEnabled());
    EXPECT_TRUE(cafe->IsEnabled());
}

}  // namespace
}  // namespace zb
