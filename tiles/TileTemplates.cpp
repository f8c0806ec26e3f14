#include "tiles/TileTemplates.h"

#include <string>

#include "board/BoardTileObject.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"

namespace zb {

namespace {
// The most layers a level gives these kinds; thicker ones are played, but their upper layers are not drawn.
constexpr int32_t kLayerSprites = 5;
}  // namespace

TileTemplates::Looks TileTemplates::LooksOf(std::string_view name) {
    if (name == "Ice") return {5, 0, false};
    if (name == "Chain" || name == "Crate" || name == "Honey" || name == "Rock") return {kLayerSprites, 0, false};
    if (name == "Biscuit") return {kLayerSprites, 1, false};
    if (name == "Ground") return {3, 0, false};
    if (name == "Basket" || name == "Fishbowl") return {3, 2, false};
    if (name == "Balloon") return {1, 0, true};
    // A standalone special piece wobbles its extra object 0.
    if (name.rfind("EffectStandalone", 0) == 0) return {1, 1, false};
    return {1, 0, false};
}

void TileTemplates::Build(GameObject& root, std::string_view name) {
    const Looks looks = LooksOf(name);
    auto* board = root.AddComponent<BoardTileBoardObject>();
    // The child first: behaviours find the bobbing picture as the main object's first child.
    if (looks.child) GameObject::Create("Picture", &root)->AddComponent<Sprite>();
    for (int32_t i = 0; i < looks.sprites; ++i) {
        GameObject* s = GameObject::Create("Sprite" + std::to_string(i), &root);
        s->AddComponent<Sprite>();
        board->sprites.push_back(s);
    }
    for (int32_t i = 0; i < looks.objects; ++i) {
        GameObject* o = GameObject::Create("Object" + std::to_string(i), &root);
        o->AddComponent<Sprite>();
        board->objects.push_back(o);
    }
}

}  // namespace zb
