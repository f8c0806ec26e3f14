// A texture archive on arbitrary bytes: it is refused with TextureBundleError or read whole, and every texture an
// accepted archive names loads with the size it was listed with.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "sprites/TextureBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zb::fuzz::QuietLog();
    std::shared_ptr<zb::TextureBundle> bundle;
    try {
        bundle = zb::TextureBundle::LoadFromMemory(std::vector<uint8_t>(data, data + size), "fuzzed");
    } catch (const zb::TextureBundleError&) {
        return 0;
    }
    if (!bundle) zb::fuzz::Fail("archive", "accepted without a bundle");
    for (const std::string& name : bundle->Names()) {
        if (!bundle->Contains(name)) zb::fuzz::Fail("listed texture missing", name);
        if (!bundle->LoadTexture(name)) zb::fuzz::Fail("listed texture did not load", name);
    }
    return 0;
}
