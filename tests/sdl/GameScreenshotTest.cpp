// The game's --screenshot in a window (on the test's private X server): the last frame is written as a PNG, and a
// screenshot that cannot be written ends the run with a message and a non-zero exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/sdl/XvfbDisplay.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class GameScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::XvfbDisplay::Ensure()) GTEST_SKIP() << test::XvfbDisplay::problem();
        folder = test::FreshTempFolder("screenshot");
    }
    void TearDown() override {
        if (!folder.empty()) fs::remove_all(folder);
    }
    test::GameRun Shoot(const fs::path& shot) const {
        return test::RunGame("--frames 3 --data-dir '" + (folder / "data").string() + "' --screenshot '" +
                             shot.string() + "'");
    }

    fs::path folder;
};

TEST_F(GameScreenshotTest, TheLastFrameIsWritten) {
    const fs::path shot = folder / "shot.png";
    const test::GameRun run = Shoot(shot);
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    std::ifstream in(shot, std::ios::binary);
    std::string magic(8, '\0');
    in.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

TEST_F(GameScreenshotTest, AScreenshotThatCannotBeWrittenExitsNonZero) {
    const fs::path shot = folder / "no-such-folder" / "shot.png";
    const test::GameRun run = Shoot(shot);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("could not write the screenshot " + shot.string()), std::string::npos) << run.output;
}

}  // namespace
}  // namespace zb
