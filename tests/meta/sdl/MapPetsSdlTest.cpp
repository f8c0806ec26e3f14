// The waiting pets on the map in a real window under Xvfb: each drawn at its spot beside its levels, idling through
// its queue with the band-aid counter in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "core/Sprintf.h"
#include "engine/anim/Animator.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "level/MenuScene.h"
#include "meta/MapController.h"
#include "meta/MapManager.h"
#include "meta/MapPet.h"
#include "meta/MapScene.h"
#include "meta/PetAnimator.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

using test::Rgb;
using test::rgbOf;

// Builds the menu and the map once for a new in-memory player, then walks the pet table in a
// single test. For each pet the map camera moves to its spot, some frames run and a screenshot is
// taken, so the scene objects, the render list and the pixels are checked for the same moment. The
// loop shares one scene, and each pet is checked only after its own camera move.
class MapPetsSdlTest : public test::SdlTestWindow<480, 800> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        // A skip in the base SetUp leaves only that function, so this one has to return by itself
        // before it builds anything.
        if (IsSkipped()) return;
        GameManager* gm = test::NewPlayerInMemory();
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        MenuScene::Build();
        MapScene::Build(false);
        Frames(30);
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
};

TEST_F(MapPetsSdlTest, EveryWaitingPetIdlesAtItsSpotWithItsCounter) {
    auto* controller = GameObject::FindGlobal(MapManager::kControllerPath)->GetComponent<MapController>();
    ASSERT_NE(controller, nullptr);
    Camera* cam = controller->mapCamera->cam.get();
    const auto pets = Constants::getPETSList();
    ASSERT_EQ(controller->pets.size(), pets->size());
    for (const auto& info : *pets) {
        SCOPED_TRACE(info->id);
        MapPet* spot = controller->Pet(info->id);
        ASSERT_NE(spot, nullptr);
        controller->MoveToPet(info->id);
        Frames(20);
        const Screenshot& shot = Shot(Sprintf::s("map-pet%d.png", info->id));
        // Waiting: the model shown and idling, its counter "collected/needed".
        EXPECT_TRUE(spot->enabledCont->activeInHierarchy());
        EXPECT_FALSE(spot->disabledCont->activeInHierarchy());
        // The new player has no level results, so the collected count is 0: a pet needing four
        // band-aids reads "0/4".
        EXPECT_EQ(spot->progressText->text(), Sprintf::s("0/%d", static_cast<int32_t>(info->bandAids->size())));
        GameObject* model = spot->anim->gameObject();
        EXPECT_EQ(Engine::Get().renderList().ByOwnerName(model->name()).size(), 1u);
        const Animator* a = spot->anim->anim.get();
        // During a transition the state being entered counts; its name is empty otherwise. State
        // names begin with the animator's name, which is cut off to compare with the plain step
        // names.
        const std::string state = (a->nextStateName().empty() ? a->currentStateName() : a->nextStateName())
                                      .substr(spot->anim->animatorName.size());
        const auto& steps = MapPet::IdleSteps();
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const MapPet::IdleStep& s) {
            return state == s.state;
        })) << state;
        // Drawn where the camera shows its body: not the grass round it.
        const Vector3 body = cam->WorldToScreenPoint(model->Find("Body")->position());
        ASSERT_TRUE(body.x > 0 && body.x < kW && body.y > 0 && body.y < kH);
        // Sampled anew from each shot, at the left edge half-way up, because the camera has moved.
        const Rgb grass = rgbOf(shot.PixelAt(5, kH / 2));
        const Rgb coat = rgbOf(shot.PixelAt(static_cast<int>(body.x), static_cast<int>(body.y)));
        // Sums the channel differences: a coat of 200,150,90 on grass of 115,173,92 gives 85 + 23
        // + 2 = 110, which passes.
        EXPECT_GT(std::abs(coat.r - grass.r) + std::abs(coat.g - grass.g) + std::abs(coat.b - grass.b), 60);
    }
}

}  // namespace
}  // namespace zb
