// The level as the import lays it out, consumed by the board's initialisation: the four layers and the meta flags
// cell by cell (cell k = x + y * width), the matchable kinds with weights, moves, star scores, target tries, and the
// generation rule, teleporters, conveyors, zones and difficulty goals.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardTile.h"
#include "board/Conveyor.h"
#include "board/DifficultyGoal.h"
#include "board/GenerateInfo.h"
#include "board/TeleporterItem.h"
#include "board/ZoneData.h"
#include "core/Pair.h"

namespace zb {

struct BoardInitialState {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> metaTiles;
    std::vector<BoardTilePtr> bg2Tiles;
    std::vector<BoardTilePtr> bgTiles;
    std::vector<BoardTilePtr> mainTiles;
    std::vector<BoardTilePtr> fgTiles;
    std::vector<int32_t> matchableParams;
    std::vector<Pair<int32_t, float>> matchableParamsWithCoefs;
    bool moveDownArrows = false;
    int32_t moves = 0;
    std::shared_ptr<GenerateInfo> generate;
    std::vector<TeleporterItem> teleporters;
    std::vector<Conveyor> conveyors;
    std::vector<ZoneData> zones;
    std::vector<DifficultyGoal> difficultyGoals;
    std::vector<int32_t> starScores;
    int32_t targetTries = 0;
};

}  // namespace zb
