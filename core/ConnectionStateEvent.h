// The connection state on the event bus: the connection manager sends it as its state changes and answers GET_STATE
// by sending its current state again; the badge listens. Listeners compare `type` for equality.
#pragma once

#include <cstdint>
#include <string>

#include "core/IEvent.h"

namespace zb {

class ConnectionStateEvent : public IEvent {
  public:
    static constexpr int32_t GET_STATE = 1;
    static constexpr int32_t STATE_CONNECTED = 2;
    static constexpr int32_t STATE_CONNECTING = 4;

    int32_t type = 0;

    explicit ConnectionStateEvent(int32_t type) : type(type) {}

    std::string GetName() const override { return "ConnectionStateEvent"; }
};

}  // namespace zb
