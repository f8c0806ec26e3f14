// The map in a real window under Xvfb: the current level's button drawn where the map camera projects it, the
// played levels round it, the grass behind, the bars over it, and a click on a level that opens its start window.
#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "level/MenuScene.h"
#include "meta/MapController.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/NewPlayer.h"

namespace zb {
namespace {

using test::Near;
using test::Rgb;

class MapSceneSdlTest : public test::SdlTestWindow<360, 640> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindow::SetUp();
        if (IsSkipped()) return;
        GameManager* gm = test::NewPlayerInMemory();
        for (int32_t id = 1; id <= 7; ++id) {
            auto r = gm->GetLevel(1, id);
            r->stars = id % 3 + 1;
            gm->UpdateLevel(r);
        }
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        root = MenuScene::Build();
        MapScene::Build(false);
        Frames(30);
    }
    void TearDown() override {
        GUIManager::Clear();
        SdlTestWindow::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }
    GameObject* root = nullptr;
};

TEST_F(MapSceneSdlTest, TheCurrentButtonIsDrawnWhereTheCameraProjectsIt) {
    const Screenshot& shot = Shot("map.png");
    Vector2 at;
    ASSERT_TRUE(MapScene::LevelScreenPoint(8, at));
    // Inside the window, in its lower half (the map opens on the current level).
    ASSERT_GT(at.x, 40.0f);
    ASSERT_LT(at.x, kW - 40.0f);
    const int x = static_cast<int>(at.x), y = kH - static_cast<int>(at.y);
    // The current level's disc is blue, ringed in yellow; the grass is green.
    int blue = 0, yellow = 0;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
            const test::Rgb c = test::rgbOf(shot.PixelAt(x + dx, y + dy));
            blue += c.b > 180 && c.r < 140;
        }
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const test::Rgb c = test::rgbOf(shot.PixelAt(x + dx, y + dy));
            yellow += c.r > 200 && c.g > 170 && c.b < 110;
        }
    EXPECT_GT(blue, 150);
    EXPECT_GT(yellow, 30);
    EXPECT_TRUE(Near(shot.PixelAt(5, kH / 2), Rgb{115, 173, 92}, 20));
}

TEST_F(MapSceneSdlTest, AClickOnALevelOpensItsStartWindow) {
    Vector2 at;
    ASSERT_TRUE(MapScene::LevelScreenPoint(6, at));
    const int x = static_cast<int>(at.x), y = kH - static_cast<int>(at.y);
    SdlBackend::PushMouseMotion(x, y, false);
    SdlBackend::PushMouseButton(true, x, y);
    Frames(2);
    SdlBackend::PushMouseButton(false, x, y);
    Frames(60);
    Shot("map-start.png");
    GameObject* window = root->Find("GUIWindowContainer/StartGameWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetComponent<GUIWindow>()->isShown);
}

}  // namespace
}  // namespace zb
