// The cafe in a real window under Xvfb, on the shipped tables: the map switched to the cafe, a click on the hungry
// pet that opens its panel beside the zoomed pet, and one feeding made with real mouse events (press on the food
// icon, motion with the button held onto the pet, release) that pays the crackers and plays the meal.
#include <gtest/gtest.h>

#include "config/Constants.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "level/MenuScene.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "meta/PetUI.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

class CafeSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        gm = test::NewPlayerInMemory();
        for (int32_t id = 1; id <= 7; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 3;
            gm->UpdateLevel(r);
        }
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        auto pet = gm->GetPet(1);
        pet->isUnlocked = true;
        pet->state = Constants::PET_STATE_HUNGRY;
        gm->UpdatePet(pet);
        gm->data.crackers = 200;
        MenuScene::Build();
        MapScene::Build(false);
        Frames(30);
        cafe = GameObject::FindGlobal(MapManager::kControllerPath)->GetComponent<CafeController>();
        panel = PetUI::Find();
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    // Window pixels (origin top-left) of a screen point (origin bottom-left).
    static int X(Vector3 p) { return static_cast<int>(p.x); }
    static int Y(Vector3 p) { return kH - static_cast<int>(p.y); }

    GameManager* gm = nullptr;
    CafeController* cafe = nullptr;
    PetUI* panel = nullptr;
};

TEST_F(CafeSdlTest, ThePanelStandsBesideTheZoomedPetAndAFeedWithTheMousePays) {
    ASSERT_NE(cafe, nullptr);
    ASSERT_NE(panel, nullptr);
    EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "EnableCafe", 0.0f));
    Frames(60);
    ASSERT_TRUE(cafe->IsEnabled());
    Shot("cafe.png");

    const Vector3 pet = cafe->GetPetScreenPos(1);
    ASSERT_GT(pet.x, 0.0f);
    ASSERT_LT(pet.x, static_cast<float>(kW));
    SdlBackend::PushMouseMotion(X(pet), Y(pet), false);
    SdlBackend::PushMouseButton(true, X(pet), Y(pet));
    Frames(2);
    SdlBackend::PushMouseButton(false, X(pet), Y(pet));
    Frames(60);
    ASSERT_TRUE(panel->isShown);
    Shot("cafe-panel.png");
    // The pet is in the middle now and the food icon to its right, both inside the window.
    const Vector3 zoomed = cafe->GetPetScreenPos(1);
    EXPECT_NEAR(zoomed.x, kW / 2.0f, kW * 0.1f);
    Camera* gui = GUIManager::Instance()->GUICamera();
    const Vector3 icon = gui->WorldToScreenPoint(panel->paidAction->gameObject()->position());
    EXPECT_GT(icon.x, zoomed.x);
    EXPECT_LT(icon.x, static_cast<float>(kW));

    const int32_t crackers = gm->Crackers();
    const Vector3 middle = gui->WorldToScreenPoint(panel->midCollider->gameObject()->position());
    SdlBackend::PushMouseMotion(X(icon), Y(icon), false);
    SdlBackend::PushMouseButton(true, X(icon), Y(icon));
    Frames(2);
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        SdlBackend::PushMouseMotion(X(icon) + static_cast<int>((X(middle) - X(icon)) * t),
                                    Y(icon) + static_cast<int>((Y(middle) - Y(icon)) * t), true);
        Frames(1);
    }
    SdlBackend::PushMouseButton(false, X(middle), Y(middle));
    Frames(30);
    Shot("cafe-feed.png");
    const auto prog = GameUtils::GetPetsProgression();
    ASSERT_TRUE(prog);
    EXPECT_EQ(gm->Crackers(), crackers - prog->actionCost);
    EXPECT_EQ(gm->GetPet(1)->state, Constants::PET_STATE_NONE);
    EXPECT_TRUE(cafe->Pet(1)->IsAnimatingAction());
    Frames(300);
    Shot("cafe-after.png");
    EXPECT_FALSE(cafe->Pet(1)->IsAnimatingAction());
}

}  // namespace
}  // namespace zb
