#include "engine/io/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/io/Resources.h"

namespace zb {
namespace {

// [SECTION] File format

constexpr std::string_view kMagic = "ZBSETTNG";
constexpr size_t kHeaderSize = 24;
constexpr const char* kPreviousTempFileName = "settings.prev.tmp";
constexpr const char* kProbeFileName = "settings.probe";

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

uint32_t crc32(std::string_view data) {
    static constexpr std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

uint64_t getLE(std::string_view data, size_t offset, int bytes) {
    uint64_t v = 0;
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
        if (!u32(length) || data_.size() < length) return false;
        v.assign(data_.substr(0, length));
        data_.remove_prefix(length);
        return true;
    }
    bool atEnd() const { return data_.empty(); }

  private:
    std::string_view data_;
};

std::string encode(const SettingsStore::Values& values) {
    std::string payload;
    putU32(payload, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        payload += static_cast<char>(value.index() + 1);
        putU32(payload, static_cast<uint32_t>(key.size()));
        payload += key;
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            putU32(payload, static_cast<uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            putU32(payload, bits);
        } else {
            const std::string& s = std::get<std::string>(value);
            putU32(payload, static_cast<uint32_t>(s.size()));
            payload += s;
        }
    }
    return SettingsStore::SealPayload(payload);
}

// [SECTION] Reading one generation

enum class Problem { None, Missing, Empty, Truncated, Corrupt, Newer, Unreadable, Special, Symlink, Oversized };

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
Problem readWholeFile(const std::filesystem::path& path, std::string& out, std::string& detail) {
    out.clear();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        const int error = errno;
        detail = errnoText(error);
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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        detail = errnoText(error);
        return error == ELOOP ? Problem::Symlink : Problem::Unreadable;
    }
    auto fail = [&](Problem problem, std::string what) {
        detail = std::move(what);
        ::close(fd);
        out.clear();
        return problem;
    };
    // The path may have been swapped between the look and the open.
    if (::fstat(fd, &info) != 0) return fail(Problem::Unreadable, errnoText(errno));
    if (!S_ISREG(info.st_mode)) return fail(Problem::Special, kindOf(info.st_mode));
    if (static_cast<uint64_t>(info.st_size) > SettingsStore::kMaxFileSize) {
        return fail(Problem::Oversized, tooLarge(static_cast<uint64_t>(info.st_size)));
    }
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Problem::Unreadable, errnoText(errno));
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (out.size() + static_cast<size_t>(n) > SettingsStore::kMaxFileSize) {
            return fail(Problem::Oversized, tooLarge(out.size() + static_cast<size_t>(n)));
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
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
        bool prefix = kMagic.substr(0, data.size()) == data;
        return fail(prefix ? Problem::Truncated : Problem::Corrupt, std::to_string(data.size()) + " bytes");
    }
    if (data.substr(0, kMagic.size()) != kMagic) return fail(Problem::Corrupt, "not a settings file");
    if (data.size() < kHeaderSize) return fail(Problem::Truncated, "header cut at " + std::to_string(data.size()));
    auto version = static_cast<uint32_t>(getLE(data, 8, 4));
    if (version > SettingsStore::kFormatVersion) {
        return fail(Problem::Newer, "format version " + std::to_string(version) + ", this build reads up to " +
                                        std::to_string(SettingsStore::kFormatVersion));
    }
    if (version == 0) return fail(Problem::Corrupt, "format version 0");
    uint64_t length = getLE(data, 12, 8);
    uint64_t actual = data.size() - kHeaderSize;
    if (actual < length) {
        return fail(Problem::Truncated, std::to_string(actual) + " of " + std::to_string(length) + " payload bytes");
    }
    if (actual > length) return fail(Problem::Corrupt, std::to_string(actual - length) + " bytes after the payload");
    std::string_view payload = data.substr(kHeaderSize);
    if (crc32(payload) != static_cast<uint32_t>(getLE(data, 20, 4))) return fail(Problem::Corrupt, "checksum mismatch");

    PayloadReader in(payload);
    uint32_t count = 0;
    if (!in.u32(count)) return fail(Problem::Corrupt, "no entry count");
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t type = 0;
        std::string key;
        if (!in.u8(type) || !in.text(key)) return fail(Problem::Corrupt, "entry " + std::to_string(i) + " cut short");
        uint32_t raw = 0;
        switch (static_cast<ValueType>(type)) {
            case ValueType::Int:
                if (!in.u32(raw)) return fail(Problem::Corrupt, "entry " + std::to_string(i) + " cut short");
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

Generation readGeneration(const std::filesystem::path& path) {
    std::string data;
    Generation g;
    g.problem = readWholeFile(path, data, g.detail);
    if (g.problem != Problem::None) return g;
    return decodeGeneration(data);
}

// [SECTION] File system steps

// Creates the missing folders of `folder`, owner-only, since the settings hold the player's server credentials.
bool ensureFolder(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = partial.string() + ": " + errnoText(errno);
            return false;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    return true;
}

bool pathExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames a bad file out of the way, never over another file; returns the new name, or empty when that failed.
std::filesystem::path setAside(const std::filesystem::path& path, const char* reason) {
    std::string base = path.string() + ".bad-" + reason + "-" + std::to_string(Time::UnixSeconds());
    std::filesystem::path target = base;
    for (int n = 2; pathExists(target); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        LogError("Settings: cannot set " + path.string() + " aside: " + errnoText(errno));
        return {};
    }
    return target;
}

}  // namespace

// [SECTION] Store

std::string SettingsStore::SealPayload(std::string_view payload) {
    std::string file(kMagic);
    putU32(file, kFormatVersion);
    putU64(file, payload.size());
    putU32(file, crc32(payload));
    file += payload;
    return file;
}

std::string SettingsStore::EncodeFile(const Values& values) {
    return encode(values);
}

bool SettingsStore::DecodeFile(std::string_view bytes, Values& out, std::string* problem) {
    Generation g = decodeGeneration(bytes);
    out = std::move(g.values);
    if (g.problem == Problem::None) return true;
    if (problem != nullptr) *problem = std::string(problemName(g.problem)) + " (" + g.detail + ")";
    return false;
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    load();
}

void SettingsStore::load() {
    source_ = Source::Nothing;
    std::string error;
    if (!ensureFolder(folder_, error)) LogError("Settings: cannot create the settings folder " + error);

    Generation current = readGeneration(filePath());
    if (current.problem == Problem::None) {
        values_ = std::move(current.values);
        source_ = Source::Current;
        currentIsGood_ = true;
        return;
    }
    bool currentBad = current.problem != Problem::Missing;
    if (currentBad) {
        std::filesystem::path aside = setAside(filePath(), problemName(current.problem));
        LogError("Settings: " + filePath().string() + " is " + problemName(current.problem) + " (" + current.detail +
                 ")" + (aside.empty() ? std::string() : "; set aside as " + aside.filename().string()));
    }

    Generation previous = readGeneration(previousFilePath());
    if (previous.problem == Problem::None) {
        values_ = std::move(previous.values);
        source_ = Source::Previous;
        LogWarning("Settings: loaded the previous generation " + previousFilePath().string());
        return;
    }
    if (previous.problem == Problem::Missing) {
        if (currentBad) LogError("Settings: no previous generation to fall back on; starting with empty settings");
        return;
    }
    std::filesystem::path aside = setAside(previousFilePath(), problemName(previous.problem));
    LogError("Settings: " + previousFilePath().string() + " is " + problemName(previous.problem) + " (" +
             previous.detail + ")" + (aside.empty() ? std::string() : "; set aside as " + aside.filename().string()) +
             "; starting with empty settings");
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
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
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::keepPreviousGeneration() {
    std::filesystem::path staging = folder_ / kPreviousTempFileName;
    ::unlink(staging.c_str());
    if (::link(filePath().c_str(), staging.c_str()) != 0) {
        // Some file systems have no hard links: copy the generation instead.
        std::string data;
        std::string error;
        if (readWholeFile(filePath(), data, error) != Problem::None) {
            LogWarning("Settings: cannot keep the previous generation: " + error);
            return false;
        }
        if (!WriteFileDurably(previousFilePath(), data, error) || !error.empty()) {
            LogWarning("Settings: cannot keep the previous generation: " + error);
            return false;
        }
        return true;
    }
    if (::rename(staging.c_str(), previousFilePath().c_str()) != 0) {
        LogWarning("Settings: cannot keep the previous generation: " + errnoText(errno));
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

bool SettingsStore::CanSave(std::string& problem) const {
    if (!persistent()) return true;
    if (!ensureFolder(folder_, problem)) return false;
    // Only creating a file shows it: permissions, a read-only mount, root's exemptions and ACLs all have a say.
    const std::filesystem::path probe = folder_ / kProbeFileName;
    ::unlink(probe.c_str());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = folder_.string() + ": " + errnoText(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool SettingsStore::Save() {
    if (!persistent()) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!ensureFolder(folder_, error)) {
        LogError("Settings: not saved, no settings folder: " + error);
        return false;
    }
    // Once the new generation is safely on the disk, the one it replaces becomes the previous generation.
    auto keepReplaced = [&] {
        if (!pathExists(filePath())) return;
        if (currentIsGood_) {
            keepPreviousGeneration();
        } else {
            // Not a generation we know to be whole: keep it for inspection rather than replace it.
            std::filesystem::path aside = setAside(filePath(), "unchecked");
            if (!aside.empty()) LogWarning("Settings: set an unchecked " + filePath().string() + " aside");
        }
    };
    if (!WriteFileDurably(filePath(), encode(values_), error, 0600, keepReplaced)) {
        LogError("Settings: not saved, cannot " + error);
        return false;
    }
    currentIsGood_ = true;
    dirty_ = false;
    if (!error.empty()) LogWarning("Settings: saved, but cannot " + error);
    return true;
}

}  // namespace zb
