// The scene "menu": the interface that start-up loads before the map or the first level and that stays for the
// whole run. It holds the interface camera, the root "/GUI" with its window container, the board's interface
// ("/GUI/BoardUI", its bars hidden until a level starts), the windows around a level (start, the coin shops, pause,
// out of moves, end of level), the map's wheel, settings and rate windows, the transition, the backdrop
// ("BlurCamera") and the loading text ("LoadingText").
// The map scene and the level scene ("game") load beside it and find these by name.
#pragma once

namespace zb {

class GameObject;

class MenuScene {
  public:
    static constexpr const char* kSceneName = "menu";

    // Builds the scene's objects into the scene being loaded; the interface root "/GUI".
    static GameObject* Build();
    // Registers the scene and the templates its windows use.
    static void Register();
};

}  // namespace zb
