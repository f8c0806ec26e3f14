#include "board/factory/BoardRegistration.h"

#include "board/BoardConstants.h"
#include "board/BoardTileObject.h"
#include "board/factory/PetTileInitializer.h"
#include "config/Config.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "tiles/TileTemplates.h"

namespace zb {

void RegisterBoardTemplates() {
    Template::Register(std::string(BoardConstants::BOARD_TILE_OBJECT), [](GameObject&) {});
    // A kind's object: its own child for the looks (scale animations act on the kind object, not on the holder).
    for (const std::string& name : PetTileInitializer::AllSceneObjectNames(Config::GAME_ID))
        Template::Register(name, [name](GameObject& root) { TileTemplates::Build(root, name); });
}

}  // namespace zb
