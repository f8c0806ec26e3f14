#include "app/Options.h"

#include <charconv>

namespace zb {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* UsageText() {
    return "Usage: zembrolia [options]\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "  --headless        run without a window or sound (fixed frame time)\n"
           "  --frames N        stop after N frames (headless default 600)\n"
           "  --dt SECONDS      frame time of the headless run (default 0.016667)\n"
           "  --seed S          seed the shared random generator (reproducible runs)\n"
           "  --data-dir DIR    where the settings and saves live (default $XDG_DATA_HOME/zembrolia)\n"
           "  --resources DIR   where the compiled game resources are\n"
           "  --scene NAME      start in that scene (developer scenes: demo, windows, levelend)\n"
           "  --screenshot FILE save the last frame of a windowed run as PNG (use with --frames)\n";
}

AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                o.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (v && (!parseNumber(*v, o.frames) || o.frames < 0)) o.error = "--frames takes a whole number >= 0";
        } else if (a == "--dt") {
            const std::string* v = value("--dt");
            float dt = 0;
            if (v && (!parseNumber(*v, dt) || !(dt > 0.0f && dt <= 1.0f))) {
                o.error = "--dt takes seconds in (0, 1]";
            } else if (v) {
                o.dt = dt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            uint32_t s = 0;
            if (v && !parseNumber(*v, s)) {
                o.error = "--seed takes a whole number";
            } else if (v) {
                o.seed = s;
            }
        } else if (a == "--data-dir") {
            if (const std::string* v = value("--data-dir")) o.dataDir = *v;
        } else if (a == "--scene") {
            if (const std::string* v = value("--scene")) o.scene = *v;
        } else if (a == "--screenshot") {
            if (const std::string* v = value("--screenshot")) o.screenshot = *v;
        } else if (a == "--resources") {
            if (const std::string* v = value("--resources")) o.resourceDir = *v;
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) break;
    }
    return o;
}

}  // namespace zb
