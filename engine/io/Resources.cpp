/*
 * Finds resource files by name inside one folder and loads them whole, and replaces files so that
 * a reader finds either the old or the new content. A load checks the name, joins it to the folder
 * and tries the known extensions; the folder is looked up at first use and then remembered. A
 * durable write goes through a new temporary file, a flush, a rename and a flush of the folder, in
 * that order.
 */
#include "engine/io/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileOps.h"

namespace zb {
namespace {

constexpr std::string_view kExtensions[] = {".bytes", ".txt", ".json"};

// No value means that the default has not been looked up yet; Folder fills it, and SetFolder with
// an empty path clears it.
std::optional<std::filesystem::path>& folderSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Names come from tables and server data too, so nothing may reach outside the resource folder.
bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Compares whole parts between slashes: a/../b is refused, a..b is not. After the last part
    // start is size + 1, which ends the loop, also for a name that ends in a slash.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

bool isRegularFile(const std::filesystem::path& path) {
    // The error_code overload turns a missing or unreachable path into false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path executableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

// "<step> <path>: <the system's reason>", from errno as the failed call left it.
std::string failure(const char* step, const std::filesystem::path& path) {
    const int error = errno;
    return std::string(step) + " " + path.string() + ": " + std::error_code(error, std::generic_category()).message();
}

// Writes and flushes `data` to a file that did not exist before; false with `error` set, and no file, on failure.
bool writeNewFile(FileOps& ops, const std::filesystem::path& path, std::string_view data, mode_t mode,
                  std::string& error) {
    // O_EXCL makes the open fail if anything holds the name, so the clean-up below removes a file
    // that this call made.
    int fd = ops.Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        error = failure("open", path);
        return false;
    }
    // The failed step's errno is what the caller sees, not the clean-up's.
    auto failWith = [&](const char* step) {
        error = failure(step, path);
        const int reason = errno;
        ops.Close(fd);
        ops.Unlink(path.c_str());
        errno = reason;
        return false;
    };
    // The process umask must not widen or narrow what the caller asked for.
    if (ops.Fchmod(fd, mode) != 0) return failWith("chmod");
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ops.Write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failWith("write");
        // A write may take fewer bytes than asked; the next round goes on from there.
        written += static_cast<size_t>(n);
    }
    if (ops.Fsync(fd) != 0) return failWith("fsync");
    // Not failWith: a descriptor must not be closed twice, as its number may by then belong to
    // another file.
    if (ops.Close(fd) != 0) {
        error = failure("close", path);
        const int reason = errno;
        ops.Unlink(path.c_str());
        errno = reason;
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileDurably(const std::filesystem::path& path, std::string_view data, std::string& error, mode_t mode,
                      const std::function<void()>& beforeReplace, FileOps& ops) {
    // Emptied so that a text in error beside a true result can only come from the folder flush.
    error.clear();
    std::filesystem::path temp = path;
    temp += ".tmp";
    // A temporary file left by an interrupted run is stale; a link there must not redirect the write. Anything
    // else in its place (a folder, say) would fail every write for good: it is set aside.
    if (ops.Unlink(temp.c_str()) != 0 && errno != ENOENT) {
        // Kept before SetPathAside makes calls of its own: if that fails too, the caller hears the
        // first reason.
        const std::string why = failure("remove", temp);
        const int reason = errno;
        std::filesystem::path aside = SetPathAside(temp, "obstacle", ops);
        if (aside.empty()) {
            error = why;
            errno = reason;
            return false;
        }
        LogWarning("Files: " + why + "; set aside as " + aside.filename().string());
    }
    if (!writeNewFile(ops, temp, data, mode, error)) return false;
    if (beforeReplace) beforeReplace();
    // Both names are in one folder, hence normally on one file system, where rename swaps the file
    // in one step.
    if (ops.Rename(temp.c_str(), path.c_str()) != 0) {
        error = failure("rename onto", path);
        const int reason = errno;
        ops.Unlink(temp.c_str());
        errno = reason;
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    // A failed flush is passed on through error, not the return value, because the replacement has
    // already happened. A bare file name has no parent path, so its folder is the current one.
    FlushFolder(folder.empty() ? std::filesystem::path(".") : folder, ops, error);
    return true;
}

std::filesystem::path Resources::Find(std::string_view name) {
    if (!isSafeName(name)) {
        LogWarning("Resources: refusing resource name " + quoted(name));
        return {};
    }
    std::filesystem::path base = Folder() / std::filesystem::path(name);
    if (isRegularFile(base)) return base;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        // Appended rather than replaced, so a name with a dot stays whole: v1.2 becomes
        // v1.2.bytes.
        candidate += extension;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::vector<uint8_t> Resources::LoadBytes(std::string_view name) {
    std::filesystem::path path = Find(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        LogWarning("Resources: cannot read " + path.string());
        return {};
    }
    return bytes;
}

std::string Resources::LoadText(std::string_view name) {
    std::vector<uint8_t> bytes = LoadBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

void Resources::SetFolder(std::filesystem::path folder) {
    if (folder.empty()) {
        folderSlot().reset();
    } else {
        folderSlot() = std::move(folder);
    }
}

std::filesystem::path Resources::Folder() {
    std::optional<std::filesystem::path>& folder = folderSlot();
    if (!folder) folder = DefaultFolder();
    return *folder;
}

std::filesystem::path Resources::DefaultFolder() {
    std::filesystem::path beside = executableFolder() / "resources";
    std::error_code error;
    // When the executable's path is unknown, beside is a bare relative name; the first test keeps
    // a folder of that name in the working directory from being preferred to the build's.
    if (!beside.parent_path().empty() && std::filesystem::is_directory(beside, error)) return beside;
#ifdef ZB_RESOURCE_DIR
    return std::filesystem::path(ZB_RESOURCE_DIR);
#else
    return beside;
#endif
}

}  // namespace zb
