/*
 * Turns the words of the command line into one AppOptions value and holds the help text that lists
 * them. ParseOptions walks the arguments from left to right; small helpers inside it fetch a
 * value, check it and write it to its field. A bad argument ends the reading at once and is
 * reported as text in the error field. Combinations are checked after the last argument, so the
 * order of the options makes no difference to them.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/net/WebAddress.h"

namespace zb {
namespace {

// Too large is kept apart from malformed so that a message can name the limit instead of claiming
// that a long row of digits is no number.
enum class Number { Ok, Malformed, TooLarge };

// The frame time of a headless run: below a tenth of a millisecond the game's timers and tweens barely move in a
// run of any length; above a second one frame skips whole animations.
constexpr float kMinDt = 0.0001f;
constexpr float kMaxDt = 1.0f;

// Accepts a number only when it fills the whole text. from_chars skips no spaces and takes no
// leading plus, and it stops at the first character that does not fit: "12x" leaves p at the x and
// is Malformed, as is "1.5" read as an integer. By then out has already been written (12 here), so
// a caller must look at the result before it uses out.
template <class T>
Number parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // An empty text ends here as invalid_argument, so s.front() below has a character to look at.
    // For digits past the limit p still moves behind them: "99999999999" as int32_t goes on to the
    // range test, while "99999999999x" is Malformed.
    if (p != s.data() + s.size() || ec == std::errc::invalid_argument) return Number::Malformed;
    // Out of range below the smallest value is still "not a number >= 0" for the options that take one.
    if (ec == std::errc::result_out_of_range) return s.front() == '-' ? Number::Malformed : Number::TooLarge;
    return ec == std::errc() ? Number::Ok : Number::Malformed;
}

// T cannot be deduced from the arguments, so the caller names it, and it must be the type the
// number was read into: int32_t prints 2147483647, uint32_t prints 4294967295.
template <class T>
std::string tooLarge(const char* option, const std::string& value) {
    return std::string(option) + " " + value + " is too large (at most " +
           std::to_string(std::numeric_limits<T>::max()) + ")";
}

}  // namespace

// The range of --dt repeats kMinDt and kMaxDt as plain words, so a change to either constant has
// to be made here and in the --dt message as well.
const char* UsageText() {
    return "Usage: zembrolia [options]\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "  --headless        run without a window or sound (fixed frame time)\n"
           "  --frames N        stop after N frames (headless default 600)\n"
           "  --dt SECONDS      frame time of the headless run, 0.0001 to 1 (default 0.016667)\n"
           "  --seed S          seed the shared random generator (reproducible runs)\n"
           "  --data-dir DIR    where the settings and saves live (default $XDG_DATA_HOME/zembrolia)\n"
           "  --resources DIR   where the compiled game resources are\n"
           "  --scene NAME      start in that scene (developer scenes: demo, windows, levelend, map_export,\n"
           "                    sounds, pets)\n"
           "  --screenshot FILE save the last frame of a windowed run as PNG (needs --frames N, N >= 1)\n"
           "  --capture-dir DIR F5 saves a large screenshot of the cameras into DIR (developer option)\n"
           "  --movie-dir DIR   record every frame as DIR/scene1/scene1_NNNNN.png at 30 frames a second\n"
           "  --autoplay MAP:LEVEL  play that level with the automatic player, headless (see --runs, --seed)\n"
           "  --autoplay MAP    the same for every level of the map: one CSV report line per level\n"
           "  --runs N          number of autoplay runs (default 1)\n"
           "  --level MAP:LEVEL play that level at once, with its interface (developer option)\n"
           "  --video ok|fail|none  the local advert stand-in: its adverts are watched to the end, broken off, or\n"
           "                    none is ever ready (developer option; without it no advert is ever loaded)\n"
           "  --notifications local  plan the local notifications into DATA-DIR/notifications.json on leaving\n"
           "  --achievements local   sign in to the local game-services stand-in, DATA-DIR/achievements.json\n"
           "  --social local    log in to the local social test account and report a local push token (developer\n"
           "                    option; the development server links the account)\n"
           "  --wheel FILE      seed the lucky wheel's data from a JSON file in the record's wheel form\n"
           "  --server URL      the game server's base address (https://host[:port]/path/), in place of the\n"
           "                    deployment's\n"
           "  --server-ca FILE  trust the authorities of this PEM file for the game server (a test server's)\n";
}

// The first element is already read as an option, so args must come without the program name. A
// failed parse returns the fields filled so far, so the caller has to look at error before it uses
// anything else.
AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it begins with. At the end of the list it
        // sets the error and gives null; callers test for null first, so that this message is not
        // replaced.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                o.error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Moving i makes the loop skip the value. The reference a still names the option,
            // because it is bound to that element and not to the index.
            return &args[++i];
        };
        // A path given empty would fall back to the default in silence.
        auto path = [&](const char* name, const char* what, std::string& out) {
            const std::string* v = value(name);
            if (v && v->empty()) o.error = std::string(name) + " needs " + what + "; it was given an empty value";
            if (v) out = *v;
        };
        // MAP:LEVEL; where a whole map is allowed, MAP alone gives level -1.
        auto mapLevel = [&](const char* name, std::optional<std::pair<int32_t, int32_t>>& out, bool wholeMap) {
            const std::string* v = value(name);
            const size_t colon = v ? v->find(':') : std::string::npos;
            int32_t map = 0, level = -1;
            // Without a colon substr(0, npos) is the whole text. Without a value both reads count
            // as Ok and bad stays false, so the error set by value() stands.
            const Number mapRead = v ? parseNumber(v->substr(0, colon), map) : Number::Ok;
            const Number levelRead =
                v && colon != std::string::npos ? parseNumber(v->substr(colon + 1), level) : Number::Ok;
            const bool hasLevel = colon != std::string::npos;
            // A map alone is bad only where wholeMap is false. "3:" is bad because the empty level
            // is Malformed, and "3:-1" because the level reads well but lies below zero.
            const bool bad = v && (mapRead != Number::Ok || map < 0 ||
                                   (hasLevel ? levelRead != Number::Ok || level < 0 : !wholeMap));
            // Whole numbers >= 0 in the right shape, but past the largest id: say so, not that they are no numbers.
            auto fits = [](Number read, int32_t n) {
                return read == Number::TooLarge || (read == Number::Ok && n >= 0);
            };
            // True only if the shape is right and size is the sole trouble: "99999999999:x" gets
            // the general message, as does "99999999999" alone for --level, which needs two
            // numbers.
            const bool tooLargeOnly =
                bad && (hasLevel || wholeMap) && fits(mapRead, map) && (!hasLevel || fits(levelRead, level));
            if (tooLargeOnly) {
                const std::string part = mapRead == Number::TooLarge ? v->substr(0, colon) : v->substr(colon + 1);
                o.error = std::string(name) + " " + *v + ": " + part + " is too large (at most " +
                          std::to_string(std::numeric_limits<int32_t>::max()) + ")";
            } else if (bad) {
                o.error = std::string(name) + (wholeMap ? " takes MAP:LEVEL or MAP, whole numbers >= 0"
                                                        : " takes MAP:LEVEL, two whole numbers >= 0");
            } else if (v) {
                out = std::pair{map, level};
            }
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            // Read straight into the field: -1 stays there as the sign that no count was given,
            // which is why a negative count on the command line is refused. Zero passes here.
            const Number n = v ? parseNumber(*v, o.frames) : Number::Ok;
            if (n == Number::TooLarge) {
                o.error = tooLarge<int32_t>("--frames", *v);
            } else if (v && (n != Number::Ok || o.frames < 0)) {
                o.error = "--frames takes a whole number >= 0";
            }
        } else if (a == "--dt") {
            const std::string* v = value("--dt");
            float dt = 0;
            // Written as a negated range so that "nan", which from_chars accepts, is refused too:
            // every ordering comparison with it is false.
            if (v && (parseNumber(*v, dt) != Number::Ok || !(dt >= kMinDt && dt <= kMaxDt))) {
                o.error = "--dt takes seconds from 0.0001 to 1";
            } else if (v) {
                o.dt = dt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            uint32_t s = 0;
            // For an unsigned type from_chars takes no minus sign, so "-5" comes back Malformed
            // and needs no test of its own.
            const Number n = v ? parseNumber(*v, s) : Number::Ok;
            if (n == Number::TooLarge) {
                o.error = tooLarge<uint32_t>("--seed", *v);
            } else if (n != Number::Ok) {
                o.error = "--seed takes a whole number >= 0";
            } else if (v) {
                o.seed = s;
            }
        } else if (a == "--data-dir") {
            path("--data-dir", "a folder", o.dataDir);
        } else if (a == "--scene") {
            path("--scene", "a scene name", o.scene);
        } else if (a == "--screenshot") {
            path("--screenshot", "a file name", o.screenshot);
        } else if (a == "--capture-dir") {
            path("--capture-dir", "a folder", o.captureDir);
        } else if (a == "--movie-dir") {
            path("--movie-dir", "a folder", o.movieDir);
        } else if (a == "--autoplay") {
            mapLevel("--autoplay", o.autoplay, true);
        } else if (a == "--level") {
            mapLevel("--level", o.level, false);
        } else if (a == "--runs") {
            const std::string* v = value("--runs");
            if (v && (parseNumber(*v, o.runs) != Number::Ok || o.runs < 1 || o.runs > 100000))
                o.error = "--runs takes a whole number from 1 to 100000";
        } else if (a == "--video") {
            const std::string* v = value("--video");
            if (v && *v != "ok" && *v != "fail" && *v != "none") {
                o.error = "--video takes ok, fail or none";
            } else if (v) {
                o.video = *v;
            }
        } else if (a == "--notifications" || a == "--achievements" || a == "--social") {
            const std::string* v = value(a.c_str());
            if (v && *v != "local" && *v != "none") {
                o.error = a + " takes local or none";
            } else if (v) {
                (a == "--notifications" ? o.notifications : a == "--achievements" ? o.achievements : o.social) = *v;
            }
        } else if (a == "--wheel") {
            path("--wheel", "a file name", o.wheelFile);
        } else if (a == "--server") {
            if (const std::string* v = value("--server")) {
                if (!WebAddress::IsHttps(*v) || v->find_first_of("?# ") != std::string::npos)
                    o.error = "--server takes an https address with a host and no query (https://host[:port]/path/)";
                else
                    o.server = *v;
            }
        } else if (a == "--server-ca") {
            path("--server-ca", "a file name", o.serverCa);
        } else if (a == "--resources") {
            path("--resources", "a folder", o.resourceDir);
        } else {
            o.error = "unknown option " + a;
        }
        // Stopping at the first bad argument keeps its message from being overwritten by one about
        // a later argument.
        if (!o.error.empty()) return o;
    }
    // Each of these picks what the run starts with; two at once leave it unclear which one was meant.
    if (o.level && (o.autoplay || !o.scene.empty())) {
        o.error = std::string("--level cannot be combined with ") + (o.autoplay ? "--autoplay" : "--scene");
        return o;
    }
    // A screenshot is the last drawn frame of a window: without a window or a last frame there is nothing to save.
    if (!o.screenshot.empty() && o.headless) {
        o.error = "--screenshot needs a window; a --headless run draws nothing";
    } else if (!o.screenshot.empty() && o.frames < 1) {
        // The default of -1 also fails this test, so --screenshot without --frames is refused.
        o.error = "--screenshot needs --frames N with N >= 1 (the frame it saves is the last one)";
    }
    return o;
}

}  // namespace zb
