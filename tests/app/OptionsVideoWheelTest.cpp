// The developer options of the lucky wheel: --video picks how the stand-in's rewarded videos end, --wheel seeds the
// wheel's data into the player's record from a file, and a file that does not read refuses the run with status 2
// before the data folder is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/io/SettingsStore.h"
#include "game/GameData.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

TEST(OptionsVideoWheelTest, ReadsTheVideoModeAndTheWheelFile) {
    for (const char* mode : {"ok", "fail", "none"}) {
        const AppOptions o = ParseOptions({"--video", mode});
        EXPECT_TRUE(o.error.empty()) << o.error;
        EXPECT_EQ(o.video, mode);
    }
    // No file is created in this test: parsing keeps the name, and the content matters only in the
    // runs below.
    const AppOptions w = ParseOptions({"--wheel", "wheel.json"});
    EXPECT_TRUE(w.error.empty());
    EXPECT_EQ(w.wheelFile, "wheel.json");
    // The mode is matched by case, so "OK" is refused although "ok" is accepted.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--video", "OK"}, "--video takes ok, fail or none"},
        {{"--video"}, "--video needs a value"},
        {{"--wheel", ""}, "--wheel needs a file name; it was given an empty value"},
        {{"--wheel"}, "--wheel needs a value"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(ParseOptions(args).error, error) << args[0];
}

class OptionsVideoWheelRunTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::FreshTempFolder("wheel-option"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const char* name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file, so it is complete before a run is given its path.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // The wheel file lies beside the data folder, not in it, so writing one never creates
    // `dir/data`.
    test::GameRun Run(const fs::path& wheel) {
        return test::RunGame("--headless --frames 5 --data-dir '" + (dir / "data").string() + "' --wheel '" +
                             wheel.string() + "'");
    }
    fs::path dir;
};

TEST_F(OptionsVideoWheelRunTest, AWheelFileThatDoesNotReadRefusesTheRunAndStoresNothing) {
    // Four ways to fail: no such file, JSON cut off in the middle, valid JSON that is a list where
    // an object is expected, and a folder in place of a file.
    const fs::path cases[] = {dir / "missing.json", Write("cut.json", R"({"isDone":false,"items":[)"),
                              Write("list.json", "[1,2]"), dir};
    for (const fs::path& file : cases) {
        SCOPED_TRACE(file.string());
        const test::GameRun run = Run(file);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("--wheel"), std::string::npos) << run.output;
        // The cases share one data folder, so a settings file left by one of them would fail the
        // later ones too; the trace of the first failure names the culprit.
        EXPECT_FALSE(fs::exists(dir / "data" / "settings")) << "the data folder was written";
    }
}

TEST_F(OptionsVideoWheelRunTest, AWheelFileIsSeededIntoTheStoredRecord) {
    // The adjacent raw strings join into one JSON object with two items.
    const fs::path file = Write(
        "wheel.json", R"({"isDone":false,"items":[{"type":1,"param":100,"typeEndGame":4,"paramEndGame":3},)"
                      R"({"type":2,"param":5,"typeEndGame":1,"paramEndGame":50}],"rewardType":1,"rewardParam":100,)"
                      R"("endGameRewardType":4,"endGameRewardParam":3})");
    const test::GameRun run = Run(file);
    ASSERT_EQ(run.status, 0) << run.output;
    SettingsStore store(dir / "data");
    const GameData record = GameData::FromText(store.GetString("gameData"));
    // The wheel is held by pointer and may be absent, so this must stop the test before the
    // dereferences below.
    ASSERT_TRUE(record.wheel);
    EXPECT_FALSE(record.wheel->isDone);
    ASSERT_EQ(record.wheel->items.size(), 2u);
    // 50 occurs once in the file, in the second item, so it shows that the items kept their order
    // and their fields.
    EXPECT_EQ(record.wheel->items[1]->paramEndGame, 50);
    EXPECT_EQ(record.wheel->endGameRewardParam, 3);
}

}  // namespace
}  // namespace zb
