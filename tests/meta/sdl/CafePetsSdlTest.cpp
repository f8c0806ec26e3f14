// The cafe area of the map scene in a real window under Xvfb: every pet of the table drawn where its model stands,
// each in colours of its own, its head turned towards the camera, and the need bubbles of the needy pets drawn over
// them on the interface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/PetInfo.h"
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
#include "level/MenuScene.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapCamera.h"
#include "meta/MapManager.h"
#include "meta/MapPetSprite.h"
#include "meta/MapScene.h"
#include "meta/PetAnimator.h"
#include "meta/PetIconOverlay.h"
#include "meta/PetModels.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

using test::colourDistance;
using test::Rgb;
using test::rgbOf;

class CafePetsSdlTest : public test::SdlTestWindow<480, 800> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GameManager* gm = test::NewPlayerInMemory();
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        // Pet 1 hungry, pet 2 dirty, the others content.
        for (const auto& info : *Constants::getPETSList()) {
            auto pet = gm->GetPet(info->id);
            pet->isUnlocked = true;
            pet->state = info->id == 1   ? Constants::PET_STATE_HUNGRY
                         : info->id == 2 ? Constants::PET_STATE_DIRTY
                                         : Constants::PET_STATE_NONE;
            // Pet 3 was fed a moment ago: its time to the next meal shows.
            if (info->id == 3) pet->nextCollectTime = Utils::GetUnixTimestamp() + 3900;
            gm->UpdatePet(pet);
        }
        MenuScene::Build();
        MapScene::Build(false);
        Frames(30);
        EventManager::Instance()->TriggerEvent(WindowEvent(MapManager::kName, "EnableCafe", 0, 0, 0, 0));
        Frames(90);  // the glide into the cafe, and the pets settled in their moods
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
};

TEST_F(CafePetsSdlTest, ThePetsStandDistinctWithTheirHeadsTurnedAndTheNeedyOnesCarryABubble) {
    GameObject* camObj = GameObject::FindGlobal(MapManager::kControllerPath);
    ASSERT_NE(camObj, nullptr);
    auto* cafe = camObj->GetComponent<CafeController>();
    ASSERT_NE(cafe, nullptr);
    ASSERT_TRUE(cafe->IsEnabled());
    // Room for the whole cafe: the camera stands back over its middle pet.
    cafe->mapCamera->SetZoomLevel(1.0f);
    cafe->mapCamera->SetPosition(cafe->GetPetLocalPos(2) + Vector3{0, 0, -3});
    // Every pet's next step turns its head (as the hub's "PlayCafePetAnimation" asks).
    for (const auto& [id, handle] : cafe->pets) cafe->PlayPetAnimation(id, "Idle", 10.0f, true);
    Frames(40);
    const Screenshot& shot = Shot("cafe-pets.png");
    Camera* cam = GUIManager::Instance()->MapCamera();
    Camera* gui = GUIManager::Instance()->GUICamera();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(gui, nullptr);
    // Pixels by screen point (origin bottom-left).
    auto px = [&shot](Vector3 p) { return rgbOf(shot.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y))); };
    // The floor half-way between pets 1 and 2, off their rugs.
    Vector3 between = (cafe->GetPetLocalPos(1) + cafe->GetPetLocalPos(2)) * 0.5f;
    between.y = 0.0f;
    const Rgb floor = px(cam->WorldToScreenPoint(cafe->petCont->TransformPoint(between)));
    std::vector<Rgb> coats;
    int turned = 0;
    ASSERT_EQ(cafe->pets.size(), Constants::getPETSList()->size());
    for (const auto& [id, handle] : cafe->pets) {
        CafePet* pet = handle.get();
        ASSERT_NE(pet, nullptr);
        SCOPED_TRACE(id);
        PetAnimator* a = pet->anim.get();
        GameObject* model = a->gameObject();
        EXPECT_EQ(Engine::Get().renderList().ByOwnerName(model->name()).size(), 1u);
        const Vector3 body = cam->WorldToScreenPoint(model->Find("Body")->position());
        ASSERT_GT(body.z, 0.0f);
        ASSERT_TRUE(body.x > 0 && body.x < kW && body.y > 0 && body.y < kH) << body.x << "," << body.y;
        const Rgb coat = px(body);
        EXPECT_GT(colourDistance(coat, floor), 60);
        coats.push_back(coat);
        // The head, turned towards the camera. The face meets a camera 30
        // degrees above it exactly; the cafe's looks down more steeply, so the turn is checked across the floor.
        GameObject* head = a->headBone.get();
        if (a->headRotationCoef >= 1.0f) {
            ++turned;
            Vector3 face = head->rotation() * PetModels::FaceFrame() * Vector3::forward();
            Vector3 toCam = cam->gameObject()->position() - head->position();
            face.y = toCam.y = 0.0f;
            EXPECT_GT(Vector3::Dot(face.normalized(), toCam.normalized()), std::cos(30.0f * Mathf::Deg2Rad));
        }
    }
    EXPECT_EQ(turned, static_cast<int>(cafe->pets.size()));
    // The time to pet 3's next meal, on the floor in front of it.
    CafePet* fed = cafe->Pet(3);
    ASSERT_NE(fed, nullptr);
    EXPECT_TRUE(fed->collectTimeText->enabled());
    EXPECT_EQ(fed->collectTimeText->text().rfind("1h ", 0), 0u) << fed->collectTimeText->text();
    for (size_t i = 0; i < coats.size(); ++i)
        for (size_t j = i + 1; j < coats.size(); ++j)
            EXPECT_GT(colourDistance(coats[i], coats[j]), 60) << "pets " << i << " and " << j << " look alike";

    // The bubbles of the hungry and the dirty pet, drawn on the interface above them.
    PetIconOverlay* overlay = PetIconOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->petIcons.size(), 2u);
    for (int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(overlay->petIcons.count(id), 1u);
        MapPetSprite2* bubble = overlay->petIcons[id].sprite.get();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->iconSprite->spriteName(), id == 1 ? "pet_hungry_map" : "pet_wash_map");
        const Vector3 at = gui->WorldToScreenPoint(bubble->gameObject()->position());
        const Vector3 petAt = cam->WorldToScreenPoint(overlay->petIcons[id].parent->position());
        EXPECT_GT(at.y, petAt.y) << "above its pet";
        EXPECT_NEAR(at.x, petAt.x, 40.0f);
        EXPECT_GT(colourDistance(px(at), floor), 60);
    }
}

}  // namespace
}  // namespace zb
