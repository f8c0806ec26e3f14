// The content check of a level's tutorial turns: the level is built in the scene "game" and its tutorial runs
// through the tutorials themselves (the container, the level tutorial and the board's commands), each forced move
// made by the scripted pointer. A turn whose move the board does not take, whose squares the board lacks, or a
// tutorial that does not finish, fails the level. The levels to check are the registry's records with a level id
// (GUITutorials::All), or LevelTutorialBase::ShippedTurns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTutorial.h"
#include "config/Constants.h"
#include "engine/base/Math.h"

namespace zb {

class Camera;
class GameBoard;
class HeadlessRunner;
class PetBoard;

struct TutorialTurnReport {
    bool fits = true;
    std::vector<std::string> problems;

    std::string Text() const;
};

// Needs a camera tagged "MainCamera", the scene "game" registered (RegisterBoardScene) and a game manager whose
// record has the level's tutorial not done; the tutorial is marked done in it when the turns fit, so run it on a
// record of its own. A scene without a tutorial container gets one for the check. The board scene is left at the
// end, and the active game is set back.
TutorialTurnReport CheckTutorialTurns(HeadlessRunner& runner, int32_t mapId, std::shared_ptr<Constants::Level> level,
                                      std::shared_ptr<Constants::LevelSet> set);

// The screen point (pixels) of a square's centre, through the pieces' container (which carries the board's scale)
// and `cam`, or the board's own camera when none is given.
Vector2 BoardSquareOnScreen(const GameBoard& board, TutorialPoint square, const Camera* cam = nullptr);
// A finger's drag: pressed on the first square, moved onto the second and let go there, over eight frames.
void SlideOnBoard(HeadlessRunner& runner, const PetBoard& board, TutorialPoint from, TutorialPoint to);

}  // namespace zb
