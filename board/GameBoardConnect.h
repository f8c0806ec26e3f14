// The board of the drawing move types (a chain of like pieces, a rectangle between two like pieces): matches are
// chosen by the player's drawing and cleared square by square through delayed matches; it settles on the fixed
// step. Built by nothing in the game.
#pragma once

#include <cstdint>
#include <vector>

#include "board/GameBoard.h"

namespace zb {

class GameBoardConnect : public GameBoard {
  public:
    static constexpr int32_t kInitialGroupTries = 100;

    void Update() override;
    void FixedUpdate() override;
    void initInitialTiles() override;
    virtual void generateEffectsFromMatchedGroup(const std::vector<SquareTile*>& /*matchedTiles*/,
                                                 int32_t /*matchableParam*/) {}

    bool checkShuffle();
    void InitMatchingEffectStandalone(int32_t x, int32_t y, SquareTile::Direction dir);
    void InitMatchingLine(const std::vector<BoardTile*>& tiles);
    void InitMatchingRectangle(const std::vector<BoardTile*>& tiles);
    bool canInitTileBeMatchedSimple(int32_t x, int32_t y) const;
    std::vector<SquareTile*> getInitMatchedGroupSimple(SquareTile* square) const;
    std::vector<SquareTile*> getRandomMatchableGroup3();
    std::vector<SquareTile*> getMatchedGroup3(SquareTile* square);

    std::vector<SquareTile*> matchedTiles;

  private:
    void initMatching(const std::vector<BoardTile*>& tiles, bool stepByStep);
    void applyDueMatches(float dt);
    const BoardTile* initTile(int32_t x, int32_t y) const;
};

}  // namespace zb
