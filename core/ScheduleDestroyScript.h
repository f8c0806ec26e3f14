// Destroys its object after a delay on the object's own timer, so nothing is left behind once the object is gone.
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class GameObject;

class ScheduleDestroyScript : public Component {
  public:
    bool isScheduled = false;

    // Adds a fresh component to `go` and schedules it.
    static void ScheduleDestroy(GameObject* go, float delay);
    // Arms the destruction of this component's object; a delay of 0 or less asks for it at once.
    void schedule(float delay);

  private:
    void destroyStep();
};

}  // namespace zb
