// The capture folders of the game executable: read from the command line, refused when empty, and checked before
// anything runs (a folder that cannot be written to exits 1, as a screenshot that cannot be written does); a movie
// run headless writes its numbered frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

TEST(OptionsTest, ReadsTheCaptureFolders) {
    const AppOptions o = ParseOptions({"--capture-dir", "/tmp/shots", "--movie-dir", "/tmp/movie"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.captureDir, "/tmp/shots");
    EXPECT_EQ(o.movieDir, "/tmp/movie");
    for (const char* option : {"--capture-dir", "--movie-dir"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(ParseOptions({option}).error, std::string(option) + " needs a value");
        EXPECT_NE(ParseOptions({option, ""}).error.find("empty"), std::string::npos);
    }
}

class CaptureMovieRunTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::FreshTempFolder("capture-run"); }
    void TearDown() override { fs::remove_all(dir); }
    test::GameRun Run(const std::string& extra) {
        return test::RunGame("--headless --frames 2 --scene sounds --data-dir '" + (dir / "data").string() + "' " +
                             extra);
    }
    fs::path dir;
};

TEST_F(CaptureMovieRunTest, AFolderThatCannotBeWrittenStopsTheStartAndOneThatCanGetsTheFrames) {
    std::ofstream(dir / "a-file") << "x";
    for (const char* option : {"--capture-dir", "--movie-dir"}) {
        SCOPED_TRACE(option);
        const test::GameRun run = Run(std::string(option) + " '" + (dir / "a-file" / "below").string() + "'");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("capture folder"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "data" / "settings")) << "the data folder was written";
    }
    const test::GameRun run = Run("--movie-dir '" + (dir / "movie").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "movie" / "scene1" / "scene1_00001.png"));
    EXPECT_TRUE(fs::exists(dir / "movie" / "scene1" / "scene1_00002.png"));
    EXPECT_FALSE(fs::exists(dir / "movie" / "scene1" / "scene1_00003.png"));
}

}  // namespace
}  // namespace zb
