// A player killed at any moment loses nothing that was saved and never keeps an action without its effect: a child
// plays step after step with the real record, game manager and action queue (a coin, a level result and, every
// other step, a queued action reporting that step) and is killed at random moments; every start afterwards reads
// a valid record holding at least every step the child had seen saved, and exactly the actions of those steps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "config/Constants.h"
#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "engine/io/SettingsStore.h"
#include "game/ActionQueue.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "tests/game/GameTablesFixture.h"

namespace zb {
namespace {

constexpr int kKills = 200;
constexpr int32_t kLevels = 3;

int32_t LevelOfStep(int32_t step) {
    return step % kLevels + 1;
}

class GameStateCrashTest : public test::GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        WritePowerups();
        WriteMaps({MakeMap(1, {MakeLevel(1, 1), MakeLevel(2, 1, 1), MakeLevel(3, 1, 2)})});
        saves = folder / "saves";
    }

    // Plays from the stored state on; after each step is on the device, writes the step's number to `ackPipe`.
    [[noreturn]] void playForever(int readyPipe, int ackPipe) {
        Prefs::Open(saves);
        MobilePrefs::ForgetInstance();
        GameManager* gm = GameManager::Instance();
        gm->Restore();
        int32_t step = gm->Coins() - Constants::STARTING_COINS;
        char ready = 'r';
        if (write(readyPipe, &ready, 1) != 1) _exit(1);
        for (;;) {
            ++step;
            gm->AddReward(Constants::REWARD_COINS, 1);
            auto level = gm->GetLevel(1, LevelOfStep(step));
            level->stars = 1;
            level->score = step;
            gm->UpdateLevel(level);
            if (step % 2 == 1) {
                auto action = std::make_shared<ActionData>(Constants::ACTION_LEVEL_COMPLETED);
                action->intParam1 = step;
                ActionQueue::QueueAction(action);  // saved now, with the step's coin and result
            } else {
                Frames(1);  // saved after the frame's updates
            }
            // The writer thread has the step; it is on the device once the write is done.
            if (!Prefs::WaitForSaves()) _exit(1);
            if (write(ackPipe, &step, sizeof step) != sizeof step) _exit(1);
        }
    }

    std::filesystem::path saves;
};

TEST_F(GameStateCrashTest, AKilledPlayerKeepsEverySavedStepAndNoActionWithoutItsEffect) {
    std::mt19937 random(20261231u);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int32_t lastAcked = 0;
    int advances = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2], acks[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            close(acks[0]);
            playForever(ready[1], acks[1]);
        }
        close(ready[1]);
        close(acks[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the playing child did not start";
        close(ready[0]);
        // At least one step per start, whatever the machine's load, so every run shows progress.
        int32_t first = 0;
        ASSERT_EQ(read(acks[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "no step was saved";
        lastAcked = std::max(lastAcked, first);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the playing child ended on its own";
        int32_t acked = 0;
        while (read(acks[0], &acked, sizeof acked) == sizeof acked) lastAcked = std::max(lastAcked, acked);
        close(acks[0]);

        // What the next start finds, read without writing anything.
        SettingsStore store(saves);
        GameData record = GameData::FromText(store.GetString("gameData"));
        ASSERT_TRUE(record.isValid) << "kill " << kill;
        const int32_t steps = record.coins - Constants::STARTING_COINS;
        ASSERT_GE(steps, lastAcked) << "kill " << kill << " lost saved steps";
        if (steps > lastAcked) ++advances;  // the kill fell after a save, before its acknowledgement
        lastAcked = steps;
        for (int32_t level = 1; level <= kLevels; ++level) {
            int32_t want = 0;
            for (int32_t s = 1; s <= steps; ++s) {
                if (LevelOfStep(s) == level) want = s;
            }
            int32_t stored = 0;
            for (const auto& result : record.maps[1]) {
                if (result->id == level) stored = result->score;
            }
            ASSERT_EQ(stored, want) << "kill " << kill << " level " << level;
        }
        const JsonValue history = Json::Deserialize(store.GetString("localHistory"));
        ASSERT_TRUE(history.IsArray()) << "kill " << kill;
        ASSERT_EQ(history.AsArray().size(), static_cast<size_t>((steps + 1) / 2)) << "kill " << kill;
        for (size_t i = 0; i < history.AsArray().size(); ++i) {
            auto action = ActionData::Deserialize(history.AsArray()[i]);
            ASSERT_EQ(action->intParam1, static_cast<int32_t>(2 * i + 1)) << "kill " << kill;
            ASSERT_EQ(action->id, static_cast<int64_t>(i + 2)) << "kill " << kill;
        }
        ASSERT_EQ(store.GetString("lastLocalHistoryId"), std::to_string(history.AsArray().size() + 1));
    }
    EXPECT_GE(lastAcked, kKills) << "every start saves at least one step";
    RecordProperty("advances", advances);
}

}  // namespace
}  // namespace zb
