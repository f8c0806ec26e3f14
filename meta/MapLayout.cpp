/*
 * Lays out the level map from the level list and carries the result to and from JSON text. Make
 * puts the nodes on a sine wave, scatters decorations with a generator seeded by the map id,
 * places the pets' spots beside their nodes and finally drops decorations that crowd those spots;
 * each step reads positions set by the ones before. ToJson and FromJson must agree on the key
 * names. FromJson works on a local layout and hands it over in its last step, so a failure leaves
 * the caller's layout alone.
 */
#include "meta/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/Json.h"
#include "core/JsonValue.h"

namespace zb {

namespace {

// A small fixed generator, so that a layout is the same on every build.
uint32_t nextHash(uint32_t& state) {
    // Unsigned arithmetic wraps on overflow, which the generator relies on. The low 8 bits are
    // dropped because they repeat with short periods in a generator of this kind.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// In [0, 1) in steps of 0.0001: the largest result is 0.9999, so 1 is not reached.
float unit(uint32_t& state) {
    return static_cast<float>(nextHash(state) % 10000u) / 10000.0f;
}

// The node of level index i: a wave across the screen that advances into the distance.
Vector3 nodeAt(int32_t i) {
    // A full wave takes about 11.4 nodes (2 pi / 0.55). Node 0 is at x = 0, z = 0 and node 1 at
    // about x = 1.36, z = -2.4. Any index works, also one before or after the list, which the
    // label rule in Make needs at both ends.
    const float phase = static_cast<float>(i) * 0.55f;
    return {MapLayout::kAmplitude * std::sin(phase), 0.0f, static_cast<float>(-i) * MapLayout::kStep};
}

// Six significant digits, so a position read back may differ slightly from the one in memory.
std::string number(float v) {
    std::ostringstream o;
    o.precision(6);
    o << v;
    return o.str();
}

}  // namespace

MapLayout MapLayout::Make(int32_t mapId, const std::vector<int32_t>& levelIds, const std::vector<PetLevels>& pets) {
    MapLayout layout;
    layout.mapId = mapId;
    // The index below stays valid for short lists: one level gives 0, two give 1, three or more
    // give 2, and an empty list gives 0 rather than -1.
    const int32_t count = static_cast<int32_t>(levelIds.size());
    // The first levels sit below the camera's lowest point, so the map opens with level 1 near the bottom.
    layout.minNodeIndex = std::max(0, std::min(2, count - 1));
    for (int32_t i = 0; i < count; ++i) {
        Level level;
        level.id = levelIds[static_cast<size_t>(i)];
        level.position = nodeAt(i);
        // Where the path runs up the screen a label below the button would lie on the path: it goes to the side
        // away from the bend (world +x is the screen's left).
        const float across = std::fabs(nodeAt(i + 1).x - nodeAt(i - 1).x) / 2.0f;
        // Half the sideways distance between the two neighbours, small near a crest of the wave.
        // Index 0 has about 1.36 and keeps the default side; index 2 has about 0.62 at x = 2.32,
        // so its label goes to the left.
        if (across < 0.9f)
            level.side = level.position.x > 0.0f ? SquareTile::Direction::Left : SquareTile::Direction::Right;
        layout.levels.push_back(level);
    }
    // The number and order of draws below are part of the result: one more draw would change the
    // decorations that follow it.
    uint32_t state = 12345u + static_cast<uint32_t>(mapId);
    for (int32_t i = 0; i < count; ++i) {
        const Vector3 at = layout.levels[static_cast<size_t>(i)].position;
        for (int32_t side = -1; side <= 1; side += 2) {
            // Leaves out about 35 percent of the places; a place left out uses up just this one
            // draw.
            if (unit(state) < 0.35f) continue;
            Decoration d;
            d.level = layout.levels[static_cast<size_t>(i)].id;
            d.kind = static_cast<int32_t>(nextHash(state) % kDecorationKinds);
            // The distance from the middle runs from 4.6 to just under 7.1, outside the path's
            // 2.6, and z stays within 1.2 of the node. Braces evaluate left to right, so the draw
            // for x comes before the one for z.
            d.position = {static_cast<float>(side) * (kAmplitude + 2.0f + 2.5f * unit(state)), 0.0f,
                          at.z + (unit(state) - 0.5f) * kStep};
            d.scale = 0.7f + 0.6f * unit(state);
            layout.decorations.push_back(d);
        }
    }
    for (const PetLevels& pet : pets) {
        // Looks for the largest index on the path, not the largest id, since ids need not ascend
        // in the list.
        int32_t best = -1;
        for (int32_t lv : pet.levels)
            for (int32_t i = 0; i < count; ++i)
                if (levelIds[static_cast<size_t>(i)] == lv) best = std::max(best, i);
        if (best < 0) continue;
        const Vector3 at = layout.levels[static_cast<size_t>(best)].position;
        PetSpot spot;
        spot.id = pet.id;
        spot.nearestLevelId = levelIds[static_cast<size_t>(best)];
        // On the outer side of the path, clear of the level's tap radius.
        const float side = at.x >= 0.0f ? 1.0f : -1.0f;
        // Node x stays within 2.6 of zero, so 3 further out ends within 5.6: a node at x = 1.36
        // gets its spot at 4.36. Raising kAmplitude would let the clamp shorten that distance.
        spot.position = {std::clamp(at.x + side * 3.0f, -5.6f, 5.6f), 0.0f, at.z};
        if (std::fabs(spot.position.x - at.x) < 2.6f) spot.position.x = at.x - side * 3.0f;
        spot.focus = {0.0f, 0.0f, 0.0f};
        layout.pets.push_back(spot);
    }
    // Decorations keep clear of the pets' spots.
    layout.decorations.erase(std::remove_if(layout.decorations.begin(), layout.decorations.end(),
                                            [&layout](const Decoration& d) {
                                                // 4 is the square of the distance, so the clear
                                                // radius is 2. Filtering after the draws, not during
                                                // them, means that a change of pets does not move
                                                // the remaining decorations.
                                                for (const PetSpot& p : layout.pets)
                                                    if ((d.position - p.position).sqrMagnitude() < 4.0f) return true;
                                                return false;
                                            }),
                             layout.decorations.end());
    return layout;
}

std::vector<int32_t> MapLayout::LevelIds() const {
    std::vector<int32_t> ids;
    for (const Level& l : levels) ids.push_back(l.id);
    return ids;
}

std::string MapLayout::ToJson() const {
    std::string o = "{\"mapId\": " + std::to_string(mapId) + ", \"minNodeIndex\": " + std::to_string(minNodeIndex);
    o += ",\n \"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        o += i ? ",\n  " : "\n  ";
        o += "{\"id\": " + std::to_string(l.id);
        o += ", \"x\": " + number(l.position.x);
        o += ", \"z\": " + number(l.position.z);
        // The side is stored as the enum's number, so renumbering SquareTile::Direction would
        // change what saved layouts mean.
        o += ", \"side\": " + std::to_string(static_cast<int32_t>(l.side));
        o += "}";
    }
    o += "],\n \"decorations\": [";
    for (size_t i = 0; i < decorations.size(); ++i) {
        const Decoration& d = decorations[i];
        o += i ? ",\n  " : "\n  ";
        o += "{\"level\": " + std::to_string(d.level);
        o += ", \"kind\": " + std::to_string(d.kind);
        o += ", \"x\": " + number(d.position.x);
        o += ", \"z\": " + number(d.position.z);
        o += ", \"scale\": " + number(d.scale);
        o += "}";
    }
    o += "],\n \"pets\": [";
    for (size_t i = 0; i < pets.size(); ++i) {
        const PetSpot& p = pets[i];
        o += i ? ",\n  " : "\n  ";
        o += "{\"id\": " + std::to_string(p.id);
        o += ", \"nearestLevelId\": " + std::to_string(p.nearestLevelId);
        o += ", \"x\": " + number(p.position.x);
        o += ", \"z\": " + number(p.position.z);
        o += ", \"focusX\": " + number(p.focus.x);
        o += ", \"focusZ\": " + number(p.focus.z);
        o += "}";
    }
    o += "]}\n";
    return o;
}

namespace {

using D = Json::Deserializer;

// A number of either kind; `ok` false for anything else.
float numberOf(const JsonValue* v, bool& ok) {
    // Whole numbers need the integer branch, because ToJson writes -12.0 as "-12". The flag is
    // cleared but not set here, so one flag can cover several calls if the caller starts it as
    // true.
    if (v && v->IsFloat()) return v->AsFloat();
    if (v && (v->IsInt() || v->IsLong())) return static_cast<float>(v->AsLong());
    ok = false;
    return 0.0f;
}

// Null when the key is absent. For "levels" that is an error; "decorations" and "pets" are then
// simply left empty.
const JsonArray* arrayOf(const JsonObject& o, std::string_view key) {
    const JsonValue* v = o.Find(key);
    return v ? v->GetArray() : nullptr;
}

}  // namespace

bool MapLayout::FromJson(std::string_view text, MapLayout& out, std::string& error) {
    const JsonValue root = Json::Deserialize(text);
    const JsonObject* o = root.GetObject();
    if (o == nullptr) {
        error = "not a JSON object";
        return false;
    }
    const JsonArray* levelList = arrayOf(*o, "levels");
    if (levelList == nullptr || levelList->empty()) {
        error = "no levels";
        return false;
    }
    MapLayout layout;
    layout.mapId = D::SafeInt(o, "mapId", 1);
    layout.minNodeIndex = D::SafeInt(o, "minNodeIndex", 0);
    // Can be shared by all levels because the first one that clears it ends the read.
    bool ok = true;
    for (const JsonValue& v : *levelList) {
        const JsonObject* l = v.GetObject();
        if (l == nullptr) {
            error = "a level is not an object";
            return false;
        }
        Level level;
        level.id = D::SafeInt(l, "id", 0);
        level.position = {numberOf(l->Find("x"), ok), 0.0f, numberOf(l->Find("z"), ok)};
        const int32_t side = D::SafeInt(l, "side", static_cast<int32_t>(SquareTile::Direction::Bot));
        // Checked before the cast, so that no number outside 0 to 7 becomes a Direction: 9 turns
        // into Bot and the level is kept.
        level.side = side >= 0 && side <= 7 ? static_cast<SquareTile::Direction>(side) : SquareTile::Direction::Bot;
        if (!ok || !std::isfinite(level.position.x) || !std::isfinite(level.position.z)) {
            error = "level " + std::to_string(level.id) + " has no place";
            return false;
        }
        layout.levels.push_back(level);
    }
    // A missing index reads as 0, which passes because the level list is not empty here.
    if (layout.minNodeIndex < 0 || layout.minNodeIndex >= static_cast<int32_t>(layout.levels.size())) {
        error = "minNodeIndex " + std::to_string(layout.minNodeIndex) + " is not a node";
        return false;
    }
    if (const JsonArray* list = arrayOf(*o, "decorations"))
        for (const JsonValue& v : *list) {
            bool fine = true;
            Decoration d;
            d.level = D::SafeInt(v, "level", 0);
            // An unknown kind is pulled into range instead of being refused: 7 becomes 3 and -1
            // becomes 0.
            d.kind = std::clamp(D::SafeInt(v, "kind", 0), 0, kDecorationKinds - 1);
            const JsonObject* dobj = v.GetObject();
            d.position = {numberOf(dobj ? dobj->Find("x") : nullptr, fine), 0.0f,
                          numberOf(dobj ? dobj->Find("z") : nullptr, fine)};
            d.scale = std::clamp(D::SafeFloat(v, "scale", 1.0f), 0.1f, 5.0f);
            if (fine) layout.decorations.push_back(d);  // a decoration without a place is left out
        }
    if (const JsonArray* list = arrayOf(*o, "pets"))
        for (const JsonValue& v : *list) {
            bool fine = true;
            PetSpot p;
            p.id = D::SafeInt(v, "id", 0);
            p.nearestLevelId = D::SafeInt(v, "nearestLevelId", 1);
            const JsonObject* pobj = v.GetObject();
            p.position = {numberOf(pobj ? pobj->Find("x") : nullptr, fine), 0.0f,
                          numberOf(pobj ? pobj->Find("z") : nullptr, fine)};
            p.focus = {D::SafeFloat(v, "focusX", 0.0f), 0.0f, D::SafeFloat(v, "focusZ", 0.0f)};
            // A missing id reads as 0, so a pet without one is skipped, as is one without a place.
            // The focus is optional and falls back to zero.
            if (fine && p.id > 0) layout.pets.push_back(p);
        }
    out = std::move(layout);
    return true;
}

}  // namespace zb
