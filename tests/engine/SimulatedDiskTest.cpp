// The simulated disk itself: what survives each kind of power cut, POSIX's answers to the calls the durable
// writes make, the cut and the injected failures by step, and a writer thread cut off mid-way.
#include "tests/engine/SimulatedDisk.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zb::test {
namespace {

using Mode = SimulatedDisk::Mode;

// Each test gets a fixture object of its own, so a disk, its step count and its descriptors never
// carry over from one test to the next.
class SimulatedDiskTest : public ::testing::Test {
  protected:
    // MakeFolder counts no step and is durable at once. So "/disk" survives the strict cut, and
    // the first call a test makes is step 0.
    void SetUp() override { ASSERT_TRUE(disk.MakeFolder("/disk")); }

    // Creates (or truncates) `path` and writes `data`; the fd stays open when `keepOpen`.
    int writeFile(const char* path, const std::string& data, bool flush, bool keepOpen = false) {
        // O_TRUNC keeps the inode of a file that exists already: a write over "/disk/old" changes
        // its cached bytes only, and the durable ones stay until a flush.
        int fd = disk.Open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // EXPECT and not ASSERT here, since a fatal assertion returns void and this helper has to
        // return the descriptor.
        EXPECT_GE(fd, 0) << path;
        EXPECT_EQ(disk.Write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
        // This flushes the file's bytes, not its name. A new file also needs flushFolder on its
        // parent to outlive the strict cut.
        if (flush) {
            EXPECT_EQ(disk.Fsync(fd), 0);
        }
        if (!keepOpen) {
            EXPECT_EQ(disk.Close(fd), 0);
        }
        // Without `keepOpen` the number returned belongs to a descriptor that is closed already.
        return fd;
    }
    // Takes three steps of the disk's count (open, fsync, close), which matters to a test that
    // plans a cut or a failure by step.
    void flushFolder(const char* path) {
        int fd = disk.Open(path, O_RDONLY | O_DIRECTORY, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(disk.Fsync(fd), 0);
        EXPECT_EQ(disk.Close(fd), 0);
    }
    // The errno of a call that must fail.
    template <class Call>
    int errorOf(Call call) {
        // Cleared first, so that an errno left by an earlier call cannot pass for the answer of
        // this one. errno belongs to the thread, so the helper also works when it is called inside
        // another thread.
        errno = 0;
        EXPECT_LT(call(), 0);
        return errno;
    }

    SimulatedDisk disk;
};

// [SECTION] What a cut keeps

TEST_F(SimulatedDiskTest, OnlyFlushedDataAndFlushedNamesSurviveTheStrictCut) {
    ASSERT_TRUE(disk.WriteFile("/disk/old", "old bytes"));
    writeFile("/disk/flushed", "flushed", true);
    writeFile("/disk/named-only", "not flushed", false);
    // Where this flush stands decides the test: the entries "flushed", "named-only" and "old" are
    // durable from here on, while whatever is created below it has only a cached name.
    flushFolder("/disk");
    // After the folder flush: a new name, a replaced file, a flushed file that is not named durably.
    writeFile("/disk/late", "late", true);
    // The name "old" is durable and its inode stays the same, so the cut has to undo both the
    // truncation and the new bytes.
    writeFile("/disk/old", "overwritten, not flushed", false);
    ASSERT_EQ(disk.Mkdir("/disk/sub", 0700), 0);

    disk.PowerCut(Mode::DropUnflushed);
    EXPECT_EQ(disk.Contents("/disk/flushed"), "flushed");
    EXPECT_TRUE(disk.Exists("/disk/named-only"));
    EXPECT_EQ(disk.Contents("/disk/named-only"), "") << "a name made durable does not make its bytes so";
    // Its bytes were flushed, but no durable entry names the inode, so the file is gone all the
    // same.
    EXPECT_FALSE(disk.Exists("/disk/late"));
    EXPECT_FALSE(disk.Exists("/disk/sub"));
    EXPECT_EQ(disk.Contents("/disk/old"), "old bytes");
}

TEST_F(SimulatedDiskTest, AnUnflushedRenameIsUndoneByTheStrictCutAndKeptByTheKindOne) {
    // Each mode starts from a disk of its own, because a cut changes what the next one would find.
    // The fixture's disk is not used here.
    for (Mode mode : {Mode::DropUnflushed, Mode::KeepNamesTearData}) {
        SCOPED_TRACE(mode == Mode::DropUnflushed ? "DropUnflushed" : "KeepNamesTearData");
        SimulatedDisk fresh;
        ASSERT_TRUE(fresh.MakeFolder("/disk"));
        ASSERT_TRUE(fresh.WriteFile("/disk/file", "generation 1"));
        int fd = fresh.Open("/disk/file.tmp", O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(fresh.Write(fd, "generation 2", 12), 12);
        // Needed for the second mode: without the flush, KeepNamesTearData would cut "generation
        // 2" to a random prefix. In the strict mode it makes no difference to "/disk/file", whose
        // durable entry still names the first inode.
        ASSERT_EQ(fresh.Fsync(fd), 0);
        ASSERT_EQ(fresh.Close(fd), 0);
        ASSERT_EQ(fresh.Rename("/disk/file.tmp", "/disk/file"), 0);
        EXPECT_EQ(fresh.Contents("/disk/file"), "generation 2");

        fresh.PowerCut(mode);
        EXPECT_EQ(fresh.Contents("/disk/file"), mode == Mode::DropUnflushed ? "generation 1" : "generation 2");
        // The two modes get here by different ways: the strict cut drops an entry that was never
        // durable, while the other one keeps the rename, which had already taken the name away.
        EXPECT_FALSE(fresh.Exists("/disk/file.tmp")) << "the temporary name was never made durable";
    }
}

TEST_F(SimulatedDiskTest, TheKindCutTearsUnflushedDataToASeededPrefix) {
    const std::string data(1000, 'x');
    std::set<size_t> lengths;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        std::string torn[2];
        // Two disks per seed go through the same calls, so any difference between the two results
        // could only come from the draw.
        for (std::string& result : torn) {
            SimulatedDisk seeded(seed);
            ASSERT_TRUE(seeded.MakeFolder("/disk"));
            ASSERT_TRUE(seeded.WriteFile("/disk/kept", "flushed before"));
            int fd = seeded.Open("/disk/torn", O_WRONLY | O_CREAT, 0600);
            ASSERT_EQ(seeded.Write(fd, data.data(), data.size()), 1000);
            seeded.PowerCut(Mode::KeepNamesTearData);
            result = seeded.Contents("/disk/torn");
            EXPECT_TRUE(seeded.Exists("/disk/torn")) << "its name was kept";
            EXPECT_EQ(seeded.Contents("/disk/kept"), "flushed before") << "flushed data is never torn";
        }
        EXPECT_EQ(torn[0], torn[1]) << "one seed, one tear";
        // When the result is longer than the data, substr gives back just the 1000 bytes there
        // are, so this also fails for a file that grew.
        EXPECT_EQ(torn[0], data.substr(0, torn[0].size()));
        lengths.insert(torn[0].size());
    }
    // Eight seeds need to give only two different lengths, so a chance match between some of them
    // does no harm.
    EXPECT_GT(lengths.size(), 1u) << "the seed draws the torn length";
}

TEST_F(SimulatedDiskTest, AHardLinkKeepsTheReplacedInodeThroughARename) {
    ASSERT_TRUE(disk.WriteFile("/disk/file", "generation 1"));
    // The second name shares the inode, hence the link count of 2. The rename below points "file"
    // at another inode, which leaves the old one with "file.prev" alone and a count of 1.
    ASSERT_EQ(disk.Link("/disk/file", "/disk/file.prev"), 0);
    struct stat info {};
    ASSERT_EQ(disk.Stat("/disk/file", &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
    writeFile("/disk/file.tmp", "generation 2", true);
    ASSERT_EQ(disk.Rename("/disk/file.tmp", "/disk/file"), 0);
    EXPECT_EQ(disk.Contents("/disk/file.prev"), "generation 1");
    EXPECT_EQ(disk.Contents("/disk/file"), "generation 2");
    ASSERT_EQ(disk.Stat("/disk/file.prev", &info), 0);
    EXPECT_EQ(info.st_nlink, 1u);
    // Renaming one name of an inode onto another leaves both, as POSIX says.
    ASSERT_EQ(disk.Link("/disk/file", "/disk/again"), 0);
    EXPECT_EQ(disk.Rename("/disk/again", "/disk/file"), 0);
    EXPECT_TRUE(disk.Exists("/disk/again"));

    disk.SetHardLinks(false);
    EXPECT_EQ(errorOf([&] { return disk.Link("/disk/file", "/disk/other"); }), EPERM);
    EXPECT_FALSE(disk.Exists("/disk/other"));
}

// [SECTION] POSIX's answers

TEST_F(SimulatedDiskTest, CallsFailAsPosixSays) {
    ASSERT_TRUE(disk.WriteFile("/disk/file", "bytes"));
    ASSERT_TRUE(disk.MakeFolder("/disk/folder"));
    ASSERT_TRUE(disk.WriteFile("/disk/folder/inside", "x"));
    ASSERT_TRUE(disk.MakeFolder("/disk/empty"));
    ASSERT_TRUE(disk.MakeSymlink("/disk/link", "/disk/file"));
    // Shared scratch space: the stat cases fill it, and the read case passes it as a buffer that
    // is never reached, because its descriptor is not open.
    struct stat info {};
    const struct {
        const char* what;
        // Each lambda has a type of its own; std::function lets them share one table, and nothing
        // runs until the loop below calls it.
        std::function<int()> call;
        int error;
    } cases[] = {
        {"create over a file", [&] { return disk.Open("/disk/file", O_WRONLY | O_CREAT | O_EXCL, 0600); }, EEXIST},
        {"create over a link", [&] { return disk.Open("/disk/link", O_WRONLY | O_CREAT | O_EXCL, 0600); }, EEXIST},
        {"open a link not followed", [&] { return disk.Open("/disk/link", O_RDONLY | O_NOFOLLOW, 0); }, ELOOP},
        {"open a missing file", [&] { return disk.Open("/disk/missing", O_RDONLY, 0); }, ENOENT},
        {"create in a missing folder", [&] { return disk.Open("/disk/no/file", O_WRONLY | O_CREAT, 0600); }, ENOENT},
        {"a file as a folder", [&] { return disk.Open("/disk/file/x", O_RDONLY, 0); }, ENOTDIR},
        {"a file with O_DIRECTORY", [&] { return disk.Open("/disk/file", O_RDONLY | O_DIRECTORY, 0); }, ENOTDIR},
        {"write to a folder", [&] { return disk.Open("/disk/folder", O_WRONLY, 0); }, EISDIR},
        {"rename a file onto a folder", [&] { return disk.Rename("/disk/file", "/disk/folder"); }, EISDIR},
        {"rename a folder onto a file", [&] { return disk.Rename("/disk/empty", "/disk/file"); }, ENOTDIR},
        {"rename a folder onto a full one", [&] { return disk.Rename("/disk/empty", "/disk/folder"); }, ENOTEMPTY},
        {"rename a folder into itself", [&] { return disk.Rename("/disk/folder", "/disk/folder/sub"); }, EINVAL},
        {"rename a missing file", [&] { return disk.Rename("/disk/missing", "/disk/file"); }, ENOENT},
        {"unlink a folder", [&] { return disk.Unlink("/disk/folder"); }, EISDIR},
        {"unlink a missing file", [&] { return disk.Unlink("/disk/missing"); }, ENOENT},
        {"link over a file", [&] { return disk.Link("/disk/file", "/disk/folder/inside"); }, EEXIST},
        {"link a folder", [&] { return disk.Link("/disk/folder", "/disk/folder2"); }, EPERM},
        {"mkdir over a file", [&] { return disk.Mkdir("/disk/file", 0700); }, EEXIST},
        {"mkdir over a link", [&] { return disk.Mkdir("/disk/link", 0700); }, EEXIST},
        {"stat a missing file", [&] { return disk.Stat("/disk/missing", &info); }, ENOENT},
        {"a trailing slash on a file", [&] { return disk.Stat("/disk/file/", &info); }, ENOTDIR},
        {"read a closed fd", [&] { return static_cast<int>(disk.Read(99, &info, 1)); }, EBADF},
        {"close a closed fd", [&] { return disk.Close(99); }, EBADF},
    };
    // The cases run in order on one disk, so a call that wrongly succeeded could also upset the
    // cases after it. The listings below catch such a change even if the errno was right.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.call), c.error) << c.what;
    // None of them changed anything.
    EXPECT_EQ(disk.List("/disk"), (std::vector<std::string>{"empty", "file", "folder", "link"}));
    EXPECT_EQ(disk.List("/disk/folder"), (std::vector<std::string>{"inside"}));
    EXPECT_EQ(disk.Contents("/disk/file"), "bytes");
}

TEST_F(SimulatedDiskTest, StatTellsFilesFoldersAndLinksApart) {
    ASSERT_TRUE(disk.WriteFile("/disk/file", "12345", 0640));
    ASSERT_TRUE(disk.MakeSymlink("/disk/link", "file"));
    struct stat info {};
    ASSERT_EQ(disk.Stat("/", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    ASSERT_EQ(disk.Lstat("/disk/link", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(disk.Stat("/disk/link", &info), 0) << "a relative link resolves in its own folder";
    // The link is followed, so the type bits and the 0640 are those of the file, and the size is
    // that of "12345".
    EXPECT_EQ(info.st_mode, S_IFREG | 0640);
    EXPECT_EQ(info.st_size, 5);
    EXPECT_EQ(disk.Contents("/disk/../disk/./link"), "12345");

    int fd = disk.Open("/disk/file", O_RDWR, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(disk.Fchmod(fd, 0600), 0);
    ASSERT_EQ(disk.Fstat(fd, &info), 0);
    EXPECT_EQ(info.st_mode, S_IFREG | 0600);
    char buffer[3];
    // Five bytes read three at a time give 3, then 2, then 0 at the end of the file.
    EXPECT_EQ(disk.Read(fd, buffer, 3), 3);
    EXPECT_EQ(disk.Read(fd, buffer, 3), 2) << "reads go on at the fd's offset";
    EXPECT_EQ(disk.Read(fd, buffer, 3), 0);
    EXPECT_EQ(disk.Close(fd), 0);

    fd = disk.Open("/disk/short", O_WRONLY | O_CREAT, 0600);
    disk.SetMaxWriteSize(2);
    EXPECT_EQ(disk.Write(fd, "abcde", 5), 2) << "a bounded write is a short write";
    // The first write took "ab" and moved the offset to 2, so the caller sends the rest, "cde".
    // Again two bytes go in, which leaves "abcd" with the "e" still unwritten.
    EXPECT_EQ(disk.Write(fd, "cde", 3), 2);
    EXPECT_EQ(disk.Contents("/disk/short"), "abcd");
}

// [SECTION] Steps: the cut and the injected failures

TEST_F(SimulatedDiskTest, FromTheCutEveryCallFailsWithEioUntilTheNextBoot) {
    const int fd = writeFile("/disk/file", "before", false, true);
    // Steps count from 0: the open and the write above were steps 0 and 1, so steps() is 2 and the
    // cut falls on step 3. The one-byte write below is step 2, the last that runs.
    const int cut = disk.steps() + 1;
    disk.CutPowerAt(cut);
    EXPECT_EQ(disk.Write(fd, "!", 1), 1) << "the call before the cut still runs";
    // A planned cut does not count as power off; the flag turns only when a call runs into it.
    EXPECT_FALSE(disk.poweredOff());
    EXPECT_EQ(errorOf([&] { return disk.Fsync(fd); }), EIO);
    EXPECT_TRUE(disk.poweredOff());
    EXPECT_EQ(errorOf([&] { return disk.Mkdir("/disk/sub", 0700); }), EIO);
    // A writer thread of the process is as powerless.
    std::thread writer([&] { EXPECT_EQ(errorOf([&] { return disk.Rename("/disk/file", "/disk/moved"); }), EIO); });
    // Joined before the next call, so the rename has a fixed place in the step order.
    writer.join();
    EXPECT_EQ(errorOf([&] { return disk.Close(fd); }), EIO);
    EXPECT_EQ(disk.Calls()[static_cast<size_t>(cut)], "fsync " + std::to_string(fd)) << "every call counts a step";
    // The refused calls are counted too: fsync, mkdir, rename and close are steps 3 to 6, which
    // makes 7.
    EXPECT_EQ(disk.steps(), cut + 4);
    EXPECT_EQ(disk.Contents("/disk/file"), "before!") << "a refused call changed nothing";

    disk.PowerCut(Mode::DropUnflushed);
    EXPECT_FALSE(disk.poweredOff());
    EXPECT_EQ(errorOf([&] { return disk.Close(fd); }), EBADF) << "a boot closes every fd";
    // Neither the file nor its folder was ever flushed, so the strict cut takes the name as well.
    EXPECT_FALSE(disk.Exists("/disk/file"));
    EXPECT_EQ(disk.Mkdir("/disk/sub", 0700), 0);
}

TEST_F(SimulatedDiskTest, AFailedCallChangesNothingAndTheNextOneWorks) {
    ASSERT_TRUE(disk.WriteFile("/disk/file", "old"));
    // Both failures are planned while steps() is still 0, as WriteFile counts no step. The open is
    // step 0, the first write 1 (fails), the second 2, the first fsync 3 (fails).
    disk.FailAt(disk.steps() + 1, ENOSPC);
    disk.FailAt(disk.steps() + 3, EIO);
    int fd = disk.Open("/disk/file", O_WRONLY | O_TRUNC, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(errorOf([&] { return disk.Write(fd, "new", 3); }), ENOSPC);
    EXPECT_EQ(disk.Write(fd, "new", 3), 3);
    EXPECT_EQ(errorOf([&] { return disk.Fsync(fd); }), EIO);
    // The failed write did not move the offset either, so the second try landed at the start of
    // the file.
    EXPECT_EQ(disk.Contents("/disk/file"), "new");
    EXPECT_EQ(disk.Fsync(fd), 0);
    EXPECT_EQ(disk.Close(fd), 0);
    disk.PowerCut(Mode::DropUnflushed);
    // No folder flush is needed: the name was durable from WriteFile, and the second fsync made
    // the bytes so.
    EXPECT_EQ(disk.Contents("/disk/file"), "new");
}

}  // namespace
}  // namespace zb::test
