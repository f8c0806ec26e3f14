// The fishbowl (main layer): matches next to it and hits fill it, once per move; when full it throws pieces of one
// fixed colour, at the end of the move, onto squares around it (rings at distance 2 to 9), which fly there along a
// curve. FishbowlA2Behavior draws the fill with extra objects 0 and 1; FishbowlABehavior (game id 1) with sprites;
// FishbowlBehavior is the older form (sprites, no flight: the piece slides in).
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardTile.h"
#include "board/BoardTileBehavior.h"
#include "engine/base/Math.h"

namespace zb {

class FishbowlBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    bool MoveEnded(float& time) override;

    int32_t generatedParam = 6;
    int32_t targetNumber = 3;
    int32_t number = 0;
    int32_t numToGenerate = 3;
    bool shouldGenerate = false;

  protected:
    enum class Form { Old, A, A2 };
    explicit FishbowlBehavior(Form form) : form_(form) {}

  public:
    FishbowlBehavior() : form_(Form::Old) {}

    void onDamage();
    void updateGeneratedObjects();
    void addGeneratedObject();

  private:
    std::vector<SquareTile*> candidates(int32_t distance) const;
    void throwPiece(SquareTile* target, BoardTilePtr piece);
    void animateGeneratedTile(BoardTile* tile, Vector2 origin);
    Form form_;
};

class FishbowlABehavior : public FishbowlBehavior {
  public:
    FishbowlABehavior() : FishbowlBehavior(Form::A) {}
};

class FishbowlA2Behavior : public FishbowlBehavior {
  public:
    FishbowlA2Behavior() : FishbowlBehavior(Form::A2) {}
};

}  // namespace zb
