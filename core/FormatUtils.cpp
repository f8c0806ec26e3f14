#include "core/FormatUtils.h"

#include <cmath>

#include "core/Sprintf.h"
#include "core/T.h"

namespace zb {

namespace {

// The countdowns divide in single precision and round down, as the shown values have always been computed.
int32_t FloorDiv(int32_t value, float divisor) {
    return static_cast<int32_t>(std::floor(static_cast<float>(value) / divisor));
}

struct HoursMinutesSeconds {
    int32_t h, m, s;
};

HoursMinutesSeconds Split(int32_t left) {
    const int32_t h = FloorDiv(left, 3600.0f);
    const int32_t m = FloorDiv(left - 3600 * h, 60.0f);
    return {h, m, left - 3600 * h - 60 * m};
}

}  // namespace

std::string FormatUtils::FormatNumber(int32_t val) {
    return T::formatNumber(val, " ");
}

std::string FormatUtils::FormatTimeLeftMS(int32_t left) {
    // The lives countdown can dip below 0 for a moment before the life is credited; show it as zero.
    if (left < 0) left = 0;
    const HoursMinutesSeconds t = Split(left);
    return Sprintf::s("%02d:%02d", t.m, t.s);
}

std::string FormatUtils::FormatTimeLeftHMS(int32_t left) {
    if (left < 0) left = 0;
    const HoursMinutesSeconds t = Split(left);
    return Sprintf::s("%02d:%02d:%02d", t.h, t.m, t.s);
}

std::string FormatUtils::FormatTimeLeft2Text(int32_t left) {
    if (left > 864000) return Sprintf::s(T::_("%dd"), FloorDiv(left, 86400.0f));
    if (left > 86400) {
        const int32_t days = FloorDiv(left, 86400.0f);
        return Sprintf::s(T::_("%dd %dh"), days, FloorDiv(left - 86400 * days, 3600.0f));
    }
    if (left > 3600) {
        const int32_t hours = FloorDiv(left, 3600.0f);
        return Sprintf::s(T::_("%dh %dm"), hours, FloorDiv(left - 3600 * hours, 60.0f));
    }
    if (left > 60) {
        const int32_t minutes = FloorDiv(left, 60.0f);
        return Sprintf::s("%dm %ds", minutes, left - 60 * minutes);
    }
    return Sprintf::s("%ds", left);
}

}  // namespace zb
