// What the event bus delivers to. A listener stays registered until it detaches or is destroyed.
#pragma once

#include <memory>

#include "core/IEvent.h"
#include "engine/scene/Object.h"

namespace zb {

class IEventListener {
  public:
    IEventListener() : life_(std::make_shared<LifeToken>()) {}
    IEventListener(const IEventListener&) = delete;
    IEventListener& operator=(const IEventListener&) = delete;
    virtual ~IEventListener() { life_->alive = false; }

    virtual void HandleEvent(const IEvent& evt) = 0;

    // Reads dead once the listener must no longer be called. The bus keeps it beside every registration, so that a
    // listener destroyed in the middle of a delivery is skipped rather than called. An engine object (a component)
    // answers its own life token, which dies when its destruction takes effect, not when its memory goes.
    virtual std::shared_ptr<LifeToken> listenerLife() const {
        if (const auto* object = dynamic_cast<const Object*>(this)) return object->lifeToken();
        return life_;
    }

  private:
    std::shared_ptr<LifeToken> life_;
};

}  // namespace zb
