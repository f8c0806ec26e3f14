// The table registry: every game table loads from its resource on its first request and is kept for the run.
// A table is stored only once it has been read, checked and indexed as a whole, so a load that fails half-way
// leaves the table unloaded and the next request tries the whole load again.
#include <algorithm>
#include <exception>
#include <map>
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

// The failure last logged for each table. A caller that asks for a table again and again (the board asks the
// tile catalogue once per square) would otherwise log the same line tens of times; a new failure is logged again.
std::map<std::string, std::string> loggedFailures;
// Set while the start-up check reads the tables: it names the failure itself.
bool quietFailures = false;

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
        auto table = read(des);
        loggedFailures.erase(resource);
        return table;
    } catch (const std::exception& e) {
        if (!quietFailures) {
            auto [at, isNew] = loggedFailures.try_emplace(resource, e.what());
            if (isNew || at->second != e.what()) {
                at->second = e.what();
                LogError("Table " + resource + " could not be loaded: " + e.what());
            }
        }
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

namespace {

// Every table read from a resource, with its whole read and its clear, in one list so that the names, the
// start-up read and the clear of all cannot drift apart.
struct ResourceTable {
    std::string_view name;
    void (*read)();
    void (*clear)();
};

const std::vector<ResourceTable>& ResourceTables() {
    using C = Constants;
    static const std::vector<ResourceTable> tables = {
        {GENERATE_ITEMS_TYPE.name, [] { C::getGENERATE_ITEMS_TYPE(); }, C::clearGENERATE_ITEMS_TYPECache},
        {GENERATE_ITEMS_GENERATE_TYPE.name, [] { C::getGENERATE_ITEMS_GENERATE_TYPE(); },
         C::clearGENERATE_ITEMS_GENERATE_TYPECache},
        {HELP_DIRECTIONS.name, [] { C::getHELP_DIRECTIONS(); }, C::clearHELP_DIRECTIONSCache},
        {DIFFICULTIES.name, [] { C::getDIFFICULTIES(); }, C::clearDIFFICULTIESCache},
        {GOALS.name, [] { C::getGOALS(); }, C::clearGOALSCache},
        {BOARD_TYPES.name, [] { C::getBOARD_TYPES(); }, C::clearBOARD_TYPESCache},
        {EFFECT_TYPES.name, [] { C::getEFFECT_TYPES(); }, C::clearEFFECT_TYPESCache},
        {MAIN_TILE_OBJECTS.name, [] { C::getMAIN_TILE_OBJECTS(); }, C::clearMAIN_TILE_OBJECTSCache},
        {GAME_TYPES.name, [] { C::getGAME_TYPES(); }, C::clearGAME_TYPESCache},
        {MAPS.name, [] { C::getMAPS(); }, C::clearMAPSCache},
        {POWERUPS.name, [] { C::getPOWERUPS(); }, C::clearPOWERUPSCache},
        {PET_PROGRESSION.name, [] { C::getPET_PROGRESSION(); }, C::clearPET_PROGRESSIONCache},
        {PET_PROGRESSION_COLLECT.name, [] { C::getPET_PROGRESSION_COLLECT(); }, C::clearPET_PROGRESSION_COLLECTCache},
        {PETS.name, [] { C::getPETS(); }, C::clearPETSCache},
        {TRANSLATIONS.name, [] { C::getTRANSLATIONS(); }, C::clearTRANSLATIONSCache},
    };
    return tables;
}

}  // namespace

void Constants::clearResourceTableCaches() {
    for (const ResourceTable& t : ResourceTables()) t.clear();
    loggedFailures.clear();
}

const std::vector<std::string_view>& Constants::ResourceTableNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const ResourceTable& t : ResourceTables()) out.push_back(t.name);
        return out;
    }();
    return names;
}

std::string Constants::ReadResourceTables() {
    struct Quiet {
        Quiet() { quietFailures = true; }
        ~Quiet() { quietFailures = false; }
    } quiet;
    for (const ResourceTable& t : ResourceTables()) {
        try {
            t.read();
        } catch (const std::exception& e) {
            return "the table " + std::string(t.name) + " cannot be read: " + e.what();
        }
    }
    return {};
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
