// The deployment file on arbitrary bytes (the first byte picks a debug or a release build): whatever it holds, the
// values the game uses are sound. The server base is an HTTPS address (or, in a debug build only, a plain-HTTP
// one) ending with "/", and the other addresses are HTTPS.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/Config.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    zb::fuzz::QuietLog();
    const bool isDebug = (data[0] & 1u) != 0;
    const zb::Config::Deployment d = zb::Config::ReadDeployment(zb::fuzz::Text(data + 1, size - 1), isDebug);
    const bool secure = StartsWith(d.APP_URL, "https://");
    if (!secure && !(isDebug && StartsWith(d.APP_URL, "http://"))) zb::fuzz::Fail("server base", d.APP_URL);
    if (d.APP_URL.back() != '/') zb::fuzz::Fail("server base without its slash", d.APP_URL);
    if (!StartsWith(d.CDN_URL, "https://")) zb::fuzz::Fail("content address", d.CDN_URL);
    if (!StartsWith(d.FACEBOOK_IMAGE_URL, "https://")) zb::fuzz::Fail("picture address", d.FACEBOOK_IMAGE_URL);
    return 0;
}
