// The JSON reader on arbitrary bytes: it either parses or raises JsonException, never anything worse. What parses is
// written, read again and compared with the first tree (aborting on any difference). The writer's documented
// losses are allowed: a float comes back to within its 7 written digits, and a whole float may come back as an
// integer.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace {

bool IsNumber(const zb::JsonValue& v) {
    return v.IsInt() || v.IsLong() || v.IsFloat();
}

double NumberOf(const zb::JsonValue& v) {
    return v.IsFloat() ? static_cast<double>(v.AsFloat()) : static_cast<double>(v.AsLong());
}

bool SameTree(const zb::JsonValue& a, const zb::JsonValue& b) {
    if (a.IsFloat() && IsNumber(b)) {
        const double x = NumberOf(a), y = NumberOf(b);
        return std::isfinite(x) && std::fabs(x - y) <= 1e-6 * std::fmax(std::fabs(x), std::fabs(y)) + 1e-44;
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case zb::JsonValue::Kind::Array: {
            const zb::JsonArray& x = a.AsArray();
            const zb::JsonArray& y = b.AsArray();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i) {
                if (!SameTree(x[i], y[i])) return false;
            }
            return true;
        }
        case zb::JsonValue::Kind::Object: {
            const zb::JsonObject& x = a.AsObject();
            const zb::JsonObject& y = b.AsObject();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (i->first != j->first || !SameTree(i->second, j->second)) return false;
            }
            return true;
        }
        default:
            return a == b;
    }
}

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\nwritten: %s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    zb::JsonValue first;
    try {
        first = zb::Json::Deserialize(input);
    } catch (const zb::JsonException&) {
        return 0;
    }
    const std::string written = zb::Json::Serialize(first);
    zb::JsonValue second;
    try {
        second = zb::Json::Deserialize(written);
    } catch (const zb::JsonException& e) {
        Fail(e.what(), written);
    }
    if (!SameTree(first, second)) Fail("the tree read back differs", written);
    return 0;
}
