// The store's writer thread on real files: what a save hands over, what it skips, what quitting waits for, what
// a failing or full disk does, the size bound shared with the reader, and obstacles at the store's other names.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "tests/engine/SettingsStoreTestUtil.h"
#include "tests/support/PassThroughFileOps.h"

namespace zb {
namespace {

using settings_test::FilesStartingWith;
using settings_test::LogRecorder;
using settings_test::TempFolder;

// Checks the lengths first, so the comparison cannot start before the string. "/data/settings.tmp"
// has 18 characters and "settings.tmp" 12, so it starts at 6.
bool EndsWith(const char* path, const char* suffix) {
    const size_t n = std::strlen(path), m = std::strlen(suffix);
    return n >= m && std::strcmp(path + n - m, suffix) == 0;
}

// The system's calls, with faults on demand: writes or flushes that fail with an error, and a gate that holds
// the writer at the start of its next write until it is opened.
class FaultyDisk : public test::PassThroughFileOps {
  public:
    // An errno value for the calls to come, 0 for none. Atomic because the test sets it while the
    // store's writer thread may be reading it.
    std::atomic<int> writeError{0};
    std::atomic<int> fsyncError{0};
    std::atomic<int> replacements{0};  // renames onto the settings file: whole writes

    void CloseGate() {
        std::lock_guard<std::mutex> lock(mutex_);
        gateClosed_ = true;
    }
    void OpenGate() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            gateClosed_ = false;
        }
        changed_.notify_all();
    }
    // Waits until a write is held at the gate.
    void WaitForHeldWrite() {
        // The predicate covers a writer that arrived before this call. held_ is set while the gate
        // is closed, so a wait without a closed gate would not end.
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }

    int Open(const char* path, int flags, mode_t mode) override {
        // A write begins with opening its temporary file, so the gate stands here.
        // "settings.prev.tmp" does not end in "settings.tmp" and passes freely.
        if (EndsWith(path, "settings.tmp")) {
            std::unique_lock<std::mutex> lock(mutex_);
            held_ = gateClosed_;
            // One condition variable serves both directions: this wakes WaitForHeldWrite(), and
            // the wait below releases the mutex so that OpenGate() can change the flag. With the
            // gate open that wait returns at once.
            changed_.notify_all();
            changed_.wait(lock, [this] { return !gateClosed_; });
            held_ = false;
        }
        return System().Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (int error = writeError.load()) {
            errno = error;
            return -1;
        }
        return System().Write(fd, data, size);
    }
    int Fsync(int fd) override {
        // Here the bytes have already been written and the flush alone reports the error, the way
        // a full disk can show itself late.
        if (int error = fsyncError.load()) {
            errno = error;
            return -1;
        }
        return System().Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        const int rc = System().Rename(from, to);
        // Counted after the rename has succeeded. The slash in the suffix demands the exact name,
        // so renames to settings.tmp or settings.prev do not count.
        if (rc == 0 && EndsWith(to, "/settings")) ++replacements;
        return rc;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool gateClosed_ = false;
    bool held_ = false;
};

class SettingsStoreWriterTest : public ::testing::Test {
  protected:
    // No store of the facade may outlive the disk it writes through.
    void TearDown() override { Prefs::OpenInMemory(); }

    // Hands generation 1 over and holds the writer at the start of its write.
    void holdTheWriterAtGeneration1(SettingsStore& store) {
        // The gate has to close before the hand-over; otherwise the writer could finish generation
        // 1 first, and the last line would wait for a write that is over.
        disk.CloseGate();
        store.SetInt("gen", 1);
        ASSERT_TRUE(store.QueueSave());
        disk.WaitForHeldWrite();
    }

    TempFolder folder;
    FaultyDisk disk;
};

// Two renames are expected, one for generation 1 and one for 3, because 3 took the place of 2
// while the writer was held. Generation 4 stays in memory, which keeps the store dirty after the
// wait.
TEST_F(SettingsStoreWriterTest, AHandOverKeepsTheValuesOfItsMomentAndNewerContentReplacesWaitingContent) {
    SettingsStore store(folder.path(), disk);
    holdTheWriterAtGeneration1(store);
    // The writer is busy with generation 1; 2 waits and 3 replaces it.
    store.SetInt("gen", 2);
    ASSERT_TRUE(store.QueueSave());
    store.SetInt("gen", 3);
    store.SetString("late", "only from 3 on");
    ASSERT_TRUE(store.QueueSave());
    store.SetInt("gen", 4);  // set, not handed over
    EXPECT_TRUE(store.dirty());
    // Has to come before WaitForSaves(), which would otherwise wait for a writer held at the gate.
    disk.OpenGate();
    ASSERT_TRUE(store.WaitForSaves());
    EXPECT_EQ(disk.replacements.load(), 2) << "generation 2 was written although 3 replaced it";
    EXPECT_TRUE(store.dirty()) << "generation 4 was never handed over";
    SettingsStore reread(folder.path());
    EXPECT_EQ(reread.GetInt("gen"), 3);
    EXPECT_EQ(reread.GetString("late"), "only from 3 on");
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("gen"), 3);
}

TEST_F(SettingsStoreWriterTest, AStoreThatGoesAwayWaitsForTheLastHandOver) {
    {
        SettingsStore store(folder.path(), disk);
        holdTheWriterAtGeneration1(store);
        store.SetInt("gen", 2);
        ASSERT_TRUE(store.QueueSave());
        // Opened before the scope ends: the destructor waits for generation 2, and the writer
        // cannot get there while generation 1 is held.
        disk.OpenGate();
    }
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("gen"), 2);
}

// Each case takes the file through the same run: 1 is saved, 2 and 3 fail and leave 1 on disk, the
// retry writes 3, and 4 fails again. The message comes with the failures of 2 and 4, not with that
// of 3.
TEST_F(SettingsStoreWriterTest, AFailingDiskIsToldOncePerRunOfFailuresAndTheNextSaveRetries) {
    const struct {
        const char* name;
        std::atomic<int> FaultyDisk::*fault;
        int error;
        const char* told;
    } cases[] = {
        {"full at write", &FaultyDisk::writeError, ENOSPC, "Your progress could not be saved: the disk is full"},
        {"full at flush", &FaultyDisk::fsyncError, ENOSPC, "Your progress could not be saved: the disk is full"},
        {"broken", &FaultyDisk::fsyncError, EIO,
         "Your progress could not be saved: the data folder cannot be written (Input/output error)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder where;
        SettingsStore store(where.path(), disk);
        store.SetInt("gen", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(store.TakeSaveProblem(), "");

        LogRecorder log;
        (disk.*c.fault) = c.error;
        store.SetInt("gen", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.hasProblemWith("not saved"));
        EXPECT_EQ(store.TakeSaveProblem(), c.told);
        EXPECT_TRUE(store.dirty());
        store.SetInt("gen", 3);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.TakeSaveProblem(), "") << "told again within one run of failures";
        EXPECT_EQ(SettingsStore(where.path()).GetInt("gen"), 1) << "a failed save touched the file on disk";
        EXPECT_TRUE(FilesStartingWith(where.path(), "settings.tmp").empty());

        (disk.*c.fault) = 0;
        // No value is set before this retry: generation 3 is still dirty from the failed save, and
        // that is enough for the store to write it.
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(SettingsStore(where.path()).GetInt("gen"), 3);
        // After a success, a new failure is news again.
        (disk.*c.fault) = c.error;
        store.SetInt("gen", 4);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.TakeSaveProblem(), c.told);
        (disk.*c.fault) = 0;
    }
}

// A full disk can still let an empty file be created, so the write and the flush are made to fail
// in turn. The first probe, without a fault, shows that the later refusals come from the faults. A
// failed probe must also clear its file away.
TEST_F(SettingsStoreWriterTest, TheStartUpProbeWritesARealBlockSoAFullDiskIsSeen) {
    SettingsStore store(folder.path(), disk);
    std::string problem;
    EXPECT_TRUE(store.CanSave(problem)) << problem;
    for (std::atomic<int> FaultyDisk::*fault : {&FaultyDisk::writeError, &FaultyDisk::fsyncError}) {
        disk.*fault = ENOSPC;
        problem.clear();
        EXPECT_FALSE(store.CanSave(problem));
        EXPECT_NE(problem.find("the disk is full"), std::string::npos) << problem;
        EXPECT_TRUE(FilesStartingWith(folder.path(), "settings.probe").empty());
        disk.*fault = 0;
    }
}

// Save() hands the values over, WaitForSaves() lets the write fail, and DeliverSaveProblems() then
// calls the handler. The three rounds are one run of failures, so told ends with one message.
TEST_F(SettingsStoreWriterTest, PrefsPassesANewProblemToItsHandlerOnceOnTheCallersThread) {
    Prefs::Open(folder.path(), disk);
    std::vector<std::string> told;
    Prefs::SetSaveProblemHandler([&](const std::string& message) { told.push_back(message); });
    disk.writeError = ENOSPC;
    for (int save = 0; save < 3; ++save) {
        Prefs::SetInt("a", save);
        ASSERT_TRUE(Prefs::Save()) << "the hand-over itself does not fail";
        EXPECT_FALSE(Prefs::WaitForSaves());
        Prefs::DeliverSaveProblems();
    }
    EXPECT_EQ(told, std::vector<std::string>{"Your progress could not be saved: the disk is full"});
    // Closing tries the unsaved values once more; with room again they reach the disk.
    disk.writeError = 0;
    // The handler refers to the local told, so it is removed before that goes out of scope.
    Prefs::SetSaveProblemHandler({});
    Prefs::Close();
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("a", -1), 2);
    Prefs::OpenInMemory();
}

// Exactly at the bound the file is written and read back; one byte more is refused and the file stays.
TEST_F(SettingsStoreWriterTest, WriterAndReaderShareOneBound) {
    SettingsStore::Values values{{"pad", std::string()}};
    // The size with an empty text is everything but the text. Each character of the pad adds one
    // byte, so a pad of the bound minus this overhead meets the bound exactly; the two size
    // assertions confirm it.
    const uint64_t overhead = SettingsStore::EncodedSize(values);
    const std::string pad(static_cast<size_t>(SettingsStore::kMaxFileSize - overhead), 'p');
    values["pad"] = pad;
    ASSERT_EQ(SettingsStore::EncodedSize(values), SettingsStore::kMaxFileSize);
    ASSERT_EQ(SettingsStore::EncodeFile(values).size(), SettingsStore::kMaxFileSize);

    LogRecorder log;
    {
        SettingsStore store(folder.path());
        store.SetString("pad", pad);
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(log.hasProblemWith("past half of the"));
        // The large save succeeded and still logged a warning; clearing it leaves the lines of the
        // refused save for the next check.
        log.clear();
        store.SetString("pad", pad + "!");
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.hasProblemWith("not saved", "stays as it was"));
    }
    log.clear();
    SettingsStore reread(folder.path());
    EXPECT_EQ(reread.source(), SettingsStore::Source::Current);
    EXPECT_EQ(reread.GetString("pad").size(), pad.size());
    // The message is streamed on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    EXPECT_TRUE(FilesStartingWith(folder.path(), "settings.bad-").empty());
}

TEST_F(SettingsStoreWriterTest, EncodedSizeIsTheEncodedFilesSize) {
    // The cases stress what a length count can get wrong: no values at all, an empty key, a text
    // of 300 bytes, more than a single length byte could express, a key outside ASCII, and a text
    // with a zero byte, kept by the explicit length 2.
    const SettingsStore::Values cases[] = {
        {},
        {{"i", int32_t{-4}}},
        {{"f", 0.5f}, {"", std::string()}},
        {{"text", std::string(300, 'x')}, {"key with spaces", int32_t{7}}, {"\xc3\xa9", std::string("\0a", 2)}},
    };
    for (const auto& values : cases) {
        EXPECT_EQ(SettingsStore::EncodedSize(values), SettingsStore::EncodeFile(values).size());
    }
}

TEST_F(SettingsStoreWriterTest, AFolderAtTheTemporaryOrPreviousNamesIsSetAsideAndSavingGoesOn) {
    for (const char* name : {"settings.tmp", "settings.prev", "settings.prev.tmp"}) {
        SCOPED_TRACE(name);
        TempFolder where;
        {
            SettingsStore store(where.path());
            store.SetInt("gen", 1);
            ASSERT_TRUE(store.Save());
        }
        // A folder with something inside can neither be replaced by renaming a file onto it nor be
        // removed by a plain remove, so the store has to move it away.
        std::filesystem::create_directories(where / name / "inside");
        LogRecorder log;
        SettingsStore store(where.path());
        store.SetInt("gen", 2);
        EXPECT_TRUE(store.Save());
        store.SetInt("gen", 3);
        // The second save turns generation 2 into the previous one, which is read back below once
        // the settings file is gone.
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(log.hasProblemWith(name, "aside"));
        EXPECT_EQ(SettingsStore(where.path()).GetInt("gen"), 3);
        // The previous generation is kept again.
        std::filesystem::remove(where / "settings");
        EXPECT_EQ(SettingsStore(where.path()).GetInt("gen"), 2);
        const std::vector<std::filesystem::path> aside =
            FilesStartingWith(where.path(), std::string(name) + ".bad-obstacle-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::filesystem::is_directory(aside.front() / "inside")) << "what was in the way is kept";
    }
}

// Built from the tag alone, this store has no folder. Setting a value works, but queued save,
// direct save and probe are each refused, and the log gives the reason.
TEST_F(SettingsStoreWriterTest, AStandInForAStoreNotOpenedRefusesEverySave) {
    SettingsStore stand(SettingsStore::NotOpenedYet{});
    LogRecorder log;
    stand.SetInt("a", 1);
    EXPECT_FALSE(stand.QueueSave());
    EXPECT_FALSE(stand.Save());
    std::string problem;
    EXPECT_FALSE(stand.CanSave(problem));
    EXPECT_TRUE(log.hasProblemWith("not saved", "before the store was opened"));
}

}  // namespace
}  // namespace zb
