// A fetched picture on arbitrary bytes: it decodes into a texture within the size limit, or gives no texture and a
// reason; it never crashes or reads past its bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/WebPicture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zb::fuzz::QuietLog();
    std::string why;
    const auto texture = zb::WebPicture::Decode(std::vector<uint8_t>(data, data + size), "fuzzed", &why);
    if (!texture && why.empty()) zb::fuzz::Fail("refused picture", "no reason given");
    return 0;
}
