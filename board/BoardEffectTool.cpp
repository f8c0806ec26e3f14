/*
 * Decides which special piece a matched group turns into and where it appears. The effects type
 * picks a table, the group's shape (or its size) picks the effect, and the table names a preferred
 * square. A last step common to all tables moves the piece to another square of the group if the
 * preferred one is still occupied. An unknown type, a shape without an entry or a group with no
 * free square gives nothing.
 */
#include "board/BoardEffectTool.h"

#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "config/Constants.h"
#include "core/Utils.h"

namespace zb {

using BC = BoardConstants;
using C = Constants;

// A square is free when it has no main tile, or when its tile's object is already being destroyed.
// A tile that has no object at all still occupies its square.
bool BoardEffectTool::isFree(const SquareTile* s) const {
    if (!s || !gameBoard) return false;
    const BoardTile* t = gameBoard->GetMainTile(s->X(), s->Y());
    return !t || (t->Object() && t->Object()->isBeingDestroyed);
}

std::optional<EffectGenerateInfo> BoardEffectTool::GetEffectFromMatchedGroup(const MatchedGroup& group) const {
    const auto& squares = group.groupTiles;
    // A group with fewer squares than the index asks for yields null, which ends in no effect at
    // the check after the switch.
    auto at = [&](size_t i) -> SquareTile* { return i < squares.size() ? squares[i] : nullptr; };
    SquareTile* square = nullptr;
    int32_t effect = BC::TILE_EFFECT_NONE;
    switch (type) {
        case C::EFFECTS_TYPE_STANDALONE_LINES_BOMBS:
            switch (group.type) {
                case BC::GROUP_4:
                    effect = BC::TILE_EFFECT_DIRECTION;
                    // A group made by a move puts the piece where the first moved tile now stands.
                    // Without moved tiles, as after a fall, a random free square of the group is
                    // taken.
                    if (!group.movedTiles.empty() && gameBoard) {
                        const BoardTile* m = group.movedTiles.front();
                        square = gameBoard->GetSquareBoard().GetTile(m->x, m->y);
                    } else {
                        std::vector<SquareTile*> free;
                        for (SquareTile* s : squares)
                            if (isFree(s)) free.push_back(s);
                        if (free.empty()) return std::nullopt;
                        square = Utils::GetRandomItem(free);
                    }
                    break;
                case BC::GROUP_T:
                    effect = BC::TILE_EFFECT_BOMB_MEDIUM, square = at(0);
                    break;
                case BC::GROUP_L:
                    effect = BC::TILE_EFFECT_CROSS, square = at(0);
                    break;
                case BC::GROUP_5:
                    // Index 2 is the third square, the middle of five when the group lists them in
                    // line order.
                    effect = BC::TILE_EFFECT_BOMB_LARGE, square = at(2);
                    break;
                default:
                    return std::nullopt;
            }
            break;
        case C::EFFECTS_TYPE_STANDALONE_BOMBS:
            switch (group.type) {
                case BC::GROUP_4:
                    effect = BC::TILE_EFFECT_BOMB_SMALL;
                    break;
                case BC::GROUP_T:
                case BC::GROUP_L:
                    // The size decides here, not the shape: 5 squares give medium, 6 give large,
                    // and any other size, such as 7, gives huge.
                    effect = group.size == 5   ? BC::TILE_EFFECT_BOMB_MEDIUM
                             : group.size == 6 ? BC::TILE_EFFECT_BOMB_LARGE
                                               : BC::TILE_EFFECT_BOMB_HUGE;
                    break;
                case BC::GROUP_5:
                    effect = BC::TILE_EFFECT_BOMB_LARGE;
                    break;
                default:
                    return std::nullopt;
            }
            square = at(0);
            break;
        case C::EFFECTS_TYPE_STANDALONE_LINES_CROSS_X:
            switch (group.type) {
                case BC::GROUP_4:
                    effect = BC::TILE_EFFECT_DIRECTION;
                    break;
                case BC::GROUP_T:
                    effect = BC::TILE_EFFECT_CROSS;
                    break;
                case BC::GROUP_L:
                    effect = BC::TILE_EFFECT_X;
                    break;
                case BC::GROUP_5:
                    effect = BC::TILE_EFFECT_3DIRECTION;
                    break;
                default:
                    return std::nullopt;
            }
            square = at(0);
            break;
        default:
            return std::nullopt;
    }
    if (!square) return std::nullopt;
    // The preferred square can still hold a piece that is not going away. The first free square in
    // group order then takes over, so the new piece does not replace a live one.
    if (!isFree(square)) {
        square = nullptr;
        for (SquareTile* s : squares)
            if (isFree(s)) {
                square = s;
                break;
            }
        if (!square) return std::nullopt;
    }
    return EffectGenerateInfo{square, effect};
}

}  // namespace zb
