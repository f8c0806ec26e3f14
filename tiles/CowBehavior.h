// Small kinds with one rule each: the cow gives one milk per move when a match touches it or a hit reaches it (the
// milk goes straight to the goals); milk and marmalade scale in when they appear; an item to bring down counts how
// far it has fallen and is collected at the bottom; the ladybug turns into a piece of the colour matched next to it.
// PlusMovesBehavior is an older form that nothing selects.
#pragma once

#include <cstdint>

#include "board/BoardTileBehavior.h"

namespace zb {

class CowBehavior : public BoardTileBehavior {
  public:
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    bool generateMilk();
};

class MilkBehavior : public BoardTileBehavior {
  public:
    float AnimateAppear() override;
};

class MarmeladeBehavior : public BoardTileBehavior {
  public:
    float AnimateAppear() override;
};

class MoveDownBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    bool MoveEnded(float& time) override;
    bool OnHitBottom() override { return true; }
    float GetDone() override;

    int32_t currentHeight = 0;

  private:
    int32_t heightDown() const;
};

class LadybugBehavior : public BoardTileBehavior {
  public:
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
};

class PlusMovesBehavior : public BoardTileBehavior {
  public:
    bool TilesMatched(const std::vector<SquareTile*>& matchedTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
};

}  // namespace zb
