// The device's key-value settings: typed values (int32, float, text) under text keys, held in memory and written
// to one file in the data folder on Save.
//
// The file is replaced atomically (temporary file, fsync, rename, fsync of the folder) and the generation it
// replaces is kept as "settings.prev". A file that cannot be read back whole (truncated, empty, corrupt,
// unreadable, from a newer format) is logged, renamed aside with a ".bad-..." suffix and the previous generation
// is loaded instead, so a crash or a bad disk never leaves the player with silently reset settings.
//
// Only a regular file is read: a link, a FIFO, a device or a file above kMaxFileSize in its place is set aside
// the same way, without being followed, opened for long or read.
//
// File layout, all integers little-endian:
//   offset 0   8 bytes  magic "ZBSETTNG"
//   offset 8   u32      format version (kFormatVersion)
//   offset 12  u64      payload length in bytes
//   offset 20  u32      CRC-32 of the payload
//   offset 24           payload: u32 entry count, then per entry u8 type (1 int, 2 float, 3 text),
//                       u32 key length, key bytes, and the value (4 bytes, 4 bytes, or u32 length + bytes)
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zb {

class SettingsStore {
  public:
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr const char* kFileName = "settings";
    static constexpr const char* kPreviousFileName = "settings.prev";
    // Far above any player's settings (a few kilobytes), far below what a device cannot hold in memory.
    static constexpr uint64_t kMaxFileSize = uint64_t{64} << 20;

    // Where the values came from when the store was opened.
    enum class Source { Memory, Nothing, Current, Previous };

    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The file's bytes for `values`, as Save writes them.
    static std::string EncodeFile(const Values& values);
    // The payload (the entries, as EncodeFile lays them out) under a correct header: magic, format version, length
    // and checksum. Tests and the fuzz target seal payloads of their own with it.
    static std::string SealPayload(std::string_view payload);
    // Reads the bytes of one settings file into `out`. False when they are not one whole generation of a format
    // this build reads; then `out` is empty and `problem` (when given) says what is wrong, e.g.
    // "truncated (header cut at 12)".
    static bool DecodeFile(std::string_view bytes, Values& out, std::string* problem = nullptr);

    // A store that lives in memory only; Save has nothing to write and succeeds.
    SettingsStore();
    // Opens the store in `folder` (created with mode 0700 when missing) and loads it.
    explicit SettingsStore(std::filesystem::path folder);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key that holds another type reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Setting a key replaces its value whatever type it held.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file; false (and a log line) when that failed, the values stay in memory.
    bool Save();
    // Whether Save can write in the folder now (it exists, or can be made, and a file can be created in it); when
    // not, `problem` says why. A memory store can always save.
    bool CanSave(std::string& problem) const;

    bool persistent() const { return !folder_.empty(); }
    bool dirty() const { return dirty_; }
    Source source() const { return source_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / kFileName; }
    std::filesystem::path previousFilePath() const { return folder_ / kPreviousFileName; }

  private:
    void load();
    bool keepPreviousGeneration();

    std::filesystem::path folder_;
    Values values_;
    Source source_ = Source::Memory;
    bool dirty_ = false;
    // True once the file on disk is known to be a whole generation (loaded or written by us); only such a file
    // may become the previous generation.
    bool currentIsGood_ = false;
};

}  // namespace zb
