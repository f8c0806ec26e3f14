// The twelve scene containers of a board, copied from the board scene's component. Weak handles: the scene owns
// them, and a board outliving its scene finds them null.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace zb {

struct BoardConts {
    Handle<GameObject> boardCont;
    Handle<GameObject> shakeCont;
    Handle<GameObject> boardBgCont;
    Handle<GameObject> highlightCont;
    Handle<GameObject> bg2TileCont;
    Handle<GameObject> bgTileCont;
    Handle<GameObject> teleportCont;
    Handle<GameObject> mainTileCont;
    Handle<GameObject> fgTileCont;
    Handle<GameObject> selectCont;
    Handle<GameObject> effectsCont;
    Handle<GameObject> tutorialCont;
};

}  // namespace zb
