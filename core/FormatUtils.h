// Number and countdown formats shown by the map bars, the lives window, the lucky wheel and the cafe.
#pragma once

#include <cstdint>
#include <string>

namespace zb {

class FormatUtils {
  public:
    FormatUtils() = default;

    // `val` with a single space between groups of three digits, in every language.
    static std::string FormatNumber(int32_t val);
    // "mm:ss" of the time within the hour (3725 s gives 02:05); a negative time shows as 00:00.
    static std::string FormatTimeLeftMS(int32_t left);
    // "hh:mm:ss", hours not wrapped (360000 s gives 100:00:00); a negative time shows as 00:00:00.
    static std::string FormatTimeLeftHMS(int32_t left);
    // The largest unit that fits and the next smaller one: "1d 1h", "1h 0m", "1m 1s", "45s", "10d".
    static std::string FormatTimeLeft2Text(int32_t left);
};

}  // namespace zb
