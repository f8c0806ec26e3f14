/*
 * Moves items from a level's list into queues keyed by placing code, then turns queued items into
 * board tiles. IncrementMoves and ComputeGenerateItemsOnScreen fill the queues, by move delay or
 * by a target number on the board. CheckGenerateAtGenerator drains the generators' queue one item
 * per call, and CheckGenerateItemsOnBoard drains the others by replacing pieces already standing.
 * Both placing paths raise generatedThisMove, which canNotGenerate holds against the cap until
 * IncrementMoves resets it.
 */
#include "board/GenerateInfo.h"

#include <algorithm>

#include "board/BoardTileObject.h"
#include "board/GameBoard.h"
#include "board/TileCatalogue.h"
#include "core/Utils.h"

namespace zb {

using BC = BoardConstants;

// A delay counts moves since the last release, not since the level began, because the counter
// returns to 0 with each release. From a fresh start, delays 3 and 2 release the first item on
// move 3 and the second on move 5. One call releases at most one item, even if the next has delay
// 0.
void GenerateInfo::IncrementMoves() {
    generateMoves += 1;
    generatedThisMove = 0;
    if (!items.empty() && type == BC::GENERATE_ITEMS_TYPE_CUSTOM_DELAY && generateMoves >= items.front().delay) {
        AddQueueGeneratedItems(generateType, items.front());
        items.erase(items.begin());
        generateMoves = 0;
    }
}

// Tops the queues up so that tiles on the board plus items waiting reach typeParam. With typeParam
// 5, two generated tiles on the board and one item queued, n is 2. Counting the queued items keeps
// a second call before placing from asking for the same tiles again.
void GenerateInfo::ComputeGenerateItemsOnScreen() {
    if (type != BC::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN || items.empty() || !gameBoard) return;
    const int32_t onBoard = static_cast<int32_t>(gameBoard->GetGeneratedTiles().size());
    const int32_t queued = GetNumQueueGeneratedItems();
    const int32_t n = std::min(typeParam - onBoard - queued, static_cast<int32_t>(items.size()));
    if (n <= 0) return;
    Utils::DebugLog("generating %d tiles: %d, %d, %d", n, typeParam, onBoard, queued);
    for (int32_t i = 0; i < n; ++i) AddQueueGeneratedItems(generateType, items[static_cast<size_t>(i)]);
    // The min above keeps n within the list, so this range is valid; the items went into the queue
    // in list order.
    items.erase(items.begin(), items.begin() + n);
}

BoardTilePtr GenerateInfo::makeItemTile(const GenerateItem& item) const {
    return std::make_shared<BoardTile>(item.id, BC::BOARD_LAYER_MAIN,
                                       TileCatalogue::TileType(item.id) | BC::TILE_SPECIAL_GENERATED, item.param,
                                       item.param2);
}

BoardTilePtr GenerateInfo::CheckGenerateAtGenerator(int32_t x, int32_t y, Vector2 pos) {
    if (canNotGenerate() || !gameBoard) return nullptr;
    std::optional<GenerateItem> item = GetFirstQueueGeneratedItemAndRemove(BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS);
    if (!item) return nullptr;
    gameBoard->OnGeneratedItemCallback(*item);
    BoardTilePtr tile = makeItemTile(*item);
    if (!gameBoard->GenerateMainTile(tile, x, y, false, pos)) return nullptr;
    generatedThisMove += 1;
    return tile;
}

// Each call acts only on the queue of its own code and returns 0 when that is empty. The order
// matters under a cap, since every call tests canNotGenerate on entry and earlier codes may have
// used it up. The plain generators' code is absent because CheckGenerateAtGenerator serves it.
bool GenerateInfo::CheckGenerateItemsOnBoard() {
    if (!gameBoard) return false;
    SquareBoard& sb = gameBoard->GetSquareBoard();
    int32_t total = 0;
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_RANDOM_ON_SCREEN, sb.GetTilesFromBottom());
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM, sb.GetBottomRow());
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM_RANGE,
                                sb.GetBottomRowRange(generateTypeParam1, generateTypeParam2));
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP, sb.GetTopRow());
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP_RANGE,
                                sb.GetTopRowRange(generateTypeParam1, generateTypeParam2));
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_BOTTOM, gameBoard->GetRemoveBottomTiles());
    total += initGeneratedItems(BC::GENERATE_ITEMS_GENERATE_TYPE_GENERATORS_MARKED, gameBoard->GetMarkedTiles());
    return total > 0;
}

// Swaps queued items of one code for random removable pieces on the given squares and returns how
// many were placed. The list comes by value because it is filtered and may be replaced below.
int32_t GenerateInfo::initGeneratedItems(int32_t code, std::vector<SquareTile*> squares) {
    if (canNotGenerate() || !gameBoard) return 0;
    auto queue = queueGenerateItems.find(code);
    if (queue == queueGenerateItems.end() || queue->second.empty()) return 0;
    // Range lists may hold null entries for columns off the board.
    squares.erase(std::remove(squares.begin(), squares.end(), nullptr), squares.end());
    // For the top codes the row only names columns: the generator squares found down those lines
    // become the targets. If there are none, the row's own squares stay.
    if (code == BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP ||
        code == BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_TOP_RANGE) {
        const std::vector<SquareTile*> gens = gameBoard->GetGeneratorTiles();
        std::vector<SquareTile*> found;
        for (SquareTile* s : squares)
            for (SquareTile* c : s->GetLineTiles(SquareTile::Direction::Bot))
                if (std::find(gens.begin(), gens.end(), c) != gens.end()) found.push_back(c);
        if (!found.empty()) squares = found;
    }
    // For the bottom codes each column gives one target, the first square upwards whose main tile
    // is neither empty nor fall-through. Without this an empty bottom square would hide the pieces
    // above it.
    if (code == BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM ||
        code == BC::GENERATE_ITEMS_GENERATE_TYPE_SCREEN_BOTTOM_RANGE) {
        std::vector<SquareTile*> found;
        for (SquareTile* s : squares) {
            std::vector<SquareTile*> column = s->GetLineTiles(SquareTile::Direction::Top);
            for (SquareTile* c : column) {
                const BoardTile* t = gameBoard->GetMainTile(c->X(), c->Y());
                if (!t || (!t->IsEmpty() && !t->IsEmptyFallThrough())) {
                    found.push_back(c);
                    break;
                }
            }
        }
        if (!found.empty()) squares = found;
    }
    int32_t placed = 0;
    while (!queue->second.empty()) {
        // Rebuilt on every pass because the last placing changed the board: a square that has just
        // received an item must not be picked for the next one.
        std::vector<SquareTile*> candidates;
        for (SquareTile* s : squares) {
            BoardTile* t = gameBoard->GetMainTile(s->X(), s->Y());
            if (gameBoard->CanMainTileBeRemoved(t) && gameBoard->CanMainTileBeMatched(t, true) && !t->IsGenerated())
                candidates.push_back(s);
        }
        // Leaves before anything is dequeued, so items without a place wait in the queue for a
        // later call.
        if (candidates.empty()) break;
        const GenerateItem item = queue->second.front();
        queue->second.erase(queue->second.begin());
        SquareTile* target = Utils::GetRandomItem(candidates);
        if (BoardTile* old = gameBoard->GetMainTile(target->X(), target->Y())) gameBoard->DestroyTile(old, true, true);
        gameBoard->ReplaceTile(target->X(), target->Y(), BC::BOARD_LAYER_MAIN, makeItemTile(item), true);
        gameBoard->OnGeneratedItemCallback(item);
        generatedThisMove += 1;
        ++placed;
    }
    return placed;
}

std::vector<GenerateInfo::GenerateItem> GenerateInfo::GetQueueGeneratedItems(int32_t code) const {
    auto it = queueGenerateItems.find(code);
    return it == queueGenerateItems.end() ? std::vector<GenerateItem>{} : it->second;
}

int32_t GenerateInfo::GetNumQueueGeneratedItems() const {
    size_t n = 0;
    for (const auto& [code, q] : queueGenerateItems) n += q.size();
    return static_cast<int32_t>(n);
}

std::optional<GenerateInfo::GenerateItem> GenerateInfo::GetFirstQueueGeneratedItem(int32_t code) const {
    auto it = queueGenerateItems.find(code);
    if (it == queueGenerateItems.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

std::optional<GenerateInfo::GenerateItem> GenerateInfo::GetFirstQueueGeneratedItemAndRemove(int32_t code) {
    auto it = queueGenerateItems.find(code);
    if (it == queueGenerateItems.end() || it->second.empty()) return std::nullopt;
    // Copied out first, as the erase ends the life of the front element.
    GenerateItem item = it->second.front();
    it->second.erase(it->second.begin());
    return item;
}

// The cap holds only for the on-screen type and only when typeParam2 is above 0. With typeParam2
// at 2, a generator gets nothing more after two tiles until IncrementMoves clears the count.
bool GenerateInfo::canNotGenerate() const {
    return type == BC::GENERATE_ITEMS_TYPE_MAX_NUM_ON_SCREEN && typeParam2 > 0 && generatedThisMove >= typeParam2;
}

}  // namespace zb
