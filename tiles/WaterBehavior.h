// Spreading water (foreground) and the water bag (main layer). Water goes when a match touches it or a hit lands on
// it; after every move in which no water went, the whole body of water grows by one square. The two flags are
// class-wide: every water tile clears them at the move's start, and the first water tile asked at the move's end
// decides for all. A bag bursts on a hit (or a touching match, when its square can lose it) into water on its
// square, unless something already covers the square.
#pragma once

#include <vector>

#include "board/BoardTile.h"
#include "board/BoardTileBehavior.h"
#include "tiles/SpreadingKind.h"

namespace zb {

class WaterBehavior : public BoardTileBehavior, public SpreadingKind<WaterBehavior> {
  public:
    void OncePerMoveClear() override;
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    bool MoveEnded(float& time) override;
    float AnimateAppear() override;

    // A new water tile (foreground, the catalogue's flags for water).
    static BoardTilePtr NewWater();

  private:
    void onDamage();
    void expandGroup(const std::vector<BoardTile*>& waters);
};

class WaterBagBehavior : public BoardTileBehavior {
  public:
    void OncePerMoveClear() override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;

  private:
    void onHit();
};

}  // namespace zb
