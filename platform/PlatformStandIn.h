// What the stand-ins of the device's platform services share: each call is logged and kept in a list that tests
// read, so the game's calls are visible before the real services exist.
#pragma once

#include <string>
#include <vector>

namespace zb {

class PlatformStandIn {
  public:
    // Every call so far, oldest first, as "<Operation>(<arguments>)".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  protected:
    explicit PlatformStandIn(const char* service) : service_(service) {}
    void Record(std::string call);

  private:
    const char* service_;
    std::vector<std::string> calls_;
};

}  // namespace zb
