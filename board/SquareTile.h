// One square of the board grid (x column from the left, y row from the top) with the eight directions and the
// walks over neighbours, rings and lines. Squares carry no tile; the board's layers hold tiles by the same
// coordinates. Walks that leave the grid yield null entries or stop, as each operation says.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

class SquareBoard;

class SquareTile {
  public:
    enum class Direction : int32_t {
        Top = 0,
        Right = 1,
        Bot = 2,
        Left = 3,
        TopLeft = 4,
        TopRight = 5,
        BotLeft = 6,
        BotRight = 7
    };

    static constexpr int32_t NUM_DIRECTIONS8 = 8;
    static constexpr int32_t NUM_DIRECTIONS4 = 4;
    static const std::array<Direction, 8> DIRECTIONS8;
    static const std::array<Direction, 4> DIRECTIONS4;
    static const std::array<std::array<int32_t, 2>, 8> NEIGHBORHOOD;
    static const std::array<Direction, 8> OPPOSITE_DIRECTIONS;
    static const std::array<Direction, 8> DIRECTIONS8_PERP;
    static const std::array<int32_t, 8> ROTATIONS;

    SquareTile(int32_t x, int32_t y, SquareBoard* board) : x_(x), y_(y), board_(board) {}

    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    SquareBoard* Board() const { return board_; }

    SquareTile* Top() const { return GetNeighbor(Direction::Top); }
    SquareTile* Right() const { return GetNeighbor(Direction::Right); }
    SquareTile* Bot() const { return GetNeighbor(Direction::Bot); }
    SquareTile* Left() const { return GetNeighbor(Direction::Left); }
    SquareTile* TopLeft() const { return GetNeighbor(Direction::TopLeft); }
    SquareTile* TopRight() const { return GetNeighbor(Direction::TopRight); }
    SquareTile* BotLeft() const { return GetNeighbor(Direction::BotLeft); }
    SquareTile* BotRight() const { return GetNeighbor(Direction::BotRight); }

    SquareTile* GetNeighbor(Direction d) const;
    static Vector2 GetDirectionOffset(Direction d);
    static Direction GetOppositeDirection(Direction d) { return OPPOSITE_DIRECTIONS[static_cast<size_t>(d)]; }
    static Direction GetPerpendicularDirection(Direction d) { return DIRECTIONS8_PERP[static_cast<size_t>(d)]; }
    static float GetDirectionRotation(Direction d) { return static_cast<float>(ROTATIONS[static_cast<size_t>(d)]); }

    // The main direction towards `target`; squares sharing neither row nor column give TopLeft.
    Direction GetDirection(const SquareTile& target) const;

    std::vector<SquareTile*> GetNeighbors(const std::vector<Direction>& directions) const;
    std::vector<SquareTile*> GetNeighbors() const { return GetNeighbors4(); }
    std::vector<SquareTile*> GetNeighbors4() const;
    std::vector<SquareTile*> GetNeighbors8() const;
    bool IsNeighbor4(const SquareTile* square) const;
    bool IsNeighbor8(const SquareTile* square) const;

    SquareTile* GetTileInDirection(Direction d, int32_t distance) const;
    SquareTile* GetTileInPath(const std::vector<Direction>& directions) const;
    std::vector<SquareTile*> GetTilesInDirection(Direction d, int32_t count) const;
    std::vector<SquareTile*> GetTilesInDirectionInclThis(Direction d, int32_t count) const;
    bool IsTileInDirection(const SquareTile& square, Direction d, int32_t count) const;
    std::vector<SquareTile*> GetLineTiles(Direction d) const;

    std::vector<SquareTile*> GetNeighborsDistance(int32_t distance, const std::vector<Direction>& directions) const;
    std::vector<SquareTile*> GetNeighborsDistance4(int32_t distance) const;
    std::vector<SquareTile*> GetNeighborsUpToDistance(int32_t distance, const std::vector<Direction>& directions) const;
    // The ring at exactly `distance` king moves, in order of discovery.
    std::vector<SquareTile*> GetNeighborsDistance8(int32_t distance) const;

    // Equal by coordinates; the board is not compared.
    bool Equals(const SquareTile& other) const { return x_ == other.x_ && y_ == other.y_; }
    int32_t GetHashCode() const { return 637 + 7 * x_ + y_; }

  private:
    SquareTile* self() const { return const_cast<SquareTile*>(this); }
    int32_t x_;
    int32_t y_;
    SquareBoard* board_;
};

}  // namespace zb
