// The game's view of the device settings: static calls over the one process-wide SettingsStore. Main thread
// only, like the rest of the engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/SettingsStore.h"

namespace zb {

class Prefs {
  public:
    // Opens the process-wide store in `folder` (empty: Platform::DataFolder()). A store opened before is saved
    // first when it has unsaved changes.
    static SettingsStore& Open(const std::filesystem::path& folder = {});
    // A fresh store that lives in memory only (tests of game code).
    static SettingsStore& OpenInMemory();
    // Saves unsaved changes and drops the store, as the application does when it quits.
    static void Close();
    // The open store; used before Open it is an in-memory store, with a warning, so values are never lost in silence.
    static SettingsStore& Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace zb
