// A small level the real board scene can build: 5 x 5 plain pieces of four kinds, refilled from the top row, 12
// moves and one collect goal of 10 pieces of kind 2; and a level of that kind whose pieces are given row by row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/GoalParam.h"
#include "config/Level.h"
#include "config/TileObject.h"

namespace zb::test {

// `n` tiles of one id: a layer of a level's board.
inline std::shared_ptr<std::vector<RecordPtr<Constants::TileObject>>> PlainLayer(size_t n, int32_t id) {
    auto list = std::make_shared<std::vector<RecordPtr<Constants::TileObject>>>();
    for (size_t i = 0; i < n; ++i) {
        auto t = std::make_shared<Constants::TileObject>();
        t->id = id;
        list->push_back(t);
    }
    return list;
}

inline void FillPlainLevel(Constants::Level& level, int32_t width = 5, int32_t height = 5) {
    using C = Constants;
    level.width = width;
    level.height = height;
    level.movesA = level.movesB = 12;
    level.difficultyA = level.difficultyB = 2;
    level.matchables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3, 4});
    level.matchableCoefs = std::make_shared<std::vector<double>>(std::vector<double>{1, 1, 1, 1});
    const size_t n = static_cast<size_t>(width * height);
    level.mainTiles = PlainLayer(n, C::TILE_OBJECT_MATCHABLE);
    level.background2Tiles = PlainLayer(n, 0);
    level.backgroundTiles = PlainLayer(n, 0);
    level.foregroundTiles = PlainLayer(n, 0);
    auto meta = std::vector<int32_t>(n, C::META_TILE_OBJECT_NONE);
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) meta[x] = C::META_TILE_OBJECT_TOP;
    level.metaTiles = std::make_shared<std::vector<int32_t>>(meta);
    level.goalType = C::GOAL_COLLECT;
    auto goal = std::make_shared<C::GoalParam>();
    goal->id = C::TILE_OBJECT_MATCHABLE;
    goal->type = 2;
    goal->param = 10;
    level.goalParams =
        std::make_shared<std::vector<RecordPtr<C::GoalParam>>>(std::vector<RecordPtr<C::GoalParam>>{goal});
}

// Level 1's board as its turns need it: the first drag lines up row 3, and after the fall the second lines up
// column 4 (kinds 1 to 4, rows from the top).
inline const std::vector<std::string> kLevelOneRows = {"31343", "23434", "44341", "11332", "32242", "43134"};

// A plain level's board whose pieces are given row by row (kinds as digits, rows from the top).
inline void FillLevelFromRows(Constants::Level& level, const std::vector<std::string>& rows) {
    const size_t w = rows[0].size();
    FillPlainLevel(level, static_cast<int32_t>(w), static_cast<int32_t>(rows.size()));
    for (size_t k = 0; k < w * rows.size(); ++k) (*level.mainTiles)[k]->param = rows[k / w][k % w] - '0';
}

// That level on its own, 20 moves.
inline std::shared_ptr<Constants::Level> LevelFromRows(int32_t id, const std::vector<std::string>& rows) {
    auto level = std::make_shared<Constants::Level>();
    FillLevelFromRows(*level, rows);
    level->id = id;
    level->movesA = level->movesB = 20;
    return level;
}

}  // namespace zb::test
