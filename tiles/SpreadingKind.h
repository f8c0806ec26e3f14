// The class-wide state of a kind that spreads (water over the foreground, the beaver over the main layer): one pair
// of flags per kind, shared by all its tiles. Every tile clears them when a move starts; the first tile asked at the
// move's end decides for all, and the kind grows only when none of its tiles went during the move.
#pragma once

#include "board/BoardTile.h"
#include "board/SquareTile.h"

namespace zb {

template <class Kind>
class SpreadingKind {
  public:
    struct NeighborParentPair {
        SquareTile* neighbor = nullptr;
        BoardTile* parent = nullptr;
    };

    static inline bool alreadyProcessed = false;
    static inline bool wasHitAny = false;

    static void clearMoveFlags() {
        alreadyProcessed = false;
        wasHitAny = false;
    }
    // True once per move, for the first tile asked, when the kind should grow.
    static bool decideGrowth() {
        if (alreadyProcessed) return false;
        alreadyProcessed = true;
        return !wasHitAny;
    }
};

}  // namespace zb
