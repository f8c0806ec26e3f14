// What the fuzz targets share: a finding aborts with a line saying what went wrong, and the readers' log lines
// (one for nearly every bad input) are dropped so that they do not slow the run down.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "engine/base/Log.h"

namespace zb::fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

inline void QuietLog() {
    static const bool quiet = [] {
        SetLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The JSON tree of the bytes, or nothing when the reader refuses them (as it must, with JsonException).
inline std::optional<JsonValue> ParsedJson(const uint8_t* data, size_t size) {
    try {
        return Json::Deserialize(Text(data, size));
    } catch (const JsonException&) {
        return std::nullopt;
    }
}

}  // namespace zb::fuzz
