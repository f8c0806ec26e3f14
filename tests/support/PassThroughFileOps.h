// The system's file calls, each one overridable: the base of the tests' faulty disks, which change one or two calls
// and pass the rest through.
#pragma once

#include "engine/io/FileOps.h"

namespace zb::test {

class PassThroughFileOps : public FileOps {
  public:
    int Open(const char* path, int flags, mode_t mode) override { return System().Open(path, flags, mode); }
    ssize_t Read(int fd, void* data, size_t size) override { return System().Read(fd, data, size); }
    ssize_t Write(int fd, const void* data, size_t size) override { return System().Write(fd, data, size); }
    int Fsync(int fd) override { return System().Fsync(fd); }
    int Fstat(int fd, struct stat* info) override { return System().Fstat(fd, info); }
    int Fchmod(int fd, mode_t mode) override { return System().Fchmod(fd, mode); }
    int Close(int fd) override { return System().Close(fd); }
    int Stat(const char* path, struct stat* info) override { return System().Stat(path, info); }
    int Lstat(const char* path, struct stat* info) override { return System().Lstat(path, info); }
    int Mkdir(const char* path, mode_t mode) override { return System().Mkdir(path, mode); }
    int Rename(const char* from, const char* to) override { return System().Rename(from, to); }
    int Link(const char* from, const char* to) override { return System().Link(from, to); }
    int Unlink(const char* path) override { return System().Unlink(path); }
};

}  // namespace zb::test
