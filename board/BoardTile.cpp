/*
 * Gives each tile its serial at construction and finds its square through the tile object's board.
 */
#include "board/BoardTile.h"

#include <atomic>

#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "core/Sprintf.h"

namespace zb {

namespace {
uint64_t NextSerial() {
    // Atomic, so tiles built on different threads still get distinct numbers; the first is 1.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

BoardTile::BoardTile() : serial_(NextSerial()) {}

BoardTile::BoardTile(int32_t id_, int32_t layer_, int32_t special_, int32_t param_, int32_t param2_)
    : id(id_), layer(layer_), special(special_), param(param_), param2(param2_), serial_(NextSerial()) {}

// Defined here because the unique pointer needs the complete BoardTileObject, which the header
// only declares.
BoardTile::~BoardTile() = default;

SquareTile* BoardTile::Square() const {
    if (!tileObject || !tileObject->gameBoard) return nullptr;
    return tileObject->gameBoard->GetSquareBoard().GetTile(x, y);
}

std::string BoardTile::PositionString() const {
    return Sprintf::s("[%d,%d:%d]", x, y, layer);
}

}  // namespace zb
