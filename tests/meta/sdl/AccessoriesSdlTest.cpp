// The accessories view in a real window under Xvfb, entered from the cafe as the hub enters it: the centred pet drawn
// wearing its accessory where the map camera shows its head, its neighbours smaller beside it, and the window's bar
// with the slots' frames and the accessories' icons drawn where the interface camera puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "config/Constants.h"
#include "core/EventManager.h"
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
#include "level/MenuScene.h"
#include "meta/AccPet.h"
#include "meta/AccessoriesController.h"
#include "meta/AccessoriesWindow.h"
#include "meta/AccessoryIcon.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "meta/NewAccessoryWindow.h"
#include "meta/PetAnimator.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

using test::colourDistance;
using test::Rgb;
using test::rgbOf;

class AccessoriesSdlTest : public test::SdlTestWindow<360, 640> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GameManager* gm = test::NewPlayerInMemory();
        for (int32_t id = 1; id <= 7; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 3;
            gm->UpdateLevel(r);
        }
        for (int32_t id = 1; id <= 3; ++id) {
            auto pet = gm->GetPet(id);
            pet->isUnlocked = true;
            gm->UpdatePet(pet);
        }
        auto worn = gm->GetPetAccessories(2);
        worn->accessoriesOwned = {1};
        worn->accessoriesActive = {1};
        gm->UpdatePetAccessories(worn);
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        MenuScene::Build();
        MapScene::Build(false);
        Frames(10);
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    static void Hub(const char* action, int32_t param = 0) {
        EventManager::Instance()->TriggerEvent(WindowEvent(MapManager::kName, action, param, 0, 0, 0));
    }
};

TEST_F(AccessoriesSdlTest, ThePetWearsItsAccessoryInTheViewAndTheWindowsIconsAreDrawn) {
    Hub("EnableCafe");
    Frames(90);
    Hub("ToggleAcc", 2);
    Frames(120);
    const Screenshot& shot = Shot("accessories.png");
    GameObject* camObj = GameObject::FindGlobal(MapManager::kControllerPath);
    auto* view = camObj->GetComponent<AccessoriesController>();
    ASSERT_TRUE(view->IsEnabled());
    Camera* cam = GUIManager::Instance()->MapCamera();
    ASSERT_NE(cam, nullptr);
    const Rgb wall = rgbOf(shot.PixelAt(kW / 2, kH - 120));  // below the top bar

    // The centred pet wears its accessory, on the map's layer, drawn at the head.
    AccPet* pet = view->Pet(2);
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(pet->anim->accs.size(), 1u);
    GameObject* hat = pet->anim->accs[0].get();
    EXPECT_EQ(hat->name(), "Pet2Acc1");
    const Vector3 head = cam->WorldToScreenPoint(pet->anim->headBone->position());
    ASSERT_GT(head.z, 0.0f);
    EXPECT_GT(head.x, kW * 0.3f);
    EXPECT_LT(head.x, kW * 0.7f);
    EXPECT_GT(head.y, kH * 0.45f) << "above the window's bar";
    EXPECT_GT(colourDistance(rgbOf(shot.PixelAt(static_cast<int>(head.x), static_cast<int>(head.y))), wall), 60);
    // Its neighbours stand smaller on either side, in sight.
    for (int32_t id : {1, 3}) {
        const Vector3 p = cam->WorldToScreenPoint(view->Pet(id)->gameObject()->position());
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, static_cast<float>(kW));
        EXPECT_EQ(view->Pet(id)->gameObject()->localScale().x, 0.5f);
    }

    // The window's slots: their frames and icons drawn where the interface camera shows them.
    auto* window = GameObject::FindGlobal(AccessoriesWindow::kName)->GetComponent<AccessoriesWindow>();
    Camera* gui = GUIManager::Instance()->GUICamera();
    ASSERT_EQ(window->petId, 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AccessoryIcon* icon = window->accessories[static_cast<size_t>(i)].get();
        ASSERT_TRUE(icon->unlockedCont->activeInHierarchy());
        ASSERT_EQ(icon->accCont->children().size(), 1u);
        EXPECT_EQ(Engine::Get().renderList().ByOwnerName(icon->accCont->children()[0]->name()).size(), 1u);
        const Vector3 at = gui->WorldToScreenPoint(icon->gameObject()->position());
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, kH * 0.4f);
        // Across the slot: the bar, the frame's fill, and the icon's plate and picture, darker lines among them.
        auto pixel = [&](float dx) {
            const Vector3 p = gui->WorldToScreenPoint(icon->gameObject()->position() + Vector3{dx, 0, 0});
            return rgbOf(shot.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
        };
        const Rgb bar = pixel(-122.0f);
        const Rgb fill = pixel(-95.0f);
        int32_t picture = 0;
        for (float dx = -70.0f; dx <= 70.0f; dx += 3.0f) picture = std::max(picture, colourDistance(pixel(dx), fill));
        EXPECT_GT(colourDistance(bar, fill), 20) << "the frame stands out of the bar";
        EXPECT_GT(picture, 150) << "the icon is drawn in the frame";
    }
    EXPECT_EQ(window->accessories[0]->unlockedSprite->spriteName(), AccessoryIcon::kFrameSelected);

    // With the mouse: the sunglasses tried on (their price on the buy button), a drag to the next pet, and back.
    ClickWithMouse(gui, window->accessories[1]->gameObject());
    Frames(30);
    Shot("accessories-tried-on.png");
    EXPECT_EQ(pet->anim->accs.at(0)->name(), "Pet2Acc2");
    EXPECT_TRUE(window->buyButton->activeSelf());
    EXPECT_EQ(window->buyAmount->text(), "1000");
    DragWithMouse({300, 450}, {140, 450});
    Frames(30);
    EXPECT_EQ(window->petId, 3);
    ClickWithMouse(gui, window->gameObject()->FindDeep("BackButton"));
    Frames(60);
    EXPECT_FALSE(view->IsEnabled());
}

// The unlock window over the map: its title, the accessory's icon before the turning rays, and "Show me!".
TEST_F(AccessoriesSdlTest, TheUnlockWindowShowsTheAccessoryBeforeItsRays) {
    EventManager::Instance()->TriggerEvent(WindowEvent(NewAccessoryWindow::kName, "Show", true, 2, 2, Callback()));
    Frames(90);
    const Screenshot& shot = Shot("new-accessory.png");
    auto* unlock = GameObject::FindGlobal(NewAccessoryWindow::kName)->GetComponent<NewAccessoryWindow>();
    ASSERT_EQ(unlock->objCont->children().size(), 1u);
    GameObject* icon = unlock->objCont->children()[0];
    EXPECT_EQ(Engine::Get().renderList().ByOwnerName(icon->name()).size(), 1u);
    EXPECT_EQ(Engine::Get().renderList().ByOwnerName("RadialRays").size(), 1u);
    Camera* gui = GUIManager::Instance()->GUICamera();
    auto pixel = [&](Vector3 world) {
        const Vector3 p = gui->WorldToScreenPoint(world);
        return rgbOf(shot.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    // The icon floats up and down by 13 about the rays' centre: its plate covers the middle all the while.
    const Vector3 centre = unlock->objCont->position();
    const Rgb panel = pixel(centre + Vector3{-330, -250, 0});
    EXPECT_GT(colourDistance(pixel(centre), panel), 20);
    EXPECT_EQ(unlock->title->text(), "Accessory Unlocked!");
    EXPECT_TRUE(unlock->closeButton->activeSelf());
}

}  // namespace
}  // namespace zb
