// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zb {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    int32_t frames = -1;  // -1: run until the window closes (headless default: 600)
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string resourceDir;
    std::string scene;       // developer option: the first scene by name ("windows")
    std::string screenshot;  // windowed runs: a PNG of the last frame
    std::string captureDir;  // developer option: F5 writes a large screenshot here
    std::string movieDir;    // developer option: every frame is written here as a numbered picture
    std::string error;       // set when the arguments could not be read
    // --autoplay MAP:LEVEL: seeded playouts of one level by the automatic player, headless; --autoplay MAP gives
    // level -1: the report of every level of the map
    std::optional<std::pair<int32_t, int32_t>> autoplay;
    int32_t runs = 1;
    // --level MAP:LEVEL: that level's board at once, with its interface (developer option)
    std::optional<std::pair<int32_t, int32_t>> level;
    // --video ok|fail|none: the local advert stand-in and how its adverts end (developer option)
    std::string video;
    // --notifications local|none, --achievements local|none: the local stand-ins of the notification service and
    // the store's game services, writing into the data folder (developer options; none: the null services)
    std::string notifications;
    std::string achievements;
    // --social local|none: the local stand-ins of the social login and push messaging, a local test account and a
    // local push token kept in the data folder (developer option; none: the null plug-ins)
    std::string social;
    // --wheel FILE: the lucky wheel's data, in the record's wheel form, seeded into the player's record
    std::string wheelFile;
    // --server URL: the game server's base address (https; a "/" is added when missing), in place of the
    // deployment's; --server-ca FILE: the PEM file of the authorities to trust for it
    std::string server;
    std::string serverCa;
};

AppOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace zb
