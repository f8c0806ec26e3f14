// An in-memory file system behind the FileOps seam, with a page cache that a power cut can take away: every call
// is a numbered step, so a test can cut the power (or fail one call) between any two calls of the code under test
// and then look at what a new boot of the machine finds on the disk.
//
// The model: inodes (files, folders, symbolic links) shared by the folder entries that name them. A file holds
// its cached bytes (what reads see) and its durable bytes (what the disk holds); a folder holds its cached entries
// and its durable entries. fsync of a file makes its bytes and mode durable; fsync of a folder (opened
// O_RDONLY|O_DIRECTORY) makes its entries durable, and with them the inodes they name. Nothing else reaches the
// disk by itself: a rename is lost at a cut until its folder is flushed, a new file's bytes until the file is.
//
// Paths are absolute ("/disk/data/settings"; a relative path starts at "/"). There are no owners and no
// permission checks: the process acts as root. Safe from any thread (one mutex), since the code under test may
// call from a writer thread of its own.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileOps.h"

namespace zb::test {

class SimulatedDisk : public FileOps {
  public:
    // What of the page cache survives a power cut.
    enum class Mode {
        // Every folder's entries go back to its durable entries and every file's bytes to its durable bytes: the
        // strictest disk, which keeps only what was flushed.
        DropUnflushed,
        // The names stay as cached (the renames and creations reached the disk), but the bytes of every file not
        // flushed since its last change are cut to a random prefix, drawn from the disk's seed.
        KeepNamesTearData,
    };

    // `seed` draws the torn lengths of KeepNamesTearData.
    explicit SimulatedDisk(uint32_t seed = 1);
    ~SimulatedDisk() override;
    SimulatedDisk(const SimulatedDisk&) = delete;
    SimulatedDisk& operator=(const SimulatedDisk&) = delete;

    // [SECTION] FileOps
    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* data, size_t size) override;
    ssize_t Write(int fd, const void* data, size_t size) override;
    int Fsync(int fd) override;
    int Fstat(int fd, struct stat* info) override;
    int Fchmod(int fd, mode_t mode) override;
    int Close(int fd) override;
    int Stat(const char* path, struct stat* info) override;
    int Lstat(const char* path, struct stat* info) override;
    int Mkdir(const char* path, mode_t mode) override;
    int Rename(const char* from, const char* to) override;
    int Link(const char* from, const char* to) override;
    int Unlink(const char* path) override;

    // [SECTION] Power and failures
    // The calls made so far; the next call is step steps().
    int steps() const;
    // What each call so far was ("rename /disk/a -> /disk/b"), by step.
    std::vector<std::string> Calls() const;
    // From call `step` on, every call fails with EIO and changes nothing: the machine is off, and whatever the
    // process still does (a destructor, a writer thread) achieves nothing until PowerCut boots the disk again.
    void CutPowerAt(int step);
    // Whether a call has found the power off.
    bool poweredOff() const;
    // Takes away what `mode` says a cut loses, closes every descriptor and boots: calls work again (the step count
    // goes on, the failures planned with FailAt are forgotten). Works whether the power was cut or not.
    void PowerCut(Mode mode);
    // Call `step` alone fails with `error` and changes nothing; the calls after it work.
    void FailAt(int step, int error);
    // Writes take at most `bytes` per call (0: no bound), so that a cut can fall in the middle of a file.
    void SetMaxWriteSize(size_t bytes);
    // A disk without hard links (as FAT's): Link fails with EPERM.
    void SetHardLinks(bool supported);

    // [SECTION] The test's own view: these count no step, work while the power is off, and what they make is
    // durable at once, as if it had been on the disk before the test.
    bool Exists(std::string_view path) const;  // not following a last link
    // The file's bytes as a read would see them now (following links); empty when there is no such file.
    std::string Contents(std::string_view path) const;
    // The names in a folder, sorted; empty when there is no such folder.
    std::vector<std::string> List(std::string_view folder) const;
    // Each false when the parent folder is missing or the name is taken by something else (a file is replaced).
    bool WriteFile(std::string_view path, std::string_view data, mode_t mode = 0600);
    bool MakeFolder(std::string_view path, mode_t mode = 0700);
    bool MakeSymlink(std::string_view path, std::string_view target);
    // The mode bits (07777) of what the path names, not following a last link; -1 when nothing is there.
    int ModeOf(std::string_view path) const;

  private:
    struct Inode;
    using Node = std::shared_ptr<Inode>;
    // Where a path led: the folder holding the last name, the name, and what it names (null when nothing).
    struct Lookup {
        Node parent;
        std::string name;
        Node node;
        bool trailingSlash = false;
    };
    struct OpenFile {
        Node node;
        int access = 0;
        size_t offset = 0;
    };

    // Counts the call and says whether it may run; false with errno set when the power is off or it is to fail.
    bool begin(std::string call);
    // 0, or the errno of a path that cannot be walked.
    int resolve(std::string_view path, bool followLast, Lookup& out) const;
    Node newNode(int kind, mode_t perm);
    OpenFile* file(int fd);
    void fillStat(const Node& node, struct stat* info) const;
    nlink_t linkCount(const Node& node) const;
    static bool holds(const Node& folder, const Node& target);
    int putNode(std::string_view path, const Node& node, bool replaceFile);

    mutable std::mutex mutex_;
    Node root_;
    std::map<int, OpenFile> files_;
    std::vector<std::string> calls_;
    std::optional<int> cutAt_;
    std::map<int, int> failures_;
    std::mt19937 random_;
    size_t maxWrite_ = 0;
    bool hardLinks_ = true;
    ino_t nextInode_ = 1;
};

}  // namespace zb::test
