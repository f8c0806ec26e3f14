// A shipped level in a real window, as --level shows it: the pixel at each square's centre shows the piece the board
// holds there, in a portrait window and letterboxed in a landscape one; a drag through the window's own events makes a
// slide the board takes, and the next picture changes where the board did; a special piece's cascade is drawn. The
// pictures are written as PNGs (into $ZB_SCREENSHOT_DIR when set) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DirectLevel.h"
#include "board/BoardTile.h"
#include "board/BoardTileObject.h"
#include "board/CanMatchInfo.h"
#include "board/PetBoard.h"
#include "board/SquareTile.h"
#include "config/Constants.h"
#include "engine/base/Random.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "level/BoardArt.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/InitScript.h"
#include "meta/MapScene.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/support/LevelScene.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using S = GameBoard::GameState;

template <int W, int H>
class LevelWindow : public test::SdlTestWindow<W, H> {
    using Base = test::SdlTestWindow<W, H>;

  protected:
    void SetUp() override {
        this->audio = false;
        Base::SetUp();
        if (this->IsSkipped()) return;
        test::StartLevelServices();
        ASSERT_EQ(DirectLevel::Prepare(1, 1, Boosters()), "");
        SceneManager::LoadScene(DirectLevel::kSceneName);
        // Seeded once the map behind the level is built, so that the board's draws do not move with the map's.
        Random::InitState(7);
        ASSERT_TRUE(UntilAtRest(600)) << "the level never came to rest";
    }
    void TearDown() override {
        Base::TearDown();
        test::StopLevelServices();
    }

    virtual std::vector<int32_t> Boosters() const { return {}; }

    static PetBoard* Board() { return test::LevelBoard(); }
    static bool AtRest() { return test::LevelAtRest(); }
    bool UntilAtRest(int frames) { return this->RunUntil(AtRest, frames); }
    Screenshot Shot(const std::string& name) {
        this->backend->RequestScreenshot();
        this->Frames(1);
        Keep(this->backend->lastScreenshot(), name);
        return this->backend->lastScreenshot();
    }
    static void Keep(const Screenshot& shot, const std::string& name) {
        const char* dir = std::getenv("ZB_SCREENSHOT_DIR");
        const fs::path folder = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir());
        const fs::path file = folder / (name + ".png");
        EXPECT_TRUE(shot.SavePng(file.string())) << file;
        std::printf("screenshot: %s\n", file.string().c_str());
    }
    static Vector2 ScreenOf(int32_t x, int32_t y) { return test::ScreenOfSquare(*Board(), x, y); }
    // The plain piece kind (1..10) at a square, or 0 for anything else: a special piece, a covered piece, no piece.
    int32_t PlainKind(int32_t x, int32_t y) const {
        const PetBoard* b = Board();
        const BoardTile* t = b->GetMainTile(x, y);
        if (!t || t->id != Constants::TILE_OBJECT_MATCHABLE || t->IsEffect() || t->param < 1 || t->param > 10) return 0;
        const BoardTile* fg = b->GetFgTile(x, y);
        if (fg && !fg->IsEmpty()) return 0;
        return t->param;
    }
    // The piece kind whose colour the picture shows at a square's centre (the average of the 3 x 3 pixels there),
    // or 0 when no piece colour is near.
    int32_t KindShown(const Screenshot& shot, int32_t x, int32_t y) const {
        const Vector2 c = ScreenOf(x, y);
        float r = 0, g = 0, bl = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const test::Rgb p =
                    test::rgbOf(shot.PixelAt(static_cast<int32_t>(c.x) + dx, static_cast<int32_t>(c.y) + dy));
                r += static_cast<float>(p.r) / 9.0f / 255.0f;
                g += static_cast<float>(p.g) / 9.0f / 255.0f;
                bl += static_cast<float>(p.b) / 9.0f / 255.0f;
            }
        int32_t best = 0;
        float bestD = 0.2f;
        for (int32_t k = 1; k <= 10; ++k) {
            const Color want = BoardArt::PieceColor(k);
            const float d =
                std::sqrt((want.r - r) * (want.r - r) + (want.g - g) * (want.g - g) + (want.b - bl) * (want.b - bl));
            if (d < bestD) best = k, bestD = d;
        }
        return best;
    }
    // Every square with a plain piece shows that piece's colour; the number of squares checked.
    int32_t ExpectPiecesShown(const Screenshot& shot) const {
        const PetBoard* b = Board();
        int32_t checked = 0;
        for (int32_t y = 0; y < b->Height(); ++y)
            for (int32_t x = 0; x < b->Width(); ++x)
                if (const int32_t kind = PlainKind(x, y)) {
                    EXPECT_EQ(KindShown(shot, x, y), kind) << "square " << x << "," << y;
                    ++checked;
                }
        return checked;
    }

    // A press on one square, a drag to another and a release, as SDL mouse events in window points.
    void Drag(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
        this->DragWithMouse(ScreenOf(fx, fy), ScreenOf(tx, ty));
    }
    // The board's suggested move that matches the most pieces (a special piece comes of four or more).
    bool BestMove(int32_t& fx, int32_t& fy, int32_t& tx, int32_t& ty) const {
        const PetBoard* b = Board();
        std::optional<CanMatchInfo> info = b->Matcher() ? b->Matcher()->CheckCanMatch(true, false) : std::nullopt;
        if (!info) return false;
        size_t most = 0;
        for (const HintInfo& h : info->hints)
            if (h.moveFrom && h.moveTo && h.baseTiles.size() > most) {
                most = h.baseTiles.size();
                fx = h.moveFrom->X(), fy = h.moveFrom->Y(), tx = h.moveTo->X(), ty = h.moveTo->Y();
            }
        return most > 0;
    }
    // Slides and waits for the board to count the move; false when it never did.
    bool Play(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
        const int32_t before = Board()->MovesLeft();
        Drag(fx, fy, tx, ty);
        this->RunUntil([&] { return Board()->MovesLeft() != before; }, 30);
        return Board()->MovesLeft() < before;
    }
};

using LevelWindowTest = LevelWindow<360, 640>;
using LandscapeLevelWindowTest = LevelWindow<640, 360>;

TEST_F(LevelWindowTest, EverySquareShowsThePieceTheBoardHolds) {
    const Screenshot shot = Shot("level-at-rest");
    const PetBoard* b = Board();
    EXPECT_GE(ExpectPiecesShown(shot), b->Width() * b->Height() / 2);
}

TEST_F(LandscapeLevelWindowTest, AWideWindowShowsTheWholeBoardBetweenBars) {
    const Screenshot shot = Shot("level-landscape");
    const PetBoard* b = Board();
    EXPECT_GE(ExpectPiecesShown(shot), b->Width() * b->Height() / 2);
    // The virtual screen keeps its shape: centred, with bars at both sides, the board inside it.
    const float virtualWidth = static_cast<float>(kH) * 1080.0f / 1920.0f;
    const float left = (static_cast<float>(kW) - virtualWidth) / 2.0f;
    for (int32_t x : {0, b->Width() - 1}) {
        const Vector2 c = ScreenOf(x, 0);
        EXPECT_GT(c.x, left);
        EXPECT_LT(c.x, left + virtualWidth);
    }
    EXPECT_NEAR((ScreenOf(0, 0).x + ScreenOf(b->Width() - 1, 0).x) / 2.0f, kW / 2.0f, 2.0f);
}

TEST_F(LevelWindowTest, ADragThroughTheWindowMakesASlideAndThePictureChangesWhereTheBoardDid) {
    const Screenshot before = Shot("level-before-slide");
    PetBoard* b = Board();
    std::vector<int32_t> kindsBefore;
    for (int32_t y = 0; y < b->Height(); ++y)
        for (int32_t x = 0; x < b->Width(); ++x) kindsBefore.push_back(PlainKind(x, y));
    int32_t fx = 0, fy = 0, tx = 0, ty = 0;
    ASSERT_TRUE(BestMove(fx, fy, tx, ty));
    ASSERT_TRUE(Play(fx, fy, tx, ty)) << "the board did not take the slide " << fx << "," << fy << " > " << tx << ","
                                      << ty;
    ASSERT_TRUE(UntilAtRest(900));
    const Screenshot after = Shot("level-after-slide");
    int32_t changed = 0;
    for (int32_t y = 0; y < b->Height(); ++y)
        for (int32_t x = 0; x < b->Width(); ++x) {
            const int32_t was = kindsBefore[static_cast<size_t>(x + y * b->Width())], now = PlainKind(x, y);
            if (was == now || was == 0 || now == 0) continue;
            ++changed;
            EXPECT_EQ(KindShown(before, x, y), was) << "square " << x << "," << y;
            EXPECT_EQ(KindShown(after, x, y), now) << "square " << x << "," << y;
        }
    EXPECT_GT(changed, 0) << "a slide that matched changed no square";
    ExpectPiecesShown(after);
}

// The start's boosters put six special pieces on the board: rockets, bombs of three sizes and the three-way one.
class BoostedLevelWindowTest : public LevelWindow<360, 640> {
  protected:
    std::vector<int32_t> Boosters() const override {
        return {Constants::POWERUP_BOOSTER1, Constants::POWERUP_BOOSTER2, Constants::POWERUP_BOOSTER3};
    }
    // The squares holding a special piece the player may move.
    std::vector<std::pair<int32_t, int32_t>> Specials() const {
        const PetBoard* b = Board();
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t y = 0; y < b->Height(); ++y)
            for (int32_t x = 0; x < b->Width(); ++x) {
                const BoardTile* t = b->GetMainTile(x, y);
                if (t && (t->IsEffect() || t->IsEffectStandalone()) && b->CanMainTileBeSelected(t))
                    out.emplace_back(x, y);
            }
        return out;
    }
};

TEST_F(BoostedLevelWindowTest, SpecialPiecesSetOffCascadeOnScreen) {
    PetBoard* b = Board();
    RunUntil([&] { return Specials().size() >= 6 && AtRest(); }, 300);
    ASSERT_GE(Specials().size(), 6u) << "the boosters placed too few special pieces";
    Shot("level-specials");
    std::vector<int32_t> before;
    for (int32_t y = 0; y < b->Height(); ++y)
        for (int32_t x = 0; x < b->Width(); ++x) before.push_back(PlainKind(x, y));
    // Set the first one off by sliding it into its neighbour below (above on the bottom row).
    const auto [sx, sy] = Specials().front();
    const int32_t ny = sy + 1 < b->Height() && b->GetMainTile(sx, sy + 1) ? sy + 1 : sy - 1;
    ASSERT_TRUE(Play(sx, sy, sx, ny));
    // The window shows the effects' work as it happens: squares whose pieces they took stand empty (or show a piece
    // on its way) before the refill settles. The first picture with many of them is kept.
    int32_t mostEmptied = 0;
    bool kept = false;
    for (int i = 0; i < 240 && b->currentState != S::Play; i += 4) {
        this->backend->RequestScreenshot();
        Frames(4);
        const Screenshot& shot = this->backend->lastScreenshot();
        int32_t emptied = 0;
        for (int32_t y = 0; y < b->Height(); ++y)
            for (int32_t x = 0; x < b->Width(); ++x)
                if (before[static_cast<size_t>(x + y * b->Width())] != 0 && KindShown(shot, x, y) == 0) ++emptied;
        mostEmptied = std::max(mostEmptied, emptied);
        if (!kept && emptied >= 8) {
            kept = true;
            Keep(shot, "level-cascade");
        }
    }
    EXPECT_GE(mostEmptied, 8) << "the effects' squares never showed empty";
    // Six special pieces may well win the level; otherwise the board comes to rest, drawn as it is.
    RunUntil([&] { return AtRest() || b->levelDone.has_value(); }, 1800);
    if (!b->levelDone) ExpectPiecesShown(Shot("level-after-cascade"));
}

}  // namespace
}  // namespace zb
