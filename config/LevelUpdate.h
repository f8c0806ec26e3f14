// A newer tuning of one level sent by the game server: moves, star scores and difficulty in both variants, with
// the version of the tuning.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::LevelUpdate final : TableRecord<Constants::LevelUpdate> {
    int32_t id = 0;                // the level id it updates
    int32_t mapId = 0;             // the map id of that level
    int32_t version = 0;           // applies only above the level's own version
    bool variantsEnabled = false;  // carried and stored; never applied to the level
    int32_t difficultyA = 0;
    int32_t difficultyB = 0;
    int32_t movesA = 0;
    int32_t movesB = 0;
    int32_t star1ScoreA = 0;
    int32_t star1ScoreB = 0;
    int32_t star2ScoreA = 0;
    int32_t star2ScoreB = 0;
    int32_t star3ScoreA = 0;
    int32_t star3ScoreB = 0;

    LevelUpdate() = default;
    LevelUpdate(int32_t id, int32_t mapId, int32_t version, bool variantsEnabled, int32_t difficultyA,
                int32_t difficultyB, int32_t movesA, int32_t movesB, int32_t star1ScoreA, int32_t star1ScoreB,
                int32_t star2ScoreA, int32_t star2ScoreB, int32_t star3ScoreA, int32_t star3ScoreB) {
        AssignFields(id, mapId, version, variantsEnabled, difficultyA, difficultyB, movesA, movesB, star1ScoreA,
                     star1ScoreB, star2ScoreA, star2ScoreB, star3ScoreA, star3ScoreB);
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &LevelUpdate::id),
                          Field("mapId", &LevelUpdate::mapId),
                          Field("version", &LevelUpdate::version),
                          Field("variantsEnabled", &LevelUpdate::variantsEnabled),
                          Field("difficultyA", &LevelUpdate::difficultyA),
                          Field("difficultyB", &LevelUpdate::difficultyB),
                          Field("movesA", &LevelUpdate::movesA),
                          Field("movesB", &LevelUpdate::movesB),
                          Field("star1ScoreA", &LevelUpdate::star1ScoreA),
                          Field("star1ScoreB", &LevelUpdate::star1ScoreB),
                          Field("star2ScoreA", &LevelUpdate::star2ScoreA),
                          Field("star2ScoreB", &LevelUpdate::star2ScoreB),
                          Field("star3ScoreA", &LevelUpdate::star3ScoreA),
                          Field("star3ScoreB", &LevelUpdate::star3ScoreB)};
    }
};

extern template class TableRecord<Constants::LevelUpdate>;

}  // namespace zb
