// Two collectables the player frees rather than matches. The balloon (main layer) rises one square after each move
// in which a match touched it or a hit reached it, through teleporters upwards, and is collected on a top exit square;
// its first child object bobs. The gnome (second background layer, several squares) is collected once every square of
// it is uncovered: no grass or vorn left under, and no crate or water over it.
#pragma once

#include <cstdint>

#include "board/BoardTileBehavior.h"

namespace zb {

class BalloonBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    float GetDone() override;
    void OncePerMoveClear() override;
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    bool MoveEnded(float& time) override;
    float AnimateAppear() override;
    void onDamage() { wasHitAny = true; }

    bool wasHitAny = false;
    bool canMoveOnClear = false;
    int32_t currentHeight = 0;

  private:
    int32_t heightUp() const;
    bool moveThroughTeleporter(SquareTile* square);
};

class GnomeBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    float GetDone() override { return maxValue - getBgTileValues(); }
    void TileAtThisCoordsRemoved(BoardTile* tile) override;

    float getBgTileValues() const;
    int32_t getRemovedTiles() const;

    int32_t area = 1;
};

}  // namespace zb
