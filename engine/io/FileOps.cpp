/*
 * Passes file calls straight to the system through a replaceable interface, and builds two helpers
 * on it. Both helpers take the FileOps to use as an argument, so a simulated disk sees the same
 * sequence of calls as the real one. Neither throws on a failed call: the outcome comes back in
 * the return value.
 */
#include "engine/io/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace zb {
namespace {

class SystemFileOps final : public FileOps {
  public:
    int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t Read(int fd, void* data, size_t size) override { return ::read(fd, data, size); }
    ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int Fsync(int fd) override { return ::fsync(fd); }
    int Fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
    int Fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int Close(int fd) override { return ::close(fd); }
    int Stat(const char* path, struct stat* info) override { return ::stat(path, info); }
    int Lstat(const char* path, struct stat* info) override { return ::lstat(path, info); }
    int Mkdir(const char* path, mode_t mode) override { return ::mkdir(path, mode); }
    int Rename(const char* from, const char* to) override { return ::rename(from, to); }
    int Link(const char* from, const char* to) override { return ::link(from, to); }
    int Unlink(const char* path) override { return ::unlink(path); }
};

}  // namespace

// A function-local static is built at the first call, once even if several threads arrive
// together.
FileOps& FileOps::System() {
    static SystemFileOps ops;
    return ops;
}

bool FlushFolder(const std::filesystem::path& folder, FileOps& ops, std::string& error) {
    const int fd = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    const bool ok = fd >= 0 && ops.Fsync(fd) == 0;
    // Taken before Close, which may overwrite errno; it means something only when ok is false, and
    // is then put back for the caller.
    const int reason = errno;
    if (fd >= 0) ops.Close(fd);
    if (!ok) {
        error =
            "flush the folder " + folder.string() + ": " + std::error_code(reason, std::generic_category()).message();
        errno = reason;
    }
    return ok;
}

std::filesystem::path SetPathAside(const std::filesystem::path& path, const char* reason, FileOps& ops) {
    std::string base = path.string();
    base += ".bad-";
    base += reason;
    base += '-';
    base += std::to_string(Time::UnixSeconds());
    std::filesystem::path target = base;
    struct stat info {};
    // Lstat also sees a dangling link, so such a name counts as taken. With base and base-2 both
    // present, the loop ends at base-3.
    for (int n = 2; ops.Lstat(target.c_str(), &info) == 0; ++n) target = base + "-" + std::to_string(n);
    if (ops.Rename(path.c_str(), target.c_str()) != 0) {
        const int error = errno;
        LogError("Files: cannot set " + path.string() +
                 " aside: " + std::error_code(error, std::generic_category()).message());
        return {};
    }
    return target;
}

}  // namespace zb
