// The slide move type: the player presses a piece and slides it along its row or column up to the last square
// before one it cannot pass; the pieces between shift one square back, and the move stands only when it forms a
// line. A special piece that fires on its own is aimed along its row or column and fires on release. The same class
// answers whether a move is left (hints in slide moves), and computes a reshuffle when none is.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/BoardMatchType.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace zb {

class GameBoardMove;

class BoardMoveFarType : public BoardMatchType {
  public:
    static constexpr int32_t kShuffleAttempts = 100;

    // Touches the tutorial's board hand injects: a third pointer source.
    static std::vector<Touch> touches;

    void Init(GameBoard* board) override;
    void OnUpdatePlay() override;
    void OnUpdateSelectPowerup() override;
    void LimitToMatch(const std::vector<SquareTile*>& squares) override {
        matchLimit = squares;
        effectLimit = nullptr;
    }
    void LimitToEffect(SquareTile* square) override {
        matchLimit.clear();
        effectLimit = square;
    }
    bool WillBeMatched(BoardTile* tile) override;
    std::optional<CanMatchInfo> CheckCanMatch(bool getHints, bool forceShuffle) override;

    // The squares a slide from `origin` can reach, in the order the highlight shows them.
    std::vector<SquareTile*> getHighlightedSquares(SquareTile* origin) const;
    std::vector<SquareTile*> getHighlightedSquaresInDirection(SquareTile* origin, SquareTile::Direction dir) const;
    SquareTile* getLastMatchableTileInDirectionBeforeTile(SquareTile* origin, SquareTile::Direction dir,
                                                          SquareTile* target) const;
    SquareTile* getMatchableTarget(SquareTile* origin, SquareTile* target) const;
    CanMatchInfo getBoardMatchableMoves(bool getFirst) const;
    bool isMatch3Around(int32_t x, int32_t y, const BoardTile* tile) const;

    BoardTile* standaloneEffectTile = nullptr;
    bool standaloneEnabled = false;
    SquareTile::Direction standaloneDirection = SquareTile::Direction::Top;
    BoardTile* selectedTile = nullptr;
    SquareTile* selectedSquare = nullptr;
    SquareTile* initialSelectedSquare = nullptr;
    GameBoardMove* gameBoard = nullptr;
    bool pointerWasDown = false;
    SquareTile* lastSelectedSquare = nullptr;
    std::vector<SquareTile*> matchLimit;
    SquareTile* effectLimit = nullptr;

  protected:
    virtual void onCrossTileMove(BoardTile* tile);
    virtual void onCrossTileMove(BoardTile* tile, int32_t x, int32_t y);
    virtual void onSelectedTileReturn(BoardTile* tile, const std::function<void()>& callback);
    virtual void onTileMoveCallback();
    virtual void onTileMoveMatchCallback();

  private:
    bool readPointer(Vector2& position) const;
    void release();
    void moveCrossMatchables(BoardTile* tile, SquareTile* target);
    void moveCrossMatchablesDirection(BoardTile* tile, SquareTile::Direction dir, SquareTile* target);
    void clearMatchingCross();
    void commitMatchingCross();
    void initTileMove();
    void updateHighlightedTiles();
    void clearHighlightedTiles();
    SquareTile* checkMoveToMatch3(const BoardTile* kind, SquareTile* square,
                                  const std::vector<SquareTile::Direction>& dirs) const;
    bool checkTilesMatch(const std::vector<std::pair<int32_t, int32_t>>& points, const BoardTile* movedTile) const;
    bool alike(const BoardTile* a, const BoardTile* b) const;
    std::optional<CanMatchInfo> shuffleAttempts(const std::vector<BoardTilePtr>& tiles,
                                                const std::vector<SquareTile*>& squares);
};

}  // namespace zb
