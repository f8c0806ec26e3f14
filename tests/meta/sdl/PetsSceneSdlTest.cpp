// The developer scene "pets" in a real window under Xvfb: every pet of the table drawn where its model stands, each
// in a colour of its own, its head turned to the camera, and the floor and sky around them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "engine/anim/Animator.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "gui/GUIManager.h"
#include "meta/PetAnimator.h"
#include "meta/PetModels.h"
#include "meta/PetsScene.h"
#include "tests/sdl/SdlTestWindow.h"

namespace zb {
namespace {

using test::colourDistance;
using test::Rgb;
using test::rgbOf;

class PetsSceneSdlTest : public test::SdlTestWindow<640, 360> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Constants::clearResourceTableCaches();
        GUIManager::Clear();
        PetsScene::Register();
        root = PetsScene::Build();
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Resources::SetFolder({});
    }
    GameObject* root = nullptr;
};

TEST_F(PetsSceneSdlTest, EveryPetIsDrawnInItsOwnColoursWithItsHeadTurnedToTheCamera) {
    Frames(45);
    const Screenshot& shot = Shot("pets-scene.png");
    Camera* cam = GUIManager::Instance()->MapCamera();
    ASSERT_NE(cam, nullptr);
    const auto* director = root->GetComponent<PetsSceneDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(director->pets.size(), Constants::getPETSList()->size());
    const Rgb sky = rgbOf(shot.PixelAt(kW / 2, kH - 3));
    std::vector<Rgb> coats;
    for (const auto& entry : director->pets) {
        PetAnimator* pet = entry.pet.get();
        ASSERT_NE(pet, nullptr);
        GameObject* model = pet->gameObject();
        SCOPED_TRACE(model->name());
        EXPECT_EQ(Engine::Get().renderList().ByOwnerName(model->name()).size(), 1u);
        // The body where the camera puts it: neither sky nor floor.
        const Vector3 body = cam->WorldToScreenPoint(model->Find("Body")->position());
        ASSERT_GT(body.z, 0.0f);
        const Rgb coat = rgbOf(shot.PixelAt(static_cast<int>(body.x), static_cast<int>(body.y)));
        EXPECT_GT(colourDistance(coat, sky), 60);
        coats.push_back(coat);
        // The head is on screen and drawn, and its face points at the camera.
        GameObject* head = pet->headBone.get();
        const Vector3 h = cam->WorldToScreenPoint(head->position());
        EXPECT_TRUE(h.x > 0 && h.x < kW && h.y > 0 && h.y < kH);
        EXPECT_GT(colourDistance(rgbOf(shot.PixelAt(static_cast<int>(h.x), static_cast<int>(h.y))), sky), 60);
        EXPECT_FLOAT_EQ(pet->headRotationCoef, 1.0f);
        const Vector3 face = head->rotation() * PetModels::FaceFrame() * Vector3::forward();
        const Vector3 toCam = (cam->gameObject()->position() - head->position()).normalized();
        EXPECT_GT(Vector3::Dot(face, toCam), std::cos(15.0f * Mathf::Deg2Rad));
        // Dressed in an accessory of its own.
        EXPECT_EQ(pet->accs.size(), 1u);
    }
    for (size_t i = 0; i < coats.size(); ++i)
        for (size_t j = i + 1; j < coats.size(); ++j)
            EXPECT_GT(colourDistance(coats[i], coats[j]), 60) << "pets " << i << " and " << j << " look alike";
}

// The window models "Pet%d" under an interface camera (virtual pixels, looking along +z): each pet drawn around its
// holder, barking and then hanging its tongue out with the head in the window pose, the face towards the viewer.
TEST_F(PetsSceneSdlTest, TheWindowModelsStandInTheirHoldersFacingTheViewer) {
    Destroy(root);
    Destroy(GameObject::FindGlobal("MapController"));
    GameObject* camObj = GameObject::Create("GUICamera");
    camObj->setLocalPosition({0, 0, -1000});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 300.0f;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    cam->backgroundColor = {0.2f, 0.2f, 0.3f, 1.0f};
    const auto pets = Constants::getPETSList();
    std::vector<GameObject*> holders;
    for (size_t i = 0; i < pets->size(); ++i) {
        GameObject* holder = GameObject::Create("Holder" + std::to_string(i));
        holder->setLocalPosition({(static_cast<float>(i) - 1.0f) * 330.0f, 0, 0});
        GameObject* model = Instantiate("Pet" + std::to_string((*pets)[i]->id), holder);
        ASSERT_NE(model, nullptr);
        holders.push_back(holder);
    }
    Frames(60);
    const Screenshot& shot = Shot("pets-windows.png");
    const Rgb back = rgbOf(shot.PixelAt(5, 5));
    for (GameObject* holder : holders) {
        SCOPED_TRACE(holder->name());
        auto* pet = holder->GetComponentInChildren<PetAnimator>();
        ASSERT_NE(pet, nullptr);
        EXPECT_TRUE(pet->guiRotation);
        EXPECT_EQ(pet->anim->currentStateName(), pet->animatorName + "Hanging");
        const Vector3 at = cam->WorldToScreenPoint(holder->position());
        EXPECT_GT(colourDistance(rgbOf(shot.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y))), back), 60);
        const Vector3 face = pet->headBone->rotation() * PetModels::FaceFrame() * Vector3::forward();
        EXPECT_LT(face.z, -0.5f);
    }
}

}  // namespace
}  // namespace zb
