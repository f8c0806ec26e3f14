// The file-system calls that the durable writes and the settings store make, behind one seam: the system's own
// calls in the game, a simulated disk in the tests that cut the power between any two calls. Each call behaves as
// its POSIX namesake: -1 (or a negative count) with errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace zb {

class FileOps {
  public:
    virtual ~FileOps() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int fd, void* data, size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Fstat(int fd, struct stat* info) = 0;
    virtual int Fchmod(int fd, mode_t mode) = 0;
    virtual int Close(int fd) = 0;
    virtual int Stat(const char* path, struct stat* info) = 0;
    virtual int Lstat(const char* path, struct stat* info) = 0;
    virtual int Mkdir(const char* path, mode_t mode) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Link(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;

    // The operating system's calls; safe from any thread.
    static FileOps& System();
};

// Flushes `folder`'s entries (new names, renames) to the disk; false with `error` set (and errno its reason) when
// that failed.
bool FlushFolder(const std::filesystem::path& folder, FileOps& ops, std::string& error);

// Renames `path` out of the way as "<path>.bad-<reason>-<unix seconds>" (numbered when that is taken), never over
// another file, so that what was there can still be looked at. Returns the new name; empty (with a log line) when
// the rename failed.
std::filesystem::path SetPathAside(const std::filesystem::path& path, const char* reason, FileOps& ops);

}  // namespace zb
