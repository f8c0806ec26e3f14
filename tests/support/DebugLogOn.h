// Switches the debug log on for a test's lifetime (it is off in release builds), so a test that reads debug lines
// passes in every build type. Tests that link the core services only.
#pragma once

#include "core/Utils.h"

namespace zb::test {

class DebugLogOn {
  public:
    DebugLogOn() : previous_(Utils::debugLogEnabled) { Utils::debugLogEnabled = true; }
    ~DebugLogOn() { Utils::debugLogEnabled = previous_; }
    DebugLogOn(const DebugLogOn&) = delete;
    DebugLogOn& operator=(const DebugLogOn&) = delete;

  private:
    bool previous_;
};

}  // namespace zb::test
