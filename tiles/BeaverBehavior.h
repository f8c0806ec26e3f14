// Creatures that the code base holds but the tile factory never selects. The beaver spreads over the main layer like
// water over the foreground (class-wide flags; one new beaver per move without a beaver hit). The lizard survives one
// touch, recovers after two settled moves and walks when unhurt. The firefly lights up and goes dark as pieces above
// it are removed.
#pragma once

#include <cstdint>

#include "board/BoardTileBehavior.h"
#include "tiles/SpreadingKind.h"

namespace zb {

class ParticleSystem;

class BeaverBehavior : public BoardTileBehavior, public SpreadingKind<BeaverBehavior> {
  public:
    void OncePerMoveClear() override;
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    bool MoveEnded(float& time) override;

    bool preventRemove = false;

  private:
    void onDamage();
    void expandGroup(const std::vector<BoardTile*>& beavers);
};

class LizardBehavior : public BoardTileBehavior {
  public:
    void SetUp() override { updateSprite(); }
    void TilesMatchedOnBoard(const std::vector<SquareTile*>& matchedTiles,
                             const std::vector<BoardTile*>& matchedMainTiles) override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;
    void TurnShuffleEnded() override;
    void TileAtThisCoordsRemoved(BoardTile* tile) override;

    bool wasHit = false;
    int32_t hitTurns = 0;

  private:
    void onHit();
    void updateSprite();
    void walk();
};

class FireflyBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    void TileAtThisCoordsRemoved(BoardTile* tile) override;

    bool isEnabled = false;

  private:
    void show(bool animate);
    ParticleSystem* particles() const;
};

}  // namespace zb
