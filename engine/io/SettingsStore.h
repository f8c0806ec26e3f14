// The device's key-value settings: typed values (int32, float, text) under text keys, held in memory and written
// to one file in the data folder by the store's own writer thread, so that a frame never waits on the disk: a save
// hands the values over as they are (texts are shared, not copied) and returns; the writer writes the newest
// content handed over, in order, and a store that goes away waits for the last one.
//
// The file is replaced atomically (temporary file, fsync, rename, fsync of the folder) and the generation it
// replaces is kept as "settings.prev". A file that cannot be read back whole (truncated, empty, corrupt,
// unreadable, from a newer format) is logged, renamed aside with a ".bad-..." suffix and the previous generation
// is loaded instead, so a crash or a bad disk never leaves the player with silently reset settings.
//
// Only a regular file is read: a link, a FIFO, a device or a file above kMaxFileSize in its place is set aside
// the same way, without being followed, opened for long or read. The writer keeps to the same bound: a save that
// would pass it is refused and the file on disk stays the last good one.
//
// File layout, all integers little-endian:
//   offset 0   8 bytes  magic "ZBSETTNG"
//   offset 8   u32      format version (kFormatVersion)
//   offset 12  u64      payload length in bytes
//   offset 20  u32      CRC-32 of the payload
//   offset 24           payload: u32 entry count, then per entry u8 type (1 int, 2 float, 3 text),
//                       u32 key length, key bytes, and the value (4 bytes, 4 bytes, or u32 length + bytes)
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "engine/io/FileOps.h"

namespace zb {

class SettingsStore {
  public:
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr const char* kFileName = "settings";
    static constexpr const char* kPreviousFileName = "settings.prev";
    // Far above any player's settings (a few kilobytes), far below what a device cannot hold in memory.
    static constexpr uint64_t kMaxFileSize = uint64_t{64} << 20;
    // Past this every save warns: the bound is near.
    static constexpr uint64_t kWarnFileSize = kMaxFileSize / 2;

    // Where the values came from when the store was opened; NotOpened for the stand-in of a store not opened yet.
    enum class Source { Memory, Nothing, Current, Previous, NotOpened };
    // Makes the stand-in for a store that is not opened yet: it reads as empty and refuses every save.
    struct NotOpenedYet {};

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

    // The size of the file EncodeFile would make, without making it.
    static uint64_t EncodedSize(const Values& values);

    // A store that lives in memory only; Save has nothing to write and succeeds.
    SettingsStore();
    explicit SettingsStore(NotOpenedYet);
    // Opens the store in `folder` (created with mode 0700 when missing) and loads it, through `ops` for every call
    // on the disk.
    explicit SettingsStore(std::filesystem::path folder, FileOps& ops = FileOps::System());
    // Waits for the saves handed over, then stops the writer.
    ~SettingsStore();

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

    // Hands the values as they are now to the writer and returns at once. Content that waits for the writer is
    // replaced by newer content (only the newest is worth writing). False, with an error line and nothing handed
    // over, when the store refuses saves or the file would pass kMaxFileSize.
    bool QueueSave();
    // Waits until what was handed over is written; true when the last write succeeded (or there was none).
    bool WaitForSaves();
    // QueueSave, then WaitForSaves: false (and a log line) when the values did not reach the disk; they stay in
    // memory and the next save writes them again.
    bool Save();
    // Whether Save can write in the folder now (it exists, or can be made, and a block can be written and flushed
    // in it); when not, `problem` says why. A memory store can always save.
    bool CanSave(std::string& problem) const;
    // Once per run of failed writes (the first failure after a success or the start), what the player should be
    // told, e.g. "Your progress could not be saved: the disk is full"; empty otherwise. Any thread.
    std::string TakeSaveProblem();

    bool persistent() const { return !folder_.empty(); }
    // Whether some value set has not reached the disk yet (a memory store: not saved yet).
    bool dirty() const;
    Source source() const { return source_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / kFileName; }
    std::filesystem::path previousFilePath() const { return folder_ / kPreviousFileName; }

  private:
    // Texts are shared with the writer's copy, so that handing the values over copies no text.
    using Stored = std::variant<int32_t, float, std::shared_ptr<const std::string>>;
    using StoredValues = std::map<std::string, Stored, std::less<>>;
    struct Content {
        StoredValues values;
        uint64_t version = 0;
    };

    static std::string encodeStored(const StoredValues& values);
    static uint64_t storedSize(const StoredValues& values);
    void adopt(Values&& values);
    void load();
    void changed() { ++version_; }
    // Writer thread.
    void writerLoop();
    bool write(const Content& content);
    void keepReplacedGeneration();
    bool keepPreviousGeneration();

    std::filesystem::path folder_;
    FileOps* ops_ = &FileOps::System();
    StoredValues values_;
    Source source_ = Source::Memory;
    // Counts the changes made; the writer reports the newest version on the disk.
    uint64_t version_ = 0;

    // Shared with the writer thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Content> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    uint64_t writtenVersion_ = 0;
    bool lastWriteOk_ = true;
    bool failing_ = false;
    std::string newProblem_;
    std::thread writer_;

    // The writer's own: true once the file on disk is known to be a whole generation (loaded or written by us);
    // only such a file may become the previous generation.
    bool currentIsGood_ = false;
};

}  // namespace zb
