// The special piece that stands on its own: its param is its effect id; it wobbles and glows while it waits, and,
// fired from a marmalade square, leaves marmalade on its own square when that has no background tile.
#pragma once

#include "board/BoardTileBehavior.h"

namespace zb {

class EffectBehavior : public BoardTileBehavior {
  public:
    void SetUp() override;
    bool TileHit(bool wasProcessed, SquareTile* origin) override;

  private:
    void startIdle();
};

}  // namespace zb
