// One game per data folder: a second lock on a held folder fails and names the holder, a lock left by a killed copy
// is taken over, and nothing but a plain lock file in the folder is ever opened or created.
#include "engine/io/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/SettingsStoreTestUtil.h"
#include "tests/support/Numbered.h"

extern char** environ;

namespace zb {
namespace {

namespace fs = std::filesystem;
using settings_test::FilesStartingWith;
using settings_test::ReadFile;
using settings_test::TempFolder;
using settings_test::WriteFile;

std::string pidLine(pid_t pid) {
    return std::to_string(pid) + "\n";
}

// Another copy of the game: a forked child that takes the folder's lock, says whether it got it, and holds it until
// it is killed with SIGKILL (as a crash or the system would end it).
class HoldingChild {
  public:
    explicit HoldingChild(const fs::path& folder) {
        int answers[2];
        if (pipe(answers) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(answers[0]);
            std::string problem;
            const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder, problem);
            const char answer = lock ? 'y' : 'n';
            if (write(answers[1], &answer, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(answers[1]);
        char answer = 0;
        holds_ = pid_ > 0 && read(answers[0], &answer, 1) == 1 && answer == 'y';
        close(answers[0]);
    }
    ~HoldingChild() { kill(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }
    bool holds() const { return holds_; }

  private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

// A pid that no process has: a child that has ended and been reaped.
pid_t endedPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class DataFolderLockTest : public ::testing::Test {
  protected:
    fs::path lockPath() const { return folder / DataFolderLock::kFileName; }
    std::string inUse() const {
        return "the data folder " + folder.path().string() + " is in use by another copy of the game";
    }
    std::string cannotLock(const std::string& reason) const {
        return "cannot lock the data folder " + folder.path().string() + " (lock " + lockPath().string() + ": " +
               reason + ")";
    }

    TempFolder folder;
    std::string problem = "left over from before";
};

// ---------------------------------------------------------------------------------------------------------------
// Taking and releasing

TEST_F(DataFolderLockTest, TakesAFreeFolderAndWritesItsPidIntoAPrivateFile) {
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder.path(), problem);
    ASSERT_NE(lock, nullptr) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(lock->holder(), getpid());
    EXPECT_EQ(lock->path(), lockPath());
    EXPECT_EQ(ReadFile(lockPath()), pidLine(getpid()));
    struct stat info {};
    ASSERT_EQ(lstat(lockPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // Nothing else appears in the player's folder.
    EXPECT_EQ(FilesStartingWith(folder.path(), ""), std::vector<fs::path>{lockPath()});
}

TEST_F(DataFolderLockTest, ASecondLockOnAHeldFolderFailsUntilTheFirstIsReleased) {
    std::unique_ptr<DataFolderLock> first = DataFolderLock::Take(folder.path(), problem);
    ASSERT_NE(first, nullptr) << problem;
    EXPECT_EQ(DataFolderLock::Take(folder.path(), problem), nullptr);
    EXPECT_EQ(problem, inUse() + " (process " + std::to_string(getpid()) + ")");
    // The refused copy leaves the holder's file alone.
    EXPECT_EQ(ReadFile(lockPath()), pidLine(getpid()));

    first.reset();
    // Released, not removed: a copy that has just opened the file must still lock the file the next one opens.
    EXPECT_TRUE(fs::exists(lockPath()));
    const std::unique_ptr<DataFolderLock> second = DataFolderLock::Take(folder.path(), problem);
    EXPECT_NE(second, nullptr) << problem;
    EXPECT_EQ(problem, "");
}

TEST_F(DataFolderLockTest, TheHolderReplacesWhateverAnEarlierFileHeld) {
    // Longer than the pid: what the pid does not overwrite must not stay behind it.
    WriteFile(lockPath(), "99999999999 from a copy long gone, and more text\n");
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder.path(), problem);
    ASSERT_NE(lock, nullptr) << problem;
    EXPECT_EQ(ReadFile(lockPath()), pidLine(getpid()));
}

// ---------------------------------------------------------------------------------------------------------------
// Another process

TEST_F(DataFolderLockTest, AnotherProcessHoldsTheFolderUntilItIsKilled) {
    HoldingChild child(folder.path());
    ASSERT_TRUE(child.holds());
    EXPECT_EQ(DataFolderLock::Take(folder.path(), problem), nullptr);
    EXPECT_EQ(problem, inUse() + " (process " + std::to_string(child.pid()) + ")");

    // Killed with the lock held: the file stays, naming the dead copy, and binds nobody.
    const pid_t dead = child.pid();
    child.kill();
    EXPECT_EQ(ReadFile(lockPath()), pidLine(dead));
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder.path(), problem);
    ASSERT_NE(lock, nullptr) << problem;
    EXPECT_EQ(ReadFile(lockPath()), pidLine(getpid()));
}

TEST_F(DataFolderLockTest, AProgramStartedByTheHolderDoesNotInheritTheLock) {
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder.path(), problem);
    ASSERT_NE(lock, nullptr) << problem;
    pid_t sleeper = -1;
    char program[] = "/bin/sleep";
    char seconds[] = "60";
    char* argv[] = {program, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&sleeper, program, nullptr, nullptr, argv, environ), 0);

    // Had the program kept the lock file open, its lock would outlive the game's.
    lock.reset();
    const std::unique_ptr<DataFolderLock> again = DataFolderLock::Take(folder.path(), problem);
    EXPECT_NE(again, nullptr) << problem;
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// A holder's pid that cannot be read

TEST_F(DataFolderLockTest, AHolderWhosePidCannotBeReadIsNotNamed) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty, as just after the holder took the lock", ""},
        // Written partly: without its last digit it would read as this live process.
        {"cut before its newline", std::to_string(getpid()) + "0"},
        {"not a number", "abc\n"},
        {"a number and more", std::to_string(getpid()) + "x\n"},
        {"zero", "0\n"},
        {"negative", test::Numbered("-", getpid()) + "\n"},
        {"beyond any pid", "99999999999999999999\n"},
        {"longer than any pid", std::string(40, '1') + "\n"},
        {"a process that has ended", pidLine(endedPid())},
    };
    const std::unique_ptr<DataFolderLock> holder = DataFolderLock::Take(folder.path(), problem);
    ASSERT_NE(holder, nullptr) << problem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(lockPath(), c.text);
        EXPECT_EQ(DataFolderLock::Take(folder.path(), problem), nullptr);
        EXPECT_EQ(problem, inUse());
        EXPECT_EQ(ReadFile(lockPath()), c.text);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Folders and files that cannot be locked

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheFileGivesTheSystemsReason) {
    WriteFile(folder / "plain", "a file, not a folder");
    struct Case {
        fs::path folder;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {folder / "missing", "No such file or directory"},
        {folder / "missing" / "deeper", "No such file or directory"},
        {folder / "plain", "Not a directory"},
        {folder / "plain" / "under", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        EXPECT_EQ(DataFolderLock::Take(c.folder, problem), nullptr);
        const fs::path lock = c.folder / DataFolderLock::kFileName;
        EXPECT_EQ(problem, "cannot lock the data folder " + c.folder.string() + " (lock " + lock.string() + ": " +
                               c.reason + ")");
    }
    // The folder is the caller's to make: none was made.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(ReadFile(folder / "plain"), "a file, not a folder");
}

TEST_F(DataFolderLockTest, ASymbolicLinkInTheFilesPlaceIsNotFollowed) {
    struct Case {
        const char* what;
        bool targetExists;
    };
    for (const Case& c : {Case{"to a file", true}, Case{"dangling", false}}) {
        SCOPED_TRACE(c.what);
        TempFolder elsewhere;
        const fs::path target = elsewhere / "target";
        if (c.targetExists) WriteFile(target, "someone else's file\n");
        fs::remove(lockPath());
        fs::create_symlink(target, lockPath());

        EXPECT_EQ(DataFolderLock::Take(folder.path(), problem), nullptr);
        EXPECT_EQ(problem, cannotLock("a symbolic link is in its place, and it is not followed"));
        EXPECT_TRUE(fs::is_symlink(lockPath()));
        if (c.targetExists) {
            EXPECT_EQ(ReadFile(target), "someone else's file\n");
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

TEST_F(DataFolderLockTest, SomethingElseInTheFilesPlaceIsRefusedWithoutWaiting) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        // Opening a FIFO may wait for its other end.
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO is in its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(lockPath());
        c.make(lockPath());
        EXPECT_EQ(DataFolderLock::Take(folder.path(), problem), nullptr);
        EXPECT_EQ(problem, cannotLock(c.reason));
        EXPECT_FALSE(fs::is_regular_file(lockPath()));
    }
}

}  // namespace
}  // namespace zb
