// The settings store on a simulated disk whose power is cut, or one of whose calls fails, at every step of a save:
// the next boot reads the old generation or the new one whole (every key of one generation), never nothing and
// never a mix, on a disk that keeps only what was flushed and on one that keeps the names but tears unflushed
// data; and the saves after it work.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "tests/engine/SimulatedDisk.h"
#include "tests/support/Numbered.h"

namespace zb {
namespace {

using test::SimulatedDisk;
using Mode = SimulatedDisk::Mode;

constexpr const char* kDataFolder = "/disk/data";
constexpr int kKeys = 6;

// [SECTION] Generations

std::string textFor(int gen) {
    // The length changes with the generation, so that a file mixing two generations cannot pass by its size.
    return "gen " + std::to_string(gen) + " " + std::string(static_cast<size_t>(gen % 4 + 1) * 900, 'a' + gen % 26);
}

// Every key carries the generation it was set in.
void setGeneration(SettingsStore& store, int gen) {
    store.SetInt("gen", gen);
    for (int k = 0; k < kKeys; ++k) store.SetInt(test::Numbered("k", k), gen * 100 + k);
    store.SetFloat("half", static_cast<float>(gen) * 0.5f);
    store.SetString("text", textFor(gen));
}

// The generation all of `values` belong to; -1 when they are not one generation whole.
int generationOf(const SettingsStore::Values& values) {
    auto gen = values.find("gen");
    if (gen == values.end() || !std::holds_alternative<int32_t>(gen->second)) return -1;
    const int g = std::get<int32_t>(gen->second);
    SettingsStore::Values expected{{"gen", g}, {"half", static_cast<float>(g) * 0.5f}, {"text", textFor(g)}};
    for (int k = 0; k < kKeys; ++k) expected.emplace(test::Numbered("k", k), g * 100 + k);
    return values == expected ? g : -1;
}

// The generation a store opened on the disk holds; -1 (with the reason) when it is none whole, 0 when it is empty.
::testing::AssertionResult readsGeneration(const SettingsStore& store, int& gen) {
    gen = -1;
    if (!store.HasKey("gen")) {
        for (const char* key : {"half", "text", "k0"}) {
            if (store.HasKey(key)) return ::testing::AssertionFailure() << "a key without its generation: " << key;
        }
        gen = 0;
        return ::testing::AssertionSuccess();
    }
    gen = store.GetInt("gen", -1);
    if (store.GetFloat("half", -1.0f) != static_cast<float>(gen) * 0.5f) {
        return ::testing::AssertionFailure() << "half is " << store.GetFloat("half", -1.0f) << " in gen " << gen;
    }
    if (store.GetString("text") != textFor(gen)) {
        return ::testing::AssertionFailure() << "text of " << store.GetString("text").size() << " bytes in gen " << gen;
    }
    for (int k = 0; k < kKeys; ++k) {
        const int value = store.GetInt(test::Numbered("k", k), -1);
        if (value != gen * 100 + k)
            return ::testing::AssertionFailure() << "k" << k << " is " << value << " in gen " << gen;
    }
    return ::testing::AssertionSuccess();
}

// What a live name on the disk holds: absent, or one generation whole. Checked before a store looks, since a
// store that loads sets a bad file aside.
::testing::AssertionResult holdsWholeOrNothing(const SimulatedDisk& disk, const std::string& name) {
    const std::string path = std::string(kDataFolder) + "/" + name;
    if (!disk.Exists(path)) return ::testing::AssertionSuccess();
    SettingsStore::Values values;
    std::string problem;
    if (!SettingsStore::DecodeFile(disk.Contents(path), values, &problem)) {
        return ::testing::AssertionFailure() << name << " is " << problem;
    }
    if (generationOf(values) < 0) return ::testing::AssertionFailure() << name << " is no generation whole";
    return ::testing::AssertionSuccess();
}

// [SECTION] Disks and saves

// The log lines of one run, kept out of the output (the cut makes errors on purpose); the writer thread logs too.
class QuietLog {
  public:
    QuietLog() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex_);
            if (level != LogLevel::Info) lines_.emplace_back(line);
        });
    }
    ~QuietLog() { SetLogSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    std::string joined() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const std::string& line : lines_) out += "\n  " + line;
        return out;
    }

  private:
    LogSink previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The disks the store must survive on.
struct Disk {
    const char* name;
    bool hardLinks;
    size_t maxWrite;
};
constexpr Disk kDisks[] = {
    {"hard links", true, 0},
    {"no hard links (the previous generation is copied)", false, 0},
    {"short writes (a cut can fall inside the file)", true, 1024},
};

// How the save is made: on the caller's thread, or handed to the writer and waited for by the store's end.
enum class How { Save, QueueAndDestroy };
constexpr How kHows[] = {How::Save, How::QueueAndDestroy};

const char* nameOf(How how) {
    return how == How::Save ? "Save()" : "QueueSave() and the store's end";
}
const char* nameOf(Mode mode) {
    return mode == Mode::DropUnflushed ? "DropUnflushed" : "KeepNamesTearData";
}

// A disk with the data folder on it and generations 1..`saved` saved there, each by a store of its own.
std::unique_ptr<SimulatedDisk> diskWith(const Disk& kind, int saved, uint32_t seed = 1) {
    auto disk = std::make_unique<SimulatedDisk>(seed);
    disk->SetHardLinks(kind.hardLinks);
    disk->SetMaxWriteSize(kind.maxWrite);
    EXPECT_TRUE(disk->MakeFolder("/disk"));
    EXPECT_TRUE(disk->MakeFolder(kDataFolder));
    for (int gen = 1; gen <= saved; ++gen) {
        SettingsStore store(kDataFolder, *disk);
        setGeneration(store, gen);
        EXPECT_TRUE(store.Save()) << "gen " << gen;
    }
    return disk;
}

// Saves the store's values the way `how` says; true when the store said they reached the disk (for a queued
// save: that it took them).
bool saveBy(How how, std::unique_ptr<SettingsStore>& store) {
    if (how == How::Save) return store->Save();
    const bool queued = store->QueueSave();
    store.reset();
    return queued;
}

// The calls one save of generation `saved + 1` makes on a disk holding generations 1..saved.
std::vector<std::string> callsOfOneSave(const Disk& kind, int saved, How how) {
    std::unique_ptr<SimulatedDisk> disk = diskWith(kind, saved);
    auto store = std::make_unique<SettingsStore>(kDataFolder, *disk);
    setGeneration(*store, saved + 1);
    const size_t before = static_cast<size_t>(disk->steps());
    EXPECT_TRUE(saveBy(how, store));
    store.reset();
    std::vector<std::string> calls = disk->Calls();
    return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
}

// [SECTION] The cut

class SettingsStorePowerLossTest : public ::testing::Test {};

// For every step k of the save of gen N over gen N-1 (and, with nothing saved yet, of gen 1 over nothing): the
// power goes at step k, the disk loses what the mode says, and the next boot must find gen N-1 or gen N whole;
// a save made then must last through a strict cut.
TEST_F(SettingsStorePowerLossTest, ACutAtAnyStepOfASaveLeavesTheOldOrTheNewGenerationWhole) {
    for (const Disk& kind : kDisks) {
        for (int saved : {2, 0}) {
            for (How how : kHows) {
                const std::vector<std::string> calls = callsOfOneSave(kind, saved, how);
                ASSERT_GT(calls.size(), 5u);
                for (Mode mode : {Mode::DropUnflushed, Mode::KeepNamesTearData}) {
                    for (size_t k = 0; k <= calls.size(); ++k) {
                        SCOPED_TRACE(std::string(kind.name) + ", gen " + std::to_string(saved + 1) + " by " +
                                     nameOf(how) + ", " + nameOf(mode) + ", cut at step " + std::to_string(k) + " of " +
                                     std::to_string(calls.size()) + ": " +
                                     (k < calls.size() ? calls[k] : "after the save"));
                        QuietLog log;
                        std::unique_ptr<SimulatedDisk> disk = diskWith(kind, saved, static_cast<uint32_t>(k + 1));
                        auto store = std::make_unique<SettingsStore>(kDataFolder, *disk);
                        setGeneration(*store, saved + 1);
                        disk->CutPowerAt(disk->steps() + static_cast<int>(k));
                        const bool reported = saveBy(how, store);
                        store.reset();
                        const bool cutInSave = disk->poweredOff();
                        EXPECT_EQ(cutInSave, k < calls.size()) << "the save's steps differ from the dry run's";
                        disk->PowerCut(mode);

                        EXPECT_TRUE(holdsWholeOrNothing(*disk, SettingsStore::kFileName)) << log.joined();
                        EXPECT_TRUE(holdsWholeOrNothing(*disk, SettingsStore::kPreviousFileName)) << log.joined();
                        {
                            SettingsStore reopened(kDataFolder, *disk);
                            int gen = -1;
                            EXPECT_TRUE(readsGeneration(reopened, gen)) << log.joined();
                            if (saved > 0) {
                                EXPECT_TRUE(gen == saved || gen == saved + 1) << "read gen " << gen << log.joined();
                                EXPECT_TRUE(reopened.source() == SettingsStore::Source::Current ||
                                            reopened.source() == SettingsStore::Source::Previous);
                            } else {
                                EXPECT_TRUE(gen == 0 || gen == 1) << "read gen " << gen << log.joined();
                            }
                            if (!cutInSave) {
                                EXPECT_TRUE(reported);
                                EXPECT_EQ(gen, saved + 1) << "a save that ran to its end was lost" << log.joined();
                                EXPECT_EQ(reopened.source(), SettingsStore::Source::Current);
                            }
                            setGeneration(reopened, 10);
                            EXPECT_TRUE(reopened.Save()) << log.joined();
                        }
                        disk->PowerCut(Mode::DropUnflushed);
                        SettingsStore after(kDataFolder, *disk);
                        int gen = -1;
                        EXPECT_TRUE(readsGeneration(after, gen));
                        EXPECT_EQ(gen, 10) << "the save after the cut did not last" << log.joined();
                        EXPECT_EQ(after.source(), SettingsStore::Source::Current);
                        if (HasFailure()) return;
                    }
                }
            }
        }
    }
}

// A store whose folder is missing makes it; once a save of it has returned, the generation must last through a
// strict cut like any other, folder and all.
TEST_F(SettingsStorePowerLossTest, ASaveIntoAFolderTheStoreMadeLastsThroughACut) {
    for (Mode mode : {Mode::DropUnflushed, Mode::KeepNamesTearData}) {
        SCOPED_TRACE(nameOf(mode));
        QuietLog log;
        SimulatedDisk disk;
        ASSERT_TRUE(disk.MakeFolder("/disk"));
        {
            SettingsStore store(kDataFolder, disk);
            setGeneration(store, 1);
            ASSERT_TRUE(store.Save());
        }
        disk.PowerCut(mode);
        SettingsStore reopened(kDataFolder, disk);
        int gen = -1;
        EXPECT_TRUE(readsGeneration(reopened, gen));
        EXPECT_EQ(gen, 1) << "a save that succeeded was lost with the folder it went into" << log.joined();
    }
}

// [SECTION] A failed call

// One call of the save fails (ENOSPC for a write, EIO for any other call): a save that says it failed has left
// gen N-1 whole in place, one that says it succeeded has written gen N, and a retry writes gen N for good.
TEST_F(SettingsStorePowerLossTest, AFailedCallAtAnyStepLeavesTheOldGenerationAndARetryWritesTheNew) {
    constexpr int kSaved = 2;
    for (const Disk& kind : kDisks) {
        for (How how : kHows) {
            const std::vector<std::string> calls = callsOfOneSave(kind, kSaved, how);
            // The step at which the new generation takes the file's name.
            size_t renamed = calls.size();
            for (size_t k = 0; k < calls.size() && renamed == calls.size(); ++k) {
                if (calls[k].rfind("rename ", 0) == 0 && calls[k].find("settings.tmp") != std::string::npos &&
                    calls[k].find("prev") == std::string::npos) {
                    renamed = k;
                }
            }
            ASSERT_LT(renamed, calls.size()) << "no rename of the new generation among the save's steps";
            for (size_t k = 0; k < calls.size(); ++k) {
                const bool isWrite = calls[k].rfind("write ", 0) == 0;
                const int error = isWrite ? ENOSPC : EIO;
                SCOPED_TRACE(std::string(kind.name) + ", " +
                             (how == How::Save ? "Save()" : "QueueSave() and WaitForSaves()") + ", " +
                             (isWrite ? "ENOSPC" : "EIO") + " at step " + std::to_string(k) + " of " +
                             std::to_string(calls.size()) + ": " + calls[k]);
                QuietLog log;
                std::unique_ptr<SimulatedDisk> disk = diskWith(kind, kSaved);
                SettingsStore store(kDataFolder, *disk);
                setGeneration(store, kSaved + 1);
                const int at = disk->steps() + static_cast<int>(k);
                disk->FailAt(at, error);
                const bool saved = how == How::Save ? store.Save() : store.QueueSave() && store.WaitForSaves();
                ASSERT_GT(disk->steps(), at);
                EXPECT_EQ(disk->Calls()[static_cast<size_t>(at)], calls[k]) << "the save's steps differ";
                const std::string problem = store.TakeSaveProblem();
                if (!saved) {
                    EXPECT_FALSE(problem.empty()) << "the player is not told";
                    if (error == ENOSPC) {
                        EXPECT_NE(problem.find("disk is full"), std::string::npos) << problem;
                    }
                    EXPECT_FALSE(disk->Exists(std::string(kDataFolder) + "/settings.tmp")) << "litter";
                    EXPECT_TRUE(store.dirty()) << "the values are not on the disk";
                }
                // A start now (the machine still running, then after a strict cut) finds what the answer says.
                for (bool cut : {false, true}) {
                    if (cut) disk->PowerCut(Mode::DropUnflushed);
                    SettingsStore reopened(kDataFolder, *disk);
                    int gen = -1;
                    EXPECT_TRUE(readsGeneration(reopened, gen)) << log.joined();
                    EXPECT_EQ(reopened.source(), SettingsStore::Source::Current) << log.joined();
                    // A failure after the new file took its name (the folder's flush) leaves the new generation
                    // in place but not surely lasting: either one may be read, and the retry makes it last.
                    if (saved) {
                        EXPECT_EQ(gen, kSaved + 1) << (cut ? "after a strict cut" : "with the power on")
                                                   << ", though Save said it succeeded" << log.joined();
                    } else if (k < renamed) {
                        EXPECT_EQ(gen, kSaved) << (cut ? "after a strict cut" : "with the power on")
                                               << ", though Save said it failed" << log.joined();
                    } else {
                        EXPECT_TRUE(gen == kSaved || gen == kSaved + 1) << gen << log.joined();
                    }
                }
                EXPECT_TRUE(store.Save()) << "the retry" << log.joined();
                disk->PowerCut(Mode::DropUnflushed);
                SettingsStore after(kDataFolder, *disk);
                int gen = -1;
                EXPECT_TRUE(readsGeneration(after, gen));
                EXPECT_EQ(gen, kSaved + 1) << "the retry did not last" << log.joined();
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace zb
