#include "level/BoardRegistration.h"

#include "board/BoardConstants.h"
#include "board/BoardTileObject.h"
#include "config/Config.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "level/BoardArt.h"
#include "level/PetTileInitializer.h"
#include "tiles/BoardEffectTemplates.h"
#include "tiles/MatchEffectScript.h"
#include "tiles/TileTemplates.h"

namespace zb {

void RegisterBoardTemplates() {
    Template::Register(std::string(BoardConstants::BOARD_TILE_OBJECT), [](GameObject&) {});
    BoardEffectTemplates::Register();  // rockets, bombs, appear bursts, the praise text
    // The pooled effects of a match: a burst of particles, the coloured ones tinted by the piece's colour.
    for (const char* name : {"MatchEffectCollect", "MatchEffectRemove"})
        Template::Register(name, [](GameObject& root) {
            auto* effect = root.AddComponent<MatchEffectScript>();
            auto* burst = GameObject::Create("Burst", &root)->AddComponent<ParticleSystem>();
            effect->particleSystems.push_back(burst);
            effect->colorParticleSystems.push_back(burst);
        });
    // The sparkle that follows a piece the fishbowl throws: one short burst, then its owner destroys it.
    Template::Register("CollectEffect", [](GameObject& root) {
        auto* burst = root.AddComponent<ParticleSystem>();
        burst->loop = false;
        burst->duration = 0.3f;
        burst->emissionRate = 40.0f;
        burst->startLifetime = 0.6f;
        burst->playOnAwake = true;
    });
    // A kind's object: its own child for the looks (scale animations act on the kind object, not on the holder).
    // A piece also carries its extra objects: entry 0 the selection and hint overlay (hidden), entry 1 its shadow.
    // The other kinds carry the sprites and objects their behaviours switch (TileTemplates).
    for (const std::string& name : PetTileInitializer::AllSceneObjectNames(Config::GAME_ID)) {
        const bool piece = name.rfind("Matchable", 0) == 0;
        Template::Register(name, [piece, name](GameObject& root) {
            if (!piece) {
                TileTemplates::Build(root, name);
                return;
            }
            auto* looks = root.AddComponent<BoardTileBoardObject>();
            looks->sprites.push_back(GameObject::Create("Art", &root));
            GameObject* overlay = GameObject::Create("Overlay", &root);
            overlay->AddComponent<Sprite>();
            overlay->SetActive(false);
            looks->objects.push_back(overlay);
            GameObject* shadow = GameObject::Create("Shadow", &root);
            shadow->AddComponent<Sprite>();
            looks->objects.push_back(shadow);
        });
    }
    // The overlays a special piece shows on its piece.
    for (const char* name :
         {"EffectHorizontal", "EffectVertical", "EffectX", "EffectBomb", "Effect3Horizontal", "Effect3Vertical"})
        Template::Register(name, [](GameObject&) {});
    // The glow under a standalone special piece.
    Template::Register("EffectHighlight", [](GameObject& root) { root.AddComponent<Sprite>(); });
    // Last: the pictures go onto the templates registered above.
    BoardArt::Register();
}

}  // namespace zb
