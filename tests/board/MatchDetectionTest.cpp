// The match search on small drawn boards: one table of shapes, the drag cases where a piece's own coordinates
// differ from the square that holds it, and pieces that cannot take part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace zb {
namespace {

using BC = BoardConstants;

std::string Describe(const std::vector<MatchedGroup>& groups) {
    static const char* const names[] = {"?", "G3", "G4", "G5", "L", "T"};
    std::string out;
    for (const MatchedGroup& g : groups) {
        out += names[g.type] + std::string(" ") + GameBoardMove::debugSquareTileList(g.groupTiles) + "; ";
        EXPECT_EQ(g.size, static_cast<int32_t>(g.group.size()));
        EXPECT_EQ(g.matchableParam, g.group.front()->param);
    }
    return out;
}

class MatchDetectionTest : public test::BoardTest {};

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    const char* expected;
};

TEST_F(MatchDetectionTest, Shapes) {
    const ShapeCase cases[] = {
        {"three across", {"....", "111."}, "G3 [0,1], [1,1], [2,1]; "},
        {"three upwards, claimed from the lowest square", {"1", "1", "1"}, "G3 [0,2], [0,1], [0,0]; "},
        {"four across", {"1111"}, "G4 [0,0], [1,0], [2,0], [3,0]; "},
        {"five across", {"11111"}, "G5 [0,0], [1,0], [2,0], [3,0], [4,0]; "},
        {"a line of six gives its five leftmost", {"111111"}, "G5 [0,0], [1,0], [2,0], [3,0], [4,0]; "},
        {"a column of six gives its five lowest",
         {"1", "1", "1", "1", "1", "1"},
         "G5 [0,5], [0,4], [0,3], [0,2], [0,1]; "},
        {"five with two above the middle",
         {"..1..", "..1..", "11111"},
         "G5 [0,2], [1,2], [2,2], [3,2], [4,2], [2,1], [2,0]; "},
        {"five with two at its end: the stem stays",
         {"1....", "1....", "11111"},
         "G5 [0,2], [1,2], [2,2], [3,2], [4,2]; "},
        {"L anchored at the corner", {"1..", "1..", "111"}, "L [0,2], [0,1], [0,0], [1,2], [2,2]; "},
        {"T: anchor, then top, right, bottom and left runs",
         {"111", ".1.", ".1."},
         "T [1,0], [2,0], [1,1], [1,2], [0,0]; "},
        {"a plus is no T: the upward three from its bottom", {".1.", "111", ".1."}, "G3 [1,2], [1,1], [1,0]; "},
        {"four across with two above its second piece: a T of six",
         {".1..", ".1..", "1111"},
         "T [1,2], [1,1], [1,0], [2,2], [3,2], [0,2]; "},
        {"a two-by-two block", {"11", "11"}, ""},
        {"kinds do not mix", {"1121", "2212"}, ""},
        {"a blocker breaks a line", {"11R11"}, ""},
        {"two groups, the lower first", {"222.", "....", "111."}, "G3 [0,2], [1,2], [2,2]; G3 [0,0], [1,0], [2,0]; "},
        {"an empty board", {"...", "..."}, ""},
    };
    for (const ShapeCase& c : cases) {
        Build(c.rows);
        EXPECT_EQ(Describe(board->GetMatchedGroups()), c.expected) << c.name;
    }
}

TEST_F(MatchDetectionTest, RunsStopAtTheOwnCoordinatesOfGroupedPieces) {
    const std::vector<std::string> rows = {"1....", "1....", "111..", "22222"};
    Build(rows);
    EXPECT_EQ(Describe(board->GetMatchedGroups()),
              "G5 [0,3], [1,3], [2,3], [3,3], [4,3]; L [0,2], [0,1], [0,0], [1,2], [2,2]; ");
    // Mid-drag the five's last piece and the L's middle piece each carry the other's coordinates (a drag shifts
    // pieces in the layer only). The L's upward run meets (0,1), which a grouped piece calls its own, and stops
    // there; the overlap test compares squares, so the three across is still found.
    Build(rows);
    board->GetMainTile(4, 3)->SetPosition(0, 1);
    board->GetMainTile(0, 1)->SetPosition(4, 3);
    EXPECT_EQ(Describe(board->GetMatchedGroups()), "G5 [0,3], [1,3], [2,3], [3,3], [4,3]; G3 [0,2], [1,2], [2,2]; ");
}

TEST_F(MatchDetectionTest, PiecesThatCannotTakePart) {
    Build({"1111"});
    board->GetMainTile(3, 0)->Object()->isAnimating = true;  // still moving: not available
    EXPECT_EQ(Describe(board->GetMatchedGroups()), "G3 [0,0], [1,0], [2,0]; ");
    board->GetMainTile(3, 0)->Object()->isAnimating = false;
    board->GetMainTile(0, 0)->Object()->isWaitingHit = true;
    EXPECT_EQ(Describe(board->GetMatchedGroups()), "G3 [1,0], [2,0], [3,0]; ");
    board->GetMainTile(0, 0)->Object()->isWaitingHit = false;
    // A cover that prevents matching on the second square splits the line into pieces too short to match.
    auto cover = std::make_shared<BoardTile>(Constants::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC, BC::BOARD_LAYER_FG,
                                             BC::TILE_SPECIAL_PREVENT_MATCH, 0, 0);
    board->SetFgTile(1, 0, cover);
    EXPECT_EQ(Describe(board->GetMatchedGroups()), "");
}

TEST_F(MatchDetectionTest, MovedPiecesAreListedInGroupOrder) {
    Build({"1111"});
    board->GetMainTile(2, 0)->Object()->wasMoved = true;
    board->GetMainTile(0, 0)->Object()->wasMoved = true;
    const auto groups = board->GetMatchedGroups();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].movedTiles.size(), 2u);
    EXPECT_EQ(groups[0].movedTiles[0], board->GetMainTile(0, 0));
    EXPECT_EQ(groups[0].movedTiles[1], board->GetMainTile(2, 0));
}

TEST(MatchDebugTextTest, SquareLists) {
    SquareBoard b(2, 2);
    EXPECT_EQ(GameBoardMove::debugSquareTileList({}), "");
    EXPECT_EQ(GameBoardMove::debugSquareTileList({b.GetTile(0, 1), b.GetTile(1, 0)}), "[0,1], [1,0]");
}

}  // namespace
}  // namespace zb
