// The lessons' light in a real window, on the shipped levels as --level plays them for a new player: the hole in the
// dimming is the named squares (or the goal panel) to the pixel, its frame lies just outside it, and no row or
// column of the window at the hole's edges is dimmed otherwise than its neighbours. Each picture is compared with
// the same frame drawn without the highlight, so only the dimming tells lit from dimmed. Two window shapes give the
// board two scales on screen. The pictures are written into $ZB_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DirectLevel.h"
#include "board/PetBoard.h"
#include "core/Sprintf.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/BaseSprite.h"
#include "engine/toolkit/SlicedSprite.h"
#include "game/GameManager.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/SlicedSpriteEdge.h"
#include "gui/TutorialBoardHand.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialData.h"
#include "gui/TutorialHighlight.h"
#include "level/TutorialTurnCheck.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// A rectangle of window pixels, origin bottom-left as PixelAt's, edges in fractional pixels.
struct Box {
    float x0, y0, x1, y1;
    Box Grown(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    std::string Text() const {
        char s[96];
        std::snprintf(s, sizeof s, "(%.1f, %.1f)-(%.1f, %.1f)", x0, y0, x1, y1);
        return s;
    }
};

float lumaOf(uint32_t p) {
    const test::Rgb c = test::rgbOf(p);
    return 0.3f * static_cast<float>(c.r) + 0.59f * static_cast<float>(c.g) + 0.11f * static_cast<float>(c.b);
}

// What a camera shows of a local rectangle of an object, in window pixels.
Box OnScreen(const Camera& cam, const GameObject& g, const Bounds& local) {
    const Vector3 a = cam.WorldToScreenPoint(g.TransformPoint(local.center - local.extents));
    const Vector3 b = cam.WorldToScreenPoint(g.TransformPoint(local.center + local.extents));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool sameColour(uint32_t p, uint32_t q) {
    const test::Rgb a = test::rgbOf(p), b = test::rgbOf(q);
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

// Two pictures with the light, each followed by the same frame drawn without it (every sprite of the highlight
// transparent). Pieces now and then change by themselves from one frame to the next; a pixel counts as dimmed or
// lit by the light only when both pairs say so.
struct Pair {
    Screenshot lit, plain, lit2, plain2;
    std::vector<Box> moving;  // the lesson's hand, wherever it was in the four frames: not compared

    // The hand, and what changed between the two plain frames: not compared.
    bool Moving(int x, int y) const {
        for (const Box& b : moving)
            if (b.Holds(static_cast<float>(x), static_cast<float>(y))) return true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!sameColour(plain.PixelAt(x + dx, y + dy), plain2.PixelAt(x + dx, y + dy))) return true;
        return false;
    }
    // How much of the plain picture's brightness the lit one keeps there; negative where it is too dark to tell.
    static float ShareOf(const Screenshot& withLight, const Screenshot& without, int x, int y) {
        const float before = lumaOf(without.PixelAt(x, y));
        if (before < 30.0f) return -1.0f;
        return lumaOf(withLight.PixelAt(x, y)) / before;
    }
    float Share(int x, int y) const { return ShareOf(lit, plain, x, y); }
    // Drawn otherwise than without the light, in both pairs.
    bool Dimmed(int x, int y) const {
        return !sameColour(lit.PixelAt(x, y), plain.PixelAt(x, y)) &&
               !sameColour(lit2.PixelAt(x, y), plain2.PixelAt(x, y));
    }
    // Keeps most of its brightness in both pairs: -1 too dark to tell, 1 lit, 0 dimmed.
    int LitBeside(int x, int y) const {
        const float a = ShareOf(lit, plain, x, y), b = ShareOf(lit2, plain2, x, y);
        if (a < 0.0f || b < 0.0f) return -1;
        return a > 0.6f && b > 0.6f ? 1 : 0;
    }
};

template <int W, int H>
class LessonLight : public test::SdlTestWindow<W, H> {
    using Base = test::SdlTestWindow<W, H>;

  protected:
    void TearDown() override {
        Base::TearDown();
        test::StopLevelServices();
    }

    // The level as --level opens it for a player who has had every lesson but this level's.
    void Open(int32_t level) {
        this->audio = false;
        test::StartLevelServices();
        Random::InitState(7);
        GameManager* gm = GameManager::Instance();
        gm->data.tutorialsDone.clear();
        for (const TutorialData* t : GUITutorials::Instance().All())
            if (t->levelId != level) gm->data.tutorialsDone.push_back(t->tutorialId);
        ASSERT_EQ(DirectLevel::Prepare(1, level, {}), "");
        SceneManager::LoadScene(DirectLevel::kSceneName);
        ASSERT_TRUE(this->RunUntil([] { return test::LevelBoardInPlay() != nullptr && Highlight() != nullptr; }, 900))
            << "level " << level << " showed no lesson";
        LetTheLightSettle();
    }
    void LetTheLightSettle() { this->Frames(45); }

    static TutorialHighlight* Highlight() {
        GUITutorialCont* cont = GUITutorialCont::Instance();
        return cont ? cont->tutorialHighlight.get() : nullptr;
    }
    static PetBoard& Board() { return *test::LevelBoard(); }
    static const Camera& Cam() { return *Camera::main(); }

    // The union of the squares' rectangles from column x0, row y0 to column x1, row y1, as the pieces are drawn.
    static Box Squares(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const PetBoard& b = Board();
        const float half = b.Settings().TILE_SIZE * 0.5f;
        GameObject* pieces = b.Conts().mainTileCont.get();
        const Vector2 first = b.GetCenterPositionFromCoordinates(x0, y0),
                      last = b.GetCenterPositionFromCoordinates(x1, y1);
        const Vector3 a = Cam().WorldToScreenPoint(pieces->TransformPoint({first.x - half, first.y + half, 0}));
        const Vector3 c = Cam().WorldToScreenPoint(pieces->TransformPoint({last.x + half, last.y - half, 0}));
        return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    }
    // The outer rectangle of the hole's frame.
    static Box Frame() {
        TutorialHighlight* h = Highlight();
        auto* edge = h->template GetComponent<SlicedSpriteEdge>();
        return OnScreen(Cam(), *h->gameObject(), edge->GetBounds());
    }
    // The hole between the highlight's blockers, as the camera shows it.
    static Box Blocked() {
        const TutorialHighlight* h = Highlight();
        auto at = [&](size_t i) { return Cam().WorldToScreenPoint(h->colliders[i]->position()); };
        return {at(0).x, at(3).y, at(1).x, at(2).y};
    }
    // The bubble's panels that show.
    static std::vector<Box> Bubble() {
        std::vector<Box> out;
        GUITutorialCont* cont = GUITutorialCont::Instance();
        TutorialBubble* b = cont ? cont->tutorialBubble.get() : nullptr;
        if (!b) return out;
        for (const char* name : {"NormalTextCont/Bg", "ButtonTextCont/Bg"}) {
            GameObject* bg = b->gameObject()->Find(name);
            if (bg && bg->activeInHierarchy())
                out.push_back(OnScreen(Cam(), *bg, bg->GetComponent<SlicedSprite>()->GetBounds()));
        }
        return out;
    }
    static std::vector<Box> Hand() {
        auto* hand = static_cast<TutorialBoardHand*>(Board().tutorialHand.get());
        BaseSprite* s = hand ? hand->handSprite.get() : nullptr;
        if (!s) return {};
        return {OnScreen(Cam(), *s->gameObject(), s->GetBounds()).Grown(3)};
    }

    // Light, no light, light, no light: four frames in a row.
    Pair Shots(const std::string& name) {
        Pair p;
        const std::vector<BaseSprite*> sprites =
            Highlight()->gameObject()->template GetComponentsInChildren<BaseSprite>(true);
        auto light = [&](bool on) {
            for (BaseSprite* s : sprites) s->setAlpha(on ? TutorialHighlight::MAX_ALPHA : 0.0f);
        };
        auto shot = [&](Screenshot& into, const std::string& file) {
            into = Shot(file);
            for (const Box& b : Hand()) p.moving.push_back(b);
        };
        shot(p.lit, name + ".png");
        light(false);
        shot(p.plain, name + "-plain.png");
        light(true);
        shot(p.lit2, name + "-again.png");
        light(false);
        shot(p.plain2, name + "-plain-again.png");
        light(true);
        return p;
    }
    Screenshot Shot(const std::string& name) {
        this->backend->RequestScreenshot();
        this->Frames(1);
        if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR"); dir && *dir)
            this->backend->lastScreenshot().SavePng((fs::path(dir) / name).string());
        return this->backend->lastScreenshot();
    }

    // Every pixel of the hole, up to one pixel from its edge, is drawn as without the light; one pixel beyond its
    // edge on every side the picture is dimmed (the frame lies there, over the dimming); the frame itself stays
    // within a frame's width of the hole. Edges in fractional pixels: the pixel the edge crosses may go either way.
    static void ExpectHoleIs(const Pair& p, const Box& hole, const std::string& what) {
        SCOPED_TRACE(what + ": hole " + hole.Text());
        const int left = static_cast<int>(std::floor(hole.x0)), right = static_cast<int>(std::floor(hole.x1));
        const int bottom = static_cast<int>(std::floor(hole.y0)), top = static_cast<int>(std::floor(hole.y1));
        ASSERT_GT(right - left, 8);
        ASSERT_GT(top - bottom, 8);
        std::vector<Box> bubble = Bubble();
        for (Box& b : bubble) b = b.Grown(2);
        auto covered = [&](int x, int y) {
            for (const Box& b : bubble)
                if (b.Holds(static_cast<float>(x), static_cast<float>(y))) return true;
            return p.Moving(x, y);
        };
        int notLit = 0, lit = 0, told = 0;
        std::string where;
        auto note = [&](int x, int y, const char* what) {
            if (where.size() < 400) where += Sprintf::s(" %s(%d,%d)", what, x, y);
        };
        for (int y = bottom + 1; y <= top - 1; ++y)
            for (int x = left + 1; x <= right - 1; ++x) {
                if (covered(x, y)) continue;
                if (p.Dimmed(x, y)) {
                    ++notLit;
                    note(x, y, "dim");
                }
            }
        // One pixel outside: the columns left and right of the hole, the rows below and above it.
        auto outside = [&](int x, int y) {
            if (covered(x, y)) return;
            const int lit1 = p.LitBeside(x, y);
            if (lit1 < 0) return;
            ++told;
            if (lit1 == 1) {
                ++lit;
                note(x, y, "lit");
            }
        };
        for (int y = bottom + 1; y <= top - 1; ++y) {
            outside(left - 1, y);
            outside(right + 1, y);
        }
        for (int x = left + 1; x <= right - 1; ++x) {
            outside(x, bottom - 1);
            outside(x, top + 1);
        }
        EXPECT_EQ(notLit, 0) << "pixels of the hole dimmed:" << where;
        EXPECT_EQ(lit, 0) << "pixels beside the hole lit:" << where;
        EXPECT_GT(told, (right - left + top - bottom)) << "too few pixels beside the hole to tell";
        // The frame hugs the hole: at most a frame's width (half the highlight's edge) around it.
        const Box frame = Frame();
        EXPECT_LE(frame.x0, hole.x0 + 1);
        EXPECT_GE(frame.x1, hole.x1 - 1);
        EXPECT_LE(frame.y0, hole.y0 + 1);
        EXPECT_GE(frame.y1, hole.y1 - 1);
        const float reach = std::max({hole.x0 - frame.x0, frame.x1 - hole.x1, hole.y0 - frame.y0, frame.y1 - hole.y1});
        const GameObject& light = *Highlight()->gameObject();
        const float width =
            std::fabs(Cam().WorldToScreenPoint(light.TransformPoint({TutorialHighlight::kEdge / 2, 0, 0})).x -
                      Cam().WorldToScreenPoint(light.TransformPoint({0, 0, 0})).x);
        EXPECT_LT(reach, width + 2.0f) << "frame " << frame.Text();
    }

    // The rows and columns of the window through the edges of the hole as drawn and a pixel to either side, outside the
    // frame and the bubble: each pixel keeps the dimming's share of its brightness, as the pixels three rows or columns
    // further out do. A seam (a strip's edge drawn half, or twice) breaks the line.
    static void ExpectNoSeam(const Pair& p, const std::string& what) {
        const Box hole = Blocked();
        SCOPED_TRACE(what + ": between the blockers " + hole.Text());
        const Box frame = Frame().Grown(2);
        std::vector<Box> skip = Bubble();
        for (Box& b : skip) b = b.Grown(4);
        // The connection badge, up when the level runs without a server: its ring turns between the two shots.
        if (GameObject* badge = GameObject::FindGlobal("/GUI/ConnectionState/Cont/Bg"))
            skip.push_back(OnScreen(Cam(), *badge, badge->GetComponent<SlicedSprite>()->GetBounds()).Grown(24));
        auto skipped = [&](int x, int y) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (frame.Holds(fx, fy) || p.Moving(x, y)) return true;
            for (const Box& b : skip)
                if (b.Holds(fx, fy)) return true;
            return false;
        };
        int told = 0, off = 0;
        std::string where;
        auto check = [&](int x, int y, int dx, int dy) {
            if (x < 0 || y < 0 || x >= W || y >= H || skipped(x, y)) return;
            const float share = p.Share(x, y);
            if (share < 0.0f) return;
            ++told;
            bool bad = share < 0.2f || share > 0.5f;
            // Like its neighbours three pixels off the line on either side, where they can be told.
            for (int k : {-3, 3}) {
                const int nx = x + dx * k, ny = y + dy * k;
                if (nx < 0 || ny < 0 || nx >= W || ny >= H || skipped(nx, ny)) continue;
                const float n = p.Share(nx, ny);
                if (n >= 0.0f && std::fabs(n - share) > 0.08f) bad = true;
            }
            if (bad && off++ < 6) where += Sprintf::s(" (%d,%d): ", x, y) + std::to_string(share);
        };
        for (float edge : {hole.y0, hole.y1})
            for (int d = -1; d <= 1; ++d)
                for (int x = 0; x < W; ++x) check(x, static_cast<int>(std::floor(edge)) + d, 0, 1);
        for (float edge : {hole.x0, hole.x1})
            for (int d = -1; d <= 1; ++d)
                for (int y = 0; y < H; ++y) check(static_cast<int>(std::floor(edge)) + d, y, 1, 0);
        EXPECT_GT(told, W + H) << "too few pixels to tell";
        EXPECT_EQ(off, 0) << "a seam at the hole's edges:" << where;
    }

    // A drag with the mouse from one square to another, taken by the board.
    void Drag(TutorialPoint from, TutorialPoint to) {
        PetBoard& b = Board();
        const int32_t moves = b.MovesLeft();
        this->DragWithMouse(BoardSquareOnScreen(b, from, &Cam()), BoardSquareOnScreen(b, to, &Cam()));
        ASSERT_TRUE(this->RunUntil([&] { return b.MovesLeft() == moves - 1 && b.AtRest() && Highlight(); }, 1800))
            << "the lesson's drag was not taken";
        LetTheLightSettle();
    }

    void LevelOneLessonsLightTheirSquaresAndTheGoalPanel(const std::string& size) {
        Open(1);
        if (this->HasFatalFailure()) return;
        const Box first = Squares(0, 3, 2, 5);
        const Pair a = Shots("lesson-1-1-" + size);
        ExpectHoleIs(a, first, "level 1, turn 1");
        ExpectNoSeam(a, "level 1, turn 1");

        Drag({2, 5}, {2, 3});
        if (this->HasFatalFailure()) return;
        const Box second = Squares(0, 2, 4, 4);
        const Pair b = Shots("lesson-1-2-" + size);
        ExpectHoleIs(b, second, "level 1, turn 2");
        ExpectNoSeam(b, "level 1, turn 2");

        Drag({0, 2}, {4, 2});
        if (this->HasFatalFailure()) return;
        // The goal panel of the interface's top bar.
        GameObject* panel = GameObject::FindGlobal("/GUI")->FindDeep("GoalsBg");
        ASSERT_NE(panel, nullptr);
        const Box goals = OnScreen(Cam(), *panel, panel->GetComponent<SlicedSprite>()->GetBounds());
        const Pair c = Shots("lesson-1-3-" + size);
        ExpectHoleIs(c, goals, "level 1, the goal panel");
        ExpectNoSeam(c, "level 1, the goal panel");
    }

    void LevelTwoRocketLessonLightsItsSquares(const std::string& size) {
        Open(2);
        if (this->HasFatalFailure()) return;
        const Box first = Squares(2, 2, 4, 5);
        const Pair a = Shots("lesson-2-1-" + size);
        ExpectHoleIs(a, first, "level 2, turn 1");
        ExpectNoSeam(a, "level 2, turn 1");

        Drag({4, 4}, {2, 4});
        if (this->HasFatalFailure()) return;
        // One row high, from the rocket to the board's edge: the frame's borders are never squeezed into the hole.
        const Box rocket = Squares(2, 5, 5, 5);
        const Pair b = Shots("lesson-2-2-" + size);
        ExpectHoleIs(b, rocket, "level 2, the rocket");
        ExpectNoSeam(b, "level 2, the rocket");
    }
};

// The game's own window, a phone's shape: the board fills the width.
using TutorialHighlightSdlTest = LessonLight<450, 800>;
// A squarer window: the board is fitted to the height and drawn at another scale.
using TutorialHighlightWideSdlTest = LessonLight<480, 600>;

TEST_F(TutorialHighlightSdlTest, LevelOnesLessonsLightTheirSquaresAndTheGoalPanel) {
    LevelOneLessonsLightTheirSquaresAndTheGoalPanel("450x800");
}
TEST_F(TutorialHighlightWideSdlTest, LevelOnesLessonsLightTheirSquaresAndTheGoalPanel) {
    LevelOneLessonsLightTheirSquaresAndTheGoalPanel("480x600");
}
TEST_F(TutorialHighlightSdlTest, LevelTwosRocketLessonLightsItsSquares) {
    LevelTwoRocketLessonLightsItsSquares("450x800");
}
TEST_F(TutorialHighlightWideSdlTest, LevelTwosRocketLessonLightsItsSquares) {
    LevelTwoRocketLessonLightsItsSquares("480x600");
}

}  // namespace
}  // namespace zb
