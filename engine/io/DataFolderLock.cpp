#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace zb {
namespace {

// A pid as text is at most 20 bytes; anything longer was not written by a holder.
constexpr size_t kMaxPidText = 32;

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string cannotLock(const std::filesystem::path& folder, const std::filesystem::path& path,
                       const std::string& reason) {
    return "cannot lock the data folder " + folder.string() + " (lock " + path.string() + ": " + reason + ")";
}

// Why open(2) refused the lock file. With O_NOFOLLOW a link in the file's place reads as ELOOP, which the system
// words as a loop of links; say what is really there.
std::string openFailure(const std::filesystem::path& path, int error) {
    struct stat info {};
    if (error == ELOOP && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        return "a symbolic link is in its place, and it is not followed";
    }
    return errnoText(error);
}

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO is in its place";
    if (S_ISSOCK(mode)) return "a socket is in its place";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device is in its place";
    return "not a regular file";
}

// The pid the holder wrote, when the file holds exactly one positive pid and a newline (a holder that has just
// taken the lock may not have written it yet), and that process exists: a pid left by a dead copy and not yet
// replaced would name the wrong process.
std::optional<pid_t> readHolder(int fd) {
    char text[kMaxPidText];
    ssize_t n = 0;
    do {
        n = ::pread(fd, text, sizeof text, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 2 || static_cast<size_t>(n) == sizeof text || text[n - 1] != '\n') return std::nullopt;
    pid_t pid = 0;
    const char* end = text + n - 1;
    const auto [stop, error] = std::from_chars(text, end, pid);
    if (error != std::errc() || stop != end || pid <= 0) return std::nullopt;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return std::nullopt;
    return pid;
}

// Replaces the file's content by this process's pid. A failure here costs only the name in a second copy's
// message, never the lock.
void writeHolder(int fd, pid_t pid, const std::filesystem::path& path) {
    const std::string text = std::to_string(pid) + "\n";
    if (::ftruncate(fd, 0) != 0) {
        LogWarning("Data folder lock: cannot clear " + path.string() + ": " + errnoText(errno));
        return;
    }
    ssize_t n = 0;
    do {
        n = ::pwrite(fd, text.data(), text.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(text.size())) {
        LogWarning("Data folder lock: cannot write this process's pid into " + path.string() + ": " +
                   (n < 0 ? errnoText(errno) : "short write"));
    }
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& problem) {
    const std::filesystem::path path = folder / kFileName;
    // O_NONBLOCK: a FIFO in the file's place must not hang the start (it has no effect on a regular file).
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        problem = cannotLock(folder, path, openFailure(path, errno));
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = cannotLock(folder, path, errnoText(errno));
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = cannotLock(folder, path, kindOf(info.st_mode));
        ::close(fd);
        return nullptr;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            problem = "the data folder " + folder.string() + " is in use by another copy of the game";
            if (const std::optional<pid_t> pid = readHolder(fd)) problem += " (process " + std::to_string(*pid) + ")";
        } else {
            problem = cannotLock(folder, path, errnoText(error));
        }
        ::close(fd);
        return nullptr;
    }
    const pid_t self = ::getpid();
    writeHolder(fd, self, path);
    problem.clear();
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, self, path));
}

DataFolderLock::DataFolderLock(int fd, pid_t holder, std::filesystem::path path)
    : fd_(fd), holder_(holder), path_(std::move(path)) {}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace zb
