#include "config/TableRecord.h"

#include <charconv>

#include "core/Utils.h"

namespace zb {

double WidenJsonFloat(float value, JsonDoubles mode) {
    if (mode == JsonDoubles::Single) return static_cast<double>(value);
    // The shortest decimal that gives back this float is the number as it was written (for up to 7 digits).
    char text[64];
    auto written = std::to_chars(text, text + sizeof(text), value);
    double result = value;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, result);
    return result;
}

void LogTableJsonFailure(const std::exception& e) {
    Utils::DebugException(e);
}

}  // namespace zb
