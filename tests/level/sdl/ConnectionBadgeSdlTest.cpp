// The connection badge and the out-of-sync dialog of the scene "menu" over the map, in a real SDL2 window under
// Xvfb: the badge pops in at the bottom-left with its spinning ring while the connection is lost, shows the green
// "connection_on" when it is back and goes; the dialog's Reload is clicked with the mouse. The screenshot is checked
// for the badge's colours where the render list puts it; the pictures are written as PNGs (into $ZB_SHOTS when set)
// for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "core/ConnectionStateEvent.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialData.h"
#include "level/ConnectionStateScript.h"
#include "level/MenuScene.h"
#include "level/OutOfSyncWindow.h"
#include "meta/MapScene.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

using State = ConnectionStateEvent;

class ConnectionBadgeSdlTest : public test::SdlTestWindow<540, 960> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        test::FreshWindowState();
        GameManager* gm = GameManager::Instance();
        gm->Init(GameData::Default());
        for (int32_t id = 1; id <= 4; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = 2;
            gm->UpdateLevel(r);
        }
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        Frames(3);
    }
    void TearDown() override {
        test::ForgetRunStatics();
        GameFlowServices::Install(nullptr);
        SdlTestWindow::TearDown();
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        Resources::SetFolder({});
    }
    static void Send(int32_t type) { EventManager::Instance()->QueueEvent(State(type)); }
    // The screenshot's pixel where the interface camera shows the icon's left half (clear of its white marks).
    uint32_t PixelAt(const Screenshot& shot, const GameObject* g) const {
        const Vector3 p = cam->WorldToScreenPoint(g->position() + Vector3(-25, 0, 0));
        return shot.PixelAt(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    }

    Camera* cam = nullptr;
};

TEST_F(ConnectionBadgeSdlTest, TheBadgeComesWithALossAndGoesAfterTheReturn) {
    GameObject* badgeObj = GameObject::FindGlobal("/GUI/ConnectionState");
    ASSERT_NE(badgeObj, nullptr) << "the badge lives under the interface root of the scene \"menu\"";
    auto* badge = badgeObj->GetComponent<ConnectionStateScript>();
    Shot("connection-none.png");

    Send(State::STATE_CONNECTING);
    Frames(50);
    const Screenshot& lost = Shot("connection-lost.png");
    EXPECT_TRUE(test::Near(PixelAt(lost, badge->stateIcon->gameObject()), {217, 77, 56}, 40))
        << "the red icon of the lost connection";
    Frames(40);
    Shot("connection-lost-turned.png");

    Send(State::STATE_CONNECTED);
    Frames(40);
    const Screenshot& back = Shot("connection-back.png");
    EXPECT_TRUE(test::Near(PixelAt(back, badge->stateIcon->gameObject()), {64, 184, 77}, 40))
        << "the green icon of the connection back";
    Frames(90);
    EXPECT_EQ(badgeObj->localPosition(), badge->originalPositionShow) << "gone after 1.5 s and the shrink";
}

TEST_F(ConnectionBadgeSdlTest, TheOutOfSyncDialogIsAnsweredWithTheMouse) {
    GameObject* dialog = GameObject::FindGlobal("/GUI/GUIWindowContainer/OutOfSyncWindow");
    ASSERT_NE(dialog, nullptr);
    auto* window = dialog->GetComponent<GUIWindow>();
    EventManager::Instance()->QueueEvent(WindowEvent(OutOfSyncWindow::kName, "Show", 0.0f));
    ASSERT_TRUE(RunUntil([&] { return window->isShown; }, 60));
    Frames(40);
    Shot("out-of-sync.png");
    ClickWithMouse(cam, dialog->FindDeep("ReloadButton"));
    EXPECT_TRUE(RunUntil([&] { return !window->isShown; }, 60));
}

}  // namespace
}  // namespace zb
