#include "board/GameBoardMove.h"

#include "board/BoardTileObject.h"

namespace zb {

using BC = BoardConstants;
using D = SquareTile::Direction;

std::optional<MatchedGroup> GameBoardMove::getMatchedGroup(int32_t type, const std::vector<MatchedGroup>& matchedGroups,
                                                           const std::vector<Point>& points) const {
    std::vector<BoardTile*> tiles;
    std::vector<BoardTile*> moved;
    tiles.reserve(points.size());
    for (const Point& p : points) {
        BoardTile* t = GetMainTile(p.x, p.y);
        if (!CanMainTileBeMatched(t, true)) return std::nullopt;
        if (!t->Object()->IsAvailable()) return std::nullopt;
        tiles.push_back(t);
        if (t->param != tiles.front()->param) return std::nullopt;
        if (t->Object()->wasMoved) moved.push_back(t);
    }
    // Overlap is judged by squares.
    for (const MatchedGroup& g : matchedGroups)
        for (const SquareTile* s : g.groupTiles)
            for (const Point& p : points)
                if (s->X() == p.x && s->Y() == p.y) return std::nullopt;
    std::vector<SquareTile*> squares;
    squares.reserve(points.size());
    for (const Point& p : points) squares.push_back(squareBoard_->GetTile(p.x, p.y));
    return MatchedGroup(std::move(tiles), std::move(squares), type, std::move(moved));
}

std::optional<MatchedGroup> GameBoardMove::getMatchedGroupFromDirections(
    int32_t x, int32_t y, int32_t type, int32_t top, int32_t right, int32_t bot, int32_t left,
    const std::vector<MatchedGroup>& matchedGroups) const {
    const SquareTile* s = squareBoard_->GetTile(x, y);
    if (!s) return std::nullopt;
    std::vector<Point> points{{x, y}};
    const std::pair<D, int32_t> runs[] = {{D::Top, top}, {D::Right, right}, {D::Bot, bot}, {D::Left, left}};
    for (const auto& [dir, count] : runs)
        for (const SquareTile* t : s->GetTilesInDirection(dir, count)) points.push_back({t->X(), t->Y()});
    return getMatchedGroup(type, matchedGroups, points);
}

int32_t GameBoardMove::getNumTilesDirection(int32_t x, int32_t y, D dir,
                                            const std::vector<MatchedGroup>& matchedGroups) const {
    const BoardTile* start = GetMainTile(x, y);
    const auto& o = SquareTile::NEIGHBORHOOD[static_cast<size_t>(dir)];
    int32_t n = 0;
    for (int32_t cx = x + o[0], cy = y + o[1]; IsOnBoard(cx, cy); cx += o[0], cy += o[1]) {
        if (!CanMainTilesBeMatched(start, GetMainTile(cx, cy), true)) break;
        if (matchedGroupsContain(cx, cy, matchedGroups)) break;
        ++n;
    }
    return n;
}

bool GameBoardMove::matchedGroupsContain(int32_t x, int32_t y, const std::vector<MatchedGroup>& matchedGroups) {
    for (const MatchedGroup& g : matchedGroups)
        for (const BoardTile* t : g.group)
            if (t->x == x && t->y == y) return true;
    return false;
}

std::vector<MatchedGroup> GameBoardMove::GetMatchedGroups() const {
    std::vector<MatchedGroup> groups;
    if (!squareBoard_) return groups;
    const auto& order = squareBoard_->GetTilesFromBottom();

    for (const SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        const std::vector<Point> fives[] = {
            {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}, {x + 2, y - 1}, {x + 2, y - 2}},
            {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}, {x + 2, y + 1}, {x + 2, y + 2}},
            {{x, y}, {x, y - 1}, {x, y - 2}, {x, y - 3}, {x, y - 4}, {x - 1, y - 2}, {x - 2, y - 2}},
            {{x, y}, {x, y - 1}, {x, y - 2}, {x, y - 3}, {x, y - 4}, {x + 1, y - 2}, {x + 2, y - 2}},
            {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}},
            {{x, y}, {x, y - 1}, {x, y - 2}, {x, y - 3}, {x, y - 4}},
        };
        for (const auto& pts : fives) safeAddGroup(groups, getMatchedGroup(BC::GROUP_5, groups, pts));
    }

    for (const SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        const BoardTile* t = GetMainTile(x, y);
        if (!CanMainTileBeMatched(t, true) || !t->Object()->IsAvailable() || matchedGroupsContain(x, y, groups))
            continue;
        const int32_t top = getNumTilesDirection(x, y, D::Top, groups);
        const int32_t right = getNumTilesDirection(x, y, D::Right, groups);
        const int32_t bot = getNumTilesDirection(x, y, D::Bot, groups);
        const int32_t left = getNumTilesDirection(x, y, D::Left, groups);
        if (top >= 1 && right >= 2 && bot >= 1)
            safeAddGroup(groups, getMatchedGroupFromDirections(x, y, BC::GROUP_T, top, right, bot, 0, groups));
        else if (top >= 1 && bot >= 1 && left >= 2)
            safeAddGroup(groups, getMatchedGroupFromDirections(x, y, BC::GROUP_T, top, 0, bot, left, groups));
        else if (right >= 1 && top >= 2 && left >= 1)
            safeAddGroup(groups, getMatchedGroupFromDirections(x, y, BC::GROUP_T, top, right, 0, left, groups));
        else if (right >= 1 && bot >= 2 && left >= 1)
            safeAddGroup(groups, getMatchedGroupFromDirections(x, y, BC::GROUP_T, 0, right, bot, left, groups));
        if (right >= 2 && (top >= 2 || bot >= 2))
            safeAddGroup(groups, getMatchedGroupFromDirections(x, y, BC::GROUP_L, top, right, bot, 0, groups));
        else if (left >= 2 && (top >= 2 || bot >= 2))
            safeAddGroup(groups, getMatchedGroupFromDirections(x, y, BC::GROUP_L, top, 0, bot, left, groups));
    }

    for (const SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        safeAddGroup(groups, getMatchedGroup(BC::GROUP_4, groups, {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}}));
        safeAddGroup(groups, getMatchedGroup(BC::GROUP_4, groups, {{x, y}, {x, y - 1}, {x, y - 2}, {x, y - 3}}));
    }
    for (const SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        safeAddGroup(groups, getMatchedGroup(BC::GROUP_3, groups, {{x, y}, {x + 1, y}, {x + 2, y}}));
        safeAddGroup(groups, getMatchedGroup(BC::GROUP_3, groups, {{x, y}, {x, y - 1}, {x, y - 2}}));
    }
    return groups;
}

std::string GameBoardMove::debugSquareTileList(const std::vector<SquareTile*>& squares) {
    std::string out;
    for (const SquareTile* s : squares)
        if (s) out += "[" + std::to_string(s->X()) + "," + std::to_string(s->Y()) + "], ";
    if (out.size() <= 1) return {};
    return out.substr(0, out.size() - 2);
}

}  // namespace zb
