// One game per data folder: two copies of the game saving into one folder would overwrite each other's saves (the
// last writer wins), so the game holds an advisory lock on a file in the folder for as long as it runs.
//
// The lock is flock(2) on "zembrolia.lock": the system drops it when the holder's file closes, crash and SIGKILL
// included, so a file left behind by a dead copy holds nobody back and is simply taken over. The holder writes its
// pid into the file ("1234\n") so that a second copy can say who holds the folder. The file stays in place when the
// lock is released: removing it would race with a copy that is just taking it.
//
// flock locks belong to the open file description: two Take calls in one process conflict too, and a child made
// by fork without exec keeps the lock alive until it ends (the file is opened O_CLOEXEC, so exec drops it).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zb {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "zembrolia.lock";

    // Takes the lock of `folder`, which must exist; creates nothing but the lock file (mode 0600), and never
    // through a symbolic link. Null when it cannot; `problem` then says why in one line, for a player, e.g.
    //   "the data folder /x/y is in use by another copy of the game (process 1234)"
    //   "the data folder /x/y is in use by another copy of the game"   (the holder's pid is not readable)
    //   "cannot lock the data folder /x/y (lock /x/y/zembrolia.lock: No such file or directory)"
    // On success `problem` is cleared. Logs nothing: the caller says it where the player sees it.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& problem);

    // Releases the lock (closes the file) and leaves the file in place.
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // This process's pid, as written into the lock file.
    pid_t holder() const { return holder_; }
    // The lock file.
    const std::filesystem::path& path() const { return path_; }

  private:
    DataFolderLock(int fd, pid_t holder, std::filesystem::path path);

    int fd_;
    pid_t holder_;
    std::filesystem::path path_;
};

}  // namespace zb
