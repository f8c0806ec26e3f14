/*
 * Answers questions about the device from file-level state and the process environment. The
 * setters change the screen size and the data folder override, while the language and the default
 * folder are worked out again at each call. The data folder is resolved in steps: the override,
 * XDG_DATA_HOME, a home folder from HOME or the user database, and last a relative folder.
 */
#include "engine/platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"

namespace zb {
namespace {

constexpr int32_t kDefaultScreenWidth = 720;
constexpr int32_t kDefaultScreenHeight = 1280;
constexpr const char* kAppFolderName = "zembrolia";

int32_t screenWidth = kDefaultScreenWidth;
int32_t screenHeight = kDefaultScreenHeight;

std::filesystem::path& dataFolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

// Unset and empty variables both come back as an empty view, so callers need one test. The view
// points into the environment's own storage and must not be kept across changes to it.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

std::filesystem::path homeFolder() {
    std::string_view home = environment("HOME");
    if (!home.empty() && home.front() == '/') return std::filesystem::path(home);
    // No usable HOME (a service or a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes serve then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, hence the test of `found`. Its strings
    // lie in `buffer`, so the path is copied out before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return std::filesystem::path(found->pw_dir);
    }
    return {};
}

}  // namespace

std::string Platform::Language() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.empty()) break;
    }
    // "de_AT.UTF-8" is cut at the dot to "de_AT" and lowered below to "de_at"; with neither mark
    // present, substr keeps the whole name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    std::string lower(locale);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

int32_t Platform::ScreenWidth() {
    return screenWidth;
}
int32_t Platform::ScreenHeight() {
    return screenHeight;
}

void Platform::SetScreenSize(int32_t width, int32_t height) {
    // One bad dimension rejects the pair, so the stored size always stays positive.
    if (width <= 0 || height <= 0) {
        LogWarning("Platform: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

std::filesystem::path Platform::DataFolder() {
    const std::filesystem::path& folder = dataFolderOverride();
    return folder.empty() ? DefaultDataFolder() : folder;
}

void Platform::SetDataFolder(std::filesystem::path folder) {
    dataFolderOverride() = std::move(folder);
}

std::filesystem::path Platform::DefaultDataFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    std::string_view xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return std::filesystem::path(xdg) / kAppFolderName;
    std::filesystem::path home = homeFolder();
    if (!home.empty()) return home / ".local" / "share" / kAppFolderName;
    LogWarning("Platform: no home folder found; keeping data in ./zembrolia-data");
    return std::filesystem::path("zembrolia-data");
}

std::string_view Platform::Version() {
    return ZB_VERSION;
}

}  // namespace zb
