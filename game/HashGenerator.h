// The random 32-character identifier stored as the device hash. It only has to differ between devices and
// installations: it is no secret and proves nothing. All arithmetic is 32-bit signed with wrap-around (done on
// unsigned values underneath) and the modulus M is 2147483640.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class HashGenerator {
  public:
    static constexpr int32_t M = 2147483640;

    // 32 upper-case hexadecimal digits from the integer and text seeds, the clocks and the frame count.
    static std::string Generate(const std::vector<int32_t>& iseeds, const std::vector<std::string>& sseeds);

    // `seed` starts at the current Unix time; the AddSeed calls fold values into it.
    HashGenerator();
    void AddSeed(int32_t value);
    void AddSeed(const std::string* value);  // a null text is ignored
    int32_t seed = 0;

    // The steps of the algorithm, public for their tests.
    static int32_t add(int32_t h, int32_t v);
    static int32_t mix(int32_t s);
    static int32_t fold(int32_t h, int32_t v) { return mix(add(h, v)); }
    static int32_t textValue(std::string_view text);
};

}  // namespace zb
