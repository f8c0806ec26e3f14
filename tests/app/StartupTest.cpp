// The game's own inputs, tried as a new user would: the executable is started with each bad input and must say
// what is wrong and exit non-zero before it runs a frame; with good inputs it runs and exits 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/TableManifest.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::RunGame;

// Each test gets its own folder and starts the game as a separate process, so it sees what a user
// sees: the exit status and the printed text. The helpers build command lines by joining strings,
// with paths in single quotes, so a path must not hold a single quote itself. `Run` and `RunGame`
// give the output as one text; `RunApart` is for the case where it matters which stream a message
// went to.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name becomes part of the folder name, so tests with different names
        // don't work in the same folder.
        folder = test::FreshTempFolder(std::string("startup-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Deleting the tree needs write access to the folders in it, so a test that takes rights away
    // gives them back before it ends.
    void TearDown() override { fs::remove_all(folder); }

    // A headless run of one frame with its own data folder and `extra` options.
    GameRun Run(const std::string& extra) const {
        // `extra` comes last, after the fixed options. A test may therefore repeat `--frames` or
        // `--data-dir` with a bad value, and the game must still object to the second one.
        return RunGame("--headless --frames 1 --data-dir '" + (folder / "data").string() + "' " + extra);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a game started afterwards looks for it.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // A copy of the build's resource folder without the tables named.
    fs::path ResourcesWithout(const std::vector<std::string>& tables) const {
        // Call this once a test: the copy has no overwrite option, so `fs::copy` throws when the
        // files are already there. Loops use `ResourcesCopy`, which clears the folder first.
        const fs::path copy = folder / "resources";
        fs::copy(ZB_RESOURCE_DIR, copy, fs::copy_options::recursive);
        // `fs::remove` reports a file that isn't there by returning false, not by throwing, so a
        // misspelt table name leaves the copy complete.
        for (const std::string& table : tables) fs::remove(copy / (Constants::ResourceName(table) + ".bytes"));
        return copy;
    }

    // A copy of the build's resource folder.
    fs::path ResourcesCopy() const {
        const fs::path copy = folder / "resources";
        // Wipes the previous case's copy, so its damage doesn't carry over and `fs::copy` meets no
        // existing files. On the first call there is nothing to remove, which is no error.
        fs::remove_all(copy);
        fs::copy(ZB_RESOURCE_DIR, copy, fs::copy_options::recursive);
        return copy;
    }
    // The game with stdout and stderr apart.
    struct SplitRun {
        // Stays -1 when the command could not be started or did not exit normally, a value no exit
        // code (0 to 255) can take.
        int status = -1;
        std::string out, err;
    };
    // Stdout comes through the pipe while stderr goes to a file. With one pipe to drain, the game
    // can't block on a second one that nobody is reading.
    SplitRun RunApart(const std::string& arguments) const {
        SplitRun run;
        const fs::path errors = folder / "stderr.txt";
        const std::string command =
            "'" + std::string(ZB_GAME_BINARY) + "' " + arguments + " 2>'" + errors.string() + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        char buffer[4096];
        // `fread` returns 0 at the end of the output. The bytes carry no terminator, so the count
        // goes along to `append`.
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        // `pclose` waits for the command to end, so the stderr file is complete when it is read
        // below. Its result is a wait status, not an exit code, and has to be unpacked.
        const int status = ::pclose(pipe);
        if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
        std::ifstream in(errors);
        run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    fs::path folder;
};

// The manifest's lines, each passed through `edit` (an empty result drops the line).
void EditManifest(const fs::path& resources, const std::function<std::string(const std::string&)>& edit) {
    // The manifest is read whole, changed in memory and written back. `edit` sees a line without
    // its newline, and each line kept gets one again.
    const fs::path manifest = resources / TableManifest::kFileName;
    std::ifstream in(manifest);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        const std::string edited = edit(line);
        if (!edited.empty()) text += edited + "\n";
    }
    // Reading has to be over before the next statement truncates the same file.
    in.close();
    std::ofstream(manifest, std::ios::trunc) << text;
}

// Stream buffer iterators take the bytes as they are, whitespace included. A file that can't be
// opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters when the new content is shorter, since no tail of the old file may remain.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts lines, not occurrences: "MAPS MAPS" on one line counts once. The match is on any part of
// the line, so "Constants_MAPS" counts for "MAPS" too.
size_t LinesNaming(const std::string& output, const std::string& name) {
    size_t lines = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines += line.find(name) != std::string::npos ? 1 : 0;
    return lines;
}

// Status 1 stands for an input that fails when it is used; tests of malformed options pass 2. The
// checks are EXPECTs, so a wrong status still lets the message be compared, and each failure
// prints the game's output.
void ExpectRefused(const GameRun& run, const std::string& says, int status = 1) {
    EXPECT_EQ(run.status, status) << run.output;
    EXPECT_NE(run.output.find(says), std::string::npos) << "expected \"" << says << "\" in:\n" << run.output;
    EXPECT_EQ(run.output.find("frames headless"), std::string::npos) << "no frame may run:\n" << run.output;
}

// This is also the counterpart of `ExpectRefused`: it shows that a good run does print "frames
// headless", without which the absence of that text would prove nothing. The `data` folder isn't
// created beforehand.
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
        // The whole sentence is compared, path included, so the message has to name the folder as
        // the user typed it.
        ExpectRefused(Run("--resources '" + c.resources.string() + "'"),
                      "the resource folder " + c.resources.string() + " " + c.says);
    }
}

TEST_F(StartupTest, AResourceFolderLackingSomeTablesNamesThem) {
    const fs::path resources = ResourcesWithout({"MAPS", "PETS"});
    const GameRun run = Run("--resources '" + resources.string() + "'");
    ExpectRefused(run, "lacks the game's tables Constants_MAPS, Constants_PETS");
    // GOALS is still in the copy, so naming it would mean that the message lists tables that are
    // present.
    EXPECT_EQ(run.output.find("Constants_GOALS"), std::string::npos) << run.output;
}

// Every table is checked against the build's manifest and read whole before anything runs, in a game and in an
// automatic player's run alike: a damaged one is named in the one message of a refusal, never read as something
// else or found missing only when a level needs it.
TEST_F(StartupTest, ADamagedTableIsRefusedByNameBeforeAnythingRuns) {
    const std::string resource = "Constants_";
    const struct {
        const char* table;
        const char* damage;
        // Gets both paths because some cases damage the table's file and others leave it whole and
        // change the manifest beside it.
        std::function<void(const fs::path& resources, const fs::path& file)> apply;
        const char* says;
    } cases[] = {
        {"MAIN_TILE_OBJECTS", "a byte flipped",
         [](const fs::path&, const fs::path& file) {
             std::vector<uint8_t> bytes = ReadBytes(file);
             // Flipping one bit keeps the length, so a size check can't notice it and the checksum
             // has to. The file must not be empty, or there is no middle byte to change.
             bytes[bytes.size() / 2] ^= 0x01;
             WriteBytes(file, bytes);
         },
         "the CRC-32 of"},
        {"MAPS", "cut short",
         [](const fs::path&, const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); },
         "bytes where the build wrote"},
        {"PET_PROGRESSION", "its manifest line removed",
         [](const fs::path& resources, const fs::path&) {
             // The space in the prefix ends the name, so a table whose name merely starts the same
             // keeps its line. The empty result makes `EditManifest` drop the line.
             EditManifest(resources,
                          [](const std::string& line) { return line.rfind("PET_PROGRESSION ", 0) == 0 ? "" : line; });
         },
         "is not in the table manifest"},
        {"TRANSLATIONS", "its manifest line altered",
         [](const fs::path& resources, const fs::path&) {
             EditManifest(resources, [](std::string line) {
                 // The last character is sure to change and the line keeps its length: a final '0'
                 // becomes '1', and anything else, such as 'f', becomes '0'. The table's file
                 // stays as built, so the two disagree.
                 if (line.rfind("TRANSLATIONS ", 0) == 0) line.back() = line.back() == '0' ? '1' : '0';
                 return line;
             });
         },
         "where the table manifest says"},
        {"PETS", "a byte added",
         [](const fs::path&, const fs::path& file) {
             // One byte too many is reported as a wrong size, like the table cut short, and not as
             // a wrong checksum.
             std::vector<uint8_t> bytes = ReadBytes(file);
             bytes.push_back(0);
             WriteBytes(file, bytes);
         },
         "bytes where the build wrote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ", " + c.damage);
        const fs::path resources = ResourcesCopy();
        c.apply(resources, resources / (resource + c.table + ".bytes"));
        const std::string option = "--resources '" + resources.string() + "'";
        // Both runs have finished before the first is checked, as the list is built before the
        // loop body starts.
        for (const GameRun& run : {Run(option), RunGame("--autoplay 1:3 " + option)}) {
            // The space after the name keeps a longer table name with the same beginning from
            // passing.
            ExpectRefused(run, "zembrolia: the table " + std::string(c.table) + " ");
            EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("rebuild"), std::string::npos) << run.output;
            EXPECT_EQ(LinesNaming(run.output, c.table), 1u) << "one message names it:\n" << run.output;
            EXPECT_EQ(run.output.find("pass rate"), std::string::npos) << run.output;
        }
    }
}

TEST_F(StartupTest, AMissingOrDamagedManifestIsRefusedSayingToRebuild) {
    const struct {
        const char* damage;
        std::function<void(const fs::path& resources)> apply;
        const char* says;
    } cases[] = {
        {"removed", [](const fs::path& r) { fs::remove(r / TableManifest::kFileName); },
         "has no table manifest (tables.manifest), which the build writes beside the tables; rebuild"},
        {"a line garbled",
         [](const fs::path& r) {
             // "1x" is not a whole number and the third field is gone, so the line can't be read
             // as an entry.
             EditManifest(r, [](const std::string& line) { return line.rfind("GOALS ", 0) == 0 ? "GOALS 1x" : line; });
         },
         "is damaged (line "},
        {"a table of another build listed",
         [](const fs::path& r) { std::ofstream(r / TableManifest::kFileName, std::ios::app) << "OTHER 1 00000000\n"; },
         "lists OTHER, a table this game does not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // A new copy for each case, as the first one deletes the manifest that the next one edits.
        const fs::path resources = ResourcesCopy();
        c.apply(resources);
        const std::string option = "--resources '" + resources.string() + "'";
        for (const GameRun& run : {Run(option), RunGame("--autoplay 1:3 " + option)}) {
            ExpectRefused(run, c.says);
            EXPECT_NE(run.output.find("rebuild"), std::string::npos) << run.output;
        }
    }
}

// The automatic player's report is for reading by a program: what goes wrong is said on stderr, apart from it.
TEST_F(StartupTest, AutoplayErrorsGoToStderrApartFromTheReport) {
    // One argument names a single level and the other a whole map. Both are well formed, so the
    // status is 1; the tables must hold no map 99.
    for (const char* arguments : {"--autoplay 99:1", "--autoplay 99"}) {
        SCOPED_TRACE(arguments);
        const SplitRun run = RunApart(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out.find("autoplay:"), std::string::npos) << run.out;
        // The expected words follow the argument: with a colon it is "level 99:1", without one
        // "map 99".
        EXPECT_NE(run.err.find(std::string("autoplay: no ") +
                               (std::string(arguments).find(':') != std::string::npos ? "level 99:1" : "map 99") +
                               " in the game's tables"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(StartupTest, ADataFolderThatCannotBeWrittenIsRefused) {
    Write(folder / "a-file", "not a folder");
    // A file in the folder's place, and a folder below a file: neither can be made into a data
    // folder, whatever the user's rights.
    std::vector<fs::path> unwritable = {folder / "a-file", folder / "a-file" / "below"};
    if (::geteuid() != 0) {
        // Root may write in a read-only folder; the file checks above hold for root too.
        fs::create_directories(folder / "read-only");
        // `permissions` replaces the whole mode by default, so the write right is gone.
        fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        unwritable.push_back(folder / "read-only");
    }
    for (const fs::path& data : unwritable) {
        SCOPED_TRACE(data.string());
        // Calls `RunGame` directly because `Run` would put its own good data folder first.
        const GameRun run = RunGame("--headless --frames 1 --data-dir '" + data.string() + "'");
        ExpectRefused(run, "cannot save in the data folder");
        // A file where the folder should be holds no settings to set aside.
        EXPECT_EQ(run.output.find("aside"), std::string::npos) << run.output;
    }
    fs::permissions(folder / "a-file", fs::perms::owner_all);
    // When run as root the folder was never made, and `permissions` throws on a missing path.
    if (fs::exists(folder / "read-only")) fs::permissions(folder / "read-only", fs::perms::owner_all);
}

TEST_F(StartupTest, OptionsThatCannotWorkAreRefusedWithTheirReason) {
    // The numbers sit at the limits: 2147483648 is one more than the largest 32-bit signed
    // integer, and 1e-45 is above zero but far below the smallest step allowed.
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--frames 2147483648", "--frames 2147483648 is too large (at most 2147483647)"},
        {"--data-dir ''", "--data-dir needs a folder; it was given an empty value"},
        {"--resources ''", "--resources needs a folder; it was given an empty value"},
        {"--screenshot shot.png", "a --headless run draws nothing"},
        {"--level 1", "--level takes MAP:LEVEL, two whole numbers >= 0"},
        {"--autoplay 99999999999:1", "--autoplay 99999999999:1: 99999999999 is too large (at most 2147483647)"},
        {"--dt 1e-45", "--dt takes seconds from 0.0001 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectRefused(Run(c.arguments), c.says, 2);
    }
    // The path is relative, so this looks in the test's working folder; a file of that name left
    // there earlier would fail the test.
    EXPECT_FALSE(fs::exists("shot.png"));
}

TEST_F(StartupTest, ALevelToPlayAtOnceRunsAndOneTheTablesDoNotHoldIsRefused) {
    const GameRun run = Run("--level 1:1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("zembrolia: level 1:1"), std::string::npos) << run.output;
    // 9999 is a well-formed level number, so this is refused with status 1 after a look in the
    // tables, not with 2 as a malformed option.
    ExpectRefused(Run("--level 1:9999"), "--level 1:9999: the game's tables hold no such level");
}

// Without a display the game would fall back to a headless run, which draws nothing to save.
TEST_F(StartupTest, AScreenshotWithoutAWindowIsRefused) {
    const fs::path shot = folder / "shot.png";
    // Not through `Run`: its `--headless` would be refused with `--screenshot` for another reason.
    // Both display variables are unset, so the result doesn't depend on the desktop the tests run
    // on.
    const GameRun run =
        RunGame("--frames 1 --screenshot '" + shot.string() + "' --data-dir '" + (folder / "data").string() + "'",
                "-u DISPLAY -u WAYLAND_DISPLAY");
    ExpectRefused(run, "--screenshot needs a window and none could be opened");
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
}  // namespace zb
