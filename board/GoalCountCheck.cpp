/*
 * Tests each goal of a level record against its opening layers, piece kinds, release list and meta
 * tiles, and words what stands in its way. Problems first rejects an unknown goal type or an empty
 * goal list, then wraps the level in a Board and sends each goal to CollectProblem or
 * OnScreenProblem by the level's goal type. Those two return the first obstacle they meet, or an
 * empty string, which Problems takes as passed. Nothing in the level is changed.
 */
#include "board/GoalCountCheck.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "board/TileCatalogue.h"
#include "config/GenerateItemsInfo.h"
#include "config/GenerateItemsInfoItem.h"
#include "config/GoalParam.h"
#include "config/TileObject.h"

namespace zb {

namespace {

using C = Constants;

// Pieces joined by appending (a literal added to a temporary string trips a false warning of the optimiser).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}
std::string N(int32_t v) {
    return std::to_string(v);
}

// Names a kind for the messages only; no check depends on the words. Both bring-down kinds share
// one name, and an id not listed comes out as its number, such as "tile 57" for 57.
std::string KindName(int32_t id) {
    switch (id) {
        case C::TILE_OBJECT_MATCHABLE:
            return "piece";
        case C::TILE_OBJECT_BG2_COLLECT1x1:
            return "gummy";
        case C::TILE_OBJECT_BG_REMOVE1:
            return "biscuit";
        case C::TILE_OBJECT_BG_REMOVE2:
            return "vorn";
        case C::TILE_OBJECT_BG_SPREAD:
            return "marmelade";
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC:
            return "crate";
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC:
            return "chain";
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH:
            return "ice";
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1:
            return "ground";
        case C::TILE_OBJECT_BLOCKER1:
            return "croissant";
        case C::TILE_OBJECT_BRING_DOWN1:
        case C::TILE_OBJECT_BRING_DOWN2:
            return "rose";
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT:
            return "cow";
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM:
            return "milk";
        case C::TILE_OBJECT_BLOCKER_STATIC2:
            return "rock";
        default:
            return Cat({"tile ", N(id)});
    }
}

// The kinds a collect goal may name: each leaves the board when matched, hit or brought down.
bool Leaves(int32_t id) {
    // CollectProblem asks this before it counts anything, so a kind missing from the list is
    // refused however many stand on the board. A new collectable kind has to be added here as well
    // as in KindName.
    switch (id) {
        case C::TILE_OBJECT_MATCHABLE:
        case C::TILE_OBJECT_BG2_COLLECT1x1:
        case C::TILE_OBJECT_BG_REMOVE1:
        case C::TILE_OBJECT_BG_REMOVE2:
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC:
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC:
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH:
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1:
        case C::TILE_OBJECT_BLOCKER1:
        case C::TILE_OBJECT_BRING_DOWN1:
        case C::TILE_OBJECT_BRING_DOWN2:
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM:
        case C::TILE_OBJECT_BLOCKER_STATIC2:
            return true;
        default:
            return false;
    }
}

// The goal's id comes first and the order matters: a gummy goal takes in every tile id that
// IsBg2Collect accepts, while any other goal needs the very same id.
bool Same(int32_t goalId, int32_t tileId) {
    if (goalId == C::TILE_OBJECT_BG2_COLLECT1x1) return TileCatalogue::IsBg2Collect(tileId);
    return goalId == tileId;
}

// A read-only view of the level for the checks. It keeps a reference, so the level must outlive
// it; Problems uses it as a local only.
struct Board {
    const C::Level& level;
    // A negative width or height is taken as 0, which makes the grid empty instead of turning into
    // a huge unsigned number.
    size_t squares() const { return static_cast<size_t>(std::max(level.width, 0) * std::max(level.height, 0)); }
    // Gives null for a layer that is absent, for an index past its end and for an empty entry, so
    // callers can walk the full grid over short layers.
    static const C::TileObject* At(const TableList<RecordPtr<C::TileObject>>& layer, size_t i) {
        return layer && i < layer->size() ? (*layer)[i].get() : nullptr;
    }
    // The tiles of `id` the board opens with, on every layer (a piece filtered by its kind when `type` > 0).
    int32_t Count(int32_t id, int32_t type = 0) const {
        // Adds up all four layers, so a square holding a matching tile on two of them counts
        // twice. A type of 0 switches the kind filter off.
        int32_t n = 0;
        for (const auto* layer :
             {&level.background2Tiles, &level.backgroundTiles, &level.mainTiles, &level.foregroundTiles})
            for (size_t i = 0; i < squares(); ++i)
                if (const C::TileObject* t = At(*layer, i); t && Same(id, t->id) && (type == 0 || t->param == type))
                    ++n;
        return n;
    }
    // A list that is present but has type NONE releases nothing, and is treated like no list at
    // all.
    bool Released(int32_t id) const {
        const auto& g = level.generateItems;
        if (!g || g->type == C::GENERATE_ITEMS_TYPE_NONE || !g->items) return false;
        return std::any_of(g->items->begin(), g->items->end(),
                           [&](const auto& item) { return item && Same(id, item->id); });
    }
    bool Meta(int32_t code) const {
        return level.metaTiles &&
               std::find(level.metaTiles->begin(), level.metaTiles->end(), code) != level.metaTiles->end();
    }
    bool Matchable(int32_t kind) const {
        return level.matchables &&
               std::find(level.matchables->begin(), level.matchables->end(), kind) != level.matchables->end();
    }
    // The squares that are there (a square without a main tile, or with the null tile, is a hole).
    int32_t Present() const {
        int32_t n = 0;
        for (size_t i = 0; i < squares(); ++i)
            if (const C::TileObject* t = At(level.mainTiles, i); t && t->id != C::TILE_OBJECT_NULL) ++n;
        return n;
    }
};

// What keeps one collect goal from reaching 0; empty when nothing does.
std::string CollectProblem(const Board& b, const C::GoalParam& g) {
    // The order of tests matters: pieces and milk return from their own branches, and the
    // remaining kinds go on to the comparison with the board's count.
    const int32_t id = g.id;
    if (!Leaves(id)) {
        if (id == C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT)
            return "a cow never leaves the board; its goal is its milk";
        if (id == C::TILE_OBJECT_BG_SPREAD)
            return "marmelade spreads and never leaves; its goal counts the squares it covers";
        return "that kind never leaves the board";
    }
    if (id == C::TILE_OBJECT_MATCHABLE) {
        // A kind may come from the level's list of pieces or merely stand on the board at the
        // opening; either is enough. Type 0 skips this test.
        if (g.type != 0 && !b.Matchable(g.type) && b.Count(id, g.type) == 0)
            return Cat({"kind ", N(g.type), " is none of the level's pieces"});
        if (g.param == 0) return "a piece goal needs a count";
        return {};
    }
    if (id == C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM) {
        // Either a cow or milk already lying there is enough. A milk goal with a count is not
        // measured against the opening board, unlike the crates and their like below.
        if (b.Count(C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT) == 0 && b.Count(id) == 0)
            return "no cow on the board to give milk";
        if (g.param == 0 && b.Count(id) == 0) return "no milk on the board at the opening: give the milk a count";
        return {};
    }
    // A rose that has its exit is not done yet: it still goes through the count checks below.
    if ((id == C::TILE_OBJECT_BRING_DOWN1 || id == C::TILE_OBJECT_BRING_DOWN2) && !b.Meta(C::META_TILE_OBJECT_BOTTOM))
        return "no bottom exit to take a rose off";
    const int32_t onBoard = b.Count(id);
    // Vorn is what a matched Tollik leaves behind.
    const bool grows =
        b.Released(id) ||
        (id == C::TILE_OBJECT_BG_REMOVE2 &&
         (b.Count(C::TILE_OBJECT_MATCHABLE, C::MATCHABLE_TYPE_TOLLIK) > 0 || b.Matchable(C::MATCHABLE_TYPE_TOLLIK)));
    // A count of 0 passes as soon as one such tile is there at the opening; tiles that would only
    // come later do not help.
    if (g.param == 0) return onBoard > 0 ? std::string() : "none on the board at the opening";
    // With 9 crates on the board and none released, a goal of 12 gives "wants 12, the board holds
    // 9 and none come", while a goal of 9 passes.
    if (!grows && onBoard < g.param)
        return Cat({"wants ", N(g.param), ", the board holds ", N(onBoard), " and none come"});
    return {};
}

// An on-screen goal counts what stands on the board: only marmelade, which spreads, grows towards its count.
std::string OnScreenProblem(const Board& b, const C::GoalParam& g) {
    // Marmelade needs at least one tile to start from and no more squares than exist. On a board
    // with 28 squares present, a count of 30 fails and 28 passes.
    if (g.id != C::TILE_OBJECT_BG_SPREAD) return "only marmelade spreads over the board towards an on-screen count";
    if (g.param <= 0) return "an on-screen goal needs the count of squares to cover";
    if (b.Count(g.id) == 0) return "no marmelade on the board to spread";
    if (g.param > b.Present()) return Cat({"wants ", N(g.param), " squares, the board has ", N(b.Present())});
    return {};
}

}  // namespace

// A wrong goal type or a missing goal list ends the check with a single line, since there is
// nothing to test goal by goal. Null entries in the list are skipped without a line.
std::vector<std::string> GoalCountCheck::Problems(const Constants::Level& level) {
    std::vector<std::string> out;
    const std::string name = Cat({"level ", N(level.id)});
    if (level.goalType != C::GOAL_COLLECT && level.goalType != C::GOAL_ON_SCREEN) {
        out.push_back(Cat({name, ": goal type ", N(level.goalType), " is neither collect nor on-screen"}));
        return out;
    }
    if (!level.goalParams || level.goalParams->empty()) {
        out.push_back(Cat({name, ": no goal"}));
        return out;
    }
    const Board b{level};
    for (const auto& g : *level.goalParams) {
        if (!g) continue;
        // Builds the middle of the message: a goal for 20 pieces of kind 3 reads "piece 3 20", and
        // a count of 0 is left out.
        std::string what = KindName(g->id);
        if (g->id == C::TILE_OBJECT_MATCHABLE) what.append(" ").append(N(g->type));
        if (g->param != 0) what.append(" ").append(N(g->param));
        // The negative count is caught first, so CollectProblem and OnScreenProblem only meet
        // counts of 0 or more.
        const std::string problem = g->param < 0                          ? std::string("a count below 0")
                                    : level.goalType == C::GOAL_ON_SCREEN ? OnScreenProblem(b, *g)
                                                                          : CollectProblem(b, *g);
        if (!problem.empty()) out.push_back(Cat({name, ": goal ", what, ": ", problem}));
    }
    return out;
}

}  // namespace zb
