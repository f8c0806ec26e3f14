// A private X server for the window tests: Xvfb on a free display number, started by the test program itself and
// stopped when it ends. Tests skip with a clear message when Xvfb is not installed.
#pragma once

#include <string>

namespace zb::test {

class XvfbDisplay {
  public:
    // Starts once per process (later calls return the same answer); sets DISPLAY on success.
    static bool Ensure();
    // Why Ensure failed (empty on success).
    static const std::string& problem();
    static void Stop();
};

}  // namespace zb::test
