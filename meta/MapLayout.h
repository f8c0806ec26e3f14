// The layout of a level map: a winding path of level nodes on the ground (with the side of each number label), the
// lowest node the camera may reach, the decorations beside the path and the pets' spots. It is made from the level
// list at build time (tools/maplayout writes it as the resource "MapLayout.json") and read by the map scene, which
// makes it again from the tables when the resource is missing, unreadable or made for other levels.
//
// The ground is the plane y = 0; the path runs from the viewer (z > 0) into the distance (z < 0), so that later
// levels lie higher up the screen. World +x is the screen's left (the map's camera looks along -z).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/SquareTile.h"
#include "engine/base/Math.h"

namespace zb {

struct MapLayout {
    struct Level {
        int32_t id = 0;
        Vector3 position;
        SquareTile::Direction side = SquareTile::Direction::Bot;
    };
    // A tree, a bush or a rock beside the path, made with the button of level `level`.
    struct Decoration {
        int32_t level = 0;
        int32_t kind = 0;  // 0 tree, 1 bush, 2 rock, 3 flowers
        Vector3 position;
        float scale = 1.0f;
    };
    struct PetSpot {
        int32_t id = 0;
        int32_t nearestLevelId = 1;
        Vector3 position;
        Vector3 focus;  // the camera's point, relative to the spot
    };
    // A pet and the levels whose band aids rescue it.
    struct PetLevels {
        int32_t id = 0;
        std::vector<int32_t> levels;
    };

    static constexpr int32_t kDecorationKinds = 4;
    // Distance between neighbouring nodes along the ground (the tap radius of a level is 1.5).
    static constexpr float kStep = 2.4f;
    static constexpr float kAmplitude = 2.6f;

    int32_t mapId = 1;
    int32_t minNodeIndex = 0;
    std::vector<Level> levels;
    std::vector<Decoration> decorations;
    std::vector<PetSpot> pets;

    // The layout of levels with these ids, in path order, and of these pets' spots (beside the last of their levels
    // on the path; a pet whose levels are not on it gets none). The same input gives the same layout.
    static MapLayout Make(int32_t mapId, const std::vector<int32_t>& levelIds, const std::vector<PetLevels>& pets);
    std::string ToJson() const;
    // False, with `error` saying why, for text that is not a layout; `out` is then unchanged.
    static bool FromJson(std::string_view text, MapLayout& out, std::string& error);
    std::vector<int32_t> LevelIds() const;
};

}  // namespace zb
