#include "platform/PlatformStandIn.h"

#include "core/Utils.h"

namespace zb {

void PlatformStandIn::Record(std::string call) {
    // Bounded: a long session must not grow a list nobody reads.
    constexpr size_t kKept = 256;
    if (calls_.size() >= kKept) calls_.erase(calls_.begin());
    Utils::DebugLog(std::string(service_) + ": " + call);
    calls_.push_back(std::move(call));
}

}  // namespace zb
