// Resources by name from a resource folder of real files.
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include "tests/engine/SettingsStoreTestUtil.h"

namespace zb {
namespace {

using settings_test::LogRecorder;
using settings_test::TempFolder;
using settings_test::WriteFile;

// Builds a fresh resource folder for each test and points the static Resources at it. TearDown
// must undo that, since the setting outlives the fixture and its folder.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "levels" / "deep");
        // The length is given because the second byte is zero: built from the bare literal, the
        // string would end after one byte.
        WriteFile(folder / "Constants_MAPS.bytes", std::string("\x01\x00\xFF\x24", 4));
        WriteFile(folder / "intro.txt", "Hello, player");
        WriteFile(folder / "config.json", "{\"a\":1}");
        WriteFile(folder / "raw", "as given");
        WriteFile(folder / "both", "plain");
        WriteFile(folder / "both.txt", "text");
        WriteFile(folder / "order.json", "json");
        WriteFile(folder / "order.txt", "txt");
        WriteFile(folder / "order.bytes", "bytes");
        WriteFile(folder / "levels" / "deep" / "one.json", "[1]");
        // A folder under the bare name must not hide the file with an extension.
        std::filesystem::create_directory(folder / "shadowed");
        WriteFile(folder / "shadowed.txt", "found");
        WriteFile(folder / "empty.bytes", "");
        // This file lies beside the resource folder, and its name starts with the folder's own:
        // for a folder abc it is abc-secret.txt. A check that merely compared the start of the
        // path as text would let it through. Lying outside the folder, it needs its own removal in
        // TearDown.
        WriteFile(folder.path().parent_path() / (folder.path().filename().string() + "-secret.txt"), "secret");
        Resources::SetFolder(folder.path());
    }
    void TearDown() override {
        std::filesystem::remove(folder.path().parent_path() / (folder.path().filename().string() + "-secret.txt"));
        Resources::SetFolder({});
    }
    TempFolder folder;
};

TEST_F(ResourcesTest, NamesWithoutExtensionFindTheirFile) {
    LogRecorder log;
    EXPECT_EQ(Resources::LoadBytes("Constants_MAPS"), (std::vector<uint8_t>{0x01, 0x00, 0xFF, 0x24}));
    EXPECT_EQ(Resources::LoadText("intro"), "Hello, player");
    EXPECT_EQ(Resources::LoadText("config"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("raw"), "as given");
    EXPECT_EQ(Resources::LoadText("levels/deep/one"), "[1]");
    EXPECT_EQ(Resources::LoadText("intro.txt"), "Hello, player");
    EXPECT_EQ(Resources::LoadText("shadowed"), "found");
    EXPECT_EQ(Resources::Find("intro"), folder / "intro.txt");
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(ResourcesTest, TheNameAsGivenComesFirstThenBytesTextJson) {
    EXPECT_EQ(Resources::LoadText("both"), "plain");
    EXPECT_EQ(Resources::LoadText("order"), "bytes");
    // Removing the winner uncovers the next extension in line. The same name is asked again each
    // time, so a remembered result would fail here.
    std::filesystem::remove(folder / "order.bytes");
    EXPECT_EQ(Resources::LoadText("order"), "txt");
    std::filesystem::remove(folder / "order.txt");
    EXPECT_EQ(Resources::LoadText("order"), "json");
}

// A missing name, a folder and a file of no bytes all load as empty without a log line, so the
// loaded value alone cannot tell them apart.
TEST_F(ResourcesTest, AMissingResourceIsEmptyAndNotAnError) {
    LogRecorder log;
    EXPECT_TRUE(Resources::LoadBytes("Constants_NOPE").empty());
    EXPECT_EQ(Resources::LoadText("levels/missing"), "");
    EXPECT_TRUE(Resources::LoadBytes("levels").empty());
    EXPECT_TRUE(Resources::LoadBytes("empty").empty());
    EXPECT_TRUE(Resources::Find("nope").empty());
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefusedWithALogLine) {
    // The .txt is left off on purpose: if the dots were followed, the extension search would find
    // the secret file.
    const std::string outside = "../" + folder.path().filename().string() + "-secret";
    // A name is refused even where it would resolve to the folder itself, as levels/.. does. The
    // length 10 keeps the bytes after the zero; without it the name would be plain intro, which
    // exists.
    const std::string names[] = {outside,     "levels/../../" + folder.path().filename().string() + "-secret",
                                 "..",        "/etc/passwd",
                                 "levels/..", std::string("intro\0../x", 10),
                                 ""};
    for (const std::string& name : names) {
        // A new recorder for each name, so that the count of one holds per name.
        LogRecorder log;
        EXPECT_TRUE(Resources::LoadBytes(name).empty()) << name;
        EXPECT_EQ(log.problems().size(), 1u) << name;
    }
    // Dots that are part of a name are fine.
    WriteFile(folder / "..hidden.txt", "ok");
    WriteFile(folder / "a..b.txt", "ok");
    EXPECT_EQ(Resources::LoadText("..hidden"), "ok");
    EXPECT_EQ(Resources::LoadText("a..b"), "ok");
}

TEST(ResourcesDefault, TheBuildsResourceFolderIsTheFallback) {
    // This test runs without the fixture, so it clears any folder set before; with none set,
    // Folder and DefaultFolder must agree.
    Resources::SetFolder({});
    // No "resources" folder lies beside the test program, so the build's folder is used.
    EXPECT_EQ(Resources::DefaultFolder(), std::filesystem::path(ZB_RESOURCE_DIR));
    EXPECT_EQ(Resources::Folder(), std::filesystem::path(ZB_RESOURCE_DIR));
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

using settings_test::ReadFile;

// The durable write behind the table compiler and the settings store.
TEST(WriteFileDurably, ReplacesTheFileWholeWithTheModeAsked) {
    TempFolder folder;
    const std::filesystem::path path = folder / "table.bytes";
    WriteFile(path, "old");
    std::string error;
    std::string seenBeforeReplace;
    // The callback runs after the temporary file is written and before the rename, so reading the
    // path there still gives the old bytes.
    ASSERT_TRUE(WriteFileDurably(path, "new bytes", error, 0644, [&] { seenBeforeReplace = ReadFile(path); })) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(ReadFile(path), "new bytes");
    // The new bytes are complete before the old file goes.
    EXPECT_EQ(seenBeforeReplace, "old");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0644));
    EXPECT_FALSE(std::filesystem::exists(folder / "table.bytes.tmp"));
}

TEST(WriteFileDurably, AStaleTemporaryLinkIsNotWrittenThrough) {
    TempFolder folder;
    const std::filesystem::path outside = folder / "outside";
    WriteFile(outside, "keep me");
    // The link sits at the very name the write uses for its temporary file. Opening it as it
    // stands would overwrite the outside file, and the rename would then move the link itself into
    // place, hence the check for a link at the end.
    std::filesystem::create_symlink(outside, folder / "settings.tmp");
    std::string error;
    ASSERT_TRUE(WriteFileDurably(folder / "settings", "values", error)) << error;
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_EQ(ReadFile(folder / "settings"), "values");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "settings"));
}

TEST(WriteFileDurably, AFailureSaysWhichStepAndLeavesNothingBehind) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(WriteFileDurably(folder / "missing" / "file", "x", error));
    // The error names the step and the path it failed on: the temporary file for open, the target
    // for rename.
    EXPECT_NE(error.find("open " + (folder / "missing" / "file.tmp").string()), std::string::npos) << error;

    // The rename onto a folder that is not empty fails after the temporary file was written.
    std::filesystem::create_directories(folder / "blocked" / "inside");
    bool ranBeforeReplace = false;
    EXPECT_FALSE(WriteFileDurably(folder / "blocked", "x", error, 0600, [&] { ranBeforeReplace = true; }));
    // Shows that the failure came from the replacing step, not from an earlier one; the temporary
    // file must then be cleaned up.
    EXPECT_TRUE(ranBeforeReplace);
    EXPECT_NE(error.find("rename onto " + (folder / "blocked").string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "blocked.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "blocked" / "inside"));
}

}  // namespace
}  // namespace zb
