// A base whose clean-up hook runs when its object is destroyed during play, never while the whole application
// closes (when the objects the clean-up would touch may already be gone).
#pragma once

#include "engine/scene/Component.h"

namespace zb {

class SafeDestroyScript : public Component {
  public:
    bool isQuitting = false;

    // The clean-up; empty here.
    virtual void safeDestroy() {}

    // Subclasses that override these call the base.
    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override;
};

}  // namespace zb
