// The looks each kind's behaviour indexes, for the kind's scene template: how many sprites (`sprites`), extra objects
// (`objects`) and whether the main object carries a first child (the balloon's bobbing picture, the firefly's
// particles). Drawn frames come later; these objects let every behaviour run headless.
#pragma once

#include <cstdint>
#include <string_view>

namespace zb {

class GameObject;

class TileTemplates {
  public:
    struct Looks {
        int32_t sprites = 1;
        int32_t objects = 0;
        bool child = false;
    };
    static Looks LooksOf(std::string_view sceneObjectName);
    // Fills a kind's root object: a BoardTileBoardObject with its sprites and objects, and the child when asked.
    static void Build(GameObject& root, std::string_view sceneObjectName);
};

}  // namespace zb
