// The board's templates: the tile holder "BoardTileObject" and one template for every scene object name the tile
// factory gives. Headless builds need them too: a tile without a scene object is a tile the board cannot animate.
#pragma once

namespace zb {

void RegisterBoardTemplates();

}  // namespace zb
