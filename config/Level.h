// The table description of one level: board size, pieces, goals, the A and B tunings, the generation rule, the
// special squares and the four layers of placed objects with a meta code per square.
#pragma once

#include "config/Constants.h"
#include "config/Conveyor.h"
#include "config/DifficultyGoal.h"
#include "config/GenerateItemsInfo.h"
#include "config/GoalParam.h"
#include "config/TableRecord.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/Zone.h"

namespace zb {

struct Constants::Level final : TableRecord<Constants::Level> {
    int32_t id = 0;                // the level's id within its map
    TableText hash;                // carried only
    int32_t previousLevelId = 0;   // must be completed before this one can be selected; LEVEL_NONE for none
    int32_t version = 0;           // version of the tuning; a level update applies only above it
    int32_t width = 0;             // board width in squares
    int32_t height = 0;            // board height in squares
    bool variantsEnabled = false;  // when false every player gets the A values
    int32_t difficultyA = 0;       // target number of tries, variant A
    int32_t difficultyB = 0;
    int32_t movesA = 0;  // moves at the start, variant A
    int32_t movesB = 0;
    int32_t star1ScoreA = 0;  // score of the first star mark, variant A
    int32_t star1ScoreB = 0;
    int32_t star2ScoreA = 0;  // score for two stars
    int32_t star2ScoreB = 0;
    int32_t star3ScoreA = 0;  // score for three stars
    int32_t star3ScoreB = 0;
    bool managedMoves = false;         // carried only
    bool managedScore = false;         // carried only
    TableList<int32_t> matchables;     // the kinds of matchable piece the level uses
    TableList<double> matchableCoefs;  // weight of each kind of `matchables`, by position
    int32_t helpDirection = 0;         // a HELP_DIRECTION_* code; carried only
    int32_t goalType = 0;              // GOAL_COLLECT, GOAL_ON_SCREEN or GOAL_BOSS
    TableList<RecordPtr<GoalParam>> goalParams;
    RecordPtr<GenerateItemsInfo> generateItems;  // how extra items enter the board
    TableList<RecordPtr<TeleporterItem>> teleporters;
    TableList<RecordPtr<Conveyor>> conveyors;
    TableList<RecordPtr<Zone>> zones;
    TableList<RecordPtr<DifficultyGoal>> difficultyGoals;
    // One placed object per square, the square (x, y) at index x + y * width, row 0 at the top.
    TableList<RecordPtr<TileObject>> background2Tiles;
    TableList<RecordPtr<TileObject>> backgroundTiles;
    TableList<RecordPtr<TileObject>> mainTiles;
    TableList<RecordPtr<TileObject>> foregroundTiles;
    TableList<int32_t> metaTiles;  // one META_TILE_OBJECT_* code per square, same layout

    Level() = default;
    Level(int32_t id, TableText hash, int32_t previousLevelId, int32_t version, int32_t width, int32_t height,
          bool variantsEnabled, int32_t difficultyA, int32_t difficultyB, int32_t movesA, int32_t movesB,
          int32_t star1ScoreA, int32_t star1ScoreB, int32_t star2ScoreA, int32_t star2ScoreB, int32_t star3ScoreA,
          int32_t star3ScoreB, bool managedMoves, bool managedScore, TableList<int32_t> matchables,
          TableList<double> matchableCoefs, int32_t helpDirection, int32_t goalType,
          TableList<RecordPtr<GoalParam>> goalParams, RecordPtr<GenerateItemsInfo> generateItems,
          TableList<RecordPtr<TeleporterItem>> teleporters, TableList<RecordPtr<Conveyor>> conveyors,
          TableList<RecordPtr<Zone>> zones, TableList<RecordPtr<DifficultyGoal>> difficultyGoals,
          TableList<RecordPtr<TileObject>> background2Tiles, TableList<RecordPtr<TileObject>> backgroundTiles,
          TableList<RecordPtr<TileObject>> mainTiles, TableList<RecordPtr<TileObject>> foregroundTiles,
          TableList<int32_t> metaTiles) {
        AssignFields(id, hash, previousLevelId, version, width, height, variantsEnabled, difficultyA, difficultyB,
                     movesA, movesB, star1ScoreA, star1ScoreB, star2ScoreA, star2ScoreB, star3ScoreA, star3ScoreB,
                     managedMoves, managedScore, matchables, matchableCoefs, helpDirection, goalType, goalParams,
                     generateItems, teleporters, conveyors, zones, difficultyGoals, background2Tiles, backgroundTiles,
                     mainTiles, foregroundTiles, metaTiles);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &Level::id),
                          Field("hash", &Level::hash),
                          Field("previousLevelId", &Level::previousLevelId),
                          Field("version", &Level::version),
                          Field("width", &Level::width),
                          Field("height", &Level::height),
                          Field("variantsEnabled", &Level::variantsEnabled),
                          Field("difficultyA", &Level::difficultyA),
                          Field("difficultyB", &Level::difficultyB),
                          Field("movesA", &Level::movesA),
                          Field("movesB", &Level::movesB),
                          Field("star1ScoreA", &Level::star1ScoreA),
                          Field("star1ScoreB", &Level::star1ScoreB),
                          Field("star2ScoreA", &Level::star2ScoreA),
                          Field("star2ScoreB", &Level::star2ScoreB),
                          Field("star3ScoreA", &Level::star3ScoreA),
                          Field("star3ScoreB", &Level::star3ScoreB),
                          Field("managedMoves", &Level::managedMoves),
                          Field("managedScore", &Level::managedScore),
                          Field("matchables", &Level::matchables),
                          Field("matchableCoefs", &Level::matchableCoefs),
                          Field("helpDirection", &Level::helpDirection),
                          Field("goalType", &Level::goalType),
                          Field("goalParams", &Level::goalParams),
                          Field("generateItems", &Level::generateItems),
                          Field("teleporters", &Level::teleporters),
                          Field("conveyors", &Level::conveyors),
                          Field("zones", &Level::zones),
                          Field("difficultyGoals", &Level::difficultyGoals),
                          Field("background2Tiles", &Level::background2Tiles),
                          Field("backgroundTiles", &Level::backgroundTiles),
                          Field("mainTiles", &Level::mainTiles),
                          Field("foregroundTiles", &Level::foregroundTiles),
                          Field("metaTiles", &Level::metaTiles)};
    }
};

extern template class TableRecord<Constants::Level>;

}  // namespace zb
