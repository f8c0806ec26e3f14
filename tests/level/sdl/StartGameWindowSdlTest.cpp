// The start window of shipped level 2 (15 green, 15 yellow) in a real SDL2 window under Xvfb, in a portrait and a
// landscape window: the level's goal pictures are drawn inside the goal panel, side by side and centred in it, in the
// colours of the board's own pieces, each with its count under it; a met goal's tick is a white tick on a green
// disc. The pictures are written as PNGs (into $ZB_SHOTS when set) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/PictureRecipes.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialData.h"
#include "level/BoardArt.h"
#include "level/BoardRegistration.h"
#include "level/GameGoals.h"
#include "level/MenuScene.h"
#include "level/StartGameWindow.h"
#include "meta/MapScene.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

// A rectangle of window pixels, origin bottom-left as the screenshots' PixelAt.
struct PixelRect {
    float x0, y0, x1, y1;
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
    bool Inside(const PixelRect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

test::Rgb rgb(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

template <int W, int H>
class StartWindowOn : public test::SdlTestWindow<W, H> {
    using Base = test::SdlTestWindow<W, H>;

  protected:
    void SetUp() override {
        this->audio = false;
        Base::SetUp();
        if (this->IsSkipped()) return;
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Prefs::OpenInMemory();
        GUIManager::Clear();
        GUIWindow::ClearWindowsOpen();
        GameManager* gm = GameManager::Instance();
        gm->Init(GameData::Default());
        auto r = gm->GetLevel(1, 1);
        r->stars = 2;
        gm->UpdateLevel(r);
        GUITutorials::Reset();
        for (const TutorialData* t : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(t->tutorialId);
        // The goal counters show the board's own pictures once the board's templates are registered, as at start-up.
        RegisterBoardTemplates();
        root = MenuScene::Build();
        MapScene::Build(false);
        cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        this->Frames(3);
    }
    void TearDown() override {
        test::ForgetRunStatics();  // the map's "started" among them, for the tests after this one in the process
        Base::TearDown();
        Prefs::Close();
        Resources::SetFolder({});
    }

    StartGameWindow* ShowLevel(int32_t levelId) {
        EventManager::Instance()->QueueEvent(WindowEvent("StartGameWindow", "Show", true, 1, levelId, Callback()));
        this->Frames(90);  // the window's entry is over
        return root->Find("GUIWindowContainer/StartGameWindow")->GetComponent<StartGameWindow>();
    }
    // What the interface camera shows of local bounds of `g`, in window pixels.
    PixelRect OnScreen(const GameObject& g, const Bounds& local) const {
        const Vector3 a = cam->WorldToScreenPoint(g.TransformPoint(local.center - local.extents));
        const Vector3 b = cam->WorldToScreenPoint(g.TransformPoint(local.center + local.extents));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // The union of what the sprites under `g` draw.
    PixelRect SpritesOnScreen(const GameObject& g) const {
        PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (const BaseSprite* s : g.GetComponentsInChildren<BaseSprite>(false)) {
            const PixelRect p = OnScreen(*s->gameObject(), s->GetBounds());
            r = {std::min(r.x0, p.x0), std::min(r.y0, p.y0), std::max(r.x1, p.x1), std::max(r.y1, p.y1)};
        }
        return r;
    }
    uint32_t At(const Screenshot& s, float x, float y) const {
        return s.PixelAt(static_cast<int>(x), static_cast<int>(y));
    }

    // Level 2's goals: its two goal pictures stand in the panel, in the pieces' colours, with "15" under each.
    void GoalsAreDrawnInThePanel(const char* shotName) {
        StartGameWindow* w = ShowLevel(2);
        ASSERT_NE(w, nullptr);
        GameGoals* goals = w->goals.get();
        ASSERT_NE(goals, nullptr);
        const Screenshot& shot = this->Shot(shotName);
        const PixelRect panel = OnScreen(*goals->bgSprite->gameObject(), goals->bgSprite->GetBounds());
        ASSERT_GT(panel.x1 - panel.x0, 40.0f) << "no goal panel on screen";
        // The panel's own colour, beside the pictures (its left margin).
        const uint32_t panelPixel = At(shot, panel.x0 + (panel.x1 - panel.x0) * 0.06f, panel.cy());

        const int kinds[] = {3, 4};  // the level's goals, in order: green, yellow
        std::vector<PixelRect> icons;
        for (size_t k = 0; k < goals->goals.size(); ++k) {
            GameGoalItem* item = goals->goals[k].get();
            ASSERT_NE(item, nullptr);
            if (k >= 2) {
                EXPECT_FALSE(item->gameObject()->activeInHierarchy()) << "slot " << k;
                continue;
            }
            SCOPED_TRACE("goal " + std::to_string(k + 1));
            ASSERT_TRUE(item->gameObject()->activeInHierarchy());
            ASSERT_FALSE(item->cont->children().empty()) << "no picture";
            const PixelRect icon = SpritesOnScreen(*item->cont);
            icons.push_back(icon);
            EXPECT_TRUE(icon.Inside(panel)) << "the picture runs out of the panel";
            EXPECT_GT(icon.x1 - icon.x0, (panel.y1 - panel.y0) * 0.3f) << "the picture is too small to read";
            // Drawn: in the middle of the picture, the piece's own colour, not the panel's.
            const uint32_t mid = At(shot, icon.cx(), icon.cy() - (icon.y1 - icon.y0) * 0.12f);
            EXPECT_TRUE(test::Near(mid, rgb(BoardArt::PieceColor(kinds[k])), 40));
            EXPECT_FALSE(test::Near(mid, test::rgbOf(panelPixel), 30));
            // The count stands under the picture, inside the panel, and reads "15".
            TextMesh* amount = item->amount.get();
            ASSERT_TRUE(amount && amount->gameObject()->activeInHierarchy());
            EXPECT_EQ(amount->text(), "15");
            const PixelRect words = OnScreen(*amount->gameObject(), amount->GetBounds());
            EXPECT_TRUE(words.Inside(panel)) << "the count runs out of the panel";
            EXPECT_LT(words.cy(), icon.cy());
            int dark = 0;
            for (float y = words.y0; y <= words.y1; y += 1)
                for (float x = words.x0; x <= words.x1; x += 1) dark += test::rgbOf(At(shot, x, y)).r < 120;
            EXPECT_GT(dark, 5) << "no count drawn";
        }
        ASSERT_EQ(icons.size(), 2u);
        // Side by side, the row centred in its panel.
        EXPECT_LT(icons[0].x1, icons[1].x0 + 2);
        EXPECT_NEAR((icons[0].cx() + icons[1].cx()) * 0.5f, panel.cx(), 2.0f);
        EXPECT_NEAR(icons[0].cy(), icons[1].cy(), 1.0f);
        // And the panel stands between the stars and the boosters, clear of both.
        const PixelRect booster = SpritesOnScreen(*w->powerups[0]->gameObject());
        EXPECT_GT(panel.y0, booster.y1) << "the goals overlap the boosters";
        const PixelRect star = SpritesOnScreen(*w->stars[0]->gameObject());
        EXPECT_LT(panel.y1, star.y0 + 1) << "the goals overlap the stars";
    }

    // A met goal shows its tick: a green disc with a white tick mark across it, not a letter.
    void AMetGoalShowsATick(const char* shotName) {
        StartGameWindow* w = ShowLevel(2);
        ASSERT_NE(w, nullptr);
        GameGoalItem* item = w->goals->goals[0].get();
        item->SetLeft(0);
        const Screenshot& shot = this->Shot(shotName);
        Sprite* tick = item->tick.get();
        ASSERT_TRUE(tick && tick->gameObject()->activeInHierarchy());
        const PixelRect r = OnScreen(*tick->gameObject(), tick->GetBounds());
        ASSERT_GT(r.x1 - r.x0, 10.0f);
        // Along the tick's two strokes the pixels are white (the whitest within a pixel of the stroke's middle line);
        // in the disc beside them, green.
        const auto at = [&](Vector2 f) {  // fractions of the half size from the centre, y up
            return Vector2{r.cx() + f.x * (r.x1 - r.x0) * 0.5f, r.cy() + f.y * (r.y1 - r.y0) * 0.5f};
        };
        const auto whitest = [&](Vector2 f) {
            const Vector2 p = at(f);
            int best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const test::Rgb c =
                        test::rgbOf(At(shot, p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)));
                    best = std::max(best, std::min({c.r, c.g, c.b}));
                }
            return best;
        };
        const auto mid = [](Vector2 a, Vector2 b) { return Vector2{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; };
        using P = PictureRecipes;
        EXPECT_GT(whitest(mid(P::kTickLeft, P::kTickPoint)), 200) << "no short stroke";
        EXPECT_GT(whitest(mid(P::kTickPoint, P::kTickRight)), 200) << "no long stroke";
        EXPECT_GT(whitest(P::kTickPoint), 200) << "no point where the strokes meet";
        for (const Vector2 f : {Vector2{0.0f, 0.45f}, Vector2{-0.45f, -0.45f}, Vector2{0.5f, -0.3f}}) {
            const Vector2 p = at(f);
            const test::Rgb c = test::rgbOf(At(shot, p.x, p.y));
            EXPECT_TRUE(c.g > c.r + 60 && c.g > c.b + 60) << "not the green disc at " << f.x << ", " << f.y;
        }
    }

    GameObject* root = nullptr;
    Camera* cam = nullptr;
};

class StartGameWindowSdlTest : public StartWindowOn<432, 768> {};
class StartGameWindowSdlLandscapeTest : public StartWindowOn<1280, 800> {};

TEST_F(StartGameWindowSdlTest, TheLevelsGoalsAreDrawnInThePanel) {
    GoalsAreDrawnInThePanel("start_goals_portrait.png");
}
TEST_F(StartGameWindowSdlLandscapeTest, TheLevelsGoalsAreDrawnInThePanel) {
    GoalsAreDrawnInThePanel("start_goals_landscape.png");
}
TEST_F(StartGameWindowSdlLandscapeTest, AMetGoalShowsATick) {
    AMetGoalShowsATick("start_goal_tick.png");
}

}  // namespace
}  // namespace zb
