/*
 * Builds a new BoardInitialState from one level record and, separately, a goal list from the goal
 * parameters. GetBoardInitialState checks the size first, fills all layers in one pass over width
 * * height cells, then copies generation, paths and zones, and last picks the values of variant A
 * or B. The helpers at the top carry the tolerance for short or absent lists, so the main pass
 * needs few checks of its own. After that pass every cell of every layer holds a tile object of
 * its own, never a null pointer.
 */
#include "board/GameBoardImporter.h"

#include <algorithm>
#include <string>

#include "board/TileCatalogue.h"
#include "engine/base/Log.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

namespace {

// An absent list counts as length 0, so a test of k against this size also covers a null list.
template <class E>
size_t SizeOf(const TableList<E>& list) {
    return list ? list->size() : 0;
}

// Null stands for three cases at once: no list, an index past its end, or a null record in the
// cell. The pointer is borrowed from the level and is not kept beyond the pass.
template <class R>
const R* At(const TableList<RecordPtr<R>>& list, size_t k) {
    if (!list || k >= list->size()) return nullptr;
    return (*list)[k].get();
}

// A new object on each call: one shared empty tile would let a change to one cell show in all the
// others.
BoardTilePtr Empty(int32_t layer) {
    return std::make_shared<BoardTile>(C::TILE_OBJECT_EMPTY, layer, BC::TILE_SPECIAL_EMPTY, 0, 0);
}

// A layer list that does not cover the board is reported once; its missing cells stay empty.
void CheckLength(const char* name, size_t have, size_t want, int32_t levelId) {
    // A list that is too long is not reported; its cells past the board are never read.
    if (have < want)
        LogWarning("GameBoardImporter: level " + std::to_string(levelId) + ": " + name + " holds " +
                   std::to_string(have) + " of " + std::to_string(want) + " cells; the rest are empty");
}

// A tile id the catalogue does not know is skipped: the cell stays empty (the catalogue logs the id).
BoardTilePtr Placed(const C::TileObject& cell, int32_t layer) {
    const auto* rec = TileCatalogue::Find(cell.id);
    if (!rec) return Empty(layer);
    return std::make_shared<BoardTile>(cell.id, layer, rec->tileType, cell.param, cell.param2);
}

}  // namespace

// The result is never null. A refused size gives a state that has its generator but no cells.
std::unique_ptr<BoardInitialState> GameBoardImporter::GetBoardInitialState(const C::Level& level, GameBoard* gameBoard,
                                                                           bool isA) {
    auto state = std::make_unique<BoardInitialState>();
    // Created before the size check, so a refused level's state carries one too.
    state->generate = std::make_shared<GenerateInfo>(gameBoard);
    if (level.width <= 0 || level.height <= 0 || level.width > kMaxSide || level.height > kMaxSide) {
        LogError("GameBoardImporter: level " + std::to_string(level.id) + " has a board of " +
                 std::to_string(level.width) + " x " + std::to_string(level.height) + "; imported empty");
        return state;
    }
    state->width = level.width;
    state->height = level.height;
    // Each side is at most kMaxSide here, so n is between 1 and 65536 and fits the int32_t cast
    // used for the item counts further down.
    const size_t n = static_cast<size_t>(level.width) * static_cast<size_t>(level.height);
    state->metaTiles.assign(n, BC::META_NONE);
    state->bg2Tiles.resize(n);
    state->bgTiles.resize(n);
    state->mainTiles.resize(n);
    state->fgTiles.resize(n);

    if (level.matchables) state->matchableParams = *level.matchables;
    // Coefficients are used only when there is one for each kind. With three kinds and two
    // coefficients all three get 1.0, rather than two weighted and one guessed.
    const bool coefsFit = level.matchableCoefs && !level.matchableCoefs->empty() &&
                          SizeOf(level.matchableCoefs) == state->matchableParams.size();
    for (size_t i = 0; i < state->matchableParams.size(); ++i)
        state->matchableParamsWithCoefs.emplace_back(state->matchableParams[i],
                                                     coefsFit ? static_cast<float>((*level.matchableCoefs)[i]) : 1.0f);
    state->moveDownArrows = false;

    CheckLength("metaTiles", SizeOf(level.metaTiles), n, level.id);
    CheckLength("background2Tiles", SizeOf(level.background2Tiles), n, level.id);
    CheckLength("backgroundTiles", SizeOf(level.backgroundTiles), n, level.id);
    CheckLength("mainTiles", SizeOf(level.mainTiles), n, level.id);
    CheckLength("foregroundTiles", SizeOf(level.foregroundTiles), n, level.id);

    for (size_t k = 0; k < n; ++k) {
        int32_t meta = BC::META_NONE;
        // A cell beyond the list reads as no meta object, the same as one marked so.
        const int32_t code = k < SizeOf(level.metaTiles) ? (*level.metaTiles)[k] : C::META_TILE_OBJECT_NONE;
        // The tests are independent and add flags: TOP_REMOVE passes this one and the one two
        // lines below, so its square both generates tiles and removes at the top.
        if (code == C::META_TILE_OBJECT_TOP || code == C::META_TILE_OBJECT_TOP_REMOVE) meta |= BC::META_GENERATE_TILE;
        if (code == C::META_TILE_OBJECT_BOTTOM) meta |= BC::META_REMOVE_BOTTOM;
        if (code == C::META_TILE_OBJECT_TOP_REMOVE) meta |= BC::META_REMOVE_TOP;
        // Marked squares carry the mark, or items placed on marked squares would wait for ever.
        if (code == C::META_TILE_OBJECT_MARK) meta |= BC::META_MARK;
        state->metaTiles[k] = meta;

        // These three layers start out empty and are replaced only when the level names something
        // else, so a skipped cell needs no branch of its own.
        state->bg2Tiles[k] = Empty(BC::BOARD_LAYER_BG2);
        state->bgTiles[k] = Empty(BC::BOARD_LAYER_BG);
        state->fgTiles[k] = Empty(BC::BOARD_LAYER_FG);

        // An id that means empty is not sent to the catalogue, which would be asked about a tile
        // that is none.
        if (const C::TileObject* cell = At(level.background2Tiles, k); cell && cell->id != C::TILE_OBJECT_EMPTY) {
            BoardTilePtr t = Placed(*cell, BC::BOARD_LAYER_BG2);
            // The test for an empty tile saves a second lookup of an id that Placed has already
            // failed to find.
            if (const auto* rec = t->IsEmpty() ? nullptr : TileCatalogue::Find(cell->id)) {
                t->isMultitile = rec->isMultitile;
                // A size of 0 in the catalogue becomes 1, so a tile covers at least its own cell.
                t->sizeX = std::max(rec->sizeX, 1);
                t->sizeY = std::max(rec->sizeY, 1);
            }
            state->bg2Tiles[k] = t;
        }
        if (const C::TileObject* cell = At(level.backgroundTiles, k); cell && cell->id != C::TILE_OBJECT_EMPTY)
            state->bgTiles[k] = Placed(*cell, BC::BOARD_LAYER_BG);

        const C::TileObject* main = At(level.mainTiles, k);
        // A missing cell takes the empty id here, so the last branch of the chain below, which
        // reads main, is reached only when main is not null.
        const int32_t mainId = main ? main->id : C::TILE_OBJECT_EMPTY;
        // The null, empty and fall-through ids are settled before the catalogue is asked, because
        // their flags are set here and not read from a record.
        if (mainId == C::TILE_OBJECT_NULL) {
            state->mainTiles[k] =
                std::make_shared<BoardTile>(mainId, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_NULL, 0, 0);
        } else if (mainId == C::TILE_OBJECT_EMPTY) {
            state->mainTiles[k] = Empty(BC::BOARD_LAYER_MAIN);
        } else if (mainId == C::TILE_OBJECT_EMPTY_FALL_THROUGH) {
            state->mainTiles[k] =
                std::make_shared<BoardTile>(mainId, BC::BOARD_LAYER_MAIN, BC::TILE_SPECIAL_EMPTY_FALL_THROUGH, 0, 0);
        } else if (!TileCatalogue::Find(mainId)) {
            state->mainTiles[k] = Empty(BC::BOARD_LAYER_MAIN);
        } else {
            int32_t flags = TileCatalogue::TileType(mainId);
            // The cell's own switches are added to the flags of its kind, so two pieces with one
            // id can differ in them.
            if (main->generatedItem) flags |= BC::TILE_SPECIAL_GENERATED;
            if (main->preventShuffle) flags |= BC::TILE_SPECIAL_PREVENT_SHUFFLE;
            state->mainTiles[k] =
                std::make_shared<BoardTile>(mainId, BC::BOARD_LAYER_MAIN, flags, main->param, main->param2);
        }

        if (const C::TileObject* cell = At(level.foregroundTiles, k); cell && cell->id != C::TILE_OBJECT_EMPTY)
            state->fgTiles[k] = Placed(*cell, BC::BOARD_LAYER_FG);
    }

    GenerateInfo& gen = *state->generate;
    if (const C::GenerateItemsInfo* g = level.generateItems.get()) {
        gen.type = g->type;
        gen.typeParam = g->typeParam;
        gen.typeParam2 = g->typeParam2;
        gen.generateType = g->generateType;
        gen.generateTypeParam1 = g->generateTypeParam1;
        gen.generateTypeParam2 = g->generateTypeParam2;
        if (g->items)
            for (const auto& item : *g->items) {
                if (!item) continue;
                // A count above a board's worth of items is a corrupt count, not a level.
                const int32_t count = std::clamp(item->count, 1, static_cast<int32_t>(std::max<size_t>(n, 1)));
                for (int32_t c = 0; c < count; ++c)
                    gen.items.push_back({item->delay, item->id, item->param, item->param2});
            }
    } else {
        LogWarning("GameBoardImporter: level " + std::to_string(level.id) + " has no generateItems; none generated");
    }

    if (level.teleporters)
        for (const auto& t : *level.teleporters)
            if (t) state->teleporters.push_back({t->fromX, t->fromY, t->toX, t->toY});
    if (level.conveyors)
        for (const auto& c : *level.conveyors) {
            if (!c) continue;
            Conveyor conv;
            // A conveyor without items is still added, as an empty one; only a null record is
            // dropped. Zones are treated alike.
            if (c->items)
                for (const auto& i : *c->items)
                    if (i)
                        conv.items.push_back({i->x, i->y, i->direction, i->connection, i->connectionX, i->connectionY});
            state->conveyors.push_back(std::move(conv));
        }
    if (level.zones)
        for (const auto& z : *level.zones) {
            if (!z) continue;
            ZoneData zone;
            zone.type = z->type;
            if (z->items)
                for (const auto& i : *z->items)
                    if (i) zone.items.push_back({i->x, i->y});
            state->zones.push_back(std::move(zone));
        }
    if (level.difficultyGoals)
        for (const auto& d : *level.difficultyGoals)
            if (d) state->difficultyGoals.push_back({d->id, d->type, d->weight});

    // With variants switched off the A values are used whatever isA says; B needs both
    // variantsEnabled and isA false. Scores, moves and tries all follow this one choice, so they
    // cannot come from different variants.
    const bool a = !level.variantsEnabled || isA;
    state->starScores = a ? std::vector<int32_t>{level.star1ScoreA, level.star2ScoreA, level.star3ScoreA}
                          : std::vector<int32_t>{level.star1ScoreB, level.star2ScoreB, level.star3ScoreB};
    state->moves = a ? level.movesA : level.movesB;
    state->targetTries = a ? level.difficultyA : level.difficultyB;
    return state;
}

BoardGoals GameBoardImporter::GetGoals(int32_t goalType, const TableList<RecordPtr<C::GoalParam>>& goalParams) {
    BoardGoals goals;
    goals.type = goalType;
    if (goalParams)
        for (const auto& p : *goalParams) {
            if (!p) continue;
            BoardGoals::GoalItem item;
            item.id = p->id;
            item.type = p->type;
            // The parameter is both the starting and the full count: 20 gives left = max = 20. A 0
            // is no count but sets allOnScreen on the next line.
            item.left = item.max = p->param;
            item.allOnScreen = p->param == 0;
            goals.goals.push_back(item);
        }
    return goals;
}

}  // namespace zb
