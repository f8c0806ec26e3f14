// The move board, between the grid board and the level board: here the match search over the main layer. The
// frame loop, the settle pass and the moves join it with the move engine.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "board/MatchedGroup.h"

namespace zb {

class GameBoardMove : public GameBoard {
  public:
    using MatchedGroup = zb::MatchedGroup;
    struct Point {
        int32_t x;
        int32_t y;
    };

    // Draws of one cell's kind in the first fill before the fill stops drawing and takes the first kind that makes
    // no line (every kind may make one: then the last draw stands, with a log line).
    static constexpr int32_t kMaxFillDraws = 32;

    void Update() override;
    void FixedUpdate() override {}
    void initInitialTiles() override;
    // The three ways a move starts.
    void InitMatching();
    void InitMatchingEffectStandalone(int32_t x, int32_t y, SquareTile::Direction dir);
    void InitPowerup(int32_t x, int32_t y);
    // One settle pass: 1 when the board is at rest after a final search, else 0.
    int32_t checkShuffle();
    // A matched group reached the tiles of `removed`; empty here, the level board fills it.
    virtual void onTilesMatched(const MatchedGroup& /*group*/, const std::vector<SquareTile*>& /*removed*/) {}

    bool checkTiles(const std::vector<Point>& points) const;
    void safeAddInitTile(int32_t x, int32_t y, std::vector<BoardTile*>& tiles) const;
    static bool isMatch(const std::vector<BoardTile*>& tiles);

    // Every group of like pieces to clear, largest shapes first, bottom row first; groups never overlap.
    std::vector<MatchedGroup> GetMatchedGroups() const;

    std::optional<MatchedGroup> getMatchedGroup(int32_t type, const std::vector<MatchedGroup>& matchedGroups,
                                                std::span<const Point> points) const;
    std::optional<MatchedGroup> getMatchedGroupFromDirections(int32_t x, int32_t y, int32_t type, int32_t top,
                                                              int32_t right, int32_t bot, int32_t left,
                                                              const std::vector<MatchedGroup>& matchedGroups) const;
    int32_t getNumTilesDirection(int32_t x, int32_t y, SquareTile::Direction dir,
                                 const std::vector<MatchedGroup>& matchedGroups) const;
    // By the tile's own coordinates, which during a drag can differ from the square that holds it.
    static bool matchedGroupsContain(int32_t x, int32_t y, const std::vector<MatchedGroup>& matchedGroups);
    static void safeAddGroup(std::vector<MatchedGroup>& groups, std::optional<MatchedGroup> group) {
        if (group) groups.push_back(std::move(*group));
    }
    static std::string debugSquareTileList(const std::vector<SquareTile*>& squares);

  private:
    struct Search;
    // The group over points that passed the test: tiles, squares and moved pieces in point order.
    MatchedGroup makeGroup(int32_t type, std::span<const Point> points) const;
    int32_t settlePass(bool secondRun);
    void resolveGroup(const MatchedGroup& group);
    bool fillMakesLine(int32_t c, int32_t r) const;
};

}  // namespace zb
