/*
 * Keeps typed settings in memory and saves them as one checksummed binary file, with the file
 * before it kept as a fallback. The constructor loads the current file, or the previous one if the
 * current is missing or damaged. Setters work in memory; QueueSave hands a copy to a writer
 * thread, which is started at the first save and replaces the file. A mutex and one condition
 * variable guard what both threads share: the waiting content, the version numbers and the outcome
 * of the last write. A change that is never handed over is not written, not even by the
 * destructor.
 */
#include "engine/io/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace zb {
namespace {

// [SECTION] File format

constexpr std::string_view kMagic = "ZBSETTNG";
// Magic 8, version 4, payload length 8 and checksum 4 bytes; decodeGeneration reads the last three
// at offsets 8, 12 and 20, and SealPayload writes them in the same order.
constexpr size_t kHeaderSize = 24;
constexpr const char* kPreviousTempFileName = "settings.prev.tmp";
constexpr const char* kProbeFileName = "settings.probe";

// encodePayload derives these numbers as the variant's index plus one, so the order of the
// alternatives in the value type is part of the file format.
enum class ValueType : uint8_t { Int = 1, Float = 2, String = 3 };

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Starts from all ones and inverts the result, the usual CRC-32: the text 123456789 gives
// 0xCBF43926.
uint32_t crc32(std::string_view data) {
    static constexpr std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Least significant byte first on any machine: 300 is 0x12C and becomes 2C 01 00 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

uint64_t getLE(std::string_view data, size_t offset, int bytes) {
    uint64_t v = 0;
    // There is no bounds check: the caller must know that the bytes are there. Each byte is
    // widened to 64 bits before the shift, which reaches 56 for an 8-byte number.
    for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<uint8_t>(data[offset + i])} << (8 * i);
    return v;
}

// Bounds-checked reading of the payload; every read fails once the data runs out.
class PayloadReader {
  public:
    explicit PayloadReader(std::string_view data) : data_(data) {}
    bool u8(uint8_t& v) {
        if (data_.size() < 1) return false;
        v = static_cast<uint8_t>(data_[0]);
        data_.remove_prefix(1);
        return true;
    }
    bool u32(uint32_t& v) {
        if (data_.size() < 4) return false;
        v = static_cast<uint32_t>(getLE(data_, 0, 4));
        data_.remove_prefix(4);
        return true;
    }
    bool text(std::string& v) {
        uint32_t length = 0;
        // The length is checked against what is left before anything is copied, so a false length
        // of four billion allocates nothing. On failure the four length bytes may already be
        // consumed, so reading must stop there.
        if (!u32(length) || data_.size() < length) return false;
        v.assign(data_.substr(0, length));
        data_.remove_prefix(length);
        return true;
    }
    bool atEnd() const { return data_.empty(); }

  private:
    std::string_view data_;
};

// Two overloads let one encoder serve both maps, the public one with plain strings and the store's
// own with shared ones.
const std::string& textOf(const std::string& s) {
    return s;
}
// The pointer must not be null; adopt and SetString each store a string made on the spot.
const std::string& textOf(const std::shared_ptr<const std::string>& s) {
    return *s;
}

// The payload of `values` (a map of int32, float or text values, the text held as the map's type holds it).
template <class Map>
std::string encodePayload(const Map& values) {
    std::string payload;
    putU32(payload, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        payload += static_cast<char>(value.index() + 1);
        putU32(payload, static_cast<uint32_t>(key.size()));
        payload += key;
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            putU32(payload, static_cast<uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            // The bits are copied as they are, so a float comes back exactly, negative zero
            // included.
            uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            putU32(payload, bits);
        } else {
            const std::string& text = textOf(std::get<2>(value));
            putU32(payload, static_cast<uint32_t>(text.size()));
            payload += text;
        }
    }
    return payload;
}

template <class Map>
uint64_t encodedSize(const Map& values) {
    // Must count exactly what encodePayload and SealPayload write. The last 4 in the loop is the
    // number itself or the length of a text. A single int under the key vol makes 24 + 4 + 1 + 4 +
    // 3 + 4 = 40 bytes; the text abc there makes 43.
    uint64_t size = kHeaderSize + 4;
    for (const auto& [key, value] : values) {
        size += 1 + 4 + key.size() + 4;
        if (value.index() == 2) size += textOf(std::get<2>(value)).size();
    }
    return size;
}

// [SECTION] Reading one generation

enum class Problem { None, Missing, Empty, Truncated, Corrupt, Newer, Unreadable, Special, Symlink, Oversized };

// These words also go into the names of files set aside, so they hold neither spaces nor slashes.
const char* problemName(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "good";
        case Problem::Missing:
            return "missing";
        case Problem::Empty:
            return "empty";
        case Problem::Truncated:
            return "truncated";
        case Problem::Corrupt:
            return "corrupt";
        case Problem::Newer:
            return "newer";
        case Problem::Unreadable:
            return "unreadable";
        case Problem::Special:
            return "special";
        case Problem::Symlink:
            return "symlink";
        case Problem::Oversized:
            return "oversized";
    }
    return "bad";
}

struct Generation {
    Problem problem = Problem::None;
    std::string detail;
    SettingsStore::Values values;
};

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string tooLarge(uint64_t size) {
    return std::to_string(size) + " bytes, above the " + std::to_string(SettingsStore::kMaxFileSize) +
           " a settings file may have";
}

// Reads one settings file whole, or says why not. Only a regular file of sane size is read: the path is looked at
// without following a link, and opened without blocking and without following one (a FIFO put there must not hang
// the start, a link must not lead elsewhere, a huge file must not exhaust memory before it can be set aside).
Problem readWholeFile(FileOps& ops, const std::filesystem::path& path, std::string& out, std::string& detail) {
    out.clear();
    struct stat info {};
    if (ops.Lstat(path.c_str(), &info) != 0) {
        const int error = errno;
        detail = errnoText(error);
        // Only ENOENT means that there is no file. Any other failure, such as a denied search of
        // the folder, must not pass for a first start.
        return error == ENOENT ? Problem::Missing : Problem::Unreadable;
    }
    if (S_ISLNK(info.st_mode)) {
        detail = "a symbolic link, not followed";
        return Problem::Symlink;
    }
    if (S_ISDIR(info.st_mode)) {
        detail = errnoText(EISDIR);
        return Problem::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        detail = kindOf(info.st_mode);
        return Problem::Special;
    }
    int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0);
    if (fd < 0) {
        const int error = errno;
        detail = errnoText(error);
        // O_NOFOLLOW answers a link at the last part of the path with ELOOP.
        return error == ELOOP ? Problem::Symlink : Problem::Unreadable;
    }
    // The callers build the text from errno before this closes the file, so Close cannot change
    // the reason.
    auto fail = [&](Problem problem, std::string what) {
        detail = std::move(what);
        ops.Close(fd);
        out.clear();
        return problem;
    };
    // The path may have been swapped between the look and the open.
    if (ops.Fstat(fd, &info) != 0) return fail(Problem::Unreadable, errnoText(errno));
    if (!S_ISREG(info.st_mode)) return fail(Problem::Special, kindOf(info.st_mode));
    if (static_cast<uint64_t>(info.st_size) > SettingsStore::kMaxFileSize) {
        return fail(Problem::Oversized, tooLarge(static_cast<uint64_t>(info.st_size)));
    }
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ops.Read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Problem::Unreadable, errnoText(errno));
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (out.size() + static_cast<size_t>(n) > SettingsStore::kMaxFileSize) {
            return fail(Problem::Oversized, tooLarge(out.size() + static_cast<size_t>(n)));
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ops.Close(fd);
    return Problem::None;
}

// Every check on the bytes of one file lives here: they come from the user's disk.
Generation decodeGeneration(std::string_view data) {
    Generation g;
    auto fail = [&](Problem problem, std::string detail) {
        g.problem = problem;
        g.detail = std::move(detail);
        g.values.clear();
        return g;
    };
    if (data.empty()) return fail(Problem::Empty, "0 bytes");
    if (data.size() < kMagic.size()) {
        // A cut-off file still begins like the magic: ZBS counts as truncated, abc as corrupt.
        bool prefix = kMagic.substr(0, data.size()) == data;
        return fail(prefix ? Problem::Truncated : Problem::Corrupt, std::to_string(data.size()) + " bytes");
    }
    if (data.substr(0, kMagic.size()) != kMagic) return fail(Problem::Corrupt, "not a settings file");
    if (data.size() < kHeaderSize) return fail(Problem::Truncated, "header cut at " + std::to_string(data.size()));
    // The version is judged before length and checksum, so a later format is reported as newer
    // even where the rest of its layout differs.
    auto version = static_cast<uint32_t>(getLE(data, 8, 4));
    if (version > SettingsStore::kFormatVersion) {
        return fail(Problem::Newer, "format version " + std::to_string(version) + ", this build reads up to " +
                                        std::to_string(SettingsStore::kFormatVersion));
    }
    if (version == 0) return fail(Problem::Corrupt, "format version 0");
    // Both lengths are compared as 64-bit numbers, with no narrowing: a file of 30 bytes that
    // claims a payload of 16 has 6 and is truncated.
    uint64_t length = getLE(data, 12, 8);
    uint64_t actual = data.size() - kHeaderSize;
    if (actual < length) {
        return fail(Problem::Truncated, std::to_string(actual) + " of " + std::to_string(length) + " payload bytes");
    }
    if (actual > length) return fail(Problem::Corrupt, std::to_string(actual - length) + " bytes after the payload");
    std::string_view payload = data.substr(kHeaderSize);
    // The checksum covers the payload alone; the header fields before it are each checked on their
    // own above.
    if (crc32(payload) != static_cast<uint32_t>(getLE(data, 20, 4))) return fail(Problem::Corrupt, "checksum mismatch");

    PayloadReader in(payload);
    uint32_t count = 0;
    if (!in.u32(count)) return fail(Problem::Corrupt, "no entry count");
    // The count reserves no memory. One that is too high runs into the end of the data and fails
    // in the reader, one that is too low leaves bytes that the check after the loop refuses.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t type = 0;
        std::string key;
        if (!in.u8(type) || !in.text(key)) return fail(Problem::Corrupt, "entry " + std::to_string(i) + " cut short");
        uint32_t raw = 0;
        switch (static_cast<ValueType>(type)) {
            case ValueType::Int:
                if (!in.u32(raw)) return fail(Problem::Corrupt, "entry " + std::to_string(i) + " cut short");
                // A key that appears twice keeps its last value. The conversion undoes the one in
                // encodePayload: 0xFFFFFFFF is -1 again.
                g.values.insert_or_assign(std::move(key), static_cast<int32_t>(raw));
                break;
            case ValueType::Float: {
                if (!in.u32(raw)) return fail(Problem::Corrupt, "entry " + std::to_string(i) + " cut short");
                float f = 0;
                std::memcpy(&f, &raw, sizeof f);
                g.values.insert_or_assign(std::move(key), f);
                break;
            }
            case ValueType::String: {
                std::string s;
                if (!in.text(s)) return fail(Problem::Corrupt, "entry " + std::to_string(i) + " cut short");
                g.values.insert_or_assign(std::move(key), std::move(s));
                break;
            }
            default:
                return fail(Problem::Corrupt, "entry " + std::to_string(i) + " has unknown type");
        }
    }
    if (!in.atEnd()) return fail(Problem::Corrupt, "bytes after the last entry");
    return g;
}

Generation readGeneration(FileOps& ops, const std::filesystem::path& path) {
    std::string data;
    Generation g;
    g.problem = readWholeFile(ops, path, data, g.detail);
    if (g.problem != Problem::None) return g;
    return decodeGeneration(data);
}

// [SECTION] File system steps

// Creates the missing folders of `folder`, owner-only, since the settings hold the player's server credentials.
bool ensureFolder(FileOps& ops, const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    struct stat info {};
    // Walks from the top: /a/b is looked at as /, /a and /a/b. Stat follows links, so a linked
    // folder will do. A plain file passes here and fails at the next Mkdir or at the last check.
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (ops.Stat(partial.c_str(), &info) == 0) continue;
        if (ops.Mkdir(partial.c_str(), 0700) != 0) {
            // Something else made it between the two calls, which is as good; the check after the
            // loop still demands a folder.
            if (errno == EEXIST) continue;
            error = partial.string() + ": " + errnoText(errno);
            return false;
        }
        // A new folder lasts once its parent's entry for it is on the disk; else a power cut takes the folder
        // and every save in it.
        const std::filesystem::path parent = partial.has_parent_path() ? partial.parent_path() : ".";
        if (!FlushFolder(parent, ops, error)) {
            error = "the new folder " + partial.string() + " may not last: cannot " + error;
            return false;
        }
    }
    if (ops.Stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    return true;
}

bool pathExists(FileOps& ops, const std::filesystem::path& path) {
    struct stat info {};
    return ops.Lstat(path.c_str(), &info) == 0;
}

// What a player is told of a failed write: the disk being full is the one they can mend.
std::string problemForPlayer(int error) {
    // A used-up quota reads as a full disk: both are cured by freeing space.
    if (error == ENOSPC || error == EDQUOT) return "Your progress could not be saved: the disk is full";
    return "Your progress could not be saved: the data folder cannot be written (" + errnoText(error) + ")";
}

}  // namespace

// [SECTION] Store

std::string SettingsStore::SealPayload(std::string_view payload) {
    // With no settings the payload is just a count of zero, 4 bytes, and the file is 28 bytes
    // long.
    std::string file(kMagic);
    putU32(file, kFormatVersion);
    putU64(file, payload.size());
    putU32(file, crc32(payload));
    file += payload;
    return file;
}

std::string SettingsStore::EncodeFile(const Values& values) {
    return SealPayload(encodePayload(values));
}

uint64_t SettingsStore::EncodedSize(const Values& values) {
    return encodedSize(values);
}

std::string SettingsStore::encodeStored(const StoredValues& values) {
    return SealPayload(encodePayload(values));
}

uint64_t SettingsStore::storedSize(const StoredValues& values) {
    return encodedSize(values);
}

bool SettingsStore::DecodeFile(std::string_view bytes, Values& out, std::string* problem) {
    Generation g = decodeGeneration(bytes);
    // The caller's map is replaced on failure too, then with an empty one, since a failed decoding
    // clears what it had read.
    out = std::move(g.values);
    if (g.problem == Problem::None) return true;
    if (problem != nullptr) *problem = std::string(problemName(g.problem)) + " (" + g.detail + ")";
    return false;
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(NotOpenedYet) : source_(Source::NotOpened) {}

SettingsStore::SettingsStore(std::filesystem::path folder, FileOps& ops) : folder_(std::move(folder)), ops_(&ops) {
    if (folder_.empty()) return;
    load();
}

SettingsStore::~SettingsStore() {
    {
        // The writer tests stopping_ under this mutex before it sleeps; setting it without the
        // lock could fall between test and sleep, and join would wait for ever.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// Fills the map without calling changed(), unlike the setters: these values are what the disk
// already holds. Texts are moved into shared strings, not copied.
void SettingsStore::adopt(Values&& values) {
    values_.clear();
    for (auto& [key, value] : values) {
        if (std::string* text = std::get_if<std::string>(&value)) {
            values_.emplace(key, std::make_shared<const std::string>(std::move(*text)));
        } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
            values_.emplace(key, *i);
        } else {
            values_.emplace(key, std::get<float>(value));
        }
    }
}

void SettingsStore::load() {
    source_ = Source::Nothing;
    std::string error;
    if (!ensureFolder(*ops_, folder_, error)) {
        LogError("Settings: cannot create the settings folder " + error);
        // Not a folder (a file in its place or above it): there is no file inside to read or to set aside.
        struct stat info {};
        if (ops_->Stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    }

    Generation current = readGeneration(*ops_, filePath());
    if (current.problem == Problem::None) {
        adopt(std::move(current.values));
        source_ = Source::Current;
        // Lets the first save keep this file as the previous generation; keepReplacedGeneration
        // asks.
        currentIsGood_ = true;
        return;
    }
    bool currentBad = current.problem != Problem::Missing;
    if (currentBad) {
        // Moved away before anything is saved, so a later save neither replaces it nor takes it
        // for a good generation.
        std::filesystem::path aside = SetPathAside(filePath(), problemName(current.problem), *ops_);
        LogError("Settings: " + filePath().string() + " is " + problemName(current.problem) + " (" + current.detail +
                 ")" + (aside.empty() ? std::string() : "; set aside as " + aside.filename().string()));
    }

    Generation previous = readGeneration(*ops_, previousFilePath());
    if (previous.problem == Problem::None) {
        adopt(std::move(previous.values));
        // currentIsGood_ is left alone here: if the damaged current file could not be moved, the
        // next save must not turn it into the previous generation.
        source_ = Source::Previous;
        LogWarning("Settings: loaded the previous generation " + previousFilePath().string());
        return;
    }
    if (previous.problem == Problem::Missing) {
        if (currentBad) LogError("Settings: no previous generation to fall back on; starting with empty settings");
        return;
    }
    std::filesystem::path aside = SetPathAside(previousFilePath(), problemName(previous.problem), *ops_);
    LogError("Settings: " + previousFilePath().string() + " is " + problemName(previous.problem) + " (" +
             previous.detail + ")" + (aside.empty() ? std::string() : "; set aside as " + aside.filename().string()) +
             "; starting with empty settings");
}

// True for a value of any type, so a key may exist while GetInt still answers with its default.
bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Values are not converted: after SetFloat(key, 1.0f), GetInt(key, 5) gives 5.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::shared_ptr<const std::string>>(&it->second)) return **v;
    }
    return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    changed();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    // The same text again (most keys, at most saves) keeps the shared copy instead of making another.
    if (it != values_.end()) {
        const auto* held = std::get_if<std::shared_ptr<const std::string>>(&it->second);
        if (held != nullptr && **held == value) {
            changed();
            return;
        }
    }
    // A new string is made and the old one left as it is, since a snapshot in the writer's hands
    // may share it.
    values_.insert_or_assign(std::string(key), std::make_shared<const std::string>(value));
    changed();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key is no change, so it gives no reason for another save.
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    changed();
}

bool SettingsStore::dirty() const {
    // The writer thread sets writtenVersion_, hence the lock. After a change the store stays dirty
    // until its write has succeeded.
    std::lock_guard<std::mutex> lock(mutex_);
    return writtenVersion_ != version_;
}

// [SECTION] Saving

bool SettingsStore::QueueSave() {
    if (source_ == Source::NotOpened) {
        LogError("Settings: not saved: the settings were used before the store was opened");
        return false;
    }
    if (!persistent()) {
        // There is no file to write, so the values count as saved at once and dirty() turns false.
        std::lock_guard<std::mutex> lock(mutex_);
        writtenVersion_ = version_;
        return true;
    }
    // Counted without building the file. A bigger one must not be written, as readWholeFile would
    // refuse it as oversized at the next start.
    const uint64_t size = storedSize(values_);
    if (size > kMaxFileSize) {
        LogError("Settings: not saved: the settings would take " + tooLarge(size) + "; " + filePath().string() +
                 " stays as it was");
        return false;
    }
    if (size > kWarnFileSize) {
        LogWarning("Settings: the settings take " + std::to_string(size) + " bytes, past half of the " +
                   std::to_string(kMaxFileSize) + " a settings file may have");
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Content still waiting is older than this: it need not reach the disk.
        pending_ = Content{values_, version_};
        // The thread starts with the mutex still held, so it waits at its first line until this
        // block ends.
        if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
    }
    // The writer and WaitForSaves sleep on the same condition variable; waking just one sleeper
    // might wake the wrong one.
    wake_.notify_all();
    return true;
}

bool SettingsStore::WaitForSaves() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Both tests are needed: the writer empties pending_ when it takes the content, before the
    // outcome is known.
    wake_.wait(lock, [this] { return !pending_ && !writing_; });
    return lastWriteOk_;
}

bool SettingsStore::Save() {
    return QueueSave() && WaitForSaves();
}

std::string SettingsStore::TakeSaveProblem() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(newProblem_, std::string());
}

void SettingsStore::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Stopping still writes what was handed over last: quitting must not lose it.
        if (!pending_) return;
        // Taken out under the lock, so that a QueueSave during the write finds the slot free and
        // is served in the next round.
        Content content = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        // The disk work runs unlocked; otherwise QueueSave and dirty() would make the main thread
        // wait for the disk.
        lock.unlock();
        const int savedErrno = errno;
        const bool ok = write(content);
        // Read before anything else can overwrite it: write reports its reason through errno.
        const int error = errno;
        errno = savedErrno;
        lock.lock();
        writing_ = false;
        lastWriteOk_ = ok;
        if (ok) {
            // The version of what was written, not the newest: if version 7 was handed over and
            // the store is at 9 by now, it stays dirty.
            writtenVersion_ = content.version;
            failing_ = false;
        } else if (!failing_) {
            // One message for each run of failures: fail, fail, good, fail gives two.
            failing_ = true;
            newProblem_ = problemForPlayer(error);
        }
        wake_.notify_all();
    }
}

// Writer thread: one durable replacement of the file; on failure errno holds the failed step's reason.
bool SettingsStore::write(const Content& content) {
    std::string error;
    if (!ensureFolder(*ops_, folder_, error)) {
        const int reason = errno;
        LogError("Settings: not saved, no settings folder: " + error);
        errno = reason;
        return false;
    }
    if (!WriteFileDurably(
            filePath(), encodeStored(content.values), error, 0600, [this] { keepReplacedGeneration(); }, *ops_)) {
        const int reason = errno;
        LogError("Settings: not saved, cannot " + error);
        errno = reason;
        return false;
    }
    // Set also when the folder flush failed, since the new file itself is whole; the next save may
    // keep it as the previous generation.
    currentIsGood_ = true;
    if (!error.empty()) {
        // The file is whole, but its new name may not outlast a power cut: not saved until a later save flushes.
        const int reason = errno;
        LogError("Settings: written, but not surely saved: cannot " + error);
        errno = reason;
        // Returning false leaves writtenVersion_ behind, so dirty() stays true and closing through
        // Prefs tries again.
        return false;
    }
    return true;
}

// Once the new generation is safely on the disk, the one it replaces becomes the previous generation.
void SettingsStore::keepReplacedGeneration() {
    if (!pathExists(*ops_, filePath())) return;
    if (currentIsGood_) {
        // The result is not used: the new file is still put in place when the old one cannot be
        // kept.
        keepPreviousGeneration();
        return;
    }
    // Not a generation we know to be whole: keep it for inspection rather than replace it.
    std::filesystem::path aside = SetPathAside(filePath(), "unchecked", *ops_);
    if (!aside.empty()) LogWarning("Settings: set an unchecked " + filePath().string() + " aside");
}

bool SettingsStore::keepPreviousGeneration() {
    // Link cannot replace an existing name, while rename can do it in one step. So the link goes
    // to a staging name first, and the older previous file stays until the newer one takes its
    // name.
    const std::filesystem::path staging = folder_ / kPreviousTempFileName;
    // Anything but a file at the staging or the previous name (a folder, say) would stop the previous generation
    // for good: it is set aside, as the file's own obstacles are.
    auto clearObstacle = [this](const std::filesystem::path& path) {
        struct stat info {};
        if (ops_->Lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return;
        std::filesystem::path aside = SetPathAside(path, "obstacle", *ops_);
        if (!aside.empty())
            LogWarning("Settings: " + path.string() + " was in the way; set aside as " + aside.filename().string());
    };
    clearObstacle(staging);
    clearObstacle(previousFilePath());
    // A leftover from an interrupted run would make Link fail with EEXIST; the result does not
    // matter, as there is usually none.
    ops_->Unlink(staging.c_str());
    if (ops_->Link(filePath().c_str(), staging.c_str()) != 0) {
        // Some file systems have no hard links: copy the generation instead.
        std::string data;
        std::string error;
        if (readWholeFile(*ops_, filePath(), data, error) != Problem::None) {
            LogWarning("Settings: cannot keep the previous generation: " + error);
            return false;
        }
        // No callback this time, so the copy does not lead back into this method. An unflushed
        // copy, true with error set, counts as not kept.
        if (!WriteFileDurably(previousFilePath(), data, error, 0600, {}, *ops_) || !error.empty()) {
            LogWarning("Settings: cannot keep the previous generation: " + error);
            return false;
        }
        return true;
    }
    if (ops_->Rename(staging.c_str(), previousFilePath().c_str()) != 0) {
        LogWarning("Settings: cannot keep the previous generation: " + errnoText(errno));
        ops_->Unlink(staging.c_str());
        return false;
    }
    return true;
}

bool SettingsStore::CanSave(std::string& problem) const {
    if (source_ == Source::NotOpened) {
        problem = "the settings store is not open";
        return false;
    }
    if (!persistent()) return true;
    if (!ensureFolder(*ops_, folder_, problem)) return false;
    // Only writing shows it: permissions, a read-only mount, root's exemptions and ACLs all have a say, and a full
    // disk takes an empty file but not a block of data.
    const std::filesystem::path probe = folder_ / kProbeFileName;
    // A probe left by an interrupted check would make the O_EXCL open fail.
    ops_->Unlink(probe.c_str());
    int fd = ops_->Open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = folder_.string() + ": " + errnoText(errno);
        return false;
    }
    const std::string block(4096, '\0');
    size_t written = 0;
    bool ok = true;
    while (ok && written < block.size()) {
        ssize_t n = ops_->Write(fd, block.data() + written, block.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing ends the loop as a failure, or it would repeat for ever.
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    // Some file systems find room only when they flush, so a full disk may show here first.
    ok = ok && ops_->Fsync(fd) == 0;
    if (!ok) {
        // Read before Close and Unlink below, which may change it.
        const int error = errno;
        problem = folder_.string() + ": " +
                  (error == ENOSPC || error == EDQUOT ? std::string("the disk is full") : errnoText(error));
    }
    ops_->Close(fd);
    ops_->Unlink(probe.c_str());
    return ok;
}

}  // namespace zb
