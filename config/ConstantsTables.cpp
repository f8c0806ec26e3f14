// The table registry: every game table loads from its resource on its first request and is kept for the run.
// A table is stored only once it has been read, checked and indexed as a whole, so a load that fails half-way
// leaves the table unloaded and the next request tries the whole load again.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "config/Constants.h"
#include "config/DifficultyItem.h"
#include "config/ExportTranslation.h"
#include "config/Game.h"
#include "config/IdNameItem.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/MainTileObject.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace zb {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Loading
// ---------------------------------------------------------------------------------------------------------------

[[noreturn]] void Refuse(const std::string& resource, const std::string& why) {
    throw BJDeserializerError(resource + ": " + why);
}

// Runs the read of one table; a failure is logged with the table's name and raised again to the caller.
template <class F>
auto LoadLogged(const std::string& resource, F&& read) {
    try {
        // An absent file would read as an empty one and be refused as "end of file": name the real cause.
        if (Resources::Find(resource).empty()) {
            Refuse(resource, "missing from the resource folder " + Resources::Folder().string());
        }
        std::vector<uint8_t> bytes = Utils::GetBinaryAsset(resource);
        BJDeserializer des(bytes);
        return read(des);
    } catch (const std::exception& e) {
        LogError("Table " + resource + " could not be loaded: " + e.what());
        throw;
    }
}

template <class R>
struct DictTable {
    const char* name;
    Constants::TableOf<R> table;
    Constants::ListOf<R> list;
};

// Reads the dictionary and builds its sorted list, or raises; `prepare` checks and indexes the records before
// anything is stored.
template <class R, class Prepare>
void LoadDict(DictTable<R>& t, Prepare&& prepare) {
    if (t.table) return;
    const std::string resource = Constants::ResourceName(t.name);
    auto [table, list] = LoadLogged(resource, [&](BJDeserializer& des) {
        Constants::TableOf<R> dict = R::BinaryDeserializeDictionary(des);
        if (!dict) Refuse(resource, "the table is null");
        auto sorted = std::make_shared<std::vector<std::shared_ptr<R>>>();
        sorted->reserve(dict->size());
        for (const auto& [key, record] : *dict) {
            // The sort and every reader take the records' own fields, so an absent record refuses the table.
            if (!record) Refuse(resource, "absent record under id " + std::to_string(key));
            sorted->push_back(record);
        }
        std::stable_sort(sorted->begin(), sorted->end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        prepare(resource, *sorted);
        return std::pair{std::move(dict), std::move(sorted)};
    });
    t.list = std::move(list);
    t.table = std::move(table);
}

template <class R>
void LoadDict(DictTable<R>& t) {
    LoadDict(t, [](const std::string&, const std::vector<std::shared_ptr<R>>&) {});
}

template <class R>
struct ListTable {
    const char* name;
    Constants::ListOf<R> list;
};

template <class R>
void LoadList(ListTable<R>& t) {
    if (t.list) return;
    const std::string resource = Constants::ResourceName(t.name);
    auto list = LoadLogged(resource, [&](BJDeserializer& des) {
        Constants::ListOf<R> rows = R::BinaryDeserializeList(des);
        if (!rows) Refuse(resource, "the table is null");
        for (size_t i = 0; i < rows->size(); ++i) {
            if (!(*rows)[i]) Refuse(resource, "absent row at " + std::to_string(i));
        }
        return rows;
    });
    t.list = std::move(list);
}

// Every level of a map's list is entered in its dictionary under its own id, the later of two equal ids winning;
// entries the dictionary had under other ids stay.
void IndexMaps(const std::string& resource, const std::vector<std::shared_ptr<Constants::LevelSetMap>>& maps) {
    for (const auto& map : maps) {
        if (!map->levels || !map->levelsList) {
            Refuse(resource, "map " + std::to_string(map->id) + " lacks its levels or its levelsList");
        }
        for (const auto& level : *map->levelsList) {
            if (!level) Refuse(resource, "map " + std::to_string(map->id) + " holds an absent level");
        }
    }
    for (const auto& map : maps) {
        for (const auto& level : *map->levelsList) map->levels->Set(level->id, level);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] The tables
// ---------------------------------------------------------------------------------------------------------------

DictTable<Constants::IdNameItem> GENERATE_ITEMS_TYPE{"GENERATE_ITEMS_TYPE", {}, {}};
DictTable<Constants::IdNameItem> GENERATE_ITEMS_GENERATE_TYPE{"GENERATE_ITEMS_GENERATE_TYPE", {}, {}};
DictTable<Constants::IdNameItem> HELP_DIRECTIONS{"HELP_DIRECTIONS", {}, {}};
DictTable<Constants::DifficultyItem> DIFFICULTIES{"DIFFICULTIES", {}, {}};
DictTable<Constants::IdNameItem> GOALS{"GOALS", {}, {}};
DictTable<Constants::IdNameItem> BOARD_TYPES{"BOARD_TYPES", {}, {}};
DictTable<Constants::IdNameItem> EFFECT_TYPES{"EFFECT_TYPES", {}, {}};
DictTable<Constants::MainTileObject> MAIN_TILE_OBJECTS{"MAIN_TILE_OBJECTS", {}, {}};
DictTable<Constants::IdNameItem> GAME_TYPES{"GAME_TYPES", {}, {}};
DictTable<Constants::LevelSetMap> MAPS{"MAPS", {}, {}};
DictTable<Constants::PowerupItem> POWERUPS{"POWERUPS", {}, {}};
ListTable<Constants::PetsProgInfo> PET_PROGRESSION{"PET_PROGRESSION", {}};
ListTable<Constants::PetsProgCollectInfo> PET_PROGRESSION_COLLECT{"PET_PROGRESSION_COLLECT", {}};
DictTable<Constants::PetInfo> PETS{"PETS", {}, {}};
DictTable<Constants::ExportTranslation> TRANSLATIONS{"TRANSLATIONS", {}, {}};

std::shared_ptr<Constants::Game> GAME;
std::shared_ptr<Constants::LevelSet> LEVEL_SET;
Constants::IntList DEFAULT_GAME_MATCHABLES;
Constants::IntList LAYER_ORDER;
Constants::IntList ALL_BG2_COLLECTS;
Constants::IntList FACEBOOK_WINDOW_DELAYS;
Constants::IntList RATE_WINDOW_DELAYS;
Constants::IntList PET_STATES;

Constants::IntList Ints(std::vector<int32_t> values) {
    return std::make_shared<std::vector<int32_t>>(std::move(values));
}

Constants::IntList& Fixed(Constants::IntList& member, std::vector<int32_t> values) {
    if (!member) member = Ints(std::move(values));
    return member;
}

}  // namespace

// One table's three operations.
#define ZB_DICT_TABLE(NAME, RECORD)                                     \
    Constants::TableOf<Constants::RECORD> Constants::get##NAME() {      \
        LoadDict(NAME);                                                 \
        return NAME.table;                                              \
    }                                                                   \
    Constants::ListOf<Constants::RECORD> Constants::get##NAME##List() { \
        LoadDict(NAME);                                                 \
        return NAME.list;                                               \
    }                                                                   \
    void Constants::clear##NAME##Cache() {                              \
        NAME.table = nullptr;                                           \
    }

ZB_DICT_TABLE(GENERATE_ITEMS_TYPE, IdNameItem)
ZB_DICT_TABLE(GENERATE_ITEMS_GENERATE_TYPE, IdNameItem)
ZB_DICT_TABLE(HELP_DIRECTIONS, IdNameItem)
ZB_DICT_TABLE(DIFFICULTIES, DifficultyItem)
ZB_DICT_TABLE(GOALS, IdNameItem)
ZB_DICT_TABLE(BOARD_TYPES, IdNameItem)
ZB_DICT_TABLE(EFFECT_TYPES, IdNameItem)
ZB_DICT_TABLE(MAIN_TILE_OBJECTS, MainTileObject)
ZB_DICT_TABLE(GAME_TYPES, IdNameItem)
ZB_DICT_TABLE(POWERUPS, PowerupItem)
ZB_DICT_TABLE(PETS, PetInfo)
ZB_DICT_TABLE(TRANSLATIONS, ExportTranslation)
#undef ZB_DICT_TABLE

Constants::TableOf<Constants::LevelSetMap> Constants::getMAPS() {
    LoadDict(MAPS, IndexMaps);
    return MAPS.table;
}
Constants::ListOf<Constants::LevelSetMap> Constants::getMAPSList() {
    LoadDict(MAPS, IndexMaps);
    return MAPS.list;
}
void Constants::clearMAPSCache() {
    MAPS.table = nullptr;
}

void Constants::clearResourceTableCaches() {
    for (void (*clear)() :
         {clearGENERATE_ITEMS_TYPECache, clearGENERATE_ITEMS_GENERATE_TYPECache, clearHELP_DIRECTIONSCache,
          clearDIFFICULTIESCache, clearGOALSCache, clearBOARD_TYPESCache, clearEFFECT_TYPESCache,
          clearMAIN_TILE_OBJECTSCache, clearGAME_TYPESCache, clearMAPSCache, clearPOWERUPSCache,
          clearPET_PROGRESSIONCache, clearPET_PROGRESSION_COLLECTCache, clearPETSCache, clearTRANSLATIONSCache})
        clear();
}

const std::vector<std::string_view>& Constants::ResourceTableNames() {
    static const std::vector<std::string_view> names = {GENERATE_ITEMS_TYPE.name,
                                                        GENERATE_ITEMS_GENERATE_TYPE.name,
                                                        HELP_DIRECTIONS.name,
                                                        DIFFICULTIES.name,
                                                        GOALS.name,
                                                        BOARD_TYPES.name,
                                                        EFFECT_TYPES.name,
                                                        MAIN_TILE_OBJECTS.name,
                                                        GAME_TYPES.name,
                                                        MAPS.name,
                                                        POWERUPS.name,
                                                        PET_PROGRESSION.name,
                                                        PET_PROGRESSION_COLLECT.name,
                                                        PETS.name,
                                                        TRANSLATIONS.name};
    return names;
}

std::string Constants::ResourceName(std::string_view table) {
    return "Constants_" + std::string(table);
}

Constants::ListOf<Constants::PetsProgInfo> Constants::getPET_PROGRESSION() {
    LoadList(PET_PROGRESSION);
    return PET_PROGRESSION.list;
}
void Constants::clearPET_PROGRESSIONCache() {
    PET_PROGRESSION.list = nullptr;
}

Constants::ListOf<Constants::PetsProgCollectInfo> Constants::getPET_PROGRESSION_COLLECT() {
    LoadList(PET_PROGRESSION_COLLECT);
    return PET_PROGRESSION_COLLECT.list;
}
void Constants::clearPET_PROGRESSION_COLLECTCache() {
    PET_PROGRESSION_COLLECT.list = nullptr;
}

std::shared_ptr<Constants::Game> Constants::getGAME() {
    if (!GAME) GAME = std::make_shared<Game>(3, "Zembrolia", "1.0.2", "01", 1, GAME_TYPE_PETS);
    return GAME;
}
void Constants::clearGAMECache() {
    GAME = nullptr;
}

std::shared_ptr<Constants::LevelSet> Constants::getLEVEL_SET() {
    // The maps themselves live in MAPS; every level is played under this one set.
    if (!LEVEL_SET) {
        LEVEL_SET = std::make_shared<LevelSet>(1, BOARD_TYPE_MOVE_FAR, EFFECTS_TYPE_STANDALONE_LINES_BOMBS, 8, 10,
                                               std::make_shared<TableDictionary<std::shared_ptr<LevelSetMap>>>());
    }
    return LEVEL_SET;
}
void Constants::clearLEVEL_SETCache() {
    LEVEL_SET = nullptr;
}

Constants::IntList Constants::getDEFAULT_GAME_MATCHABLES() {
    return Fixed(DEFAULT_GAME_MATCHABLES, {1, 2, 3, 4, 5, 6});
}
void Constants::clearDEFAULT_GAME_MATCHABLESCache() {
    DEFAULT_GAME_MATCHABLES = nullptr;
}

Constants::IntList Constants::getLAYER_ORDER() {
    return Fixed(LAYER_ORDER, {LAYER_BACKGROUND2, VIRTUAL_LAYER_ZONES, VIRTUAL_LAYER_CONVEYOR, LAYER_BACKGROUND,
                               VIRTUAL_LAYER_TELEPORTERS, LAYER_MAIN, LAYER_FOREGROUND, LAYER_META});
}
void Constants::clearLAYER_ORDERCache() {
    LAYER_ORDER = nullptr;
}

Constants::IntList Constants::getALL_BG2_COLLECTS() {
    return Fixed(ALL_BG2_COLLECTS,
                 {TILE_OBJECT_BG2_COLLECT1x1, TILE_OBJECT_BG2_COLLECT2x1, TILE_OBJECT_BG2_COLLECT1x2,
                  TILE_OBJECT_BG2_COLLECT3x1, TILE_OBJECT_BG2_COLLECT1x3, TILE_OBJECT_BG2_COLLECT4x2,
                  TILE_OBJECT_BG2_COLLECT2x4, TILE_OBJECT_BG2_COLLECT6x3, TILE_OBJECT_BG2_COLLECT3x6});
}
void Constants::clearALL_BG2_COLLECTSCache() {
    ALL_BG2_COLLECTS = nullptr;
}

Constants::IntList Constants::getFACEBOOK_WINDOW_DELAYS() {
    return Fixed(FACEBOOK_WINDOW_DELAYS, {3, 3, 5, 7});
}
void Constants::clearFACEBOOK_WINDOW_DELAYSCache() {
    FACEBOOK_WINDOW_DELAYS = nullptr;
}

Constants::IntList Constants::getRATE_WINDOW_DELAYS() {
    return Fixed(RATE_WINDOW_DELAYS, {3, 3, 6, 9, 15});
}
void Constants::clearRATE_WINDOW_DELAYSCache() {
    RATE_WINDOW_DELAYS = nullptr;
}

Constants::IntList Constants::getPET_STATES() {
    return Fixed(PET_STATES, {PET_STATE_HUNGRY, PET_STATE_DIRTY, PET_STATE_UNHAPPY});
}
void Constants::clearPET_STATESCache() {
    PET_STATES = nullptr;
}

}  // namespace zb
