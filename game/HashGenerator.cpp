/*
 * Condenses numbers, texts, clocks and the frame count into one 32-bit value, which seeds a
 * Mersenne Twister that draws 32 hexadecimal digits. Folding reseeds a twister at each step, so
 * the order of the inputs matters. Generate works on a local value and does not read the object's
 * `seed`, which the constructor and AddSeed maintain.
 */
#include "game/HashGenerator.h"

#include "core/MersenneTwister.h"
#include "core/NumberText.h"
#include "core/Utf16.h"
#include "core/Utils.h"
#include "engine/base/Time.h"

namespace zb {

namespace {

int32_t Wrapped(uint32_t v) {
    return static_cast<int32_t>(v);
}

// The platform's text of the clock in microseconds, read back by the lenient parse (which keeps its digits).
int32_t ParsedMicros(float seconds) {
    return Utils::ParseInt(FloatToText(seconds * 1000000.0f));
}

}  // namespace

// The sign of `v` is lost: adding 3 or -3 to 5 gives 8. The result can be negative after a wrap:
// 2147483639 plus 10 wraps to -2147483647, which leaves -7.
int32_t HashGenerator::add(int32_t h, int32_t v) {
    const int32_t magnitude = v < 0 ? Wrapped(0u - static_cast<uint32_t>(v)) : v;  // |INT_MIN| wraps to itself
    const int32_t sum = Wrapped(static_cast<uint32_t>(h) + static_cast<uint32_t>(magnitude));
    return sum % M;  // keeps the sign of the dividend
}

int32_t HashGenerator::mix(int32_t s) {
    MersenneTwister twister(s);
    return twister.RandomRange(0, M);
}

// A plain sum, so letter order does not count: "AB" and "BA" both give 131.
int32_t HashGenerator::textValue(std::string_view text) {
    int32_t h = 0;
    for (char16_t unit : Utf16::ToUnits(text)) h = Wrapped(static_cast<uint32_t>(h) + unit) % M;
    return h;
}

HashGenerator::HashGenerator() : seed(Utils::GetUnixTimestamp()) {}

void HashGenerator::AddSeed(int32_t value) {
    seed = fold(seed, value);
}

void HashGenerator::AddSeed(const std::string* value) {
    if (value) seed = fold(seed, textValue(*value));
}

std::string HashGenerator::Generate(const std::vector<int32_t>& iseeds, const std::vector<std::string>& sseeds) {
    int32_t h = 0;
    for (int32_t v : iseeds) h = fold(h, v);
    h = fold(h, Utils::GetUnixTimestamp());
    h = fold(h, static_cast<int32_t>(Time::realtimeSinceStartup() * 100.0f));
    for (const std::string& s : sseeds) h = fold(h, textValue(s));
    h = fold(h, Utils::GetUnixTimestamp());
    h = fold(h, Time::frameCount());
    h = fold(h, ParsedMicros(Time::time()));
    const int32_t r = ParsedMicros(Time::realtimeSinceStartup());
    // The last clock value is added without a mix, since the twister seeded here does that work.
    MersenneTwister twister(add(h, r));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(32);
    for (int i = 0; i < 32; ++i) out += kDigits[twister.RandomRange(0, 16)];
    return out;
}

}  // namespace zb
