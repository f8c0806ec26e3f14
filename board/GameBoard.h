// The board of one level: the grid of squares, the four tile layers, teleporters, conveyors and special squares,
// the board's state and move counter; the layer access and coordinate conversions, the questions every other part
// asks about a square, the level's matchable kinds and the small tile operations; the hook table that the move
// board and the level board fill. Layer reads outside the grid answer null, writes outside it are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardBackgroundGenerator.h"
#include "board/BoardConstants.h"
#include "board/BoardConts.h"
#include "board/BoardInitialState.h"
#include "board/BoardMatchType.h"
#include "board/BoardSettings.h"
#include "board/BoardTile.h"
#include "board/BoardZone.h"
#include "board/CanMatchInfo.h"
#include "board/Conveyor.h"
#include "board/EffectInfo.h"
#include "board/GenerateInfo.h"
#include "board/SquareBoard.h"
#include "board/TeleporterItem.h"
#include "core/Pair.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace zb {

class BoardTileInitializer;
class Camera;

struct TileEffectQueueItem {
    SquareTile* square = nullptr;
    int32_t effectId = 0;
    SquareTile::Direction dir = SquareTile::Direction::Top;
    float timeLeft = 0;
    bool isSelected = false;
};

struct DelayedHitQueueItem {
    std::vector<BoardTilePtr> tiles;
    float timeLeft = 0;
    SquareTile::Direction dir = SquareTile::Direction::Top;
    SquareTile* origin = nullptr;
    bool isSelected = false;
};

struct DelayedMatchQueueItem {
    SquareTile* tile = nullptr;
    float timeLeft = 0;
};

struct TileBehaviorSignal {
    BoardTilePtr tile;
    SquareTile* square = nullptr;
};

class GameBoard {
  public:
    enum class GameState : int32_t { Init = 0, Play, Animate, Shuffle, Done, Callback, SelectPowerup, Paused, Nop };

    GameBoard();
    virtual ~GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Builds the board from the level's initial state (once). The board keeps every argument.
    void Initialize(std::unique_ptr<BoardInitialState> init, BoardConts conts,
                    std::unique_ptr<BoardBackgroundGenerator> bgGenerator, std::unique_ptr<BoardMatchType> matcher,
                    std::unique_ptr<BoardTileInitializer> tileInitializer,
                    std::vector<std::unique_ptr<BoardZone>> zones, BoardSettings settings, Camera* cam);

    // ---- properties
    BoardSettings& Settings() { return settings_; }
    const BoardSettings& Settings() const { return settings_; }
    BoardTileInitializer* TileInitializer() const { return tileInitializer_.get(); }
    const BoardConts& Conts() const { return conts_; }
    BoardMatchType* Matcher() const { return matcher_.get(); }
    BoardInitialState* Init() const { return init_.get(); }
    SquareBoard& GetSquareBoard() { return *squareBoard_; }
    const SquareBoard& GetSquareBoard() const { return *squareBoard_; }
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    int32_t MovesLeft() const { return movesLeft; }
    int32_t CurrentPowerupId() const { return currentPowerupId; }
    GenerateInfo* Generate() const { return generate.get(); }

    // ---- layers
    // Inline: the settle pass and the move search read squares tens of thousands of times a second.
    BoardTile* get2dArrayBT(const std::vector<BoardTilePtr>& array, int32_t x, int32_t y) const {
        if (!IsOnBoard(x, y)) return nullptr;
        const size_t i = static_cast<size_t>(GetIndex(x, y));
        return i < array.size() ? array[i].get() : nullptr;
    }
    void set2dArrayBT(std::vector<BoardTilePtr>& array, int32_t x, int32_t y, BoardTilePtr tile);
    BoardTile* GetLayerTile(int32_t layer, int32_t x, int32_t y) const {
        return get2dArrayBT(layer == BoardConstants::BOARD_LAYER_BG2    ? bg2Tiles
                            : layer == BoardConstants::BOARD_LAYER_BG   ? bgTiles
                            : layer == BoardConstants::BOARD_LAYER_MAIN ? mainTiles
                                                                        : fgTiles,
                            x, y);
    }
    void SetLayerTile(int32_t layer, int32_t x, int32_t y, BoardTilePtr tile);
    BoardTile* GetMainTile(int32_t x, int32_t y) const { return get2dArrayBT(mainTiles, x, y); }
    BoardTile* GetBgTile(int32_t x, int32_t y) const { return get2dArrayBT(bgTiles, x, y); }
    BoardTile* GetBg2Tile(int32_t x, int32_t y) const { return get2dArrayBT(bg2Tiles, x, y); }
    BoardTile* GetFgTile(int32_t x, int32_t y) const { return get2dArrayBT(fgTiles, x, y); }
    void SetMainTile(int32_t x, int32_t y, BoardTilePtr t) { set2dArrayBT(mainTiles, x, y, std::move(t)); }
    void SetBgTile(int32_t x, int32_t y, BoardTilePtr t) { set2dArrayBT(bgTiles, x, y, std::move(t)); }
    void SetBg2Tile(int32_t x, int32_t y, BoardTilePtr t) { set2dArrayBT(bg2Tiles, x, y, std::move(t)); }
    void SetFgTile(int32_t x, int32_t y, BoardTilePtr t) { set2dArrayBT(fgTiles, x, y, std::move(t)); }
    int32_t GetIndex(int32_t x, int32_t y) const { return x + y * width; }
    bool IsOnBoard(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // ---- coordinates
    Vector2 GetCenterPositionFromCoordinates(int32_t x, int32_t y) const;
    Vector2 GetCenterPositionFromCoordinatesFraction(float x, float y) const;
    SquareTile* getCoordinatesFromPosition(float px, float py);
    float GetTileDistanceFromMidFromMouseCoords(float px, float py);

    // ---- questions about a square's main tile
    bool CanMainTileBeSelected(const BoardTile* tile) const;
    bool CanMainTileBeSelected(int32_t x, int32_t y) const { return CanMainTileBeSelected(GetMainTile(x, y)); }
    bool CanMainTileBeMatched(const BoardTile* tile, bool checkAvailable) const;
    // This form always checks availability, whatever the flag says.
    bool CanMainTileBeMatched(int32_t x, int32_t y, bool checkAvailable) const;
    bool CanMainTilesBeMatched(const BoardTile* t1, const BoardTile* t2, bool checkAvailable) const;
    bool CanMainTilesBeConnected(const BoardTile* t1, const BoardTile* t2) const;
    bool CanMainTilesBeMatchedDirect(const BoardTile* t1, const BoardTile* t2) const;
    bool AreTilesNeighbors8(const BoardTile* t1, const BoardTile* t2) const;
    bool CanMainTileBeMoved(const BoardTile* tile, bool checkAvailable) const;
    bool CanMainTileBeMoved(int32_t x, int32_t y, bool checkAvailable) const {
        return CanMainTileBeMoved(GetMainTile(x, y), checkAvailable);
    }
    bool CanMainTileBeMovedDown(const BoardTile* tile, bool checkAvailable) const;
    bool CanMainTileBeMovedDown(int32_t x, int32_t y, bool checkAvailable) const {
        return CanMainTileBeMovedDown(GetMainTile(x, y), checkAvailable);
    }
    bool CanBeMovedDownThroughTile(const SquareTile* square) const;
    bool CanMainTileStartMoving(const BoardTile* tile, bool checkAvailable) const;
    bool CanMainTileStartMoving(int32_t x, int32_t y, bool checkAvailable) const {
        return CanMainTileStartMoving(GetMainTile(x, y), checkAvailable);
    }
    bool CanMainTileBeRemoved(const BoardTile* tile) const;
    // A foreground tile that covers the square (an empty placeholder does not).
    bool HasForegroundTile(int32_t x, int32_t y) const;
    bool CanMainTileBeRemoved(int32_t x, int32_t y) const { return CanMainTileBeRemoved(GetMainTile(x, y)); }

    // ---- the level's matchable kinds
    std::vector<int32_t> GetAllMatchableIds() const;
    std::vector<Pair<int32_t, float>> GetAllMatchableIdsWithCoefs() const;
    float GetMatchableCoef(int32_t id) const;
    int32_t GetRandomMatchableId() const;
    // Uniform over the kinds left after removing each excluded id once; 0 when none is left.
    int32_t GetRandomMatchableIdExcluding(const std::vector<int32_t>& exclude) const;

    // ---- tile operations
    void moveTileTo(BoardTile* tile, int32_t x, int32_t y, bool clearExisting, bool isDirect, bool moveConnected);
    void moveLayerTileTo(int32_t layer, BoardTile* tile, int32_t x, int32_t y, bool clearExisting, bool isDirect);
    void moveFgTileTo(BoardTile* tile, int32_t x, int32_t y, bool clearExisting) {
        moveLayerTileTo(BoardConstants::BOARD_LAYER_FG, tile, x, y, clearExisting, false);
    }
    void moveConnectedTileTo(int32_t fromx, int32_t fromy, int32_t tox, int32_t toy, bool clearExisting);
    void DestroyTileDirect(BoardTile* tile);
    BoardTile* ReplaceTile(int32_t x, int32_t y, int32_t layer, BoardTilePtr newTile, bool animate);
    void SaveMainTiles() { savedMainTiles = mainTiles; }
    void RestoreMainTiles() { mainTiles = savedMainTiles; }
    std::optional<TeleporterItem> GetTeleporter(int32_t x, int32_t y) const;
    void SwapTilesTeleport(BoardTile* source, BoardTile* target);
    void TeleportTile(BoardTile* source, int32_t x, int32_t y, bool isReverse);
    void decrementMoves();
    void forAllTileBehaviors(const std::function<void(BoardTile*)>& action);
    std::string DebugBoardTiles(int32_t layer) const;

    // ---- removal, generation and signals
    void DestroyTile(BoardTile* tile, bool delayedSignal, bool noScore);
    BoardTile* DestroyAndReplaceTile(BoardTile* tile, BoardTilePtr newTile, bool delayedSignal, bool noScore,
                                     bool animate);
    void SafeRemoveTile(BoardTile* tile);
    BoardTile* SafeReplaceTile(int32_t x, int32_t y, int32_t layer, BoardTilePtr newTile);
    BoardTile* GenerateBg2Tile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos);
    BoardTile* GenerateBgTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos);
    BoardTile* GenerateMainTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos);
    BoardTile* GenerateFgTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos);
    // A collectable that flies to the goal panel: made on no layer, under the effects container; the settle phase's
    // end waits while it appears.
    BoardTile* GenerateGoalTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate);
    // A burst where a piece went: the pooled "MatchEffectCollect" (collected) or "MatchEffectRemove" in the effects
    // container at the square's centre, in front of the pieces, started with the message "Init" and the colour.
    // Null when the pool has no such object or the board has no effects container.
    GameObject* AddMatchEffect(int32_t x, int32_t y, Color color, bool isCollect);
    void signalDestructionTileBehaviors(BoardTile* tile, bool delayedSignal);
    void addHit(int32_t x, int32_t y, SquareTile* origin, SquareTile::Direction dir, float delay, bool isSelected);
    void addHitsDelayed(std::vector<BoardTilePtr> tiles, SquareTile* origin, SquareTile::Direction dir, float delay,
                        bool isSelected);
    void addMatch(int32_t x, int32_t y, float delay);
    void addMatchDelayed(SquareTile* square, float delay) {
        if (square) delayedMatches.push_back({square, delay});
    }
    // ---- special-piece effect areas
    // A one-way effect not aimed by the player becomes a full line across its direction.
    static int32_t updateEffectId(int32_t effectId, SquareTile::Direction dir, bool isSelected);
    bool isTileCaptureEffect(int32_t x, int32_t y) const;
    EffectInfo getEffectDirection(int32_t delay, SquareTile* origin, SquareTile::Direction dir,
                                  bool includingFirst) const;
    void safeAddBombTile(EffectInfo& res, int32_t delay, SquareTile* square, const SquareTile* origin) const;
    EffectInfo getTileEffectTiles(int32_t offset, SquareTile* origin, int32_t effectId, SquareTile::Direction dir,
                                  bool isSelected) const;
    // Fires a special piece's effect: its area becomes hits, step k after k x TILE_REMOVE_DELAY.
    virtual void processTileEffect(SquareTile* origin, int32_t effectId, SquareTile::Direction dir, bool isSelected);
    void processSignals();
    void forAllTileBehaviorsAtCoordsIgnoreWaitingHit(int32_t x, int32_t y,
                                                     const std::function<void(BoardTile*)>& action);
    std::vector<BoardTile*> GetObjectsById(int32_t layer, int32_t tileId) const;
    std::vector<BoardTile*> GetObjectsById(int32_t tileId) const;
    std::vector<BoardTile*> GetGeneratedTiles() const;
    std::vector<SquareTile*> GetGeneratorTiles() const { return generatorTiles; }
    std::vector<SquareTile*> GetMarkedTiles() const { return markedTiles; }
    std::vector<SquareTile*> GetRemoveBottomTiles() const { return removeBottomTiles; }
    std::vector<SquareTile*> GetRemoveTopTiles() const { return removeTopTiles; }
    BoardZone* GetZone(int32_t x, int32_t y) const;
    void ShowScore(int32_t x, int32_t y, int32_t score, Color color) { showScore(x, y, score, color); }
    void AddScoreType(BoardTile* tile, int32_t type) { addScoreType(tile, type); }
    void OnGeneratedItemCallback(const GenerateInfo::GenerateItem& item) { onGeneratedItem(item); }

    // ---- states
    void SetStateAnimateAndCallback(std::function<void()> callback, float time);
    void SetStateAnimateForever();
    void SetState(GameState state) { currentState = state; }
    // In play, with every piece in its place (none moving, waiting for a hit or going): a move can be made.
    bool AtRest() const;
    void SetAnimationTime(float time) { timeLeft = time; }

    // ---- highlights and conversions
    void doHighlightTiles(const std::vector<SquareTile*>& squares, bool isStrong);
    void HighlightTiles(const std::vector<SquareTile*>& squares) { doHighlightTiles(squares, false); }
    void DisableHighlight() { doHighlightTiles({}, false); }
    // The strong preview of an aimed effect and of the chain of special pieces it would set off.
    virtual void HighlightStandalone(SquareTile* origin, bool enabled, SquareTile::Direction direction,
                                     int32_t effectId);
    Vector3 GetWorldFromBoardCoords(Vector2 pos) const;
    SquareTile* GetTileFromLocalCoords(Vector2 pos) { return getCoordinatesFromPosition(pos.x, pos.y); }
    Vector2 GetBoardPosFromLocalCoords(Vector2 pos) const {
        return settings_.SCALE != 0 ? Vector2{pos.x / settings_.SCALE, pos.y / settings_.SCALE} : pos;
    }
    Camera* Cam() const { return cam_.get(); }

    // ---- the settle phase: steps (each true when it changed the board), stages, primitives
    struct SideMoveInfo {
        BoardTile* topTile = nullptr;
        SquareTile* targetSquare = nullptr;
        bool nonMatchable = false;
    };
    // The tiles that landed in this step, held: the rest of the pass may take them off the board and free them.
    std::vector<BoardTilePtr> shuffleMoveTiles(bool& becameStable);
    bool shuffleMoveDownForeground();
    bool shuffleMoveDown();
    bool shuffleGenerateTiles();
    bool shuffleMoveFromSides();
    bool shuffleCheckBottom();
    // One sweep of the refill loop: the first step that changes the board.
    bool refillStep();
    std::optional<SideMoveInfo> isSquareSideApplicable(SquareTile* side, SquareTile* origin) const;
    Vector2 getNextHighestColumnTopPosition(SquareTile* gen) const;
    BoardTile* generateTileTopAll(int32_t x, int32_t y, Vector2 pos);
    void SwapMainTiles(SquareTile* a, SquareTile* b);
    // Steps a tile at (x, y) needs to leave the board downwards (Bot) or upwards (Top); -1 for none.
    int32_t GetMoveHeightFollowTeleporters(int32_t x, int32_t y, SquareTile::Direction dir) const;
    void initShuffle(std::function<void()> callback);
    void matchStarted(int32_t matchType);
    void postShuffle();
    void postShuffleConveyor();
    void postBehaviorShuffle();
    void postGenerateItemsShuffle();
    void checkMoveEnded();
    void postBehaviorMoveEnded();
    void finishMatching();

    // ---- pausing and power-up selection
    bool PauseGame();
    bool ResumeGame();
    bool ActivatePowerup(int32_t powerupId);
    bool DeactivatePowerup();

    // ---- hooks, in slot order; the base does nothing unless said
    virtual void onUpdatePlay() {}
    virtual void initInitialTiles() {}
    virtual void onShuffleTilesBecameStable() {}
    virtual void onShuffleTiles(const std::vector<ShuffleItem>& /*items*/) {}
    virtual void onNoMoreMoves() {}
    // Base: the tile glides to its new square at a third of the top speed, marked animating.
    virtual void onTileConveyor(BoardTile* tile, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    virtual void onTileEffectFired(SquareTile* /*origin*/, int32_t /*effectId*/, SquareTile::Direction /*dir*/,
                                   bool /*isSelected*/) {}
    virtual void onTileTeleport(BoardTile* /*tile*/, int32_t /*fromX*/, int32_t /*fromY*/, int32_t /*toX*/,
                                int32_t /*toY*/, SquareTile::Direction /*from*/, SquareTile::Direction /*to*/) {}
    virtual void onGeneratedItem(const GenerateInfo::GenerateItem& /*item*/) {}
    virtual void showScore(int32_t /*x*/, int32_t /*y*/, int32_t /*score*/, Color /*color*/) {}
    virtual void addScoreType(BoardTile* /*tile*/, int32_t /*type*/) {}
    // Base: a random matchable piece placed at (x, y) from `pos`, without the appear animation.
    virtual BoardTile* generateTileTop(int32_t x, int32_t y, Vector2 pos);
    virtual void onTileDestroy(BoardTile* /*tile*/) {}
    // A tile whose behaviour plays a destroy animation of its own starts leaving the board; onTileDestroy is not
    // called for it (its animation removes it), but it still leaves: the level board counts its goal here.
    virtual void onTileDestroyAnimated(BoardTile* /*tile*/) {}
    virtual void onTileGenerate(BoardTile* /*tile*/) {}
    virtual void onGoalTileGenerate(BoardTile* /*tile*/) {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void onInitDone() {}
    virtual void onMatchStarted(int32_t /*matchType*/) {}
    virtual void onMatchFinished() {}
    virtual void onShuffleFinished() {}
    virtual void onInitShuffle() {}

    // ---- state (fields, in the board's order)
    GameState currentState = GameState::Init;
    GameState nextState = GameState::Play;
    int32_t waitingAnimations = 0;
    int32_t waitingAnimationsPreShuffle = 0;
    float timeLeft = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Handle<BgHighlight>> highlightTiles;
    std::vector<BoardTilePtr> savedMainTiles;
    std::vector<BoardTilePtr> mainTiles;
    std::vector<BoardTilePtr> bgTiles;
    std::vector<BoardTilePtr> bg2Tiles;
    std::vector<BoardTilePtr> fgTiles;
    std::vector<std::optional<TeleporterItem>> teleporterTiles;
    std::vector<std::optional<TeleporterItem>> teleporterTilesReverse;
    std::vector<SquareTile*> generatorTiles;
    std::vector<SquareTile*> removeBottomTiles;
    std::vector<SquareTile*> removeTopTiles;
    std::vector<SquareTile*> markedTiles;
    std::vector<Conveyor> conveyors;
    bool gameHasEnded = false;
    std::function<void()> shuffleCallback;
    std::function<void()> stateCallback;
    std::vector<TileBehaviorSignal> tileDestuctionSignalsQueue;
    std::vector<TileEffectQueueItem> tileEffectQueue;
    std::vector<DelayedHitQueueItem> delayedHits;
    std::vector<DelayedMatchQueueItem> delayedMatches;
    std::vector<BoardTilePtr> checkMoveEndedQueue;
    bool firstShuffle = true;
    bool matchingFinished = false;
    bool shuffleFinished = false;
    int32_t collectingAnimations = 0;
    bool matchingEnabled = true;
    bool checkZones = false;
    int32_t currentPowerupId = 0;
    int32_t movesLeft = 0;
    int32_t currentMove = 0;
    int32_t numMovesTotal = 0;
    std::shared_ptr<GenerateInfo> generate;

  protected:
    // Larger boards are refused: no level is anywhere near, and a corrupt size must not allocate without bound.
    static constexpr int64_t kMaxSquares = 1 << 16;

    void repairStartPosition();
    // The settle pass's shared steps: due hits hit their tiles (covers first, each told whether an earlier tile
    // took the hit), due effects fire; matched squares go to the covers, pieces and backgrounds and to every
    // behaviour, and the squares the match reached (those no cover took) come back.
    void applyDueHits(float dt);
    // Counts every entry down by dt and takes the due ones (at or below 0) out, in queue order.
    template <class Item>
    static std::vector<Item> takeDue(std::vector<Item>& queue, float dt) {
        std::vector<Item> due;
        for (auto it = queue.begin(); it != queue.end();) {
            it->timeLeft -= dt;
            if (it->timeLeft <= 0) {
                due.push_back(std::move(*it));
                it = queue.erase(it);
            } else {
                ++it;
            }
        }
        return due;
    }
    // The frame loops' shared states: the Animate countdown, the Callback state, and a settle phase that is done
    // (onShuffleFinished once, then the phase's callback once no animation is counted).
    void countDownAnimate(float dt) {
        timeLeft -= dt;
        if (timeLeft < 0) currentState = nextState;
    }
    void runStateCallback() {
        if (!stateCallback) return;
        std::function<void()> callback = stateCallback;  // it may replace itself
        callback();
    }
    void settlePhaseDone();
    void applyDueEffects(float dt);
    std::vector<SquareTile*> applyMatchedSquares(const std::vector<SquareTile*>& squares,
                                                 const std::vector<BoardTile*>& groupTiles);
    // Waits `time` in Animate, then settles and goes on with `next`.
    void waitThenSettle(float time, std::function<void()> next);
    // Neither the background nor the foreground tile of (x, y) carries the flag bit.
    bool coversAllow(int32_t x, int32_t y, int32_t bit) const;
    bool canMove(const BoardTile* tile, bool checkAvailable, int32_t coverBit) const;
    // TileAtThisCoordsRemoved for the behaviours at (x, y), then the generated-item count.
    void signalSquare(int32_t x, int32_t y, BoardTile* removed);
    void applyShuffle(const std::vector<ShuffleItem>& items, bool changeKinds);
    // Replaces the tile by a new one of another kind, so that what is shown is what is matched.
    BoardTile* recolour(BoardTile* tile, int32_t kind);
    std::vector<BoardTilePtr>& layerArray(int32_t layer);
    const std::vector<BoardTilePtr>& layerArray(int32_t layer) const;
    BoardTilePtr sharedOf(BoardTile* tile) const;
    BoardTile* generateOnLayer(int32_t layer, BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos);

    BoardSettings settings_;
    std::unique_ptr<BoardTileInitializer> tileInitializer_;
    BoardConts conts_;
    std::unique_ptr<BoardMatchType> matcher_;
    std::unique_ptr<BoardInitialState> init_;
    std::vector<std::unique_ptr<BoardZone>> zones_;
    Handle<Camera> cam_;
    std::unique_ptr<BoardBackgroundGenerator> bgGenerator_;
    std::unique_ptr<SquareBoard> squareBoard_;
    // Timer callbacks check it: a board destroyed before they run is not touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zb
