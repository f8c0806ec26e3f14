// The game's view of the device settings: static calls over the one process-wide SettingsStore. Main thread
// only, like the rest of the engine (the store's writer thread is the store's own business).
//
// Settings used before Open read as empty and are never saved: a save then is refused with an error line, and
// what was set is dropped at the open, so that nothing read from an empty stand-in can ever replace the stored
// values. Whoever caches values read from the store compares Generation() to know that they were read from
// another store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/io/SettingsStore.h"

namespace zb {

class Prefs {
  public:
    // Opens the process-wide store in `folder` (empty: Platform::DataFolder()). A store opened before is saved
    // first when it has unsaved changes.
    static SettingsStore& Open(const std::filesystem::path& folder = {}, FileOps& ops = FileOps::System());
    // A fresh store that lives in memory only (tests of game code, the automatic player).
    static SettingsStore& OpenInMemory();
    // Waits for the saves handed over, writes what is still unsaved, and drops the store, as the application does
    // when it quits.
    static void Close();
    // The open store; used before Open it is a stand-in that refuses to save (with a warning at first use).
    static SettingsStore& Store();
    // Changes at every Open, OpenInMemory and Close.
    static uint64_t Generation();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Hands the values to the store's writer (the frame does not wait for the disk); false when it refused them.
    static bool Save();
    // Waits for the saves handed over; true when the last one reached the disk.
    static bool WaitForSaves();

    // Who tells the player that saving failed (the game shows a dialog); called on the main thread with the
    // message, once per run of failed writes, by DeliverSaveProblems.
    using SaveProblemHandler = std::function<void(const std::string& message)>;
    static void SetSaveProblemHandler(SaveProblemHandler handler);
    // Passes a new save problem of the open store to the handler; the engine calls it every frame.
    static void DeliverSaveProblems();
};

}  // namespace zb
