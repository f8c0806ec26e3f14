/*
 * Maps a board tile's id and param to three things: the name of its scene object, its tint and the
 * behaviour that drives it. Names and tints partly depend on the game id held by the factory, and
 * so does the behaviour of one tile kind. AllSceneObjectNames walks the same naming helpers
 * without any tile at hand, so the list of names and the names given to single tiles come from one
 * source. A new tile kind usually needs an entry in both FixedName and tileKindBehavior.
 */
#include "level/PetTileInitializer.h"

#include <algorithm>

#include "board/BoardTileBehavior.h"
#include "board/ConveyorBehavior.h"
#include "board/TileCatalogue.h"
#include "config/Config.h"
#include "core/ObjectPool.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "tiles/BalloonBehavior.h"
#include "tiles/BlockerBehavior.h"
#include "tiles/ChainsABehavior.h"
#include "tiles/CowBehavior.h"
#include "tiles/CrateABehavior.h"
#include "tiles/EffectBehavior.h"
#include "tiles/FishbowlA2Behavior.h"
#include "tiles/GrassABehavior.h"
#include "tiles/GroundABehavior.h"
#include "tiles/IceABehavior.h"
#include "tiles/MatchableABehavior.h"
#include "tiles/RockABehavior.h"
#include "tiles/WaterBehavior.h"

namespace zb {

using C = Constants;
using BC = BoardConstants;

namespace {
// These four are values of a matchable's param, not tile ids. They follow the six colour kinds 1
// to 6 and get their own tint or behaviour below.
constexpr int32_t MATCHABLE_TYPE_TOLLIK2 = 7;
constexpr int32_t MATCHABLE_TYPE_TOLLIK = 8;
constexpr int32_t MATCHABLE_TYPE_TRANSFORM1 = 9;
constexpr int32_t MATCHABLE_TYPE_TRANSFORM2 = 10;
// The highest matchable param that AllSceneObjectNames lists. A kind 11 would still be named
// "Matchable11" for a tile, but would be missing from that list until this is raised.
constexpr int32_t kMatchableKinds = 10;
constexpr int32_t kStandaloneEffects = 13;

// Both straight directions share one object name, while each corner has its own for either sense
// of turning. An unknown shape gives an empty string.
std::string ConveyorName(int32_t shape) {
    switch (shape) {
        case BC::CONVEYOR_HORIZONTAL:
        case BC::CONVEYOR_VERTICAL:
            return "ConveyorStraight";
        case BC::CONVEYOR_TOP_LEFT:
            return "ConveyorTopLeft";
        case BC::CONVEYOR_TOP_RIGHT:
            return "ConveyorTopRight";
        case BC::CONVEYOR_BOT_LEFT:
            return "ConveyorBotLeft";
        case BC::CONVEYOR_BOT_RIGHT:
            return "ConveyorBotRight";
        case BC::CONVEYOR_TOP_LEFT_CCW:
            return "ConveyorTopLeftCCW";
        case BC::CONVEYOR_TOP_RIGHT_CCW:
            return "ConveyorTopRightCCW";
        case BC::CONVEYOR_BOT_LEFT_CCW:
            return "ConveyorBotLeftCCW";
        case BC::CONVEYOR_BOT_RIGHT_CCW:
            return "ConveyorBotRightCCW";
        default:
            return {};
    }
}

// Names that do not depend on the tile's params (null for the ids that do, or that have none).
const char* FixedName(int32_t id, int32_t gameId) {
    switch (id) {
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC:
            return "Crate";
        case C::TILE_OBJECT_BG_REMOVE2:
            return "Honey";
        case C::TILE_OBJECT_BLOCKER1:
            return "Croissant";
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC:
            return "Chain";
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH:
            return "Ice";
        case C::TILE_OBJECT_BRING_DOWN2:
            return "Pig";
        case C::TILE_OBJECT_BRING_DOWN1:
            return "Sheep";
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT:
            return "Cow";
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM:
            return "Milk";
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE:
            // The game id must be tested the same way here as in tileKindBehavior, or the picture
            // and the behaviour of this tile would belong to different kinds.
            return gameId == 1 ? "Fishbowl" : "Basket";
        case C::TILE_OBJECT_BG_SPREAD:
            return "Marmelade";
        case C::TILE_OBJECT_BG_REMOVE1:
            return "Biscuit";
        case C::TILE_OBJECT_BLOCKER_STATIC2:
            return "Rock";
        case C::TILE_OBJECT_BG2_COLLECT1x1:
            return "Gnome1x1";
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1:
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2:
            return "Ground";
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH3:
            return "GroundCollect";
        case C::TILE_OBJECT_FG_BLOCKER_SPREAD:
            return "Water";
        case C::TILE_OBJECT_MOVE_UP_LIVES:
            return "Balloon";
        case C::TILE_OBJECT_DUPLICATE_MATCHABLE:
            return "Ladybug";
        case C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD:
            return "WaterBag";
        default:
            return nullptr;
    }
}

// The name is made from the catalogue's size, width first: a record 2 wide and 3 high gives
// "Gnome2x3". An id without a record gives an empty string, which callers have to check.
std::string GnomeName(int32_t id) {
    const auto* rec = TileCatalogue::Find(id);
    if (!rec) return {};
    return "Gnome" + std::to_string(rec->sizeX) + "x" + std::to_string(rec->sizeY);
}

// The tints of the six colour kinds and of the fishbowl, by game id ("" for none).
const char* KindColour(int32_t gameId, int32_t slot) {
    // Slots 0 to 5 belong to matchable params 1 to 6, and slot 6 to the fishbowl tile, which in
    // each table repeats the colour of slot 5. A new table needs all seven entries, because the
    // range check below is shared.
    static const char* const g1[] = {"ff73f4", "ff2f73", "ffca32", "d9635d", "a6ff77", "3d86e7", "3d86e7"};
    static const char* const g3[] = {"ff7ffe", "ffb551", "2999ff", "ff3743", "d8d2ff", "49fa83", "49fa83"};
    static const char* const g4[] = {"ff9e81", "25c9fa", "ffbc0a", "ffff39", "2cff56", "fc85fc", "fc85fc"};
    if (slot < 0 || slot > 6) return "";
    switch (gameId) {
        case 1:
            return g1[slot];
        case 3:
            return g3[slot];
        case 4:
            return g4[slot];
        // Other game ids have no table, so their pieces end up white.
        default:
            return "";
    }
}
}  // namespace

PetTileInitializer::PetTileInitializer(int32_t gameId) : gameId_(gameId) {}
// Takes the game id of the running edition; the other constructor lets the caller choose one.
PetTileInitializer::PetTileInitializer() : gameId_(Config::GAME_ID) {}

// Matchables come from the object pool, other tiles from the base class. `pooled` tells the caller
// which way the object came; if the pool gives nothing, the result is null and `pooled` is false.
GameObject* PetTileInitializer::instantiateObject(const BoardTile& tile, const std::string& name, bool& pooled) {
    if (tile.id != C::TILE_OBJECT_MATCHABLE) return BoardTileInitializer::instantiateObject(tile, name, pooled);
    GameObject* obj = ObjectPool::Instance()->GetObject(name);
    pooled = obj != nullptr;
    return obj;
}

std::string PetTileInitializer::getBoardSceneObjectName(const BoardTile& tile) {
    if (tile.id == C::TILE_OBJECT_MATCHABLE) return "Matchable" + std::to_string(tile.param);
    if (tile.id == C::TILE_OBJECT_EFFECT_STANDALONE) return "EffectStandalone" + std::to_string(tile.param);
    if (tile.id == C::TILE_OBJECT_BG_GROUND) return ConveyorName(tile.param);  // an unknown shape: none, silently
    // The fixed names come before the catalogue lookup, so the 1x1 gnome is named here and the
    // larger ones below.
    if (const char* fixed = FixedName(tile.id, gameId_)) return fixed;
    if (TileCatalogue::IsBg2Collect(tile.id)) {
        std::string name = GnomeName(tile.id);
        if (!name.empty()) return name;
    }
    // Reached by ids that no rule above names, and by a collectable whose catalogue record is
    // missing. The empty name is returned after the warning.
    LogWarning("Unknown tile: " + std::to_string(tile.id) + "," + std::to_string(tile.param) + " " +
               tile.PositionString());
    return {};
}

// Special cases return first; the rest is settled by a slot in the game's colour table. For game
// 3, a matchable with param 2 gets slot 1 and so "ffb551". Matchable param 7 has neither a special
// case nor a slot and stays white.
Color PetTileInitializer::getBoardSceneObjectColor(const BoardTile& tile) {
    if (tile.id == C::TILE_OBJECT_MATCHABLE && tile.param == MATCHABLE_TYPE_TOLLIK)
        return Utils::HexColorToFloatSolidColor("ffff63");
    if (tile.id == C::TILE_OBJECT_MATCHABLE &&
        (tile.param == MATCHABLE_TYPE_TRANSFORM1 || tile.param == MATCHABLE_TYPE_TRANSFORM2))
        return Utils::HexColorToFloatSolidColor("fd8945");
    if (tile.id == C::TILE_OBJECT_BLOCKER_STATIC2) return Utils::HexColorToFloatSolidColor("f18d3b");
    // -1 means no slot: KindColour answers it with an empty string, which becomes white on the
    // last line.
    int32_t slot = -1;
    if (tile.id == C::TILE_OBJECT_MATCHABLE && tile.param >= 1 && tile.param <= 6) slot = tile.param - 1;
    if (tile.id == C::TILE_OBJECT_MATCH_NEXT_GENERATE) slot = 6;
    const char* hex = KindColour(gameId_, slot);
    // KindColour never returns null, so reading the first character is enough to tell a colour
    // from "none".
    return *hex ? Utils::HexColorToFloatSolidColor(hex) : Color::white();
}

// Never returns null: an id that no rule claims gets the plain BoardTileBehavior. Among the
// matchables, param picks the behaviour only for 7 and 8; the transform kinds 9 and 10 behave like
// the ordinary colours.
std::unique_ptr<BoardTileBehavior> PetTileInitializer::getTileBehavior(int32_t id, int32_t param) {
    if (id == C::TILE_OBJECT_BG_GROUND) return std::make_unique<ConveyorBehavior>();
    // The big and modified pieces are pieces too, whatever their pictures.
    if (id == C::TILE_OBJECT_MATCHABLE || id == C::TILE_OBJECT_MATCHABLE_BIG ||
        id == C::TILE_OBJECT_MATCHABLE_MODIFIED) {
        if (param == MATCHABLE_TYPE_TOLLIK || param == MATCHABLE_TYPE_TOLLIK2)
            return std::make_unique<MatchableATollikBehavior>();
        return std::make_unique<MatchableABehavior>();
    }
    if (id == C::TILE_OBJECT_EFFECT_STANDALONE) return std::make_unique<EffectBehavior>();
    if (std::unique_ptr<BoardTileBehavior> kind = tileKindBehavior(id)) return kind;
    return std::make_unique<BoardTileBehavior>();
}

// The blockers, covers, collectables and creatures of tiles/, by tile id; null for the other ids.
std::unique_ptr<BoardTileBehavior> PetTileInitializer::tileKindBehavior(int32_t id) const {
    // Asked before the switch because the collectables are a group of ids known to the catalogue;
    // whatever their size, they share one behaviour.
    if (TileCatalogue::IsBg2Collect(id)) return std::make_unique<GnomeBehavior>();
    switch (id) {
        case C::TILE_OBJECT_BG_REMOVE1:
            return std::make_unique<GrassABehavior>();
        case C::TILE_OBJECT_BG_REMOVE2:
            return std::make_unique<VornABehavior>();
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH:
            return std::make_unique<IceABehavior>();
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH_STATIC:
            return std::make_unique<CrateABehavior>();
        case C::TILE_OBJECT_BLOCKER1:
            return std::make_unique<BlockerBehavior>();
        case C::TILE_OBJECT_FG_BLOCKER_CAN_MATCH_STATIC:
            return std::make_unique<ChainsABehavior>();
        case C::TILE_OBJECT_BRING_DOWN1:
        case C::TILE_OBJECT_BRING_DOWN2:
            return std::make_unique<MoveDownBehavior>();
        case C::TILE_OBJECT_BG_SPREAD:
            return std::make_unique<MarmeladeBehavior>();
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT:
            return std::make_unique<CowBehavior>();
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE_COLLECT_ITEM:
            return std::make_unique<MilkBehavior>();
        case C::TILE_OBJECT_MATCH_NEXT_GENERATE:
            if (gameId_ == 1) return std::make_unique<FishbowlABehavior>();
            return std::make_unique<FishbowlA2Behavior>();
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH1:
            // Both ground ids are drawn as "Ground"; this flag is what tells their behaviours
            // apart.
            return std::make_unique<GroundABehavior>(false);
        case C::TILE_OBJECT_FG_BLOCKER_CANNOT_MATCH2:
            return std::make_unique<GroundABehavior>(true);
        case C::TILE_OBJECT_FG_BLOCKER_SPREAD:
            return std::make_unique<WaterBehavior>();
        case C::TILE_OBJECT_BLOCKER_STATIC2:
            return std::make_unique<RockABehavior>();
        case C::TILE_OBJECT_MOVE_UP_LIVES:
            return std::make_unique<BalloonBehavior>();
        case C::TILE_OBJECT_DUPLICATE_MATCHABLE:
            return std::make_unique<LadybugBehavior>();
        case C::TILE_OBJECT_GENERATE_FG_BLOCKER_SPREAD:
            return std::make_unique<WaterBagBehavior>();
        default:
            // Null is not an error here: getTileBehavior replaces it with the plain behaviour.
            return nullptr;
    }
}

// Gathers names from the numbered kinds, the conveyor shapes, the fixed names and the gnome sizes,
// then returns them sorted and without repeats.
std::vector<std::string> PetTileInitializer::AllSceneObjectNames(int32_t gameId) {
    std::vector<std::string> names;
    for (int32_t k = 1; k <= kMatchableKinds; ++k) names.push_back("Matchable" + std::to_string(k));
    for (int32_t k = 1; k <= kStandaloneEffects; ++k) names.push_back("EffectStandalone" + std::to_string(k));
    // The result is not checked for being empty, so each shape between these two ends needs a case
    // in ConveyorName.
    for (int32_t s = BC::CONVEYOR_HORIZONTAL; s <= BC::CONVEYOR_BOT_RIGHT_CCW; ++s) names.push_back(ConveyorName(s));
    // Tries each id below 200 and keeps those that have a fixed name. A fixed-name tile with an id
    // of 200 or more would be left out unless this bound grows.
    for (int32_t id = 0; id < 200; ++id)
        if (const char* fixed = FixedName(id, gameId)) names.push_back(fixed);
    const Constants::IntList all = Constants::getALL_BG2_COLLECTS();
    // The list of collectables can be null; the gnome names are then skipped, except the 1x1 that
    // FixedName supplies.
    if (all)
        for (int32_t id : *all) {
            std::string n = GnomeName(id);
            if (!n.empty()) names.push_back(n);
        }
    // Repeats are expected, as with the two ground ids that share "Ground". std::unique drops only
    // neighbours that are equal, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace zb
