// The areas of special-piece effects: lines cut by stopping squares, crosses, three-wide lines, the kind-clearing
// piece and the bombs with their shadows; firing an effect turns its area into delayed hits; the chain preview.
#include <algorithm>
#include <array>
#include <cmath>

#include "board/BoardTileObject.h"
#include "board/EffectInfo.h"
#include "board/GameBoard.h"

namespace zb {

using BC = BoardConstants;
using D = SquareTile::Direction;

// Turns an effect that depends on direction into a fixed line lying across the way it was reached:
// TILE_EFFECT_DIRECTION reached with Top becomes TILE_EFFECT_HORIZONTAL. A selected piece keeps
// its id and so fires along dir. Diagonal directions leave the id as it is.
int32_t GameBoard::updateEffectId(int32_t effectId, D dir, bool isSelected) {
    if (isSelected) return effectId;
    const bool vertical = dir == D::Top || dir == D::Bot;
    const bool horizontal = dir == D::Right || dir == D::Left;
    if (effectId == BC::TILE_EFFECT_DIRECTION) {
        if (vertical) return BC::TILE_EFFECT_HORIZONTAL;
        if (horizontal) return BC::TILE_EFFECT_VERTICAL;
    }
    if (effectId == BC::TILE_EFFECT_3DIRECTION) {
        if (vertical) return BC::TILE_EFFECT_3HORIZONTAL;
        if (horizontal) return BC::TILE_EFFECT_3VERTICAL;
    }
    return effectId;
}

bool GameBoard::isTileCaptureEffect(int32_t x, int32_t y) const {
    for (int32_t layer : {BC::BOARD_LAYER_BG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_FG})
        if (const BoardTile* t = GetLayerTile(layer, x, y); t && t->IsCaptureEffect()) return true;
    return false;
}

// Walks from the origin until the board ends or a capturing square is met; that square is still
// added, those behind it are not. Steps count up from delay, so with delay 0 the neighbours get 1,
// 2, 3 and so on.
EffectInfo GameBoard::getEffectDirection(int32_t delay, SquareTile* origin, D dir, bool includingFirst) const {
    EffectInfo res;
    if (!origin) return res;
    if (includingFirst) {
        res.Add(delay, origin, D::Top);
        // The origin can stop the line only when it is itself part of it.
        if (isTileCaptureEffect(origin->X(), origin->Y())) return res;
    }
    int32_t step = delay;
    for (SquareTile* s = origin->GetNeighbor(dir); s; s = s->GetNeighbor(dir)) {
        res.Add(++step, s, dir);
        if (isTileCaptureEffect(s->X(), s->Y())) break;
    }
    return res;
}

// Adds a bomb's square unless a capturing square lies between it and the origin. The straight way
// is sampled at 2 * (|dx| + |dy|) points: from (0, 0) to (2, 0) that is x = 0, 0.5, 1 and 1.5,
// rounded to 0, 0, 1 and 2, so the squares tested are the origin and (1, 0).
void GameBoard::safeAddBombTile(EffectInfo& res, int32_t delay, SquareTile* square, const SquareTile* origin) const {
    if (!square || !origin) return;
    const int32_t dx = square->X() - origin->X(), dy = square->Y() - origin->Y();
    const int32_t n = 2 * (std::abs(dx) + std::abs(dy));
    // For the origin itself n is 0; the test avoids a division by zero, the loop is skipped and
    // the square is added at once.
    const float vx = n ? static_cast<float>(dx) / static_cast<float>(n) : 0.0f;
    const float vy = n ? static_cast<float>(dy) / static_cast<float>(n) : 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // Halves go to the even neighbour (the default rounding mode).
        const int32_t x =
            static_cast<int32_t>(std::nearbyint(static_cast<float>(origin->X()) + static_cast<float>(i) * vx));
        const int32_t y =
            static_cast<int32_t>(std::nearbyint(static_cast<float>(origin->Y()) + static_cast<float>(i) * vy));
        // The target is exempt from the test: a capturing square is hit itself and shadows only
        // what lies behind it.
        if ((x != square->X() || y != square->Y()) && isTileCaptureEffect(x, y)) return;
    }
    res.Add(delay, square, D::Top);
}

EffectInfo GameBoard::getTileEffectTiles(int32_t offset, SquareTile* origin, int32_t effectId, D dir,
                                         bool isSelected) const {
    EffectInfo res;
    if (!origin) return res;
    // After this the two direction cases below are reached only by a selected piece or with a
    // diagonal direction.
    effectId = updateEffectId(effectId, dir, isSelected);
    auto line = [&](D d) { return getEffectDirection(offset, origin, d, false); };
    auto merge = [&](const EffectInfo& more) { res = EffectInfo::Merge(res, more); };
    // Walks reach steps sideways and then reach steps up or down, which ends on a corner of the
    // square area, and takes that corner out. With reach 2 the 5 x 5 area loses its four corners.
    auto corners = [&](int32_t reach) {
        for (D h : {D::Right, D::Left})
            for (D v : {D::Top, D::Bot}) {
                std::vector<D> path(static_cast<size_t>(reach), h);
                path.insert(path.end(), static_cast<size_t>(reach), v);
                res.Remove(origin->GetTileInPath(path));
            }
    };
    switch (effectId) {
        case BC::TILE_EFFECT_DIRECTION:
            merge(line(dir));
            break;
        case BC::TILE_EFFECT_HORIZONTAL:
            merge(line(D::Right)), merge(line(D::Left));
            break;
        case BC::TILE_EFFECT_VERTICAL:
            merge(line(D::Top)), merge(line(D::Bot));
            break;
        case BC::TILE_EFFECT_X:
            for (D d : {D::TopLeft, D::TopRight, D::BotLeft, D::BotRight}) merge(line(d));
            break;
        case BC::TILE_EFFECT_CROSS:
            for (D d : {D::Left, D::Right, D::Top, D::Bot}) merge(line(d));
            break;
        case BC::TILE_EFFECT_3DIRECTION: {
            merge(line(dir));
            const bool sideways = dir == D::Right || dir == D::Left;
            const std::array<D, 2> sides =
                sideways ? std::array<D, 2>{D::Top, D::Bot} : std::array<D, 2>{D::Right, D::Left};
            // The side lines include their first square while the middle one starts a step ahead
            // of the origin, so the front stays level: with offset 0 the two side squares get step
            // 0 and the next three abreast all get step 1. At the board's edge a missing side is
            // left out.
            for (D side : sides)
                if (SquareTile* n = origin->GetNeighbor(side)) merge(getEffectDirection(offset, n, dir, true));
            break;
        }
        case BC::TILE_EFFECT_3HORIZONTAL:
        case BC::TILE_EFFECT_3VERTICAL: {
            const bool rows = effectId == BC::TILE_EFFECT_3HORIZONTAL;
            const D a = rows ? D::Right : D::Top, b = rows ? D::Left : D::Bot;
            merge(line(a));
            merge(line(b));
            const std::array<D, 2> sides =
                rows ? std::array<D, 2>{D::Top, D::Bot} : std::array<D, 2>{D::Right, D::Left};
            for (D side : sides)
                if (SquareTile* n = origin->GetNeighbor(side)) {
                    // Only the run towards a includes the side square; the run towards b leaves it
                    // out, so it is not added twice.
                    merge(getEffectDirection(offset, n, a, true));
                    merge(getEffectDirection(offset, n, b, false));
                }
            break;
        }
        case BC::TILE_EFFECT_DESTROY_ALL_TYPE: {
            const BoardTile* own = GetMainTile(origin->X(), origin->Y());
            if (!own) break;  // fired only from a piece; without one there is no kind to clear
            for (SquareTile* s : squareBoard_->GetTilesFromBottom()) {
                const BoardTile* t = GetMainTile(s->X(), s->Y());
                // The firing piece is kept out of its own area; all the others of its kind share
                // one step and go together.
                if (t && t != own && t->IsMatchable() && t->param == own->param && CanMainTileBeMatched(t, true))
                    res.Add(offset, s, D::Top);
            }
            break;
        }
        case BC::TILE_EFFECT_BOMB_SMALL:
            for (SquareTile* s : origin->GetNeighbors4()) safeAddBombTile(res, offset, s, origin);
            break;
        case BC::TILE_EFFECT_BOMB_MEDIUM:
            for (SquareTile* s : origin->GetNeighbors8()) safeAddBombTile(res, offset, s, origin);
            for (SquareTile* s : origin->GetNeighborsDistance4(2)) safeAddBombTile(res, offset + 1, s, origin);
            break;
        case BC::TILE_EFFECT_BOMB_LARGE:
        case BC::TILE_EFFECT_BOMB_HUGE: {
            const int32_t reach = effectId == BC::TILE_EFFECT_BOMB_LARGE ? 2 : 3;
            // Each ring goes one step later than the one inside it: the huge bomb with offset 0
            // uses steps 0, 1 and 2. The corners belong to the outermost ring, so they are removed
            // only after all rings are in.
            for (int32_t r = 1; r <= reach; ++r)
                for (SquareTile* s : origin->GetNeighborsDistance8(r)) safeAddBombTile(res, offset + r - 1, s, origin);
            corners(reach);
            break;
        }
        default:
            break;
    }
    return res;
}

// Queues the hits instead of applying them. The area is computed from step 0, so a step becomes a
// waiting time: a square three steps along a line is hit after 3 * TILE_REMOVE_DELAY.
void GameBoard::processTileEffect(SquareTile* origin, int32_t effectId, D dir, bool isSelected) {
    if (!origin) return;
    const EffectInfo info = getTileEffectTiles(0, origin, effectId, dir, isSelected);
    // The hook is given the resolved id, so it sees the line that is really fired, and it is
    // called before any hit is queued.
    onTileEffectFired(origin, updateEffectId(effectId, dir, isSelected), dir, isSelected);
    for (const auto& [k, list] : info.sequence) {
        const std::vector<EffectInfoItem> items = *list;
        for (const EffectInfoItem& i : items)
            addHit(i.square->X(), i.square->Y(), origin, i.sourceDirection,
                   static_cast<float>(k) * settings_.TILE_REMOVE_DELAY, false);
    }
}

void GameBoard::HighlightStandalone(SquareTile* origin, bool enabled, D direction, int32_t effectId) {
    if (!origin) return;
    if (!enabled) {
        doHighlightTiles({origin}, true);
        return;
    }
    std::vector<SquareTile*> visited{origin};
    EffectInfo info = getTileEffectTiles(0, origin, effectId, direction, true);
    bool expanded = true;
    // Grows the preview until a round finds no new piece to fire. A standalone effect piece inside
    // the area adds its own area, starting at the step k that reaches it. Each such square enters
    // visited once, so two pieces that hit each other cannot keep the loop going.
    while (expanded) {
        expanded = false;
        // The copy is needed also because info is reassigned inside the loop, which would end the
        // life of a map being walked.
        const auto steps = info.sequence;  // the lists are shared: items merged into later steps are seen
        for (const auto& [k, list] : steps) {
            for (size_t n = 0; n < list->size(); ++n) {
                const EffectInfoItem item = (*list)[n];
                if (std::find(visited.begin(), visited.end(), item.square) != visited.end()) continue;
                const BoardTile* t = GetMainTile(item.square->X(), item.square->Y());
                if (!t || !t->IsEffectStandalone() || !CanMainTileBeRemoved(t)) continue;
                visited.push_back(item.square);
                info = EffectInfo::Merge(info,
                                         getTileEffectTiles(k, item.square, t->effectId, item.sourceDirection, false));
                expanded = true;
                // Leaves this step's list only; the later steps of the copy are still walked, and
                // expanded brings another round for what the merge added.
                break;
            }
        }
    }
    std::vector<SquareTile*> squares = info.GetAllSortedTiles();
    // The origin is added by hand, since a line leaves out the square it starts from.
    squares.push_back(origin);
    doHighlightTiles(squares, true);
}

}  // namespace zb
