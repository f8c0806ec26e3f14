// The base of every tile kind: the hooks the board calls at fixed points of a move, each with a neutral default
// (nothing happens, nothing is claimed), and the helpers the kinds share. A plain BoardTileBehavior is the
// factory's fallback: it never blocks, never takes damage and never animates its destruction.
#pragma once

#include <string>
#include <vector>

#include "board/SquareTile.h"

namespace zb {

class BoardTile;
class GameBoard;

class BoardTileBehavior {
  public:
    static constexpr float BLOCKER_COEF = 0.5f;

    virtual ~BoardTileBehavior() = default;

    void Init(GameBoard* board, BoardTile* tile) {
        gameBoard = board;
        boardTile = tile;
    }
    BoardTile* Tile() const { return boardTile; }

    bool oncePerTurn() { return latch(oncePerTurnProcessed); }
    bool hitProcess() { return latch(hitProcessed); }
    bool matchProcess() { return latch(matchProcessed); }
    int32_t checkMatch(const std::vector<SquareTile*>& matchedTiles) const;
    int32_t checkMatchNeighbor(const std::vector<SquareTile*>& matchedTiles) const;
    int32_t checkHit(const std::vector<SquareTile*>& hitTiles) const;
    void selfDestruct(bool delayedSignal);
    void PlayTouchSound();
    float GetMaxValue() const { return maxValue; }

    // Hooks, in the board's slot order.
    virtual void OncePerMoveClear();
    virtual void SetUp() {}
    virtual bool MoveEnded(float& time) {
        time = 0;
        return false;
    }
    virtual void onSound() {}
    virtual bool HasDestroyAnimation() { return false; }
    virtual float DestroyAnimation() { return 0; }
    virtual void MatchStarted() {}
    virtual void EffectTriggered() {}
    virtual float AnimateAppear();
    virtual void AnimateFall();
    virtual void AnimateDrop();
    virtual void Select() {}
    virtual void Deselect() {}
    virtual void RemoveShadow() {}
    virtual void HintHighlight() {}
    virtual void HintHighlight(SquareTile::Direction /*direction*/) {}
    virtual void HintUnhighlight() {}
    virtual void TutorialHighlight() {}
    virtual void TutorialUnhighlight() {}
    virtual bool TilesMatched(const std::vector<SquareTile*>& /*matchedTiles*/) { return false; }
    virtual void TilesMatchedOnBoard(const std::vector<SquareTile*>& /*matchedTiles*/,
                                     const std::vector<BoardTile*>& /*matchedMainTiles*/) {}
    virtual bool TileHit(bool /*wasProcessed*/, SquareTile* /*origin*/) { return false; }
    virtual void TileAtThisCoordsRemoved(BoardTile* /*tile*/) {}
    virtual bool OnHitBottom() { return false; }
    virtual void TurnShuffleEnded() {}
    virtual float GetDone() { return 0; }

    GameBoard* gameBoard = nullptr;
    BoardTile* boardTile = nullptr;
    bool oncePerTurnProcessed = false;
    bool hitProcessed = false;
    bool matchProcessed = false;
    std::string touchSound;
    float touchSoundTimeFrom = 0;
    bool wasInitialized = false;
    bool wasMatchStartReady = false;
    float maxValue = 1;

  private:
    static bool latch(bool& flag) {
        if (flag) return false;
        flag = true;
        return true;
    }
    bool onSquare(const SquareTile* s) const;
};

}  // namespace zb
