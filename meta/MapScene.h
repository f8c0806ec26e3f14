// The map scene "map_export": the level map drawn in the world (root "Map": the camera object "MapController" with
// the map's camera, MapCamera, MapController and the cafe area's controller; the level buttons under "Levels"; the
// pets' spots under "Pets"), the hub "MapManager", and the map's interface root "MapUI" (its window container and
// bars). The buttons ("MapLevelInner") and everything round them are drawn procedurally; the layout comes from the
// build's "MapLayout.json", or is made from the tables when that is missing or stale.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "meta/MapLayout.h"

namespace zb {

class GameObject;

class MapScene {
  public:
    static constexpr const char* kSceneName = "map_export";
    static constexpr const char* kLayoutResource = "MapLayout.json";
    static constexpr const char* kCollection = "map";
    // The layer of the map's world: only the map's camera draws it.
    static constexpr int32_t kLayer = 8;

    static void RegisterArt();
    static void RegisterTemplates();
    // Registers the scene; started on its own (with no interface there) it builds the scene "menu"'s objects too.
    static void Register();
    // Builds the scene's objects into the scene being loaded. `restoreRecord`: the hub reads the stored record
    // first, as it does whenever start-up is not running (tests hand it a record of their own and pass false).
    static GameObject* Build(bool restoreRecord);
    // The world of the map alone (root "Map"), with the cafe area's controller unless a test brings its own.
    static GameObject* BuildWorld(const MapLayout& layout, bool withCafe = true);

    // The layout of the main map: the build's resource when it fits the level list of the tables, else made anew
    // (with a log line saying why).
    static MapLayout LoadLayout();
    static MapLayout MakeLayout();

    // Where the map's camera shows the button of a level now (screen pixels, origin bottom-left); false when there
    // is no map camera or no such level.
    static bool LevelScreenPoint(int32_t levelId, Vector2& screen);
};

}  // namespace zb
