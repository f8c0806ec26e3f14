// Every way of starting the game, tried on a data folder that holds a real player's record: registered with the
// server, 60 levels played, 120 actions not sent yet. Afterwards the record differs only by what that run did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/Json.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/SettingsStore.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::RunGame;

constexpr int32_t kLevelsPlayed = 60;
constexpr int32_t kUnsentActions = 120;
// The two hashes have different digits, so a run that mixed them up would be noticed.
constexpr const char* kAuthHash = "0123456789abcdef0123456789abcdef";
constexpr const char* kDeviceHash = "fedcba9876543210fedcba9876543210";

GameData PlayersRecord() {
    GameData d = GameData::Default();
    d.userId = 4242;
    d.firstName = "Ada";
    d.coins = 3210;
    for (int32_t id = 1; id <= kLevelsPlayed; ++id) {
        // The values vary with the id so that the levels are not all alike: level 1 gets 2, 1037
        // and 2 after its id, level 60 gets 1, 3220 and 1.
        d.maps[1].push_back(std::make_shared<LevelData>(id, 1 + id % 3, 1000 + 37 * id, 1 + id % 4));
    }
    return d;
}

std::vector<std::shared_ptr<ActionData>> UnsentActions() {
    std::vector<std::shared_ptr<ActionData>> actions;
    for (int32_t i = 1; i <= kUnsentActions; ++i) {
        auto a = std::make_shared<ActionData>(Constants::ACTION_LEVEL_COMPLETED);
        a->id = i;
        a->intParam1 = 1;
        // Goes round the levels played, so no action names a level the record lacks: action 1 is
        // for level 2, action 59 for level 60, action 60 for level 1. The 120 actions cover each
        // of the 60 levels twice.
        a->intParam2 = i % kLevelsPlayed + 1;
        a->timeParam1 = 1767000000 + i;
        actions.push_back(a);
    }
    return actions;
}

// What a start may not change: who the player is, what they played, what the server has not heard yet.
struct Record {
    // -1 means that the key was not found, which keeps it apart from a stored 0.
    int32_t registered = -1;
    std::string userId, authHash, deviceHash, lastHistoryId;
    std::vector<std::shared_ptr<ActionData>> history;
    GameData data;

    // Makes its own store on each call, so it can be used again after every run. A history that is
    // missing or is not a list comes back empty, and the size check in ExpectThePlayersRecordKept
    // then reports it.
    static Record Read(const fs::path& folder) {
        SettingsStore store(folder);
        Record r;
        r.registered = store.GetInt("userRegistered", -1);
        r.userId = store.GetString("userId");
        r.authHash = store.GetString("authHash");
        r.deviceHash = store.GetString("deviceHash");
        r.lastHistoryId = store.GetString("lastLocalHistoryId");
        r.data = GameData::FromText(store.GetString("gameData"));
        const JsonValue history = Json::Deserialize(store.GetString("localHistory", "[]"));
        if (history.IsArray()) {
            for (const JsonValue& a : history.AsArray()) r.history.push_back(ActionData::Deserialize(a));
        }
        return r;
    }
};

class StartupRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so the tests of this fixture do not share a folder.
        folder = test::FreshTempFolder(std::string("record-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        data = folder / "data";
        SettingsStore store(data);
        const std::string record = PlayersRecord().Serialize();
        // Both keys get the same text, so the record and its last good copy agree before the first
        // run.
        store.SetString("gameData", record);
        store.SetString("gameDataLastGood", record);
        store.SetInt("userRegistered", 1);
        store.SetString("userId", "4242");
        store.SetString("authHash", kAuthHash);
        store.SetString("deviceHash", kDeviceHash);
        // Must equal the id of the last action made by UnsentActions, here "120".
        store.SetString("lastLocalHistoryId", std::to_string(kUnsentActions));
        store.SetString("localHistory", Json::Serialize(UnsentActions()));
        // A fatal failure in SetUp keeps the test body from running, so no game is started on a
        // half-made record.
        ASSERT_TRUE(store.Save());
    }
    void TearDown() override { fs::remove_all(folder); }

    GameRun Run(const std::string& extra) const {
        return RunGame("--headless --seed 3 --data-dir '" + data.string() + "' " + extra);
    }

    fs::path folder, data;
};

// The player's own: a run may add to them, never lose or change them.
void ExpectThePlayersRecordKept(const Record& after) {
    EXPECT_EQ(after.registered, 1);
    EXPECT_EQ(after.userId, "4242");
    EXPECT_EQ(after.authHash, kAuthHash);
    EXPECT_EQ(after.deviceHash, kDeviceHash);
    // The fatal checks in this function return from it alone; the calling test goes on to its next
    // step.
    ASSERT_TRUE(after.data.isValid);
    EXPECT_EQ(after.data.userId, 4242);
    const auto map = after.data.maps.find(1);
    ASSERT_NE(map, after.data.maps.end());
    int32_t played = 0;
    // Counts the levels with ids up to 60. A lost level or an empty pointer gives fewer than 60, a
    // duplicate gives more, and a level above 60 added by a run does not count.
    for (const auto& level : map->second) played += level && level->id <= kLevelsPlayed ? 1 : 0;
    EXPECT_EQ(played, kLevelsPlayed);
    // A run may append actions, so more than 120 is fine. The first 120 must still be there in
    // their old order, with id 1 at index 0 and id 120 at index 119.
    ASSERT_GE(after.history.size(), static_cast<size_t>(kUnsentActions));
    for (int32_t i = 0; i < kUnsentActions; ++i) EXPECT_EQ(after.history[static_cast<size_t>(i)]->id, i + 1);
}

TEST_F(StartupRecordTest, EveryStartKeepsThePlayersRecord) {
    // The starts share one data folder and are not given a new record in between. With 11 starts
    // run twice each, the record has to survive 22 runs in a row, and a failure can come from what
    // an earlier start left behind.
    const char* starts[] = {
        "--frames 200",
        "--frames 120 --scene init",
        "--frames 60 --scene menu",
        "--frames 60 --scene map_export",
        "--frames 60 --scene game",
        "--frames 60 --scene levelend",
        "--frames 60 --scene levelbg5",
        "--frames 60 --scene windows",
        "--frames 60 --scene demo",
        "--frames 200 --level 1:60",
        "--frames 200 --level 1:3",
    };
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        const GameRun run = Run(start);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("before the store was opened"), std::string::npos) << run.output;
        ExpectThePlayersRecordKept(Record::Read(data));
        // A second such start must not wear it down either (the previous generation is the first run's).
        ASSERT_EQ(Run(start).status, 0);
        ExpectThePlayersRecordKept(Record::Read(data));
        // With the current file gone, the same record has to be read from the previous generation.
        // The next start in the list goes on from this state.
        fs::remove(data / SettingsStore::kFileName);
        ExpectThePlayersRecordKept(Record::Read(data));
    }
}

TEST_F(StartupRecordTest, TheAutomaticPlayerNeitherReadsNorWritesTheDataFolder) {
    // One line for each entry with its name, size and time of last write, so a file rewritten with
    // the same length still shows. Sorted, because a directory is walked in no particular order.
    const auto listing = [&] {
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(data)) {
            entries.push_back(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())) + " " +
                              std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()));
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    // Taken once, before the loop, so both runs are measured against the folder as SetUp left it.
    const std::vector<std::string> before = listing();
    for (const char* autoplay : {"--autoplay 1:1 --runs 3", "--autoplay 1:2 --runs 1"}) {
        SCOPED_TRACE(autoplay);
        const GameRun run = Run(autoplay);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(listing(), before);
    }
}

TEST_F(StartupRecordTest, ASecondCopyOnTheSameFolderSaysWhoHoldsItAndExitsOne) {
    std::string problem;
    // The lock is held by this test's own process, which is why the message below must name
    // getpid(). The pointer has to live until the run has ended, since releasing the lock earlier
    // would let the game start.
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(data, problem);
    ASSERT_TRUE(lock) << problem;
    const GameRun run = Run("--frames 10");
    // Status 1 sets a folder in use apart from a refused option, which ends with status 2.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the data folder " + data.string() + " is in use by another copy of the game (process " +
                              std::to_string(::getpid()) + ")"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frames headless"), std::string::npos) << "no frame may run:\n" << run.output;
}

}  // namespace
}  // namespace zb
