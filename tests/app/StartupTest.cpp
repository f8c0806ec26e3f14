// The game's own inputs, tried as a new user would: the executable is started with each bad input and must say
// what is wrong and exit non-zero before it runs a frame; with good inputs it runs and exits 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::RunGame;

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test::FreshTempFolder(std::string("startup-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(folder); }

    // A headless run of one frame with its own data folder and `extra` options.
    GameRun Run(const std::string& extra) const {
        return RunGame("--headless --frames 1 --data-dir '" + (folder / "data").string() + "' " + extra);
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // A copy of the build's resource folder without the tables named.
    fs::path ResourcesWithout(const std::vector<std::string>& tables) const {
        const fs::path copy = folder / "resources";
        fs::copy(ZB_RESOURCE_DIR, copy, fs::copy_options::recursive);
        for (const std::string& table : tables) fs::remove(copy / (Constants::ResourceName(table) + ".bytes"));
        return copy;
    }

    fs::path folder;
};

void ExpectRefused(const GameRun& run, const std::string& says, int status = 1) {
    EXPECT_EQ(run.status, status) << run.output;
    EXPECT_NE(run.output.find(says), std::string::npos) << "expected \"" << says << "\" in:\n" << run.output;
    EXPECT_EQ(run.output.find("frames headless"), std::string::npos) << "no frame may run:\n" << run.output;
}

TEST_F(StartupTest, GoodInputsRunAndExitZero) {
    const GameRun run = Run("");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ran 1 frames headless"), std::string::npos) << run.output;
}

TEST_F(StartupTest, AResourceFolderThatIsNoneIsRefused) {
    Write(folder / "a-file", "not a folder");
    fs::create_directories(folder / "empty");
    const struct {
        fs::path resources;
        const char* says;
    } cases[] = {
        {folder / "missing", "does not exist"},
        {folder / "a-file", "is not a folder"},
        {folder / "empty", "holds none of the game's tables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources.string());
        ExpectRefused(Run("--resources '" + c.resources.string() + "'"),
                      "the resource folder " + c.resources.string() + " " + c.says);
    }
}

TEST_F(StartupTest, AResourceFolderLackingSomeTablesNamesThem) {
    const fs::path resources = ResourcesWithout({"MAPS", "PETS"});
    const GameRun run = Run("--resources '" + resources.string() + "'");
    ExpectRefused(run, "lacks the game's tables Constants_MAPS, Constants_PETS");
    EXPECT_EQ(run.output.find("Constants_GOALS"), std::string::npos) << run.output;
}

TEST_F(StartupTest, ADataFolderThatCannotBeWrittenIsRefused) {
    Write(folder / "a-file", "not a folder");
    std::vector<fs::path> unwritable = {folder / "a-file", folder / "a-file" / "below"};
    if (::geteuid() != 0) {
        // Root may write in a read-only folder; the file checks above hold for root too.
        fs::create_directories(folder / "read-only");
        fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        unwritable.push_back(folder / "read-only");
    }
    for (const fs::path& data : unwritable) {
        SCOPED_TRACE(data.string());
        ExpectRefused(RunGame("--headless --frames 1 --data-dir '" + data.string() + "'"),
                      "cannot save in the data folder");
    }
    fs::permissions(folder / "a-file", fs::perms::owner_all);
    if (fs::exists(folder / "read-only")) fs::permissions(folder / "read-only", fs::perms::owner_all);
}

TEST_F(StartupTest, OptionsThatCannotWorkAreRefusedWithTheirReason) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--frames 2147483648", "--frames 2147483648 is too large (at most 2147483647)"},
        {"--data-dir ''", "--data-dir needs a folder; it was given an empty value"},
        {"--resources ''", "--resources needs a folder; it was given an empty value"},
        {"--screenshot shot.png", "a --headless run draws nothing"},
        {"--level 1", "--level takes MAP:LEVEL, two whole numbers >= 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectRefused(Run(c.arguments), c.says, 2);
    }
    EXPECT_FALSE(fs::exists("shot.png"));
}

TEST_F(StartupTest, ALevelToPlayAtOnceRunsAndOneTheTablesDoNotHoldIsRefused) {
    const GameRun run = Run("--level 1:1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("zembrolia: level 1:1"), std::string::npos) << run.output;
    ExpectRefused(Run("--level 1:9999"), "--level 1:9999: the game's tables hold no such level");
}

// Without a display the game would fall back to a headless run, which draws nothing to save.
TEST_F(StartupTest, AScreenshotWithoutAWindowIsRefused) {
    const fs::path shot = folder / "shot.png";
    const GameRun run =
        RunGame("--frames 1 --screenshot '" + shot.string() + "' --data-dir '" + (folder / "data").string() + "'",
                "-u DISPLAY -u WAYLAND_DISPLAY");
    ExpectRefused(run, "--screenshot needs a window and none could be opened");
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
}  // namespace zb
