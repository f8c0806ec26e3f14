// A process killed while it saves never leaves torn settings: a child saves generation after generation and is
// killed at random moments; every load afterwards sees one whole generation, never older than the last one seen.
// The child either waits for each write, or only hands each generation to the writer thread as a frame does (the
// writer then skips generations that newer ones replace before it comes to them).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/io/SettingsStore.h"
#include "tests/engine/SettingsStoreTestUtil.h"
#include "tests/support/Numbered.h"

namespace zb {
namespace {

using settings_test::FilesStartingWith;
using settings_test::LogRecorder;
using settings_test::TempFolder;

constexpr int kKills = 200;
constexpr int kKeys = 16;

std::string textFor(int32_t gen) {
    // The length changes with the generation, so that a file mixing two generations cannot pass by its size.
    return "gen " + std::to_string(gen) + " " + std::string(static_cast<size_t>(gen % 7) * 1500, 'x');
}

// Every key carries the generation it was written in.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int readyPipe, bool waitForEachWrite) {
    SettingsStore store(folder);
    int32_t gen = store.GetInt("gen", 0);
    // Opening is not what this test is about: let the parent start its clock at the first save.
    char ready = 'r';
    if (write(readyPipe, &ready, 1) != 1) _exit(1);
    for (;;) {
        ++gen;
        store.SetInt("gen", gen);
        for (int k = 0; k < kKeys; ++k) store.SetInt(test::Numbered("k", k), gen);
        store.SetFloat("half", static_cast<float>(gen) * 0.5f);
        store.SetString("text", textFor(gen));
        if (waitForEachWrite) {
            store.Save();
        } else {
            store.QueueSave();
        }
    }
}

class SettingsStoreCrash : public ::testing::TestWithParam<bool> {};

TEST_P(SettingsStoreCrash, AKilledSaveLeavesAWholeOldOrNewGeneration) {
    const bool waitForEachWrite = GetParam();
    TempFolder folder;
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int32_t lastGen = 0;
    int advances = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            saveForever(folder.path(), ready[1], waitForEachWrite);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child did not start";
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child ended on its own";

        LogRecorder log;
        SettingsStore store(folder.path());
        ASSERT_TRUE(log.problems().empty()) << "kill " << kill << ": " << log.problems().front();
        const int32_t gen = store.GetInt("gen", 0);
        if (gen == 0) {
            ASSERT_EQ(store.source(), SettingsStore::Source::Nothing) << "kill " << kill;
            continue;
        }
        ASSERT_EQ(store.source(), SettingsStore::Source::Current) << "kill " << kill;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt(test::Numbered("k", k), -1), gen) << "kill " << kill;
        ASSERT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(gen) * 0.5f) << "kill " << kill;
        ASSERT_EQ(store.GetString("text"), textFor(gen)) << "kill " << kill;
        ASSERT_GE(gen, lastGen) << "kill " << kill << " lost saved generations";
        if (gen > lastGen) ++advances;
        lastGen = gen;
    }
    EXPECT_TRUE(FilesStartingWith(folder.path(), "settings.bad-").empty());
    // Kills fell after whole saves too, not only before the first one (a loaded disk slows saves down, hence the
    // low bar; an idle one sees about three in four).
    EXPECT_GT(advances, kKills / 20) << lastGen << " generations saved";
}

INSTANTIATE_TEST_SUITE_P(Writes, SettingsStoreCrash, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WaitingForEachWrite" : "HandingOverOnly";
                         });

}  // namespace
}  // namespace zb
