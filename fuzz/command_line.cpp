// The game's command line on arbitrary bytes (arguments separated by NUL bytes): the options are either refused
// with a reason or read into values the game can run with.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (char c : zb::fuzz::Text(data, size)) {
        if (c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    const zb::AppOptions o = zb::ParseOptions(args);
    if (!o.error.empty()) return 0;
    if (o.frames < -1) zb::fuzz::Fail("frames below -1", std::to_string(o.frames));
    if (!(o.dt > 0.0f && o.dt <= 1.0f)) zb::fuzz::Fail("frame time outside (0, 1]", std::to_string(o.dt));
    if (!o.screenshot.empty() && (o.headless || o.frames < 1)) zb::fuzz::Fail("a screenshot nothing draws");
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if ((args[i] == "--data-dir" || args[i] == "--resources") && args[i + 1].empty())
            zb::fuzz::Fail("an empty folder accepted", args[i]);
    }
    return 0;
}
