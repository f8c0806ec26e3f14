// The command record of the board; its one listener is the board's driver component.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/IEvent.h"
#include "engine/base/Math.h"

namespace zb {

class GameObject;

class BoardEvent : public IEvent {
  public:
    using BoolCallback = std::function<void(bool)>;
    // A tutorial highlight: the object to show and two pairs of floats (a position and a size).
    using TutorialCallback = std::function<void(GameObject*, Vector2, Vector2)>;

    std::string action;
    int32_t param = 0;
    int32_t param2 = 0;
    BoolCallback callback;
    // The in-level tutorial's turn, carried to the board unread: a `const LevelTutorialData::Turn*` of the tutorials
    // (which this layer cannot name); empty for none.
    std::any tutorialTurn;
    Vector2 position;
    Vector2 scale;
    TutorialCallback tutorialCallback;

    BoardEvent() = default;
    BoardEvent(std::string action, int32_t param, BoolCallback callback)
        : action(std::move(action)), param(param), callback(std::move(callback)) {}
    BoardEvent(std::string action, int32_t param, int32_t param2)
        : action(std::move(action)), param(param), param2(param2) {}
    // Takes a pointer only, so that ("PlusXMoves", 5) cannot pass for a turn.
    template <class Turn>
    BoardEvent(std::string action, const Turn* tutorialTurn) : action(std::move(action)), tutorialTurn(tutorialTurn) {}
    BoardEvent(std::string action, Vector2 position, Vector2 scale, TutorialCallback tutorialCallback)
        : action(std::move(action)), position(position), scale(scale), tutorialCallback(std::move(tutorialCallback)) {}

    std::string GetName() const override { return "BoardEvent"; }
};

}  // namespace zb
