// The first visit to the cafe in a real SDL2 window under Xvfb, on the shipped tables and the real cafe, all with the
// mouse: the cafe opened as the rescue window's button opens it, Daisy clicked, the food dragged onto her, the wash
// scrubbed on with the button held, the bubbles' continue buttons clicked, and the visit ending on the map with the
// next level's start window. The pictures are written into $ZB_SHOTS when it is set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialBoardHand.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "level/BoardRegistration.h"
#include "level/MenuScene.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapBars.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "meta/PetUI.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

// 540 x 960: the design screen at half its size, large enough to read the bubbles.
class PetUnlockTutorialSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GameManager* gm = test::NewPlayerInMemory();
        // Level 1 won: level 2 is open, and with it the first visit to the cafe (a later lesson opens more).
        for (int32_t id = 1; id < highest; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        for (int32_t id : done) gm->data.tutorialsDone.push_back(id);
        GUITutorials::Reset();
        // Daisy is rescued once the tutorials are set up, as the band-aid flow does it.
        GUITutorials::Instance();
        auto pet = gm->GetPet(1);
        pet->isUnlocked = true;
        gm->UpdatePet(pet);
        RegisterBoardTemplates();
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        cafe = GameObject::FindGlobal(MapManager::kControllerPath)->GetComponent<CafeController>();
        panel = PetUI::Find();
        cont = GUITutorialCont::Instance();
        Frames(3);
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    std::string Bubble() const {
        TutorialBubble* b = cont->tutorialBubble.get();
        if (!b) return "";
        return b->callback ? b->bubbleTextButton->text() : b->bubbleTextNormal->text();
    }
    void ClickContinue() {
        TutorialBubble* b = cont->tutorialBubble.get();
        ASSERT_NE(b, nullptr);
        SdlTestWindow::ClickWithMouse(cam, b->gameObject()->Find("ButtonTextCont/ContinueButton"));
    }
    // Window pixels (origin top-left) of a screen point.
    static int X(Vector3 p) { return static_cast<int>(p.x); }
    static int Y(Vector3 p) { return kH - static_cast<int>(p.y); }
    Vector3 OnScreen(const GameObject* g) const { return cam->WorldToScreenPoint(g->position()); }
    void Click(Vector3 at) {
        SdlBackend::PushMouseMotion(X(at), Y(at), false);
        SdlBackend::PushMouseButton(true, X(at), Y(at));
        Frames(2);
        SdlBackend::PushMouseButton(false, X(at), Y(at));
        Frames(2);
    }
    // The panel's paid icon dragged onto the pet with the button held; let go there unless `hold`.
    void DragPaidIcon(bool hold) { DragIcon(panel->paidAction->gameObject(), hold); }
    void DragIcon(const GameObject* icon, bool hold) {
        const Vector3 from = OnScreen(icon);
        const Vector3 to = OnScreen(panel->midCollider->gameObject());
        SdlBackend::PushMouseMotion(X(from), Y(from), false);
        SdlBackend::PushMouseButton(true, X(from), Y(from));
        Frames(2);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            SdlBackend::PushMouseMotion(X(from) + static_cast<int>((X(to) - X(from)) * t),
                                        Y(from) + static_cast<int>((Y(to) - Y(from)) * t), true);
            Frames(1);
        }
        if (!hold) SdlBackend::PushMouseButton(false, X(to), Y(to));
        Frames(2);
    }
    // The circle highlight's hole as drawn: compared with the same frame drawn without the highlight, the pixels
    // inside the circle are as they were and those of the dimmed ring and beyond are darker. `target` (screen
    // points) is where the hole is to be.
    void ExpectCircleHoleAt(Vector3 target, const char* shot) {
        ASSERT_TRUE(cont->tutorialHighlight);
        GameObject* h = cont->tutorialHighlight->gameObject();
        const Vector3 centre = cam->WorldToScreenPoint(h->position());
        const Vector3 edge = cam->WorldToScreenPoint(cont->tutorialHighlight->colliders[1]->position());
        const float r = edge.x - centre.x;
        ASSERT_GT(r, 30.0f) << "the hole is shut";
        EXPECT_LT(std::hypot(target.x - centre.x, target.y - centre.y), r * 0.3f) << "the hole is not on its target";
        const Screenshot lit = Shot(shot);
        h->SetActive(false);
        const Screenshot plain = Shot("plain.png");
        h->SetActive(true);
        auto luma = [](uint32_t p) {
            const test::Rgb c = test::rgbOf(p);
            return 0.3f * static_cast<float>(c.r) + 0.59f * static_cast<float>(c.g) + 0.11f * static_cast<float>(c.b);
        };
        int dimmedSeen = 0;
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
            for (float f : {0.0f, 0.4f, 0.75f, 1.15f, 1.6f}) {
                const int x = static_cast<int>(centre.x + std::cos(a) * r * f);
                const int y = static_cast<int>(centre.y + std::sin(a) * r * f);
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                const float before = luma(plain.PixelAt(x, y)), after = luma(lit.PixelAt(x, y));
                if (f < 0.8f) {
                    EXPECT_NEAR(after, before, 6.0f) << "dimmed inside the hole at (" << x << ", " << y << ")";
                } else if (before > 40.0f) {
                    EXPECT_LT(after, before * 0.5f) << "not dimmed outside the hole at (" << x << ", " << y << ")";
                    ++dimmedSeen;
                }
            }
        }
        EXPECT_GT(dimmedSeen, 8);
    }
    // Frames until `done` or `seconds` have passed.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    int32_t highest = 2;
    std::vector<int32_t> done;
    GameObject* root = nullptr;
    Camera* cam = nullptr;
    CafeController* cafe = nullptr;
    PetUI* panel = nullptr;
    GUITutorialCont* cont = nullptr;
};

TEST_F(PetUnlockTutorialSdlTest, TheFirstVisitIsPlayedWithTheMouseAndEndsOnTheNextLevelsStartWindow) {
    ASSERT_NE(cafe, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(cont, nullptr);
    EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "EnableCafe", 0.0f));
    Frames(60);
    Shot("cafe-1-tap-daisy.png");
    EXPECT_EQ(Bubble(), "Tap on Daisy to feed her with pet crackers!");
    // Daisy shows through the circle, undimmed, and the click on her gets through.
    ExpectCircleHoleAt(cafe->GetPetScreenPos(1), "cafe-1-circle.png");

    Click(cafe->GetPetScreenPos(1));
    Frames(40);
    Shot("cafe-2-feed-hand.png");
    ASSERT_TRUE(panel->isShown) << "the click did not reach Daisy";
    ASSERT_TRUE(cont->hand);
    EXPECT_TRUE(cont->hand->IsShown());

    DragPaidIcon(false);
    ASSERT_TRUE(FramesUntil([&] { return Bubble() == "Congratulations, you got a free power-up!"; }, 10.0f));
    Frames(30);
    Shot("cafe-3-powerup.png");
    ClickContinue();
    Frames(50);
    Shot("cafe-4-wash.png");
    EXPECT_EQ(Bubble(), "Daisy has also gotten herself dirty. Let's wash her!");
    EXPECT_EQ(cont->hand->points.size(), 7u);
    ASSERT_TRUE(panel->isShown);

    // The wash: the icon dropped with the button held, then rubbed over her back until the foam is whole.
    DragPaidIcon(true);
    GameObject* model = cafe->Pet(1)->model();
    const auto* box = model->GetComponent<BoxCollider>();
    Camera* mapCam = GUIManager::Instance()->MapCamera();
    for (float dz : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        for (float dx : {-0.48f, -0.16f, 0.16f, 0.48f}) {
            if (!cafe->PetDraggingEnabled()) break;
            const Vector3 at =
                mapCam->WorldToScreenPoint(model->TransformPoint(box->center + Vector3{dx, box->size.y / 2, dz}));
            SdlBackend::PushMouseMotion(X(at), Y(at), true);
            Frames(8);
        }
    Shot("cafe-5-foam.png");
    EXPECT_FALSE(cafe->PetDraggingEnabled());
    SdlBackend::PushMouseButton(false, kW / 2, kH / 2);
    ASSERT_TRUE(FramesUntil([&] { return cont->tutorialBubble && cont->tutorialBubble->callback; }, 6.0f));
    Frames(30);
    Shot("cafe-6-clean.png");
    ClickContinue();
    Frames(60);
    Shot("cafe-7-map.png");
    EXPECT_TRUE(GameManager::Instance()->IsTutorialDone(GUITutorials::TUTORIAL_PET_UNLOCK));
    EXPECT_EQ(Bubble(), "");
    GameObject* start = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->GetComponent<GUIWindow>()->isShown);
}

// Playing, from level 5: the bone dragged onto Daisy, the panel closed, and the lesson's circle on the bar's pet
// button, which the mouse clicks through to the map.
class PetPlayTutorialSdlTest : public PetUnlockTutorialSdlTest {
  protected:
    void SetUp() override {
        highest = 5;
        done = {GUITutorials::TUTORIAL_PET_UNLOCK};
        PetUnlockTutorialSdlTest::SetUp();
    }
};

TEST_F(PetPlayTutorialSdlTest, TheMapSwitchIconShowsThroughItsCircleAndTakesTheClick) {
    ASSERT_NE(cafe, nullptr);
    ASSERT_NE(panel, nullptr);
    EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "EnableCafe", 0.0f));
    Frames(60);
    EXPECT_EQ(Bubble(), "You can play with Daisy anytime you want!");
    Click(cafe->GetPetScreenPos(1));
    Frames(40);
    ASSERT_TRUE(panel->isShown) << "the click did not reach Daisy";
    DragIcon(panel->gameObject()->FindDeep("4"), false);  // the bone
    ASSERT_TRUE(FramesUntil([&] { return Bubble() == "Awesome job! Daisy's happy as a clam!"; }, 10.0f));
    Frames(30);
    ClickContinue();
    Frames(40);
    ASSERT_TRUE(panel->isShown);
    SdlBackend::PushMouseMotion(kW / 2, kH / 2, false);  // the pointer away from what the picture compares
    ClickWithMouse(cam, panel->gameObject()->Find("CloseButton"));
    Frames(40);
    EXPECT_EQ(Bubble(), "This icon lets you switch between the map and the Pet Cafe!");
    GameObject* bars = GameObject::FindGlobal(MapBars::kName);
    ASSERT_NE(bars, nullptr);
    GameObject* button = bars->FindDeep("PetButton");
    ASSERT_NE(button, nullptr);
    ExpectCircleHoleAt(OnScreen(button), "cafe-8-icon-circle.png");
    ClickWithMouse(cam, button);
    Frames(60);
    Shot("cafe-9-map.png");
    EXPECT_TRUE(GameManager::Instance()->IsTutorialDone(GUITutorials::TUTORIAL_PET_PLAY));
    EXPECT_FALSE(cafe->IsEnabled());
}

}  // namespace
}  // namespace zb
