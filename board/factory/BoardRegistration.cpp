#include "board/factory/BoardRegistration.h"

#include "board/BoardConstants.h"
#include "board/BoardTileObject.h"
#include "board/factory/PetTileInitializer.h"
#include "config/Config.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace zb {

void RegisterBoardTemplates() {
    Template::Register(std::string(BoardConstants::BOARD_TILE_OBJECT), [](GameObject&) {});
    // The pooled effects of a match (their looks arrive with the tile kinds' effects).
    for (const char* name : {"MatchEffectCollect", "MatchEffectRemove"}) Template::Register(name, [](GameObject&) {});
    // A kind's object: its own child for the looks (scale animations act on the kind object, not on the holder).
    for (const std::string& name : PetTileInitializer::AllSceneObjectNames(Config::GAME_ID))
        Template::Register(name, [](GameObject& root) {
            auto* looks = root.AddComponent<BoardTileBoardObject>();
            GameObject* art = GameObject::Create("Art", &root);
            looks->sprites.push_back(art);
        });
}

}  // namespace zb
