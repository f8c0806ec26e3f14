// The broadcast that a player value changed. Listeners compare `type` for equality with the constants they care for
// or with ALL, never as a mask: a sum of constants reaches nobody.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/IEvent.h"

namespace zb {

class ValueUpdateEvent : public IEvent {
  public:
    static constexpr int32_t ALL = 0xFFFF;
    static constexpr int32_t COINS = 1;
    static constexpr int32_t CRACKERS = 2;
    static constexpr int32_t POWERUPS = 4;
    static constexpr int32_t SETTINGS = 8;
    static constexpr int32_t FACEBOOK = 16;
    static constexpr int32_t GPS = 32;
    static constexpr int32_t MAP = 64;
    static constexpr int32_t WHEEL = 128;
    static constexpr int32_t PETS = 256;
    static constexpr int32_t MAP_LOADED = 512;
    static constexpr int32_t LIVES = 1024;
    static constexpr int32_t HAPPINESS = 2048;

    int32_t type = ALL;
    bool animate = false;
    int32_t param = 0;
    int32_t param2 = 0;
    std::string sparam;

    ValueUpdateEvent() = default;
    ValueUpdateEvent(int32_t type, bool animate, int32_t param, int32_t param2)
        : type(type), animate(animate), param(param), param2(param2) {}
    ValueUpdateEvent(int32_t type, std::string sparam) : type(type), sparam(std::move(sparam)) {}

    std::string GetName() const override { return "ValueUpdateEvent"; }
};

}  // namespace zb
