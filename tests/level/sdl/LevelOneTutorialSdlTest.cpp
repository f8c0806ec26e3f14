// Level 1's lesson in a real SDL2 window under Xvfb, as a new player meets it from start-up: the screen dims evenly
// but for a hole over the squares the turn uses, the bubble's text stays inside the bubble, the hand shows the drag,
// a drag the lesson does not teach is refused, the taught drags and the continue button are taken with the mouse,
// and free play follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/CanMatchInfo.h"
#include "board/PetBoard.h"
#include "board/SquareTile.h"
#include "config/Constants.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIManager.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIWindow.h"
#include "gui/SlicedSpriteEdge.h"
#include "gui/TutorialBoardHand.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/InitScript.h"
#include "level/StartGameWindow.h"
#include "level/TutorialTurnCheck.h"
#include "meta/MapScene.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/sdl/XvfbDisplay.h"
#include "tests/support/LevelScene.h"
#include "tests/support/PlainLevel.h"

namespace zb {
namespace {

constexpr int kW = 360, kH = 640;

// A rectangle of window pixels, origin bottom-left as the screenshots' PixelAt.
struct PixelRect {
    float x0, y0, x1, y1;
    bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

float lumaOf(uint32_t p) {
    const test::Rgb c = test::rgbOf(p);
    return 0.3f * static_cast<float>(c.r) + 0.59f * static_cast<float>(c.g) + 0.11f * static_cast<float>(c.b);
}

class LevelOneTutorialSdlTest : public test::SdlTestWindowOn<kW, kH, test::ScreenTestOn<test::GameTablesTest>> {
  protected:
    void SetUp() override {
        audio = false;
        SdlTestWindowOn::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ForScreen(kW, kH);
        // The game's own tables, with level 1 laid out for its lesson and a plain level 2.
        CopyShippedTables();
        auto one = MakeLevel(1, 1, 0), two = MakeLevel(2, 1, 1);
        test::FillLevelFromRows(*one, test::kLevelOneRows);
        test::FillPlainLevel(*two);
        for (const auto& l : {one, two}) {
            l->movesA = l->movesB = 12;
            (*l->goalParams)[0]->param = 10;
        }
        WriteMaps({MakeMap(1, {one, two})});
        WritePowerups();
        WritePets({});
    }
    void TearDown() override {
        test::ForgetRunStatics();
        SdlTestWindowOn::TearDown();
    }

    // The game's start as the executable makes it, on a fresh data folder: a new player.
    void Launch() { test::LaunchGame(folder / "saves"); }
    PetBoard* BoardInPlay() {
        RunUntil([] { return test::LevelBoardInPlay() != nullptr; }, 900);
        return test::LevelBoardInPlay();
    }

    // A drag with the left button held, in small steps, from one square to another.
    void DragWithMouse(const PetBoard& board, TutorialPoint from, TutorialPoint to) {
        SdlTestWindowOn::DragWithMouse(BoardSquareOnScreen(board, from), BoardSquareOnScreen(board, to));
        Frames(1);
    }
    void ClickWithMouse(const GameObject* g) {
        SdlTestWindowOn::ClickWithMouse(GameObject::FindGlobal("GUICamera")->GetComponent<Camera>(), g);
    }

    // What the interface camera shows of a sprite's or a text's bounds, in window pixels.
    static PixelRect OnScreen(const GameObject& g, const Bounds& local) {
        Camera* cam = Camera::main();
        const Vector3 a = cam->WorldToScreenPoint(g.TransformPoint(local.center - local.extents));
        const Vector3 b = cam->WorldToScreenPoint(g.TransformPoint(local.center + local.extents));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static PixelRect HoleOnScreen() {
        GUITutorialCont* cont = GUITutorialCont::Instance();
        TutorialHighlight* h = cont ? cont->tutorialHighlight.get() : nullptr;
        auto* edge = h ? h->GetComponent<SlicedSpriteEdge>() : nullptr;
        if (!edge) return {0, 0, 0, 0};
        return OnScreen(*h->gameObject(), edge->GetBounds());
    }
    static float MeanLuma(const Screenshot& s, const std::vector<Vector2>& points) {
        float sum = 0;
        for (const Vector2& p : points)
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    sum += lumaOf(s.PixelAt(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy));
        return points.empty() ? 0.0f : sum / (49.0f * static_cast<float>(points.size()));
    }
    // The hole is the one bright part of the board: the squares inside it are brighter than those outside, which
    // are all dimmed alike.
    static void ExpectHoleOverTheBoard(const Screenshot& s, const PetBoard& board) {
        const PixelRect hole = HoleOnScreen();
        ASSERT_GT(hole.x1 - hole.x0, 10.0f) << "no hole on screen";
        std::vector<Vector2> inside, outside;
        for (int32_t y = 0; y < board.Height(); ++y)
            for (int32_t x = 0; x < board.Width(); ++x) {
                const Vector2 c = BoardSquareOnScreen(board, {x, y});
                const float m = 12.0f;  // clear of the hole's edge
                if (PixelRect{hole.x0 + m, hole.y0 + m, hole.x1 - m, hole.y1 - m}.Holds(c.x, c.y))
                    inside.push_back(c);
                else if (!PixelRect{hole.x0 - m, hole.y0 - m, hole.x1 + m, hole.y1 + m}.Holds(c.x, c.y))
                    outside.push_back(c);
            }
        ASSERT_FALSE(inside.empty());
        ASSERT_FALSE(outside.empty());
        EXPECT_GT(MeanLuma(s, inside), 1.8f * MeanLuma(s, outside));
    }
    // Every pixel of the screen outside the hole and the bubble, at a step of `step`, is dimmed to about the same
    // share of what the same pixel shows undimmed (`clear`): no band is left out or dimmed twice. Pixels that
    // change between the two shots (pieces, counters) are left out by the caller's `still`.
    static void ExpectEvenDimming(const Screenshot& dim, const Screenshot& clear, const PixelRect& hole,
                                  const PixelRect& bubble, const std::function<bool(int, int)>& still) {
        int checked = 0, off = 0;
        std::string where;
        for (int y = 4; y < kH - 4; y += 8)
            for (int x = 4; x < kW - 4; x += 8) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                if (PixelRect{hole.x0 - 8, hole.y0 - 8, hole.x1 + 8, hole.y1 + 8}.Holds(fx, fy)) continue;
                if (PixelRect{bubble.x0 - 8, bubble.y0 - 8, bubble.x1 + 8, bubble.y1 + 8}.Holds(fx, fy)) continue;
                if (!still(x, y)) continue;
                const float before = lumaOf(clear.PixelAt(x, y));
                if (before < 40.0f) continue;  // too dark to tell
                ++checked;
                const float share = lumaOf(dim.PixelAt(x, y)) / before;
                if (share < 0.2f || share > 0.5f) {
                    if (off++ < 5)
                        where += " (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(share);
                }
            }
        EXPECT_GT(checked, 200);
        EXPECT_EQ(off, 0) << "unevenly dimmed at" << where;
    }
};

TEST_F(LevelOneTutorialSdlTest, ANewPlayerIsTaughtLevelOneWithTheMouseAndThenPlaysFreely) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return GameObject::FindGlobal("InitScript") == nullptr; }, 900));
    PetBoard* board = BoardInPlay();
    ASSERT_NE(board, nullptr) << "level 1 never took moves";
    Frames(60);  // the dimming and the bubble fade in; the hand sets off
    GUITutorialCont* cont = GUITutorialCont::Instance();
    ASSERT_NE(cont, nullptr);

    // Turn 1: the hole, the bubble's wrapped text, the hand over the board.
    const Screenshot first = Shot("tutorial_turn1.png");
    ExpectHoleOverTheBoard(first, *board);
    ASSERT_TRUE(cont->tutorialBubble);
    const PixelRect firstHole = HoleOnScreen();
    PixelRect firstBubble{};
    {
        GameObject* bubble = cont->tutorialBubble->gameObject();
        GameObject* bg = bubble->Find("NormalTextCont/Bg");
        TextMesh* text = cont->tutorialBubble->bubbleTextNormal.get();
        ASSERT_TRUE(bg && text);
        const PixelRect panel = OnScreen(*bg, bg->GetComponent<SlicedSprite>()->GetBounds());
        firstBubble = panel;
        const PixelRect words = OnScreen(*text->gameObject(), text->GetBounds());
        EXPECT_GE(words.x0, panel.x0);
        EXPECT_LE(words.x1, panel.x1);
        EXPECT_GE(words.y0, panel.y0);
        EXPECT_LE(words.y1, panel.y1);
        // The drawn words: dark pixels on the bubble's light panel, all of them inside it.
        int dark = 0;
        for (int y = static_cast<int>(panel.y0) + 4; y < static_cast<int>(panel.y1) - 4; ++y)
            for (int x = static_cast<int>(panel.x0) + 4; x < static_cast<int>(panel.x1) - 4; ++x)
                if (lumaOf(first.PixelAt(x, y)) < 110.0f) ++dark;
        EXPECT_GT(dark, 100) << "no words drawn in the bubble";
        for (int y = static_cast<int>(words.y0); y <= static_cast<int>(words.y1); ++y) {
            // Beside the panel the screen is dimmed background, never the panel's light colour or its words.
            EXPECT_LT(lumaOf(first.PixelAt(static_cast<int>(panel.x0) - 3, y)), 120.0f) << "row " << y;
            EXPECT_LT(lumaOf(first.PixelAt(static_cast<int>(panel.x1) + 3, y)), 120.0f) << "row " << y;
        }
    }
    {
        BoardTutorialHand* hand = board->tutorialHand.get();
        ASSERT_NE(hand, nullptr);
        auto* sprite = static_cast<TutorialBoardHand*>(hand)->handSprite.get();
        ASSERT_NE(sprite, nullptr);
        // The hand is in front of the camera's near plane and of the dimming, so it is drawn.
        const Vector3 at = Camera::main()->WorldToScreenPoint(sprite->gameObject()->position());
        EXPECT_GT(at.z, Camera::main()->nearClipPlane);
    }

    // A drag the lesson does not teach (it would line up three on the top row) is refused.
    const int32_t moves = board->MovesLeft();
    DragWithMouse(*board, {3, 1}, {3, 0});
    Frames(60);
    EXPECT_EQ(board->MovesLeft(), moves) << "a drag outside the lesson was taken";

    // The taught drags, each with the mouse.
    const std::pair<TutorialPoint, TutorialPoint> taught[] = {{{2, 5}, {2, 3}}, {{0, 2}, {4, 2}}};
    const char* shots[] = {"tutorial_turn2.png", "tutorial_turn3.png"};
    for (size_t i = 0; i < 2; ++i) {
        const int32_t before = board->MovesLeft();
        DragWithMouse(*board, taught[i].first, taught[i].second);
        ASSERT_TRUE(RunUntil([&] { return board->MovesLeft() == before - 1 && board->AtRest(); }, 1200))
            << "taught drag " << i + 1 << " was not taken";
        Frames(40);
        const Screenshot s = Shot(shots[i]);
        if (i == 0) ExpectHoleOverTheBoard(s, *board);
    }

    // Turn 3 waits for the bubble's continue button.
    ASSERT_FALSE(board->matchingEnabled);
    ASSERT_TRUE(cont->tutorialBubble);
    Shot("tutorial_continue.png");
    GameObject* button = cont->tutorialBubble->gameObject()->Find("ButtonTextCont/ContinueButton");
    ASSERT_NE(button, nullptr);
    {
        GameObject* bg = cont->tutorialBubble->gameObject()->Find("ButtonTextCont/Bg");
        TextMesh* text = cont->tutorialBubble->bubbleTextButton.get();
        const PixelRect panel = OnScreen(*bg, bg->GetComponent<SlicedSprite>()->GetBounds());
        const PixelRect words = OnScreen(*text->gameObject(), text->GetBounds());
        const PixelRect knob = OnScreen(*button, button->GetComponent<SlicedSprite>()->GetBounds());
        EXPECT_TRUE(panel.Holds(words.x0, words.y0) && panel.Holds(words.x1, words.y1));
        EXPECT_LT(knob.y1, words.y0) << "the button covers the words";
        EXPECT_TRUE(panel.Holds(knob.x0, knob.y0) && panel.Holds(knob.x1, knob.y1));
    }
    ClickWithMouse(button);
    ASSERT_TRUE(board->matchingEnabled);
    EXPECT_TRUE(GameManager::Instance()->IsTutorialDone(Constants::FIRST_LEVEL));
    Frames(60);  // the bubble and the dimming go
    const Screenshot played = Shot("tutorial_free.png");
    EXPECT_FALSE(cont->tutorialHighlight);

    // Even dimming: what does not change between the first turn and free play (the board's frame below the
    // pieces, the bar of power-ups, the margins beside the board) is dimmed alike everywhere but the hole.
    const Vector2 corner = BoardSquareOnScreen(*board, {0, board->Height() - 1});
    const Vector2 far = BoardSquareOnScreen(*board, {board->Width() - 1, 0});
    const float half = (far.x - corner.x) / static_cast<float>(2 * (board->Width() - 1)) + 6.0f;
    ExpectEvenDimming(first, played, firstHole, firstBubble, [&](int x, int y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        return fy < corner.y - half || fx < corner.x - half || fx > far.x + half;
    });

    // Free play: a move the board offers is taken.
    std::optional<CanMatchInfo> info = board->Matcher()->CheckCanMatch(true, false);
    ASSERT_TRUE(info && !info->hints.empty());
    const HintInfo& hint = info->hints.front();
    const int32_t left = board->MovesLeft();
    DragWithMouse(*board, {hint.moveFrom->X(), hint.moveFrom->Y()}, {hint.moveTo->X(), hint.moveTo->Y()});
    EXPECT_TRUE(RunUntil([&] { return board->MovesLeft() == left - 1; }, 600)) << "free play refused a move";

    // On to the level's end with the mouse, and from its window back to the map: a win's "Next" opens level 2's
    // start window there, running out of moves and giving up opens level 1's.
    auto shown = [](const char* name) {
        GameObject* g = GameObject::FindGlobal(std::string("/GUI/GUIWindowContainer/") + name);
        const GUIWindow* w = g ? g->GetComponent<GUIWindow>() : nullptr;
        return w && w->isShown;
    };
    for (int move = 0; move < 20 && !shown("EndGameWindow") && !shown("OutOfMovesWindow"); ++move) {
        if (!RunUntil([&] { return board->AtRest() || shown("EndGameWindow") || shown("OutOfMovesWindow"); }, 1800))
            break;
        if (!board->AtRest()) break;
        std::optional<CanMatchInfo> next = board->Matcher()->CheckCanMatch(true, false);
        if (!next || next->hints.empty()) break;
        const HintInfo& h = next->hints.front();
        DragWithMouse(*board, {h.moveFrom->X(), h.moveFrom->Y()}, {h.moveTo->X(), h.moveTo->Y()});
    }
    ASSERT_TRUE(RunUntil([&] { return shown("EndGameWindow") || shown("OutOfMovesWindow"); }, 60 * 20))
        << "the level did not end";
    const bool won = shown("EndGameWindow");
    Frames(60 * 4);  // the count-up and the buttons
    Shot(won ? "level1_won.png" : "level1_lost.png");
    GameObject* windows = GameObject::FindGlobal("/GUI/GUIWindowContainer");
    ClickWithMouse(won ? windows->Find("EndGameWindow/WindowCont/Content/NextCont/Button")
                       : windows->Find("OutOfMovesWindow")->FindDeep("CloseButton"));
    ASSERT_TRUE(RunUntil([&] { return shown("StartGameWindow"); }, 60 * 10)) << "no start window after the level";
    EXPECT_NE(GameObject::FindGlobal("MapManager"), nullptr) << "the map did not load behind the start window";
    EXPECT_EQ(windows->Find("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, won ? 2 : 1);
    Frames(60);  // the end window has gone, the start window is in
    Shot("level1_after.png");
}

}  // namespace
}  // namespace zb
