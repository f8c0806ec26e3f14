// The record that travels over the event bus. Its name is its class name; listeners register for that name.
#pragma once

#include <string>

namespace zb {

class IEvent {
  public:
    virtual ~IEvent() = default;
    virtual std::string GetName() const = 0;
};

}  // namespace zb
