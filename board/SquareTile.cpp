/*
 * Finds squares relative to a given one: neighbours, straight walks, whole lines and rings. Every
 * step goes through GetNeighbor, which adds an offset from NEIGHBORHOOD to the square's
 * coordinates and asks the board for the square there. A null result marks the edge, where a walk
 * stops, skips the entry or returns null. The tables are indexed by the numeric value of
 * Direction, so their entries must keep that enum's order.
 */
#include "board/SquareTile.h"

#include "board/SquareBoard.h"

#include <algorithm>

namespace zb {

using D = SquareTile::Direction;

const std::array<D, 8> SquareTile::DIRECTIONS8 = {D::Top,     D::Right,    D::Bot,     D::Left,
                                                  D::TopLeft, D::TopRight, D::BotLeft, D::BotRight};
const std::array<D, 4> SquareTile::DIRECTIONS4 = {D::Top, D::Right, D::Bot, D::Left};
// Column and row step per direction. Rows count from the top, so Top is -1 in y: from (3, 4) it
// leads to (3, 3).
const std::array<std::array<int32_t, 2>, 8> SquareTile::NEIGHBORHOOD = {
    {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
const std::array<D, 8> SquareTile::OPPOSITE_DIRECTIONS = {D::Bot,      D::Left,    D::Top,      D::Right,
                                                          D::BotRight, D::BotLeft, D::TopRight, D::TopLeft};
// A quarter turn clockwise as seen on screen, diagonals included: Top gives Right, TopLeft gives
// TopRight.
const std::array<D, 8> SquareTile::DIRECTIONS8_PERP = {D::Right,    D::Bot,      D::Left,    D::Top,
                                                       D::TopRight, D::BotRight, D::TopLeft, D::BotLeft};
const std::array<int32_t, 8> SquareTile::ROTATIONS = {90, 0, -90, 180, 45, -45, 135, -135};

SquareTile* SquareTile::GetNeighbor(Direction d) const {
    const auto& o = NEIGHBORHOOD[static_cast<size_t>(d)];
    return board_ ? board_->GetTile(x_ + o[0], y_ + o[1]) : nullptr;
}

Vector2 SquareTile::GetDirectionOffset(Direction d) {
    const auto& o = NEIGHBORHOOD[static_cast<size_t>(d)];
    return {static_cast<float>(o[0]), static_cast<float>(o[1])};
}

// The column is compared first, so a target with this square's own coordinates gives Bot.
SquareTile::Direction SquareTile::GetDirection(const SquareTile& target) const {
    if (target.x_ == x_) return target.y_ < y_ ? D::Top : D::Bot;
    if (target.y_ == y_) return target.x_ < x_ ? D::Left : D::Right;
    return D::TopLeft;
}

std::vector<SquareTile*> SquareTile::GetNeighbors(const std::vector<Direction>& directions) const {
    std::vector<SquareTile*> out;
    for (Direction d : directions)
        if (SquareTile* n = GetNeighbor(d)) out.push_back(n);
    return out;
}

std::vector<SquareTile*> SquareTile::GetNeighbors4() const {
    return GetNeighbors(std::vector<Direction>(DIRECTIONS4.begin(), DIRECTIONS4.end()));
}

std::vector<SquareTile*> SquareTile::GetNeighbors8() const {
    return GetNeighbors(std::vector<Direction>(DIRECTIONS8.begin(), DIRECTIONS8.end()));
}

// Compares pointers, while IsTileInDirection compares coordinates. Null never matches, since
// GetNeighbors drops missing squares.
bool SquareTile::IsNeighbor4(const SquareTile* square) const {
    auto n = GetNeighbors4();
    return std::find(n.begin(), n.end(), square) != n.end();
}

bool SquareTile::IsNeighbor8(const SquareTile* square) const {
    auto n = GetNeighbors8();
    return std::find(n.begin(), n.end(), square) != n.end();
}

// A distance of zero or less returns this square; a walk past the edge returns null.
SquareTile* SquareTile::GetTileInDirection(Direction d, int32_t distance) const {
    SquareTile* cur = self();
    for (int32_t i = 0; i < distance && cur; ++i) cur = cur->GetNeighbor(d);
    return cur;
}

// Every square along the path must exist, even if later steps would lead back onto the grid. An
// empty path returns this square.
SquareTile* SquareTile::GetTileInPath(const std::vector<Direction>& directions) const {
    SquareTile* cur = self();
    for (Direction d : directions) {
        cur = cur->GetNeighbor(d);
        if (!cur) return nullptr;
    }
    return cur;
}

std::vector<SquareTile*> SquareTile::GetTilesInDirection(Direction d, int32_t count) const {
    std::vector<SquareTile*> out;
    SquareTile* cur = self();
    for (int32_t i = 0; i < count; ++i) {
        cur = cur->GetNeighbor(d);
        if (!cur) break;
        out.push_back(cur);
    }
    return out;
}

// This square is not part of count: a count of 3 gives up to 4 squares.
std::vector<SquareTile*> SquareTile::GetTilesInDirectionInclThis(Direction d, int32_t count) const {
    auto out = GetTilesInDirection(d, count);
    out.insert(out.begin(), self());
    return out;
}

bool SquareTile::IsTileInDirection(const SquareTile& square, Direction d, int32_t count) const {
    for (SquareTile* s : GetTilesInDirection(d, count))
        if (s->Equals(square)) return true;
    return false;
}

// Walks against d to the edge first, then along d, so any square of a line gives the same list. On
// a board 5 wide, (2, 3) with Right steps back to (0, 3) and returns (0, 3) to (4, 3).
std::vector<SquareTile*> SquareTile::GetLineTiles(Direction d) const {
    SquareTile* start = self();
    const Direction back = GetOppositeDirection(d);
    while (SquareTile* prev = start->GetNeighbor(back)) start = prev;
    std::vector<SquareTile*> out;
    for (SquareTile* cur = start; cur; cur = cur->GetNeighbor(d)) out.push_back(cur);
    return out;
}

std::vector<SquareTile*> SquareTile::GetNeighborsDistance(int32_t distance,
                                                          const std::vector<Direction>& directions) const {
    std::vector<SquareTile*> out{self()};
    for (Direction d : directions)
        if (SquareTile* s = GetTileInDirection(d, distance)) out.push_back(s);
    return out;
}

std::vector<SquareTile*> SquareTile::GetNeighborsDistance4(int32_t distance) const {
    return GetNeighborsDistance(distance, std::vector<Direction>(DIRECTIONS4.begin(), DIRECTIONS4.end()));
}

// Each list from GetNeighborsDistance begins with this square, so it appears once per distance.
// With distance 2, four directions and no edge in reach, the result has 2 * (1 + 4) = 10 entries.
std::vector<SquareTile*> SquareTile::GetNeighborsUpToDistance(int32_t distance,
                                                              const std::vector<Direction>& directions) const {
    std::vector<SquareTile*> out;
    for (int32_t d = 1; d <= distance; ++d) {
        auto ring = GetNeighborsDistance(d, directions);
        out.insert(out.end(), ring.begin(), ring.end());
    }
    return out;
}

// Spreads outwards one king move per step and keeps only the last frontier. Far from the edges,
// distance 1 gives 8 squares and distance 2 gives 16.
std::vector<SquareTile*> SquareTile::GetNeighborsDistance8(int32_t distance) const {
    if (distance <= 0) return {self()};
    std::vector<const SquareTile*> visited{this};
    std::vector<SquareTile*> frontier{self()};
    for (int32_t step = 0; step < distance; ++step) {
        std::vector<SquareTile*> next;
        for (SquareTile* s : frontier)
            for (Direction d : DIRECTIONS8) {
                SquareTile* n = s->GetNeighbor(d);
                if (!n || std::find(visited.begin(), visited.end(), n) != visited.end()) continue;
                // Marked when found, not when expanded, so two frontier squares with a common
                // neighbour add it once.
                visited.push_back(n);
                next.push_back(n);
            }
        frontier = std::move(next);
    }
    return frontier;
}

}  // namespace zb
