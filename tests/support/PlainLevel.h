// A small level the real board scene can build: 5 x 5 plain pieces of four kinds, refilled from the top row, 12
// moves and one collect goal of 10 pieces of kind 2.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/Constants.h"
#include "config/GoalParam.h"
#include "config/Level.h"
#include "config/TileObject.h"

namespace zb::test {

inline void FillPlainLevel(Constants::Level& level) {
    using C = Constants;
    level.width = 5;
    level.height = 5;
    level.movesA = level.movesB = 12;
    level.difficultyA = level.difficultyB = 2;
    level.matchables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3, 4});
    level.matchableCoefs = std::make_shared<std::vector<double>>(std::vector<double>{1, 1, 1, 1});
    auto cells = [](int32_t id) {
        auto list = std::make_shared<std::vector<RecordPtr<C::TileObject>>>();
        for (int32_t i = 0; i < 25; ++i) {
            auto t = std::make_shared<C::TileObject>();
            t->id = id;
            list->push_back(t);
        }
        return list;
    };
    level.mainTiles = cells(C::TILE_OBJECT_MATCHABLE);
    level.background2Tiles = cells(0);
    level.backgroundTiles = cells(0);
    level.foregroundTiles = cells(0);
    auto meta = std::vector<int32_t>(25, C::META_TILE_OBJECT_NONE);
    for (size_t x = 0; x < 5; ++x) meta[x] = C::META_TILE_OBJECT_TOP;
    level.metaTiles = std::make_shared<std::vector<int32_t>>(meta);
    level.goalType = C::GOAL_COLLECT;
    auto goal = std::make_shared<C::GoalParam>();
    goal->id = C::TILE_OBJECT_MATCHABLE;
    goal->type = 2;
    goal->param = 10;
    level.goalParams =
        std::make_shared<std::vector<RecordPtr<C::GoalParam>>>(std::vector<RecordPtr<C::GoalParam>>{goal});
}

}  // namespace zb::test
