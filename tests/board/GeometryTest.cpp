// The grid walks: neighbours, rings, lines and row lists, on boards of a few squares; and the outline pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardEdges.h"
#include "board/SquareBoard.h"
#include "core/Sprintf.h"

namespace zb {
namespace {

using D = SquareTile::Direction;

// Turns a list into text that keeps its order, with "-" for a null entry, so a comparison also
// catches a wrong order or a lost gap.
std::string Text(const std::vector<SquareTile*>& squares) {
    std::string out;
    for (const SquareTile* s : squares) out += s ? Sprintf::s("(%d,%d)", s->X(), s->Y()) : std::string("-");
    return out;
}

// The walk is a plain function pointer, so the lambdas in the table cannot capture anything;
// whatever they need comes from the square passed in.
struct WalkCase {
    const char* name;
    int32_t w, h, x, y;
    std::vector<SquareTile*> (*walk)(SquareTile&);
    const char* expected;
};

TEST(GeometryTest, WalksFromASquare) {
    // Order is part of each expected text. The eight neighbours come as the four sides clockwise
    // from the top, then the diagonals. A line is the whole row or column whichever square it is
    // asked from, listed along the direction given: downwards starts at y = 0, upwards at the last
    // row.
    const WalkCase cases[] = {
        {"neighbours4 at a corner", 3, 3, 0, 0, [](SquareTile& s) { return s.GetNeighbors4(); }, "(1,0)(0,1)"},
        {"neighbours8 in the middle", 3, 3, 1, 1, [](SquareTile& s) { return s.GetNeighbors8(); },
         "(1,0)(2,1)(1,2)(0,1)(0,0)(2,0)(0,2)(2,2)"},
        {"neighbours8 of a 1x1 board", 1, 1, 0, 0, [](SquareTile& s) { return s.GetNeighbors8(); }, ""},
        {"ring 1 of a 1x1 board", 1, 1, 0, 0, [](SquareTile& s) { return s.GetNeighborsDistance8(1); }, ""},
        {"ring 0 is the square", 3, 3, 1, 1, [](SquareTile& s) { return s.GetNeighborsDistance8(0); }, "(1,1)"},
        {"ring 2 from a corner", 3, 3, 0, 0, [](SquareTile& s) { return s.GetNeighborsDistance8(2); },
         "(2,0)(2,1)(0,2)(1,2)(2,2)"},
        {"line of a 1x1 board", 1, 1, 0, 0, [](SquareTile& s) { return s.GetLineTiles(D::Right); }, "(0,0)"},
        {"column from the middle, downwards", 2, 3, 1, 1, [](SquareTile& s) { return s.GetLineTiles(D::Bot); },
         "(1,0)(1,1)(1,2)"},
        {"column from the middle, upwards", 2, 3, 1, 1, [](SquareTile& s) { return s.GetLineTiles(D::Top); },
         "(1,2)(1,1)(1,0)"},
        {"distance 2 at the top left", 3, 3, 0, 0,
         [](SquareTile& s) {
             // From (0,0) the steps up and left leave the board and add nothing. The square itself
             // leads the list, followed by (2,0) on the right and (0,2) below.
             return s.GetNeighborsDistance(2, {D::Top, D::Right, D::Bot, D::Left});
         },
         "(0,0)(2,0)(0,2)"},
        {"up to distance 2, square once per distance", 3, 1, 0, 0,
         [](SquareTile& s) { return s.GetNeighborsUpToDistance(2, {D::Right}); }, "(0,0)(1,0)(0,0)(2,0)"},
        {"tiles in a direction stop at the edge", 3, 1, 1, 0,
         [](SquareTile& s) { return s.GetTilesInDirection(D::Right, 5); }, "(2,0)"},
        {"the same with the square first", 3, 1, 1, 0,
         [](SquareTile& s) { return s.GetTilesInDirectionInclThis(D::Left, 5); }, "(1,0)(0,0)"},
    };
    for (const WalkCase& c : cases) {
        // The squares belong to this board, so their text is taken while it is still alive.
        SquareBoard b(c.w, c.h);
        EXPECT_EQ(Text(c.walk(*b.GetTile(c.x, c.y))), c.expected) << c.name;
    }
}

TEST(GeometryTest, GridLookupsAndRows) {
    SquareBoard b(3, 2);
    EXPECT_EQ(b.GetTile(-1, 0), nullptr);
    EXPECT_EQ(b.GetTile(3, 0), nullptr);
    EXPECT_EQ(b.GetTile(0, 2), nullptr);
    EXPECT_EQ(b.GetTile(0, 0)->Left(), nullptr);
    EXPECT_EQ(b.GetTile(2, 1)->BotRight(), nullptr);
    EXPECT_EQ(Text(b.GetTilesFromBottom()), "(0,1)(1,1)(2,1)(0,0)(1,0)(2,0)");
    EXPECT_EQ(Text(b.GetTilesFromTop()), "(0,0)(1,0)(2,0)(0,1)(1,1)(2,1)");
    // Column -1 gives a null entry rather than being dropped, so entry i always stands for column
    // from + i. A range that ends before it starts, as in the next check, is empty.
    EXPECT_EQ(Text(b.GetBottomRowRange(-1, 1)), "-(0,1)(1,1)");
    EXPECT_EQ(Text(b.GetTopRowRange(2, 1)), "");
    EXPECT_EQ(Text({b.GetCenterTile()}), "(1,1)");
    EXPECT_EQ(b.GetTile(1, 1)->GetTileInPath({D::Top, D::Right}), b.GetTile(2, 0));
    // The first step up reaches (1,0) and the second leaves the board, which makes the whole path
    // null.
    EXPECT_EQ(b.GetTile(1, 1)->GetTileInPath({D::Top, D::Top}), nullptr);
}

TEST(GeometryTest, DirectionsBetweenSquares) {
    SquareBoard b(3, 3);
    SquareTile& mid = *b.GetTile(1, 1);
    EXPECT_EQ(mid.GetDirection(*b.GetTile(1, 0)), D::Top);
    // There is no separate answer for "the same square": it reads as Bot, so a caller that cares
    // must compare the squares first.
    EXPECT_EQ(mid.GetDirection(mid), D::Bot);
    EXPECT_EQ(mid.GetDirection(*b.GetTile(0, 1)), D::Left);
    EXPECT_EQ(mid.GetDirection(*b.GetTile(2, 1)), D::Right);
    EXPECT_EQ(mid.GetDirection(*b.GetTile(2, 2)), D::TopLeft);  // any diagonal
    EXPECT_EQ(mid.GetDirection(*b.GetTile(0, 2)), D::TopLeft);
    for (D d : SquareTile::DIRECTIONS8) {
        EXPECT_EQ(SquareTile::GetOppositeDirection(SquareTile::GetOppositeDirection(d)), d);
        const Vector2 o = SquareTile::GetDirectionOffset(d);
        const Vector2 back = SquareTile::GetDirectionOffset(SquareTile::GetOppositeDirection(d));
        // Offsets of opposite directions cancel out. A component of 0 passes as well, because 0
        // and -0 compare equal as floats.
        EXPECT_EQ(o.x, -back.x);
        EXPECT_EQ(o.y, -back.y);
    }
    EXPECT_EQ(SquareTile::GetPerpendicularDirection(D::Top), D::Right);
    EXPECT_EQ(SquareTile::GetDirectionRotation(D::BotRight), -135.0f);
    EXPECT_TRUE(mid.IsTileInDirection(*b.GetTile(1, 2), D::Bot, 1));
    EXPECT_TRUE(mid.IsNeighbor8(b.GetTile(0, 0)));
    EXPECT_FALSE(mid.IsNeighbor4(b.GetTile(0, 0)));
}

TEST(GeometryTest, SquaresAreEqualByCoordinatesAcrossBoards) {
    SquareBoard a(2, 2), b(3, 3);
    EXPECT_TRUE(a.GetTile(1, 1)->Equals(*b.GetTile(1, 1)));
    // Squares that are equal must hash alike, or a hashed container would treat equal squares of
    // two boards as different keys.
    EXPECT_EQ(a.GetTile(1, 1)->GetHashCode(), b.GetTile(1, 1)->GetHashCode());
    // Swapped coordinates must not count as equal, which a comparison of x + y would get wrong.
    EXPECT_FALSE(a.GetTile(1, 0)->Equals(*b.GetTile(0, 1)));
}

// Writes each piece as type@position:x,y with a space after it, so "1@4:0,0 " is type 1 at
// position 4 on square (0,0).
std::string Pieces(const std::vector<EdgeInfo>& edges) {
    std::string out;
    for (const EdgeInfo& e : edges)
        out += std::to_string(static_cast<int>(e.type)) + "@" + std::to_string(static_cast<int>(e.pos)) + ":" +
               std::to_string(e.x) + "," + std::to_string(e.y) + " ";
    return out;
}

TEST(GeometryTest, OutlinePieces) {
    // One square: four outer corners.
    EXPECT_EQ(Pieces(BoardEdges::InitializeBoardBackground({true}, 1, 1)), "1@4:0,0 1@6:0,0 1@5:0,0 1@7:0,0 ");
    // Two squares meeting at a corner: an inside corner at the shared corner.
    const std::string diag = Pieces(BoardEdges::InitializeBoardBackground({true, false, false, true}, 2, 2));
    EXPECT_NE(diag.find("2@5:0,1"), std::string::npos) << diag;  // from (1,1): no left neighbour, upper left present
    // An empty cell with its left and upper neighbours but no upper-left: an inside corner at its upper left.
    const std::string hole = Pieces(BoardEdges::InitializeBoardBackground({false, true, true, false}, 2, 2));
    EXPECT_NE(hole.find("2@4:1,1"), std::string::npos) << hole;
}

}  // namespace
}  // namespace zb
