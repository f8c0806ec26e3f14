/*
 * Builds a layered tile board from an initial state, answers what may move, match or be removed,
 * and carries out moves, replacements, hits and destruction. Layers are flat arrays of shared
 * pointers; operations take raw tile pointers and turn them back into owners with sharedOf before
 * a cell is cleared. Destroying a tile may queue its effect and its signal to the behaviours on
 * its square, and hits are queued with a delay; applyDueEffects, processSignals and applyDueHits
 * work these queues off. Initialize creates the square grid, the matcher and the tile initializer
 * that the rest relies on, and several methods return early while these are still null.
 */
#include "board/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/BoardTileBehavior.h"
#include "board/BoardTileInitializer.h"
#include "board/BoardTileObject.h"
#include "board/KindChange.h"
#include "config/Constants.h"
#include "core/BoardUtils.h"
#include "core/ObjectPool.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"

namespace zb {

using BC = BoardConstants;

GameBoard::GameBoard() = default;

GameBoard::~GameBoard() {
    // Tile objects hold tweens on scene objects that still live: end them with the board.
    for (auto* layer : {&mainTiles, &savedMainTiles, &bgTiles, &bg2Tiles, &fgTiles}) layer->clear();
}

// ---------------------------------------------------------------------------------------------------- layers

void GameBoard::set2dArrayBT(std::vector<BoardTilePtr>& array, int32_t x, int32_t y, BoardTilePtr tile) {
    // Writes off the board are dropped without a word, so a caller may set or clear a cell without
    // testing it first. The size test below also covers an array that is shorter than the board.
    if (!IsOnBoard(x, y)) return;
    const size_t i = static_cast<size_t>(GetIndex(x, y));
    if (i < array.size()) array[i] = std::move(tile);
}

std::vector<BoardTilePtr>& GameBoard::layerArray(int32_t layer) {
    switch (layer) {
        case BC::BOARD_LAYER_BG2:
            return bg2Tiles;
        case BC::BOARD_LAYER_BG:
            return bgTiles;
        case BC::BOARD_LAYER_MAIN:
            return mainTiles;
        // Any number other than the three above selects the foreground array, not only the
        // foreground's own.
        default:
            return fgTiles;
    }
}

const std::vector<BoardTilePtr>& GameBoard::layerArray(int32_t layer) const {
    // The cast only reuses the switch above. The result leaves as a const reference, so a const
    // board's layers cannot be changed through it.
    return const_cast<GameBoard*>(this)->layerArray(layer);
}

void GameBoard::SetLayerTile(int32_t layer, int32_t x, int32_t y, BoardTilePtr tile) {
    set2dArrayBT(layerArray(layer), x, y, std::move(tile));
}

// Turns a raw tile pointer into an owner. When no shared pointer owns the tile, weak_from_this
// gives an empty result, so the caller gets null and a log entry where shared_from_this would
// throw. The pointer must still refer to a living tile. Callers keep the result in a local, so
// that emptying a cell cannot delete the tile in the middle of an operation.
BoardTilePtr GameBoard::sharedOf(BoardTile* tile) const {
    if (!tile) return nullptr;
    BoardTilePtr p = tile->weak_from_this().lock();
    if (!p) LogError("GameBoard: a tile that no layer owns was passed to a board operation " + tile->PositionString());
    return p;
}

// ------------------------------------------------------------------------------------------- initialisation

void GameBoard::Initialize(std::unique_ptr<BoardInitialState> init, BoardConts conts,
                           std::unique_ptr<BoardBackgroundGenerator> bgGenerator,
                           std::unique_ptr<BoardMatchType> matcher,
                           std::unique_ptr<BoardTileInitializer> tileInitializer,
                           std::vector<std::unique_ptr<BoardZone>> zones, BoardSettings settings, Camera* cam) {
    // A null initial state, background generator, matcher or tile initializer is replaced by a
    // default one, so the steps below call them without testing. The order matters: the layers are
    // sized before these helpers receive the board, and the tiles are placed only after that.
    settings_ = settings;
    tileInitializer_ = std::move(tileInitializer);
    conts_ = std::move(conts);
    matcher_ = std::move(matcher);
    init_ = init ? std::move(init) : std::make_unique<BoardInitialState>();
    zones_ = std::move(zones);
    cam_ = cam;
    bgGenerator_ = bgGenerator ? std::move(bgGenerator) : std::make_unique<BoardBackgroundGenerator>();
    width = std::max(init_->width, 0);
    height = std::max(init_->height, 0);
    // The product is taken in 64 bits, because two valid 32-bit sizes can overflow 32 bits: 70000
    // x 70000 is 4,900,000,000. Negative sizes have already become 0 above. A board that is too
    // large goes on as 0 x 0, so all arrays below are empty but consistent with each other.
    if (static_cast<int64_t>(width) * height > kMaxSquares) {
        LogError("GameBoard: a board of " + std::to_string(width) + " x " + std::to_string(height) +
                 " squares is too large; built empty");
        width = height = 0;
    }

    squareBoard_ = std::make_unique<SquareBoard>(width, height);
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    highlightTiles.assign(n, {});
    mainTiles.assign(n, nullptr);
    savedMainTiles.assign(n, nullptr);
    bgTiles.assign(n, nullptr);
    bg2Tiles.assign(n, nullptr);
    fgTiles.assign(n, nullptr);
    teleporterTiles.assign(n, std::nullopt);
    teleporterTilesReverse.assign(n, std::nullopt);

    numMovesTotal = movesLeft = init_->moves;
    currentMove = 0;
    generate = init_->generate ? init_->generate : std::make_shared<GenerateInfo>();
    generate->gameBoard = this;

    if (settings_.SCALE != 1.0f)
        if (GameObject* b = conts_.boardCont.get())
            b->setLocalScale({settings_.SCALE, settings_.SCALE, settings_.SCALE});

    if (!matcher_) matcher_ = std::make_unique<BoardMatchType>();
    matcher_->Init(this);
    if (!tileInitializer_) tileInitializer_ = std::make_unique<BoardTileInitializer>();
    tileInitializer_->Init(this);
    bgGenerator_->Init(this);

    initInitialTiles();

    // The bottom-up list reversed. The same order serves the placing of the tiles here and the
    // start of their behaviours at the end.
    std::vector<SquareTile*> order(squareBoard_->GetTilesFromBottom().rbegin(),
                                   squareBoard_->GetTilesFromBottom().rend());
    std::vector<bool> tilesAll(n, false);
    std::vector<SquareTile*> occupied;

    // Conveyors, with every square checked: the table is not trusted.
    conveyors.clear();
    for (const Conveyor& old : init_->conveyors) {
        Conveyor c;
        for (ConveyorItem item : old.items) {
            // An item with a connection of its own keeps its connectionX and connectionY and makes
            // the conveyor non-continuous. For the others the connected square is the neighbour in
            // the item's direction. The clamp keeps the table index within 0 to 3, so a direction
            // of 7 reads entry 3.
            if (item.connection) {
                c.isContinuous = false;
            } else {
                const auto d = static_cast<size_t>(std::clamp(item.direction, 0, 3));
                item.connectionX = item.x + SquareTile::NEIGHBORHOOD[d][0];
                item.connectionY = item.y + SquareTile::NEIGHBORHOOD[d][1];
            }
            if (!IsOnBoard(item.x, item.y) || !IsOnBoard(item.connectionX, item.connectionY)) {
                LogWarning("GameBoard: conveyor square [" + std::to_string(item.x) + "," + std::to_string(item.y) +
                           "] or its connection lies off the board; skipped");
                // Only this item is dropped. The others stay, and the whole conveyor is left out
                // only when none remain.
                continue;
            }
            c.items.push_back(item);
        }
        if (!c.items.empty()) conveyors.push_back(std::move(c));
    }
    bgGenerator_->InitializeConveyors(conveyors);

    // An initial layer shorter than the board reads as null past its end, so short data means
    // missing cells and not a read out of bounds.
    auto cell = [&](const std::vector<BoardTilePtr>& layer, size_t i) -> BoardTilePtr {
        return i < layer.size() ? layer[i] : nullptr;
    };
    for (SquareTile* s : order) {
        const int32_t x = s->X(), y = s->Y();
        const size_t i = static_cast<size_t>(GetIndex(x, y));
        const int32_t meta = i < init_->metaTiles.size() ? init_->metaTiles[i] : BC::META_NONE;
        // The meta value is a set of bit flags, so one square can enter several of these lists.
        if (meta & BC::META_GENERATE_TILE) generatorTiles.push_back(s);
        if (meta & BC::META_REMOVE_BOTTOM) removeBottomTiles.push_back(s);
        if (meta & BC::META_REMOVE_TOP) removeTopTiles.push_back(s);
        if (meta & BC::META_MARK) markedTiles.push_back(s);
        BoardTilePtr main = cell(init_->mainTiles, i);
        if (!main) {
            // A missing cell is an empty square.
            main = std::make_shared<BoardTile>(Constants::TILE_OBJECT_EMPTY, BC::BOARD_LAYER_MAIN,
                                               BC::TILE_SPECIAL_EMPTY, 0, 0);
        }
        // Squares whose main tile is empty or fall-through are not part of the visible board: they
        // are not reported to the background generator and get no highlight, which is why
        // doHighlightTiles has to skip null entries.
        if (!main->IsEmpty() && !main->IsEmptyFallThrough()) {
            occupied.push_back(s);
            tilesAll[i] = true;
            highlightTiles[i] = bgGenerator_->InitializeBgHighlight(x, y);
        }
        if (BoardTilePtr t = cell(init_->bg2Tiles, i)) tileInitializer_->InitBg2Tile(t, x, y, false, true);
        if (BoardTilePtr t = cell(init_->bgTiles, i)) tileInitializer_->InitBgTile(t, x, y, false, true);
        // Behaviours are not started here. They wait for a later pass, when the tiles of all
        // layers are in place.
        tileInitializer_->InitMainTile(main, x, y, false, true);
        if (BoardTilePtr t = cell(init_->fgTiles, i)) tileInitializer_->InitFgTile(t, x, y, false, true);
    }

    // This has to come after the loop, since the matcher can judge the position only once all main
    // tiles stand.
    repairStartPosition();

    for (const TeleporterItem& t : init_->teleporters) {
        if (!IsOnBoard(t.fromX, t.fromY) || !IsOnBoard(t.toX, t.toY)) {
            LogWarning("GameBoard: teleporter [" + std::to_string(t.fromX) + "," + std::to_string(t.fromY) + "] -> [" +
                       std::to_string(t.toX) + "," + std::to_string(t.toY) + "] leaves the board; skipped");
            continue;
        }
        // The two tables are keyed by opposite ends. A teleporter from [1,2] to [5,6] is stored in
        // teleporterTiles at [5,6] and in teleporterTilesReverse at [1,2]. A later teleporter with
        // the same end replaces the earlier one in that table.
        teleporterTiles[static_cast<size_t>(GetIndex(t.toX, t.toY))] = t;
        teleporterTilesReverse[static_cast<size_t>(GetIndex(t.fromX, t.fromY))] = t;
    }

    bgGenerator_->InitializeTeleporters(init_->teleporters);
    bgGenerator_->InitializeBoardBackground(occupied, tilesAll);
    bgGenerator_->InitializeRemoveBottom(removeBottomTiles);
    bgGenerator_->InitializeRemoveTop(removeTopTiles);
    Utils::DebugLog("remove top tiles: %d", static_cast<int32_t>(removeTopTiles.size()));

    for (auto& z : zones_)
        if (z) z->BoardInit();

    // The cells are read again rather than remembered from the loop above, because
    // repairStartPosition may have put new tiles into them.
    for (auto* layer : {&fgTiles, &mainTiles, &bgTiles, &bg2Tiles})
        for (SquareTile* s : order)
            if (BoardTile* t = get2dArrayBT(*layer, s->X(), s->Y())) tileInitializer_->InitBehavior(t);

    // The lambda may use Object() and Behavior() without a test, since forAllTileBehaviors hands
    // over only tiles that have both.
    forAllTileBehaviors([](BoardTile* t) { t->Object()->Behavior()->OncePerMoveClear(); });
    onInitDone();
}

// Tiles jump to their new squares without clearing the old ones, because in a shuffle another tile
// usually takes the old cell. Say A goes from cell 1 to 2 and B from 2 to 1: once A has moved, B's
// old cell holds A, and clearing it would wipe A off the board. B survives being overwritten
// because its shuffle item still holds it.
void GameBoard::applyShuffle(const std::vector<ShuffleItem>& items, bool changeKinds) {
    for (const ShuffleItem& item : items) {
        if (!item.tile || !item.moveTo) continue;
        moveTileTo(item.tile.get(), item.moveTo->X(), item.moveTo->Y(), false, true, false);
        // Only a kind above MATCHABLE_RANDOM_ID is a real change; any other value leaves the
        // tile's kind alone.
        if (changeKinds && item.tileChangeType > BC::MATCHABLE_RANDOM_ID)
            recolour(item.tile.get(), item.tileChangeType);
    }
}

// Changes a tile's kind by building a new tile with the same id, layer, special and param2 and
// putting it on the same square. Callers must go on with the returned tile, since the old one has
// left the board. The result is null when the old tile has no owner.
BoardTile* GameBoard::recolour(BoardTile* tile, int32_t kind) {
    BoardTilePtr keep = sharedOf(tile);
    if (!keep) return nullptr;
    auto fresh = std::make_shared<BoardTile>(tile->id, tile->layer, tile->special, kind, tile->param2);
    // The old tile leaves its cell here, and keep is what still allows its coordinates to be read
    // on the next line.
    DestroyTileDirect(tile);
    return ReplaceTile(tile->x, tile->y, tile->layer, fresh, false);
}

// The list is the complete set of squares to light: those not in it are hidden, so an empty list
// turns all highlights off.
void GameBoard::doHighlightTiles(const std::vector<SquareTile*>& squares, bool isStrong) {
    if (!squareBoard_) return;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        const size_t i = static_cast<size_t>(GetIndex(s->X(), s->Y()));
        BgHighlight* h = i < highlightTiles.size() ? highlightTiles[i].get() : nullptr;
        if (!h) continue;
        if (std::find(squares.begin(), squares.end(), s) != squares.end())
            h->Show(isStrong, true);
        else
            h->Hide(true);
    }
}

// Only shifts the position by that of the main tile container and takes over its z. Without a
// container the position comes back unchanged, with z 0.
Vector3 GameBoard::GetWorldFromBoardCoords(Vector2 pos) const {
    Vector3 c{0, 0, 0};
    if (GameObject* m = conts_.mainTileCont.get()) c = m->position();
    return {pos.x + c.x, pos.y + c.y, c.z};
}

// Makes the start position playable in at most two checks. If the first one offers a shuffle, it
// is applied and the work is done. If it finds no more moves, KindChange picks tiles and a kind,
// these tiles are recoloured, and a second check may offer a shuffle. Any other outcome of the
// second check leaves the board as it then is.
void GameBoard::repairStartPosition() {
    std::optional<CanMatchInfo> check = matcher_->CheckCanMatch(false, false);
    if (!check) return;
    if (check->result == BC::MATCH_CHECK_SHUFFLE) {
        Utils::DebugLog("Shuffling initial tiles");
        applyShuffle(check->shuffle, true);
        return;
    }
    if (check->result != BC::MATCH_CHECK_NO_MORE_MOVES) return;
    Utils::DebugLog("No more moves possible with initial tiles");
    const KindChange plan = KindChange::Plan(check->shuffleTiles, GetAllMatchableIds());
    if (!plan.found) return;
    for (const BoardTilePtr& t : plan.tiles) recolour(t.get(), plan.kind);
    const int32_t count = plan.count;
    // With fewer tiles than the smallest match needs, a second check is pointless. The recolouring
    // above stays in place.
    if (count < BC::MIN_MATCH_TILES) return;
    std::optional<CanMatchInfo> second = matcher_->CheckCanMatch(false, false);
    Utils::DebugLog("CheckCanMatch res: %d", second ? second->result : 0);
    if (second && second->result == BC::MATCH_CHECK_SHUFFLE) {
        Utils::DebugLog("Shuffling initial tiles after no more moves triggered");
        // A kind change of this second check is applied too, so that what is shown is what is matched.
        applyShuffle(second->shuffle, true);
    }
}

// ----------------------------------------------------------------------------------------------- coordinates

Vector2 GameBoard::GetCenterPositionFromCoordinates(int32_t x, int32_t y) const {
    return GetCenterPositionFromCoordinatesFraction(static_cast<float>(x), static_cast<float>(y));
}

// Rows count downwards while the scene's y grows upwards, hence the minus sign; the half moves the
// point from the corner to the centre. With a TILE_SIZE of 100, square [2,1] has its centre at
// (250, -150).
Vector2 GameBoard::GetCenterPositionFromCoordinatesFraction(float x, float y) const {
    const float s = settings_.TILE_SIZE;
    return {(x + 0.5f) * s, -(y + 0.5f) * s};
}

// The way back from a position to a square, with the board's scale included in the size of a
// square. With a size of 100, (250, -150) gives 2.5 and 1.5, which floor to square [2,1]. Flooring
// matters left of and above the board: -0.3 becomes -1 and is rejected, where truncation would
// give 0.
SquareTile* GameBoard::getCoordinatesFromPosition(float px, float py) {
    const float size = settings_.TILE_SIZE * settings_.SCALE;
    if (size <= 0 || !squareBoard_) return nullptr;
    const float fx = std::floor(px / size);
    const float fy = std::floor(-py / size);
    // Tested as floats before the conversion, because converting a float that does not fit an
    // int32_t is undefined. The test is a negated "inside", so a NaN, which fails all comparisons,
    // also ends up as null.
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(width) && fy < static_cast<float>(height))) return nullptr;
    return squareBoard_->GetTile(static_cast<int32_t>(fx), static_cast<int32_t>(fy));
}

float GameBoard::GetTileDistanceFromMidFromMouseCoords(float px, float py) {
    SquareTile* s = getCoordinatesFromPosition(px, py);
    // Off the board the answer is a huge distance and not an error, so a caller that asks for
    // "near enough" simply gets a no.
    if (!s || settings_.TILE_SIZE <= 0) return 1e10f;
    const Vector2 c = GetCenterPositionFromCoordinates(s->X(), s->Y());
    const float dx = px - c.x;
    const float dy = py - c.y;
    return std::sqrt(dx * dx + dy * dy) / settings_.TILE_SIZE;
}

// ----------------------------------------------------------------------------------------------- questions

namespace {
// A tile without an object counts as not available. The tile itself must not be null; the callers
// test that first.
bool Available(const BoardTile* t) {
    return t->Object() && t->Object()->IsAvailable();
}
}  // namespace

// Only the main layer is looked at. Empty cells and tiles without an object do not hold the board
// up, unlike in Available, where a missing object means no.
bool GameBoard::AtRest() const {
    if (currentState != GameState::Play) return false;
    for (const BoardTilePtr& t : mainTiles)
        if (t && t->Object() && !t->Object()->IsAvailable()) return false;
    return true;
}

// Either the background or the foreground tile can veto, and a missing one vetoes nothing. The
// second background layer is not asked.
bool GameBoard::coversAllow(int32_t x, int32_t y, int32_t bit) const {
    const BoardTile* bg = GetBgTile(x, y);
    const BoardTile* fg = GetFgTile(x, y);
    return !(bg && bg->hasSpecial(bit)) && !(fg && fg->hasSpecial(bit));
}

// The cover bit decides which question is asked: PREVENT_MOVE for a tile that is being moved,
// PREVENT_START_MOVING for one that is to set off. A cover can therefore forbid one and allow the
// other.
bool GameBoard::canMove(const BoardTile* tile, bool checkAvailable, int32_t coverBit) const {
    if (!tile || tile->IsEmpty() || tile->IsEmptyFallThrough() || tile->IsStatic()) return false;
    if (checkAvailable && !Available(tile)) return false;
    return coversAllow(tile->x, tile->y, coverBit);
}

// Looks at the covers only, so a tile that is not matchable can still be selected.
// CanMainTileBeMatched adds the tests on the tile itself.
bool GameBoard::CanMainTileBeSelected(const BoardTile* tile) const {
    return tile && coversAllow(tile->x, tile->y, BC::TILE_SPECIAL_PREVENT_MATCH);
}

bool GameBoard::CanMainTileBeMatched(const BoardTile* tile, bool checkAvailable) const {
    if (!tile || !tile->IsMatchable()) return false;
    if (checkAvailable && !Available(tile)) return false;
    return CanMainTileBeSelected(tile);
}

bool GameBoard::CanMainTileBeMatched(int32_t x, int32_t y, bool /*checkAvailable*/) const {
    return CanMainTileBeMatched(GetMainTile(x, y), true);
}

// For matchable tiles param is the kind, so two tiles match when both are free to and their params
// are equal.
bool GameBoard::CanMainTilesBeMatched(const BoardTile* t1, const BoardTile* t2, bool checkAvailable) const {
    return CanMainTileBeMatched(t1, checkAvailable) && CanMainTileBeMatched(t2, checkAvailable) &&
           t1->param == t2->param;
}

bool GameBoard::CanMainTilesBeConnected(const BoardTile* t1, const BoardTile* t2) const {
    return CanMainTilesBeMatched(t1, t2, true);
}

// Compares param and nothing else: covers, availability and even matchability are ignored. Two
// non-matchable tiles with equal params pass too, so the caller has to know what it is comparing.
bool GameBoard::CanMainTilesBeMatchedDirect(const BoardTile* t1, const BoardTile* t2) const {
    return t1 && t2 && t1->param == t2->param;
}

bool GameBoard::AreTilesNeighbors8(const BoardTile* t1, const BoardTile* t2) const {
    if (!t1 || !t2 || !squareBoard_) return false;
    const SquareTile* a = squareBoard_->GetTile(t1->x, t1->y);
    const SquareTile* b = squareBoard_->GetTile(t2->x, t2->y);
    return a && b && a->IsNeighbor8(b);
}

bool GameBoard::CanMainTileBeMoved(const BoardTile* tile, bool checkAvailable) const {
    return canMove(tile, checkAvailable, BC::TILE_SPECIAL_PREVENT_MOVE);
}

bool GameBoard::CanMainTileBeMovedDown(const BoardTile* tile, bool checkAvailable) const {
    return CanMainTileBeMoved(tile, checkAvailable) && !tile->IsDoNotMoveDown();
}

// Asks about the square and not about a tile, so it also works where the main cell is empty. The
// same bit that holds a tile in place closes the square to tiles falling through.
bool GameBoard::CanBeMovedDownThroughTile(const SquareTile* square) const {
    return square && coversAllow(square->X(), square->Y(), BC::TILE_SPECIAL_PREVENT_MOVE);
}

bool GameBoard::CanMainTileStartMoving(const BoardTile* tile, bool checkAvailable) const {
    return canMove(tile, checkAvailable, BC::TILE_SPECIAL_PREVENT_START_MOVING);
}

// Any real foreground tile protects the main tile from removal, whatever its special bits say,
// whereas the movement tests look at those bits.
bool GameBoard::CanMainTileBeRemoved(const BoardTile* tile) const {
    if (!tile || tile->IsEmpty() || tile->IsEmptyFallThrough()) return false;
    return !HasForegroundTile(tile->x, tile->y);
}

bool GameBoard::HasForegroundTile(int32_t x, int32_t y) const {
    // The import fills every foreground cell, an empty tile where the level has none: that is no cover.
    const BoardTile* fg = GetFgTile(x, y);
    return fg && !fg->IsEmpty() && !fg->IsEmptyFallThrough();
}

// -------------------------------------------------------------------------------------------- matchable kinds

std::vector<int32_t> GameBoard::GetAllMatchableIds() const {
    return init_ ? init_->matchableParams : std::vector<int32_t>{};
}

std::vector<Pair<int32_t, float>> GameBoard::GetAllMatchableIdsWithCoefs() const {
    return init_ ? init_->matchableParamsWithCoefs : std::vector<Pair<int32_t, float>>{};
}

float GameBoard::GetMatchableCoef(int32_t id) const {
    if (init_)
        for (const auto& p : init_->matchableParamsWithCoefs)
            if (p.Key() == id) return p.Value();
    // A kind without an entry in the list weighs 1, as does any kind before Initialize.
    return 1.0f;
}

int32_t GameBoard::GetRandomMatchableId() const {
    return Utils::GetWeightedKey(GetAllMatchableIdsWithCoefs());
}

int32_t GameBoard::GetRandomMatchableIdExcluding(const std::vector<int32_t>& exclude) const {
    // None when every kind is excluded: an excluded kind would make the very line the caller avoids.
    return BoardUtils::GetRandomItemExcludingOrNone(GetAllMatchableIds(), exclude);
}

// -------------------------------------------------------------------------------------------- tile operations

void GameBoard::moveTileTo(BoardTile* tile, int32_t x, int32_t y, bool clearExisting, bool isDirect,
                           bool moveConnected) {
    // The connected cover has to go first: it is looked up at the tile's present square, and the
    // call below changes tile->x and tile->y.
    if (tile && moveConnected) moveConnectedTileTo(tile->x, tile->y, x, y, clearExisting);
    moveLayerTileTo(BC::BOARD_LAYER_MAIN, tile, x, y, clearExisting, isDirect);
}

void GameBoard::moveLayerTileTo(int32_t layer, BoardTile* tile, int32_t x, int32_t y, bool clearExisting,
                                bool isDirect) {
    // The owner is taken before any cell changes, as the cell may hold the last reference. A null
    // tile is allowed and simply empties the target cell.
    BoardTilePtr keep = tile ? sharedOf(tile) : nullptr;
    if (tile && !keep) return;
    // Clearing comes before setting. In the other order, a move onto the tile's own square would
    // leave that square empty.
    if (tile && clearExisting) SetLayerTile(layer, tile->x, tile->y, nullptr);
    SetLayerTile(layer, x, y, keep);
    if (!tile) return;
    if (!IsOnBoard(x, y)) {
        LogWarning("GameBoard: a move to [" + std::to_string(x) + "," + std::to_string(y) + "] off the board skipped");
        return;
    }
    tile->SetPosition(x, y);
    // A connected tile changes its square on the board, but its object gets no position here.
    if (tile->IsConnectedMain()) return;
    BoardTileObject* o = tile->Object();
    if (!o) return;
    const Vector2 c = GetCenterPositionFromCoordinates(x, y);
    // A direct move puts the object on the square at once and marks it stable. Otherwise only the
    // target is set, and the object still has to travel there.
    if (isDirect) {
        o->SetCurrentTargetPosition(c.x, c.y);
        o->isStable = true;
    } else {
        o->SetTargetPosition(c.x, c.y);
    }
}

// Takes along a foreground tile that is connected to the main tile below it; other covers stay.
// The target is tested before the old cell is cleared, so a refused move leaves the cover where it
// was.
void GameBoard::moveConnectedTileTo(int32_t fromx, int32_t fromy, int32_t tox, int32_t toy, bool clearExisting) {
    BoardTile* fg = GetFgTile(fromx, fromy);
    if (!fg || !fg->IsConnectedMain() || !IsOnBoard(tox, toy)) return;
    BoardTilePtr keep = sharedOf(fg);
    if (!keep) return;
    if (clearExisting) SetFgTile(fromx, fromy, nullptr);
    SetFgTile(tox, toy, keep);
    fg->SetPosition(tox, toy);
}

// Removes a tile at once. Unlike DestroyTile it sends no signal to the behaviours and queues no
// effect, which suits the exchange in recolour. The owner held here keeps the tile readable after
// its cell has been emptied.
void GameBoard::DestroyTileDirect(BoardTile* tile) {
    if (!tile) return;
    BoardTilePtr keep = sharedOf(tile);
    SafeRemoveTile(tile);
    if (tile->Object()) tile->Object()->Destroy();
}

// Runs the tile through the generation of its layer and then stores the result in the cell. If
// nothing was generated, for instance because newTile is null, the cell is emptied. Dealing with
// the tile that stood there is up to the caller, as recolour and DestroyAndReplaceTile do
// beforehand. The position {0, 0} means no start position of its own.
BoardTile* GameBoard::ReplaceTile(int32_t x, int32_t y, int32_t layer, BoardTilePtr newTile, bool animate) {
    if (newTile) Utils::DebugLog("ReplaceTile %d,%d: %d,%d", x, y, newTile->id, newTile->param);
    BoardTile* placed = nullptr;
    const BoardTilePtr keep = newTile;  // alive until the layer holds it
    switch (layer) {
        case BC::BOARD_LAYER_BG2:
            placed = GenerateBg2Tile(newTile, x, y, animate, {0, 0});
            break;
        case BC::BOARD_LAYER_BG:
            placed = GenerateBgTile(newTile, x, y, animate, {0, 0});
            break;
        case BC::BOARD_LAYER_MAIN:
            placed = GenerateMainTile(newTile, x, y, animate, {0, 0});
            break;
        case BC::BOARD_LAYER_FG:
            placed = GenerateFgTile(newTile, x, y, animate, {0, 0});
            break;
        default:
            break;
    }
    SetLayerTile(layer, x, y, placed ? sharedOf(placed) : nullptr);
    return placed;
}

std::optional<TeleporterItem> GameBoard::GetTeleporter(int32_t x, int32_t y) const {
    if (!IsOnBoard(x, y)) return std::nullopt;
    const size_t i = static_cast<size_t>(GetIndex(x, y));
    // Either end of a teleporter is found. If one teleporter ends on this square and another
    // starts there, the one that ends here wins, because its table is asked first.
    if (i < teleporterTiles.size() && teleporterTiles[i]) return teleporterTiles[i];
    if (i < teleporterTilesReverse.size() && teleporterTilesReverse[i]) return teleporterTilesReverse[i];
    return std::nullopt;
}

void GameBoard::SwapTilesTeleport(BoardTile* source, BoardTile* target) {
    if (!source || !target) return;
    const int32_t fx = source->x, fy = source->y, tx = target->x, ty = target->y;
    moveTileTo(source, tx, ty, false, true, true);
    moveTileTo(target, fx, fy, false, true, true);
    onTileTeleport(source, fx, fy, tx, ty, SquareTile::Direction::Bot, SquareTile::Direction::Top);
    onTileTeleport(target, tx, ty, fx, fy, SquareTile::Direction::Top, SquareTile::Direction::Bot);
}

void GameBoard::TeleportTile(BoardTile* source, int32_t x, int32_t y, bool isReverse) {
    if (!source) return;
    // The old square is noted before the move, which overwrites it, as the hook needs both ends.
    const int32_t fx = source->x, fy = source->y;
    moveTileTo(source, x, y, true, true, true);
    // A forward teleport leaves through the bottom of the old square and enters at the top of the
    // new one; a reverse one swaps the two directions.
    if (isReverse)
        onTileTeleport(source, fx, fy, x, y, SquareTile::Direction::Top, SquareTile::Direction::Bot);
    else
        onTileTeleport(source, fx, fy, x, y, SquareTile::Direction::Bot, SquareTile::Direction::Top);
}

void GameBoard::decrementMoves() {
    // The moves left stop at 0 while currentMove goes on counting. A call with 0 moves left leaves
    // movesLeft at 0 and still raises currentMove by 1.
    movesLeft = std::max(movesLeft - 1, 0);
    currentMove += 1;
    if (generate) generate->IncrementMoves();
}

// Works in two passes, because an action may remove or replace tiles while the board is being
// walked. The first pass collects owners, which keep the tiles alive; the second runs the action,
// also on a tile that an earlier action took off the board. Tiles come square by square from the
// bottom, foreground first. The second background layer is left out.
void GameBoard::forAllTileBehaviors(const std::function<void(BoardTile*)>& action) {
    if (!squareBoard_) return;
    std::vector<BoardTilePtr> collected;
    collected.reserve(squareBoard_->GetTilesFromBottom().size() * 3);
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom())
        for (int32_t layer : {BC::BOARD_LAYER_FG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_BG}) {
            BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
            if (t && t->Object() && t->Object()->IsAvailable() && t->Object()->Behavior())
                collected.push_back(sharedOf(t));
        }
    for (const BoardTilePtr& t : collected)
        if (t) action(t.get());
}

std::string GameBoard::DebugBoardTiles(int32_t layer) const {
    std::string out;
    char cell[32];
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const BoardTile* t = GetLayerTile(layer, x, y);
            if (t) {
                // A matchable tile with id 1 and param 3 prints as "001C03)|"; a T in place of the
                // C marks a tile that is not matchable.
                std::snprintf(cell, sizeof cell, "%03d%s%02d)|", t->id, t->IsMatchable() ? "C" : "T", t->param);
                out += cell;
            } else {
                out += " N (  )|";
            }
        }
        out += "\n";
    }
    Utils::DebugLog(out);
    return out;
}

// ------------------------------------------------------------------------------- removal, generation, signals

void GameBoard::DestroyTile(BoardTile* tile, bool delayedSignal, bool noScore) {
    if (!tile) return;
    BoardTilePtr keep = sharedOf(tile);
    BoardTileObject* o = tile->Object();
    // Set before the behaviour and the hooks run, so that they find the tile already marked.
    // SafeReplaceTile and GetGeneratedTiles rely on the mark to treat a dying tile as gone
    // although its cell may still hold it.
    if (o) {
        o->isBeingDestroyed = true;
        o->noScore = noScore;
    }
    BoardTileBehavior* b = o ? o->Behavior() : nullptr;
    // The two ways out differ: with a destroy animation only the animated hook is called and no
    // effect is queued here, while the other branch may queue the tile's effect. The signal at the
    // end is sent for both.
    if (b && b->HasDestroyAnimation()) {
        b->DestroyAnimation();
        onTileDestroyAnimated(tile);
    } else {
        // A special piece whose group already fired it (GameBoardMove::resolveGroup) does not fire again.
        if (tile->effectId != BC::TILE_EFFECT_NONE && !tile->effectFired && squareBoard_) {
            if (SquareTile* s = squareBoard_->GetTile(tile->x, tile->y)) {
                // The effect waits in the queue for applyDueEffects and does not run inside this
                // call, so pieces that set each other off do not nest. If a hit led here,
                // direction and selection are the ones applyDueHits wrote to the tile. The flag
                // set below keeps a second DestroyTile from queueing the effect again.
                tileEffectQueue.push_back({s, tile->effectId, tile->effectDirection, 0, tile->effectSelected});
                tile->effectFired = true;
            }
        }
        onTileDestroy(tile);
    }
    signalDestructionTileBehaviors(tile, delayedSignal);
}

BoardTile* GameBoard::DestroyAndReplaceTile(BoardTile* tile, BoardTilePtr newTile, bool delayedSignal, bool noScore,
                                            bool animate) {
    if (!tile) return nullptr;
    // Read before the destruction, after which the tile may no longer exist.
    const int32_t x = tile->x, y = tile->y, layer = tile->layer;
    DestroyTile(tile, delayedSignal, noScore);
    return ReplaceTile(x, y, layer, std::move(newTile), animate);
}

void GameBoard::SafeRemoveTile(BoardTile* tile) {
    if (!tile) return;
    BoardTilePtr keep = sharedOf(tile);  // the tile outlives this call even when its cell held the last reference
    // The cell may already hold another tile, which must stay. This also makes a second removal of
    // the same tile do nothing.
    if (GetLayerTile(tile->layer, tile->x, tile->y) != tile) return;
    SetLayerTile(tile->layer, tile->x, tile->y, nullptr);
    if (tile->layer != BC::BOARD_LAYER_BG2) return;
    // A multi-square background: its other cells, those that lie on the board.
    const int32_t maxI = std::min(tile->sizeX, width - tile->x);
    // The size is cut at the edge of the board. On a board 8 wide, a tile at x 6 with sizeX 3
    // gives min(3, 2) = 2, so columns 6 and 7 are visited. Cells that another tile has taken over
    // are left alone.
    const int32_t maxJ = std::min(tile->sizeY, height - tile->y);
    for (int32_t i = 0; i < maxI; ++i)
        for (int32_t j = 0; j < maxJ; ++j)
            if (GetBg2Tile(tile->x + i, tile->y + j) == tile) SetBg2Tile(tile->x + i, tile->y + j, nullptr);
}

BoardTile* GameBoard::SafeReplaceTile(int32_t x, int32_t y, int32_t layer, BoardTilePtr newTile) {
    BoardTile* cur = GetLayerTile(layer, x, y);
    // A tile that is not being destroyed keeps its square, and the new one is not placed. Only an
    // empty cell or a dying tile gives way, so callers must expect null.
    if (cur && !(cur->Object() && cur->Object()->isBeingDestroyed)) return nullptr;
    return ReplaceTile(x, y, layer, std::move(newTile), true);
}

BoardTile* GameBoard::generateOnLayer(int32_t layer, BoardTilePtr tile, int32_t x, int32_t y, bool animate,
                                      Vector2 pos) {
    // The shared path of the four Generate methods. The order is fixed: the tile is initialised,
    // moved to its start position, given its behaviour, animated if wanted, and only then
    // announced through onTileGenerate, so the hook sees a finished tile. A null result means that
    // nothing was announced.
    if (!tile || !tileInitializer_) return nullptr;
    if (!IsOnBoard(x, y)) {
        LogWarning("GameBoard: no tile generated off the board at [" + std::to_string(x) + "," + std::to_string(y) +
                   "]");
        return nullptr;
    }
    BoardTile* placed = nullptr;
    switch (layer) {
        case BC::BOARD_LAYER_BG2:
            placed = tileInitializer_->InitBg2Tile(tile, x, y, true, true);
            break;
        case BC::BOARD_LAYER_BG:
            placed = tileInitializer_->InitBgTile(tile, x, y, true, true);
            break;
        case BC::BOARD_LAYER_MAIN:
            placed = tileInitializer_->InitMainTile(tile, x, y, true, true);
            break;
        default:
            placed = tileInitializer_->InitFgTile(tile, x, y, true, true);
            break;
    }
    if (!placed) return nullptr;
    // The position (0, 0) means "leave the object where the initializer put it". It cannot be
    // confused with the centre of a square, which lies at least half a tile away from the origin
    // on both axes.
    if ((pos.x != 0 || pos.y != 0) && placed->Object()) placed->Object()->SetCurrentPosition(pos.x, pos.y);
    tileInitializer_->InitBehavior(placed);
    if (animate && placed->Object() && placed->Object()->Behavior()) placed->Object()->Behavior()->AnimateAppear();
    onTileGenerate(placed);
    return placed;
}

BoardTile* GameBoard::GenerateBg2Tile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos) {
    return generateOnLayer(BC::BOARD_LAYER_BG2, std::move(tile), x, y, animate, pos);
}
BoardTile* GameBoard::GenerateBgTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos) {
    return generateOnLayer(BC::BOARD_LAYER_BG, std::move(tile), x, y, animate, pos);
}
BoardTile* GameBoard::GenerateMainTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos) {
    return generateOnLayer(BC::BOARD_LAYER_MAIN, std::move(tile), x, y, animate, pos);
}
BoardTile* GameBoard::GenerateFgTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate, Vector2 pos) {
    return generateOnLayer(BC::BOARD_LAYER_FG, std::move(tile), x, y, animate, pos);
}

GameObject* GameBoard::AddMatchEffect(int32_t x, int32_t y, Color color, bool isCollect) {
    GameObject* cont = conts_.effectsCont.get();
    ObjectPool* pool = ObjectPool::Instance();
    // A missing container or pool and a square off the board give no effect, so callers must be
    // ready for null.
    if (!cont || !pool || !IsOnBoard(x, y)) return nullptr;
    GameObject* effect = pool->GetObject(isCollect ? "MatchEffectCollect" : "MatchEffectRemove");
    if (!effect) return nullptr;
    const Vector2 c = GetCenterPositionFromCoordinates(x, y);
    // The object comes from a pool and may have been used before, so parent, position and colour
    // are set anew on each call.
    effect->SetParent(cont, false);
    effect->setLocalPosition({c.x, c.y, -5000});
    effect->SetActive(true);
    effect->SendMessage("Init", color);
    return effect;
}

BoardTile* GameBoard::GenerateGoalTile(BoardTilePtr tile, int32_t x, int32_t y, bool animate) {
    if (!tile || !tileInitializer_) return nullptr;
    BoardTile* placed = tileInitializer_->InitMainTile(tile, x, y, false, false);
    if (!placed) return nullptr;
    tileInitializer_->InitBehavior(placed);
    BoardTileObject* o = placed->Object();
    if (!o || !o->Behavior()) return nullptr;
    if (GameObject* b = o->boardObj.get()) {
        // The local position is read before the change of parent and written back after it, so the
        // object keeps its x and y within the effects container.
        const Vector3 p = b->localPosition();
        b->SetParent(conts_.effectsCont.get(), false);
        b->setLocalPosition({p.x, p.y, -100});
    }
    if (!animate) {
        onGoalTileGenerate(placed);
        return placed;
    }
    // While this count is above 0, settlePhaseDone holds its callback back, so the next phase does
    // not begin before the goal tile has appeared. The timer below takes the count back.
    collectingAnimations += 1;
    const float t = o->Behavior()->AnimateAppear();
    // The tile lives in no layer: the timer holds it until it has appeared.
    ThreadsafeTimer::Instance()->Later(t, [this, alive = std::weak_ptr<bool>(alive_), tile] {
        // The timer may fire after the board is gone. The weak pointer to the board's own token
        // then fails to lock, and the captured this is not touched.
        if (!alive.lock()) return;
        collectingAnimations -= 1;
        onGoalTileGenerate(tile.get());
    });
    return placed;
}

void GameBoard::signalDestructionTileBehaviors(BoardTile* tile, bool delayedSignal) {
    if (!tile) return;
    if (delayedSignal) {
        // The square is noted now, because the tile may have moved or left it by the time
        // processSignals delivers the signal. The queue entry also keeps the tile alive until
        // then.
        tileDestuctionSignalsQueue.push_back(
            {sharedOf(tile), squareBoard_ ? squareBoard_->GetTile(tile->x, tile->y) : nullptr});
        return;
    }
    signalSquare(tile->x, tile->y, tile);
}

// Tiles that are waiting for a hit are told as well, since a pending hit does not make them deaf
// to what happens on their square. The recount comes last, as the behaviours may have changed the
// board in their reaction.
void GameBoard::signalSquare(int32_t x, int32_t y, BoardTile* removed) {
    forAllTileBehaviorsAtCoordsIgnoreWaitingHit(
        x, y, [removed](BoardTile* t) { t->Object()->Behavior()->TileAtThisCoordsRemoved(removed); });
    if (generate) generate->ComputeGenerateItemsOnScreen();
}

// The order foreground, main, background is kept in the queue and becomes the order in which
// applyDueHits offers the hit, so a cover is asked before what lies under it. Availability is not
// required here, as it is tested when the hit falls due. A square without behaviours queues
// nothing.
void GameBoard::addHit(int32_t x, int32_t y, SquareTile* origin, SquareTile::Direction dir, float delay,
                       bool isSelected) {
    std::vector<BoardTilePtr> tiles;
    for (int32_t layer : {BC::BOARD_LAYER_FG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_BG}) {
        BoardTile* t = GetLayerTile(layer, x, y);
        if (t && t->Object() && t->Object()->Behavior()) tiles.push_back(sharedOf(t));
    }
    if (!tiles.empty()) addHitsDelayed(std::move(tiles), origin, dir, delay, isSelected);
}

void GameBoard::addHitsDelayed(std::vector<BoardTilePtr> tiles, SquareTile* origin, SquareTile::Direction dir,
                               float delay, bool isSelected) {
    // The mark stays on the tile until applyDueHits takes it back, which keeps others from using
    // the tile in the meantime.
    for (const BoardTilePtr& t : tiles)
        if (t && t->Object() && t->Object()->IsAvailable()) t->Object()->isWaitingHit = true;
    delayedHits.push_back({std::move(tiles), delay, dir, origin, isSelected});
}

void GameBoard::addMatch(int32_t x, int32_t y, float delay) {
    addMatchDelayed(squareBoard_ ? squareBoard_->GetTile(x, y) : nullptr, delay);
}

void GameBoard::applyDueHits(float dt) {
    for (DelayedHitQueueItem& hit : takeDue(delayedHits, dt)) {
        // All marks of the hit are cleared before the first tile is handled, because a tile that
        // is still waiting would fail the availability test below.
        for (const BoardTilePtr& t : hit.tiles)
            if (t && t->Object()) t->Object()->isWaitingHit = false;
        bool wasProcessed = false;
        for (const BoardTilePtr& t : hit.tiles) {
            if (!t || !t->Object() || !t->Object()->IsAvailable() || !t->Object()->Behavior()) continue;
            // Written before TileHit, so that a special piece destroyed by this hit passes them on
            // to its queued effect.
            t->effectDirection = hit.dir;
            t->effectSelected = hit.isSelected;
            // TileHit stands to the left of the || so that it is called for the lower tiles even
            // when an upper one has already processed the hit. If the foreground returns true and
            // the main tile false, the background is still called, with true.
            wasProcessed = t->Object()->Behavior()->TileHit(wasProcessed, hit.origin) || wasProcessed;
        }
        checkZones = true;
    }
}

void GameBoard::applyDueEffects(float dt) {
    for (const TileEffectQueueItem& e : takeDue(tileEffectQueue, dt)) {
        processTileEffect(e.square, e.effectId, e.dir, e.isSelected);
        checkZones = true;
    }
}

// Tells the tiles of a matched group about the match, from the top layer down, and returns the
// squares the match really reached. With squares A, B and C and a cover on B that takes the match,
// the result is A and C, and the tiles beneath B's cover hear of it only through the board-wide
// call. The squares must not be null.
std::vector<SquareTile*> GameBoard::applyMatchedSquares(const std::vector<SquareTile*>& squares,
                                                        const std::vector<BoardTile*>& groupTiles) {
    auto usable = [](BoardTile* t) {
        return t && t->Object() && t->Object()->IsAvailable() && t->Object()->Behavior();
    };
    std::vector<SquareTile*> finalTiles;
    for (SquareTile* s : squares) {
        BoardTile* fg = GetFgTile(s->X(), s->Y());
        if (usable(fg) && fg->Object()->Behavior()->TilesMatched(squares)) continue;  // the cover took it
        finalTiles.push_back(s);
    }
    // The main tiles are finished on all squares before the first background is told, so a
    // background reacts to a group that has been dealt with. Both get the filtered list, whereas
    // the covers above got the full one.
    for (SquareTile* s : finalTiles)
        if (BoardTile* m = GetMainTile(s->X(), s->Y()); usable(m)) m->Object()->Behavior()->TilesMatched(finalTiles);
    for (SquareTile* s : finalTiles)
        if (BoardTile* b = GetBgTile(s->X(), s->Y()); usable(b)) b->Object()->Behavior()->TilesMatched(finalTiles);
    // When covers took all the squares, the rest of the board is not told about a match at all.
    if (!finalTiles.empty())
        forAllTileBehaviors(
            [&](BoardTile* t) { t->Object()->Behavior()->TilesMatchedOnBoard(finalTiles, groupTiles); });
    return finalTiles;
}

void GameBoard::settlePhaseDone() {
    // The flag is set before the hook, so the hook runs once however often this method is called,
    // until something resets the flag.
    if (!shuffleFinished) {
        shuffleFinished = true;
        onShuffleFinished();
    }
    // Nothing is remembered when animations are still running, so the callback waits until this
    // method is called again.
    if (collectingAnimations > 0 || waitingAnimations > 0 || !shuffleCallback) return;
    // Running the member itself would let such a replacement destroy the function object while it
    // is still executing.
    std::function<void()> callback = shuffleCallback;  // it usually starts the next phase and replaces itself
    callback();
}

void GameBoard::processSignals() {
    // Each signal is copied and taken off the queue before it is delivered, because a behaviour
    // may queue further signals while it reacts. Those are appended and handled within the same
    // call, in order of arrival.
    while (!tileDestuctionSignalsQueue.empty()) {
        TileBehaviorSignal sig = tileDestuctionSignalsQueue.front();
        tileDestuctionSignalsQueue.erase(tileDestuctionSignalsQueue.begin());
        // Without a square there is nobody to tell, but the recount that signalSquare would end
        // with is still made.
        if (sig.square)
            signalSquare(sig.square->X(), sig.square->Y(), sig.tile.get());
        else if (generate)
            generate->ComputeGenerateItemsOnScreen();
    }
}

// Differs from forAllTileBehaviors in three ways: it covers a single square, it includes tiles
// that wait for a hit, and it includes the second background layer. Here too the owners are
// collected first, since an action may remove tiles.
void GameBoard::forAllTileBehaviorsAtCoordsIgnoreWaitingHit(int32_t x, int32_t y,
                                                            const std::function<void(BoardTile*)>& action) {
    std::vector<BoardTilePtr> collected;
    for (int32_t layer : {BC::BOARD_LAYER_FG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_BG, BC::BOARD_LAYER_BG2}) {
        BoardTile* t = GetLayerTile(layer, x, y);
        if (t && t->Object() && t->Object()->IsAvailableIgnoreWaitingHit() && t->Object()->Behavior())
            collected.push_back(sharedOf(t));
    }
    for (const BoardTilePtr& t : collected)
        if (t) action(t.get());
}

std::vector<BoardTile*> GameBoard::GetObjectsById(int32_t layer, int32_t tileId) const {
    std::vector<BoardTile*> out;
    if (!squareBoard_) return out;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom()) {
        BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
        // A tile that covers several squares stands in several cells, so it is met more than once.
        // A 2 x 2 background is found four times and returned once.
        if (t && t->id == tileId && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// Searches the background, main and foreground layers only. Tiles of the second background layer
// have to be asked for through the overload that takes a layer.
std::vector<BoardTile*> GameBoard::GetObjectsById(int32_t tileId) const {
    std::vector<BoardTile*> out;
    if (!squareBoard_) return out;
    for (const SquareTile* s : squareBoard_->GetTilesFromBottom())
        for (int32_t layer : {BC::BOARD_LAYER_BG, BC::BOARD_LAYER_MAIN, BC::BOARD_LAYER_FG}) {
            BoardTile* t = GetLayerTile(layer, s->X(), s->Y());
            if (t && t->id == tileId && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        }
    return out;
}

std::vector<BoardTile*> GameBoard::GetGeneratedTiles() const {
    std::vector<BoardTile*> out;
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y) {
            BoardTile* t = GetMainTile(x, y);
            // Tiles already being destroyed are left out, even though their cells may still hold
            // them.
            if (t && t->IsGenerated() && !(t->Object() && t->Object()->isBeingDestroyed) &&
                std::find(out.begin(), out.end(), t) == out.end())
                out.push_back(t);
        }
    return out;
}

// Where zones overlap, the first one in the list wins. The board keeps ownership of the returned
// zone.
BoardZone* GameBoard::GetZone(int32_t x, int32_t y) const {
    for (const auto& z : zones_)
        if (z && z->Contains(x, y)) return z.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------- pausing, power-ups

bool GameBoard::PauseGame() {
    // Refused in any state other than Play and Done, so also during the selection of a power-up.
    // The result tells the caller whether the state changed.
    if (currentState != GameState::Play && currentState != GameState::Done) return false;
    currentState = GameState::Paused;
    return true;
}

bool GameBoard::ResumeGame() {
    if (currentState != GameState::Paused) return false;
    currentState = GameState::Play;
    return true;
}

bool GameBoard::ActivatePowerup(int32_t powerupId) {
    // Possible only from Play, so a paused board cannot enter the selection, and a second power-up
    // cannot replace one that is being selected.
    if (currentState != GameState::Play) return false;
    currentState = GameState::SelectPowerup;
    currentPowerupId = powerupId;
    return true;
}

bool GameBoard::DeactivatePowerup() {
    // The power-up id keeps its last value afterwards, so currentState and not the id tells
    // whether a selection is under way.
    if (currentState != GameState::SelectPowerup) return false;
    currentState = GameState::Play;
    return true;
}

// -------------------------------------------------------------------------------------------------- hooks

void GameBoard::onTileConveyor(BoardTile* tile, int32_t /*fromX*/, int32_t /*fromY*/, int32_t toX, int32_t toY) {
    // Tiles on a conveyor travel at a third of the top speed: a TILE_MAX_SPEED of 900 gives 300.
    if (tile && tile->Object()) tile->Object()->AnimateToPosition(settings_.TILE_MAX_SPEED / 3, toX, toY, true);
}

// The tile is created with the marker for a random kind and not with a kind drawn here. A pos
// other than (0, 0) becomes the object's start position, apart from the square it belongs to.
BoardTile* GameBoard::generateTileTop(int32_t x, int32_t y, Vector2 pos) {
    auto tile = std::make_shared<BoardTile>(Constants::TILE_OBJECT_MATCHABLE, BC::BOARD_LAYER_MAIN,
                                            BC::TILE_SPECIAL_MATCHABLE, BC::MATCHABLE_RANDOM_ID, 0);
    return GenerateMainTile(tile, x, y, false, pos);
}

}  // namespace zb
