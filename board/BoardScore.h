// The level's running score with the cascade coefficient of one move: groups score per removed square, other
// removals by the tile's kind; tiles already scored by their group, or marked to score nothing, add nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zb {

class BoardTile;
class GameBoard;
class SquareTile;
struct MatchedGroup;

class BoardScore {
  public:
    explicit BoardScore(GameBoard* board) : board_(board) {}

    int32_t Score() const { return score_; }
    int32_t MatchIndex() const { return matchIndex_; }
    void OnChange(std::function<void()> callback) { changeCallback_ = std::move(callback); }
    void OnTilesMatched(const MatchedGroup& group, const std::vector<SquareTile*>& removed);
    void OnTileDestroyed(const BoardTile& tile);
    void AddScoreType(const BoardTile& tile, int32_t type);
    void OnMatchFinished() { matchIndex_ = 0; }

    float getMatchCoef() const;
    // The value of one tile by its kind (0 for kinds that score nothing).
    static int32_t getTileScore(const BoardTile& tile);
    // The value of each removed square of a group of `size` pieces at cascade coefficient `coef`.
    static int32_t GroupValue(int32_t size, float coef);

  private:
    void scoreChanged() {
        if (changeCallback_) changeCallback_();
    }
    void add(const BoardTile& tile, int32_t value);

    GameBoard* board_;
    std::function<void()> changeCallback_;
    int32_t score_ = 0;
    int32_t matchIndex_ = 0;
};

}  // namespace zb
