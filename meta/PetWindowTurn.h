// The slow turn behind the pet windows' pet: one turn about z in 10 s, linear, over and over. It runs on the
// background's own queue, so that starting or stopping it never touches the window's own show and hide tweens.
#pragma once

#include "engine/scene/Object.h"

namespace zb {

class GameObject;

class PetWindowTurn {
  public:
    // Stops what turns `bg` and starts the turn again from 0.
    static void Start(GameObject* bg);
    static void Stop(GameObject* bg);
    // Stops the turn 0.3 s later, on the timer of `window` (the window's object), unless the window shows again by
    // then: a window reopened at once keeps its turn.
    static void StopLater(GameObject* window, Handle<GameObject> bg);
};

}  // namespace zb
