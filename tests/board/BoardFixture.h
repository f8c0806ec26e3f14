// Small boards drawn as text for the board tests: one character a square, rows from the top.
//   '1'..'9' a matchable piece of that kind    '.' an empty square    '#' no square (null)
//   'R' a rock (static blocker)                'E' a standalone special piece
// A fixed seed, the shipped tile catalogue and the board's templates; the board is a plain move board.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardTileObject.h"
#include "board/GameBoardMove.h"
#include "config/Constants.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "level/BoardRegistration.h"
#include "level/PetTileInitializer.h"
#include "tests/board/BoardSceneFixture.h"
#include "tests/support/EngineFixture.h"

namespace zb::test {

inline BoardTilePtr TileFromChar(char c) {
    using BC = BoardConstants;
    if (c >= '1' && c <= '9')
        return std::make_shared<BoardTile>(Constants::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN,
                                           BC::TILE_SPECIAL_MATCHABLE, c - '0', 0);
    if (c == '#')
        return std::make_shared<BoardTile>(Constants::TILE_OBJECT_NULL, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_NULL, 0,
                                           0);
    if (c == 'R')
        return std::make_shared<BoardTile>(Constants::TILE_OBJECT_BLOCKER_STATIC2, BC::BOARD_LAYER_MAIN,
                                           BC::TILE_SPECIAL_STATIC | BC::TILE_SPECIAL_PREVENT_MOVE, 0, 0);
    if (c == 'E')
        return std::make_shared<BoardTile>(Constants::TILE_OBJECT_EFFECT_STANDALONE, BC::BOARD_LAYER_MAIN,
                                           BC::TILE_SPECIAL_EFFECT_STANDALONE, 1, 0);
    return std::make_shared<BoardTile>(Constants::TILE_OBJECT_EMPTY, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_EMPTY, 0,
                                       0);
}

class BoardTest : public BoardSceneTest<GameBoardMove> {
  protected:
    // A move board from rows of text (all rows as long as the first), with the kinds 1..6.
    GameBoardMove& Build(const std::vector<std::string>& rows, std::vector<int32_t> kinds = {1, 2, 3, 4, 5, 6}) {
        auto state = std::make_unique<BoardInitialState>();
        state->width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
        state->height = static_cast<int32_t>(rows.size());
        for (const std::string& r : rows)
            for (char c : r) state->mainTiles.push_back(TileFromChar(c));
        state->metaTiles.assign(state->mainTiles.size(), 0);
        state->matchableParams = kinds;
        for (int32_t k : kinds) state->matchableParamsWithCoefs.emplace_back(k, 1.0f);
        state->moves = 20;
        return BuildFrom(std::move(state));
    }

    GameBoardMove& BuildFrom(std::unique_ptr<BoardInitialState> state) {
        board = std::make_unique<GameBoardMove>();
        board->Initialize(std::move(state), conts, nullptr, nullptr, std::make_unique<PetTileInitializer>(3), {},
                          BoardSettings::Played(), nullptr);
        return *board;
    }

    // The main layer as text, in the same characters (other tiles as '?').
    std::string MainText() const {
        std::string out;
        for (int32_t y = 0; y < board->height; ++y) {
            for (int32_t x = 0; x < board->width; ++x) {
                const BoardTile* t = board->GetMainTile(x, y);
                out += !t                 ? '#'
                       : t->IsMatchable() ? static_cast<char>('0' + t->param)
                       : t->IsEmpty()     ? '.'
                       : t->IsStatic()    ? 'R'
                                          : '?';
            }
            out += '\n';
        }
        return out;
    }
};

}  // namespace zb::test
