// The first visit to the cafe in a real SDL2 window under Xvfb, on the shipped tables: the stand-in cafe sends the
// moments, the bubbles' continue buttons are clicked with the mouse, and the visit ends on the map with the next
// level's start window. The pictures are written into $ZB_SHOTS when it is set.
#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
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
#include "level/BoardRegistration.h"
#include "level/CafeStandIn.h"
#include "level/MenuScene.h"
#include "meta/MapScene.h"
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
        // Level 1 won: level 2 is open, and with it the first visit to the cafe.
        auto r = gm->GetLevel(1, 1);
        r->stars = 2;
        gm->UpdateLevel(r);
        GUITutorials::Reset();
        RegisterBoardTemplates();
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        cafe = CafeStandIn::Find();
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
    void Send(const char* moment) {
        ASSERT_TRUE(cafe->Send(moment));
        Frames(2);
    }

    GameObject* root = nullptr;
    Camera* cam = nullptr;
    CafeStandIn* cafe = nullptr;
    GUITutorialCont* cont = nullptr;
};

TEST_F(PetUnlockTutorialSdlTest, TheFirstVisitIsPlayedWithTheMouseAndEndsOnTheNextLevelsStartWindow) {
    ASSERT_NE(cafe, nullptr);
    ASSERT_NE(cont, nullptr);
    Send("PetCafeOpen");
    Frames(30);
    Shot("cafe-1-tap-daisy.png");
    EXPECT_EQ(Bubble(), "Tap on Daisy to feed her with pet crackers!");

    Send("PetSelected");
    Frames(30);
    Shot("cafe-2-feed-hand.png");
    ASSERT_TRUE(cont->hand);
    EXPECT_TRUE(cont->hand->IsShown());

    Send("PetActionStarted");
    Send("PetActionFinished");
    Frames(30);
    Shot("cafe-3-powerup.png");
    EXPECT_EQ(Bubble(), "Congratulations, you got a free power-up!");
    ClickContinue();
    Frames(50);
    Shot("cafe-4-wash.png");
    EXPECT_EQ(Bubble(), "Daisy has also gotten herself dirty. Let's wash her!");
    EXPECT_EQ(cont->hand->points.size(), 7u);

    for (const char* m : {"PetActionDragStarted", "PetActionCancelProgress", "PetActionStarted", "PetActionFinished"})
        Send(m);
    Frames(30);
    Shot("cafe-5-clean.png");
    ClickContinue();
    Frames(60);
    Shot("cafe-6-map.png");
    EXPECT_TRUE(GameManager::Instance()->IsTutorialDone(GUITutorials::TUTORIAL_PET_UNLOCK));
    EXPECT_EQ(Bubble(), "");
    GameObject* start = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->GetComponent<GUIWindow>()->isShown);
}

}  // namespace
}  // namespace zb
