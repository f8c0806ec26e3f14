// The simple main-layer blockers. BlockerBehavior goes at once when a match touches it and its square can lose its
// main tile, or when hit; its layer count never changes. BlockerStaticBehavior (an older form nothing selects) goes
// on any touching match or hit without asking the square.
#pragma once

#include "board/BoardTileBehavior.h"
#include "tiles/LayeredBehavior.h"

namespace zb {

class BlockerBehavior : public LayeredBehavior {
  public:
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;

  protected:
    void drawLayers() override {}
};

class BlockerStaticBehavior : public BoardTileBehavior {
  public:
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
};

}  // namespace zb
