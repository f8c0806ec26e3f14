// Facts about the device the game runs on: language, screen size, platform kind, data folder and app version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zb {

class Platform {
  public:
    // The device's language as a lower-case locale name ("de_at", "en_us"), read from LC_ALL, then LC_MESSAGES,
    // then LANG (the first one set and non-empty); codeset and modifier are dropped. The C/POSIX locale and an
    // unset environment give "en". Read afresh at every call.
    static std::string Language();

    // Screen size in pixels; the backend sets it when it opens its window. Portrait 720x1280 until then.
    static int32_t ScreenWidth();
    static int32_t ScreenHeight();
    static void SetScreenSize(int32_t width, int32_t height);

    // Neither the engine's editor nor a phone: the game runs as a desktop player.
    static bool IsEditor() { return false; }
    static bool IsMobile() { return false; }

    // The user's data folder, where the settings live: the folder set with SetDataFolder (--data-dir), otherwise
    // $XDG_DATA_HOME/zembrolia (when that is an absolute path), otherwise ~/.local/share/zembrolia.
    static std::filesystem::path DataFolder();
    // An empty path goes back to the default.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DefaultDataFolder();

    // The application's version ("1.0.2"), fixed by the build.
    static std::string_view Version();
};

}  // namespace zb
