// Small doubles for the settings, resources and platform tests: a temporary folder, a log recorder, an
// environment variable set for one test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/ScopedEnv.h"

namespace zb::settings_test {

// Owns one fresh folder for its lifetime. Copying is deleted, since two owners would both remove
// the same tree.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-settings-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so the pattern holds the real name
        // after the call. On failure path_ stays empty.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        // Give back any permission a test took away, so that the folder can go.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            // A folder is reached before its contents, and it gets its permissions back before
            // increment() tries to enter it. The error_code overloads report a failure without
            // throwing out of the destructor.
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

class LogRecorder {
  public:
    LogRecorder() {
        // The sink captures this, so the recorder must stay at its address. Nested recorders have
        // to end in reverse order, because each puts back the sink it found.
        previous_ = SetLogSink([this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
    }
    ~LogRecorder() { SetLogSink(std::move(previous_)); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Lines at Warning or Error.
    std::vector<std::string> problems() const {
        std::vector<std::string> out;
        for (const auto& [level, line] : lines_) {
            if (level != LogLevel::Info) out.push_back(line);
        }
        return out;
    }
    bool hasProblemWith(const std::string& a, const std::string& b = {}) const {
        for (const std::string& line : problems()) {
            // Both texts must be in the same line. The default empty b is found at position 0 of
            // any line, so it adds no condition.
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { lines_.clear(); }

  private:
    LogSink previous_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

using test::ScopedEnv;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Every entry of `folder` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // rfind with position 0 tries a match at the start of the name and nowhere else.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    }
    return out;
}

}  // namespace zb::settings_test
