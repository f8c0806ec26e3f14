// maplayout: the main map's layout at build time. Reads the map table JSON that levelc writes (the levels of a map
// in order) and the pets table JSON (which levels rescue which pet), and writes the layout the map scene reads
// (meta/MapLayout.h) as the resource MapLayout.json.
//     maplayout MAP_ID MAPS.json PETS.json OUT.json
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/JsonValue.h"
#include "core/Utils.h"
#include "meta/MapLayout.h"

namespace {

// Joins two parsed tables into one layout. The map table gives the ordered level ids and must hold
// at least one level, or the run fails. The pets table gives each pet's levels and may lack usable
// rows, which costs only a warning. Both end in MapLayout::Make, whose JSON is written in one go.
bool readFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Each step passes null on, so a root that is no object, a missing "rows" and rows of another type
// all come back as null. The result belongs to the parsed root, which main therefore keeps in a
// named variable.
const zb::JsonObject* rowsOf(const zb::JsonValue& root) {
    const zb::JsonObject* o = root.GetObject();
    const zb::JsonValue* rows = o ? o->Find("rows") : nullptr;
    return rows ? rows->GetObject() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: maplayout MAP_ID MAPS.json PETS.json OUT.json\n";
        return 2;
    }
    const int32_t mapId = std::atoi(argv[1]);
    std::string mapsText, petsText;
    if (!readFile(argv[2], mapsText) || !readFile(argv[3], petsText)) {
        std::cerr << "maplayout: cannot read " << (mapsText.empty() ? argv[2] : argv[3]) << "\n";
        return 1;
    }
    const zb::JsonValue maps = zb::Json::Deserialize(mapsText);
    const zb::JsonObject* mapRows = rowsOf(maps);
    // Rows are keyed by the id as text: map 7 is looked up as "7".
    const zb::JsonValue* map = mapRows ? mapRows->Find(std::to_string(mapId)) : nullptr;
    const zb::JsonObject* mapObj = map ? map->GetObject() : nullptr;
    const zb::JsonValue* list = mapObj ? mapObj->Find("levelsList") : nullptr;
    if (list == nullptr || list->GetArray() == nullptr || list->GetArray()->empty()) {
        std::cerr << "maplayout: " << argv[2] << " holds no levels of map " << mapId << "\n";
        return 1;
    }
    std::vector<int32_t> ids;
    for (const zb::JsonValue& level : *list->GetArray()) ids.push_back(zb::Json::Deserializer::SafeInt(level, "id", 0));

    std::vector<zb::MapLayout::PetLevels> pets;
    const zb::JsonValue petsRoot = zb::Json::Deserialize(petsText);
    if (const zb::JsonObject* rows = rowsOf(petsRoot)) {
        for (const auto& [key, pet] : *rows) {
            zb::MapLayout::PetLevels p{zb::Json::Deserializer::SafeInt(pet, "id", 0), {}};
            const zb::JsonObject* petObj = pet.GetObject();
            const zb::JsonValue* bandAids = petObj ? petObj->Find("bandAids") : nullptr;
            // The keys of bandAids are the level numbers and the counts go unused: {"12": 3} adds
            // level 12.
            if (bandAids && bandAids->GetObject())
                for (const auto& [level, count] : *bandAids->GetObject())
                    p.levels.push_back(zb::Utils::ParseInt(level));
            // A pet without a positive id is dropped; 0 is the fallback passed to SafeInt above.
            if (p.id > 0) pets.push_back(std::move(p));
        }
    } else {
        std::cerr << "maplayout: " << argv[3] << " is not a pets table; the map gets no pet spots\n";
    }

    const std::string json = zb::MapLayout::Make(mapId, ids, pets).ToJson();
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << json;
    // Closing first flushes the buffer, so a write that fails only then still shows in the test
    // below.
    out.close();
    if (!out) {
        std::cerr << "maplayout: cannot write " << argv[4] << "\n";
        // A partial output must not pass for a finished one in a later build step.
        std::remove(argv[4]);
        return 1;
    }
    return 0;
}
