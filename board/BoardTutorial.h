// What the level board knows of the tutorials, which live above it: the squares of a tutorial turn, the hands it
// makes from templates, and the three moments it reports. The tutorials fill these in; a board without them (tests,
// tools) reports to nobody.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace zb {

class PetBoard;

// A board square of a tutorial turn: column and row, both from 0.
struct TutorialPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TutorialPoint&) const = default;
};

// The board's share of a tutorial turn: the one drag allowed, or the special piece to fire, and the squares lit.
struct TutorialTurnSquares {
    std::vector<TutorialPoint> matchSquares;
    std::vector<TutorialPoint> effectSquares;
    std::vector<TutorialPoint> highlightSquares;
};

// A pointing hand the board instantiates under its tutorial container (templates "TutorialBoardHand" and
// "VideoBoardHand"); the points are in that container's space.
class BoardTutorialHand : public Component {
  public:
    virtual void Init(const std::vector<Vector3>& points) = 0;
    virtual void Show(bool repeat) = 0;
    virtual void Remove(bool shouldDestroy) = 0;
    virtual bool IsShown() const = 0;
    // The video hand feeds touches through the board's camera; the tutorial hand ignores it.
    virtual void SetBoard(PetBoard* /*board*/) {}
};

// The moments the board reports; the tutorial container installs itself here.
class BoardTutorialListener {
  public:
    virtual ~BoardTutorialListener() = default;
    virtual void OnGameInit(int32_t mapId, int32_t levelId) = 0;
    virtual void OnGameMatchStart(PetBoard* board) = 0;
    virtual void OnGameMatchEnd(PetBoard* board) = 0;
    // The board is going (the level was left or ended): what the tutorials showed for it goes too.
    virtual void OnBoardGone(PetBoard* /*board*/) {}

    static inline BoardTutorialListener* installed = nullptr;
};

}  // namespace zb
