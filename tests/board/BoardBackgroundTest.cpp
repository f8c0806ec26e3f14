// The board's looks: border pieces of a shape, belt kinds, the pieces made for a board, and the highlight cell's
// fades.
#include "board/PetBgGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "tests/board/BoardFixture.h"

namespace zb::test {
namespace {

using BC = BoardConstants;
using C = Constants;

// Turns a drawing into the presence test that `BorderPieces` asks for: 'x' is a square, anything
// else a gap. The width is taken from the first row, so there must be at least one row and all
// must be equally long.
std::vector<PetBgGenerator::BorderPiece> Border(const std::vector<std::string>& rows) {
    const int32_t w = static_cast<int32_t>(rows[0].size()), h = static_cast<int32_t>(rows.size());
    return PetBgGenerator::BorderPieces(
        [&](int32_t x, int32_t y) {
            // Squares outside the drawing count as absent. The bounds come first, so that a
            // question about a neighbour beyond the edge never indexes the strings.
            return x >= 0 && y >= 0 && x < w && y < h && rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'x';
        },
        w, h);
}

int32_t Count(const std::vector<PetBgGenerator::BorderPiece>& pieces, const std::string& name) {
    int32_t n = 0;
    for (const auto& p : pieces) n += name == p.name ? 1 : 0;
    return n;
}

TEST(BoardBorder, OneSquareHasFourRoundCornersAndNoStraightPiece) {
    const auto pieces = Border({"x"});
    EXPECT_EQ(Count(pieces, "EdgeRound"), 4);
    EXPECT_EQ(pieces.size(), 4u);
    // Four pieces could still lie on top of each other; four different positions show that each
    // corner has its own.
    std::set<std::pair<float, float>> corners;
    for (const auto& p : pieces) corners.insert({p.x, p.y});
    EXPECT_EQ(corners.size(), 4u);
}

// The squares (0,0) and (1,1) touch at one point. Squares are centred on whole coordinates, so
// that point is (0.5, 0.5), and both corner pieces belong there.
TEST(BoardBorder, SquaresMeetingAtACornerEachGiveAnInsideCorner) {
    const auto pieces = Border({"x.", ".x"});
    int32_t inside = 0;
    for (const auto& p : pieces)
        if (std::string(p.name) == "EdgeInside") {
            ++inside;
            EXPECT_FLOAT_EQ(p.x, 0.5f);
            EXPECT_FLOAT_EQ(p.y, 0.5f);
        }
    EXPECT_EQ(inside, 2);
}

TEST(BoardBorder, AnEmptyCellInsideAnElbowGetsAnInsideCorner) {
    // (1,1) is empty with its left and upper neighbours present and its upper-left absent.
    const auto pieces = Border({".x", "x."});
    bool found = false;
    // The position alone doesn't settle it, since the empty cells (0,0) and (1,1) both touch this
    // point. The flip tells which way the piece faces.
    for (const auto& p : pieces)
        if (std::string(p.name) == "EdgeInside" && p.x == 0.5f && p.y == 0.5f && p.flip.y == -1) found = true;
    EXPECT_TRUE(found);
}

TEST(BoardBorder, BeltKindsFollowTheTurn) {
    const int32_t T = C::DIRECTION_TOP, R = C::DIRECTION_RIGHT, B = C::DIRECTION_BOT, L = C::DIRECTION_LEFT;
    // The first four turns run clockwise, the next four counter-clockwise. A corner passed the
    // other way keeps its name and gains CCW: up then right is TOP_LEFT, and the same bend in
    // reverse, left then down, is TOP_LEFT_CCW.
    EXPECT_EQ(PetBgGenerator::BeltKind(T, false, R), BC::CONVEYOR_TOP_LEFT);
    EXPECT_EQ(PetBgGenerator::BeltKind(R, false, B), BC::CONVEYOR_TOP_RIGHT);
    EXPECT_EQ(PetBgGenerator::BeltKind(B, false, L), BC::CONVEYOR_BOT_RIGHT);
    EXPECT_EQ(PetBgGenerator::BeltKind(L, false, T), BC::CONVEYOR_BOT_LEFT);
    EXPECT_EQ(PetBgGenerator::BeltKind(T, false, L), BC::CONVEYOR_TOP_RIGHT_CCW);
    EXPECT_EQ(PetBgGenerator::BeltKind(L, false, B), BC::CONVEYOR_TOP_LEFT_CCW);
    EXPECT_EQ(PetBgGenerator::BeltKind(B, false, R), BC::CONVEYOR_BOT_LEFT_CCW);
    EXPECT_EQ(PetBgGenerator::BeltKind(R, false, T), BC::CONVEYOR_BOT_RIGHT_CCW);
    EXPECT_EQ(PetBgGenerator::BeltKind(T, false, T), BC::CONVEYOR_VERTICAL);
    EXPECT_EQ(PetBgGenerator::BeltKind(T, true, R), BC::CONVEYOR_HORIZONTAL);  // after a connection: straight
}

// Adds to the board scene what the background needs: its templates and three more containers.
class BoardBackgroundTest : public BoardTest {
  protected:
    void SetUp() override {
        // Must come first, as it creates the `root` that the new containers hang from.
        BoardTest::SetUp();
        RegisterBoardBackgroundTemplates();
        for (auto* c : {&conts.boardBgCont, &conts.highlightCont, &conts.teleportCont})
            *c = GameObject::Create("Cont", root);
    }
};

TEST_F(BoardBackgroundTest, ABoardGetsCellsBorderAndHiddenHighlightCells) {
    auto state = std::make_unique<BoardInitialState>();
    state->width = 3;
    state->height = 2;
    // Read row by row: "12#" above "312", six tiles for the 3 x 2 board, one of them null.
    for (char c : std::string("12#312")) state->mainTiles.push_back(TileFromChar(c));
    state->metaTiles.assign(6, 0);
    state->matchableParams = {1, 2, 3};
    for (int32_t k : state->matchableParams) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
    // Built by hand because `BuildFrom` passes no background generator.
    board = std::make_unique<GameBoardMove>();
    board->Initialize(std::move(state), conts, std::make_unique<PetBgGenerator>(), nullptr,
                      std::make_unique<PetTileInitializer>(3), {}, BoardSettings::Played(), nullptr);
    std::map<std::string, int32_t> names;
    // Counts children by name. Looking up a name that never occurred gives 0, so a missing kind
    // fails its check below and nothing else.
    for (int32_t i = 0; i < conts.boardBgCont->childCount(); ++i) ++names[conts.boardBgCont->GetChild(i)->name()];
    // The cells come in two looks, so their sum is what must match the number of squares.
    EXPECT_EQ(names["Background1"] + names["Background2"], 6);  // the null square is occupied: only empty ones are not
    EXPECT_EQ(names["BackgroundBg"], 6);
    EXPECT_GT(names["EdgeRound"], 0);
    // An ASSERT, as the next lines reach into the first child.
    ASSERT_EQ(conts.highlightCont->childCount(), 6);
    PetBgHighlight* h = conts.highlightCont->GetChild(0)->GetComponent<PetBgHighlight>();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->isShown);
    EXPECT_FALSE(conts.highlightCont->GetChild(0)->activeSelf());
}

TEST_F(BoardBackgroundTest, HighlightFadesFromItsCurrentLevel) {
    GameObject* o = Instantiate("BackgroundHighlight", root);
    PetBgHighlight* h = o->GetComponent<PetBgHighlight>();
    h->Hide(false);  // as the generator leaves every new cell
    h->Show(false, false);
    EXPECT_FLOAT_EQ(h->currentAlpha, 1);
    EXPECT_FLOAT_EQ(h->alphaCoef, 0.5f);
    h->Show(true, true);  // already shown: only the pulse factor changes
    EXPECT_FLOAT_EQ(h->alphaCoef, 1);
    EXPECT_FALSE(h->isAnimating);

    // Starts the fade from a partly faded level. The checks after it bracket the end: still active
    // after five frames, inactive after eight.
    h->qtuAlpha(0.4f);
    h->Hide(true);  // 0.4 x 0.25 s = 0.1 s
    Frames(5);
    EXPECT_TRUE(o->activeSelf());
    Frames(3);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(h->currentAlpha, 0);

    // Works from the hidden state and needs no `Hide`: the cell turns active, its level rises past
    // 1, and it goes inactive by itself.
    h->ShowMatch();
    EXPECT_TRUE(o->activeSelf());
    Frames(18);
    EXPECT_NEAR(h->currentAlpha, 1.6f, 0.1f);
    Frames(20);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace zb::test
