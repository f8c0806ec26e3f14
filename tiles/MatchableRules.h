// What the two piece classes (the older one and the selected one) share: the special piece's overlay at set-up, the
// pearl choice of a matched group of transform pieces, what a matched or hit piece leaves behind, and the Tolliks'
// Vorn. Each class keeps its own class-wide list of transform pieces already counted, keyed by the tiles' run-wide
// serials (an address can be reused by a later tile; a serial never is).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/BoardTileBehavior.h"
#include "board/SquareTile.h"

namespace zb {

class GameBoard;

class MatchableRules {
  public:
    using SeenList = std::unordered_set<uint64_t>;
    // How to reach another piece's pearl mark (null when that tile is no piece of the caller's class).
    using PearlMark = bool* (*)(BoardTileBehavior* other);

    // The overlay resource of a special piece's effect id; empty for the ids that have none.
    static std::string OverlayName(int32_t effectId);
    // The overlay of a special piece, under the piece's board object at its origin.
    static void SetUpPiece(BoardTileBehavior& piece);
    static void generatePowerup(BoardTileBehavior& piece, const std::string& name);

    // A matched (list not empty) or hit piece: marks pearls among the group's transform pieces, then turns into a
    // pearl or destroys itself, and leaves marmalade when the group or the hit came from marmalade.
    static void onHit(BoardTileBehavior& piece, bool& generatePearl, SeenList& seen, PearlMark mark,
                      const std::vector<SquareTile*>& matchedTiles, SquareTile* origin);
    // A Tolliks piece: leaves Vorn on a square without a background tile, then destroys itself.
    static void onHitTollik(BoardTileBehavior& piece, const std::vector<SquareTile*>& matchedTiles);

    // Marmalade on the piece's square when one of the squares holds marmalade and the piece's square has no
    // background tile.
    static void spreadMarmalade(BoardTileBehavior& piece, const std::vector<SquareTile*>& from);

  private:
    static void choosePearls(BoardTileBehavior& piece, SeenList& seen, PearlMark mark,
                             const std::vector<SquareTile*>& matchedTiles);
};

// The base both piece classes share: set-up, the match and hit hooks, the pearl mark, and a class-wide list of counted
// transform pieces of their own (one per class, as each instantiation has its own static).
template <class Self>
class MatchablePiece : public BoardTileBehavior {
  public:
    static inline MatchableRules::SeenList generatePearlMatchedTiles;

    void SetUp() override { MatchableRules::SetUpPiece(*this); }
    bool TilesMatched(const std::vector<SquareTile*>& matchedTiles) override {
        if (checkMatch(matchedTiles) <= 0) return false;
        onHit(matchedTiles, nullptr);
        return true;
    }
    bool TileHit(bool wasProcessed, SquareTile* origin) override {
        if (wasProcessed) return false;
        onHit({}, origin);
        return true;
    }
    virtual void onHit(const std::vector<SquareTile*>& matchedTiles, SquareTile* origin) {
        MatchableRules::onHit(*this, generatePearl, generatePearlMatchedTiles, &pearlMark, matchedTiles, origin);
    }

    bool generatePearl = false;

  protected:
    // A Tolliks piece's hit: Vorn, never a pearl or marmalade.
    void onHitTollik(const std::vector<SquareTile*>& matchedTiles) { MatchableRules::onHitTollik(*this, matchedTiles); }

  private:
    static bool* pearlMark(BoardTileBehavior* other) {
        auto* piece = dynamic_cast<Self*>(other);
        return piece ? &piece->generatePearl : nullptr;
    }
};

}  // namespace zb
