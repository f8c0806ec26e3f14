// The command record of the social login; its one listener is the social-login component, which compares `type`
// for equality.
#pragma once

#include <cstdint>
#include <string>

#include "core/IEvent.h"

namespace zb {

class FacebookEvent : public IEvent {
  public:
    static constexpr int32_t CHECK_EXISTING = 1;
    static constexpr int32_t REGISTER = 2;
    static constexpr int32_t LOG_OUT = 4;
    static constexpr int32_t REAUTHORIZE = 8;

    int32_t type = 0;

    explicit FacebookEvent(int32_t type) : type(type) {}

    std::string GetName() const override { return "FacebookEvent"; }
};

}  // namespace zb
