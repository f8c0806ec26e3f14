// The settings file decoder on arbitrary bytes: it either reads them or refuses them with a reason, never anything
// worse. What it reads is encoded again, and those bytes must read back to the same values and encode to the same
// bytes (aborting on any difference).
//
// The first byte picks the mode. Even: the rest is a whole file. Odd: the rest is a payload, and a header with the
// right length and checksum is put in front of it, so that the fuzzer reaches the entry reader without having to
// find a matching CRC-32 first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/SettingsStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Floats compare by their bits: a NaN must come back as the same NaN, and -0 as -0.
bool SameValue(const zb::SettingsStore::Value& a, const zb::SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float* y = std::get_if<float>(&b);
        return std::memcmp(x, y, sizeof *x) == 0;
    }
    return a == b;
}

bool SameValues(const zb::SettingsStore::Values& a, const zb::SettingsStore::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !SameValue(i->second, j->second)) return false;
    }
    return true;
}

}  // namespace

using zb::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string file = (data[0] & 1u) != 0 ? zb::SettingsStore::SealPayload(rest) : std::string(rest);

    zb::SettingsStore::Values first;
    std::string problem;
    if (!zb::SettingsStore::DecodeFile(file, first, &problem)) {
        if (problem.empty()) Fail("refused without a reason", "");
        if (!first.empty()) Fail("refused but left values behind", problem);
        return 0;
    }

    const std::string written = zb::SettingsStore::EncodeFile(first);
    zb::SettingsStore::Values second;
    if (!zb::SettingsStore::DecodeFile(written, second, &problem)) Fail("its own encoding does not read", problem);
    if (!SameValues(first, second)) Fail("the values read back differ", std::to_string(second.size()) + " values");
    if (zb::SettingsStore::EncodeFile(second) != written) Fail("the second encoding differs", "");
    return 0;
}
