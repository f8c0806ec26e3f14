// "<prefix><n>", the names and keys tests make in loops. Built by appending: GCC 12's -Wrestrict misreads
// `"k" + std::to_string(n)` once inlined in optimised builds, and the release-type builds stop on warnings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zb::test {

inline std::string Numbered(std::string_view prefix, int64_t n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

}  // namespace zb::test
