// The base of the game's listening components: on destruction during play it leaves every event name, so a destroyed
// window or manager never receives another event; during the application's own shutdown it leaves the bus alone.
#pragma once

#include <memory>

#include "core/IEventListener.h"
#include "engine/scene/Component.h"

namespace zb {

class SafeEventListener : public Component, public IEventListener {
  public:
    bool isQuitting = false;

    // Subclasses act on events here.
    void HandleEvent(const IEvent&) override {}
    // Subclasses release what they hold here; runs after the listener has left the bus.
    virtual void safeDestroyInner() {}

    // Leaves every event name, then safeDestroyInner().
    void safeDestroy();

    // Subclasses that override these call the base.
    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override;
};

}  // namespace zb
