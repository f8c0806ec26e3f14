// The manifest of the compiled tables: its text reads back, a damaged line is refused with its number, and the
// start-up check over the build's own resource folder passes and reads every table; over a copy with one table or
// the manifest damaged it names what is damaged. The registry logs a table that fails to load once, not at every
// request.
#include "config/TableManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/BJDeserializer.h"
#include "config/Constants.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

TEST(TableManifestTest, TextReadsBackAndCrcIsZlibs) {
    EXPECT_EQ(TableManifest::Crc32({'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xcbf43926u);
    EXPECT_EQ(TableManifest::Crc32({}), 0u);
    const std::vector<TableManifestEntry> entries = {{"MAPS", 48211, 0x9f03c2a1}, {"PETS", 0, 0}};
    const std::string text = TableManifest::Text(entries);
    EXPECT_NE(text.find("MAPS 48211 9f03c2a1\n"), std::string::npos) << text;
    std::vector<TableManifestEntry> read;
    std::string error;
    ASSERT_TRUE(TableManifest::Parse(text, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].table, "MAPS");
    EXPECT_EQ(read[0].size, 48211u);
    EXPECT_EQ(read[0].crc32, 0x9f03c2a1u);
    EXPECT_EQ(read[1].table, "PETS");
}

TEST(TableManifestTest, ADamagedLineIsRefusedWithItsNumber) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"# c\nMAPS 12 0000000a\nPETS 12\n", "line 3: 'PETS 12' is not a table name, a size and an 8-digit CRC-32"},
        {"MAPS 12 000000g0\n", "line 1: 'MAPS 12 000000g0' is not"},
        {"MAPS -12 0000000a\n", "line 1: 'MAPS -12 0000000a' is not"},
        {"MAPS 12 a\n", "line 1: 'MAPS 12 a' is not"},
        {"maps 12 0000000a\n", "line 1: 'maps 12 0000000a' is not"},
        {"MA\x01PS 12 0000000a\n", "line 1: 'MA\\x01PS 12 0000000a' is not"},
        {"MAPS 12 0000000a\n\nMAPS 12 0000000a\n", "line 3: the table MAPS is listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TableManifestEntry> read;
        std::string error;
        EXPECT_FALSE(TableManifest::Parse(c.text, read, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(read.empty());
    }
}

class TableManifestCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Constants::clearResourceTableCaches();
        SetLogSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override {
        SetLogSink(nullptr);
        Resources::SetFolder({});
        Constants::clearResourceTableCaches();
        if (!copy.empty()) fs::remove_all(copy.parent_path());
    }
    // A copy of the build's resource folder, used as the resource folder.
    fs::path UseCopy() {
        copy = test::FreshTempFolder("manifest-check") / "resources";
        fs::copy(ZB_RESOURCE_DIR, copy, fs::copy_options::recursive);
        Resources::SetFolder(copy);
        return copy;
    }

    fs::path copy;
    std::string logged;
};

TEST_F(TableManifestCheckTest, TheBuildsResourcesPassAndEveryTableIsThenLoaded) {
    Resources::SetFolder(ZB_RESOURCE_DIR);
    EXPECT_EQ(CheckResourceTables(), "");
    EXPECT_EQ(logged.find("could not be loaded"), std::string::npos) << logged;
    // The tables are kept: gone from the folder, each is still there for the run.
    Resources::SetFolder(test::FreshTempFolder("manifest-none"));
    EXPECT_NO_THROW(Constants::getMAPS());
    EXPECT_NO_THROW(Constants::getTRANSLATIONS());
    fs::remove_all(Resources::Folder());
}

TEST_F(TableManifestCheckTest, ATableThatMatchesItsLineButDoesNotReadIsNamedByTheCheckAlone) {
    const fs::path folder = UseCopy();
    // Bytes the manifest vouches for that are no table (a build of another record layout, say).
    const std::vector<uint8_t> bytes = {0x14};
    std::ofstream(folder / "Constants_GOALS.bytes", std::ios::binary | std::ios::trunc).write("\x14", 1);
    std::vector<TableManifestEntry> entries;
    std::string error;
    std::ifstream in(folder / TableManifest::kFileName);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(TableManifest::Parse(text, entries, error)) << error;
    for (TableManifestEntry& e : entries)
        if (e.table == "GOALS") e = TableManifest::EntryOf("GOALS", bytes);
    std::ofstream(folder / TableManifest::kFileName, std::ios::trunc) << TableManifest::Text(entries);

    const std::string problem = CheckResourceTables();
    EXPECT_EQ(problem.rfind("the table GOALS cannot be read: ", 0), 0u) << problem;
    EXPECT_NE(problem.find("rebuild"), std::string::npos) << problem;
    EXPECT_EQ(logged.find("GOALS"), std::string::npos) << "the check says it, the registry need not:\n" << logged;
}

TEST_F(TableManifestCheckTest, AFailedTableIsLoggedOnceNotAtEveryRequest) {
    const fs::path folder = UseCopy();
    fs::resize_file(folder / "Constants_MAIN_TILE_OBJECTS.bytes", 100);
    for (int i = 0; i < 50; ++i) EXPECT_THROW(Constants::getMAIN_TILE_OBJECTS(), BJDeserializerError);
    size_t lines = 0;
    for (size_t at = logged.find("Constants_MAIN_TILE_OBJECTS could not be loaded"); at != std::string::npos;
         at = logged.find("Constants_MAIN_TILE_OBJECTS could not be loaded", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << logged;
    // Another failure is news and is logged; so is the same one after the table read once in between.
    fs::remove(folder / "Constants_MAIN_TILE_OBJECTS.bytes");
    EXPECT_THROW(Constants::getMAIN_TILE_OBJECTS(), BJDeserializerError);
    EXPECT_NE(logged.find("missing from the resource folder"), std::string::npos) << logged;
    fs::copy_file(fs::path(ZB_RESOURCE_DIR) / "Constants_MAIN_TILE_OBJECTS.bytes",
                  folder / "Constants_MAIN_TILE_OBJECTS.bytes");
    EXPECT_NO_THROW(Constants::getMAIN_TILE_OBJECTS());
    Constants::clearMAIN_TILE_OBJECTSCache();
    fs::remove(folder / "Constants_MAIN_TILE_OBJECTS.bytes");
    logged.clear();
    EXPECT_THROW(Constants::getMAIN_TILE_OBJECTS(), BJDeserializerError);
    EXPECT_NE(logged.find("missing from the resource folder"), std::string::npos) << logged;
}

}  // namespace
}  // namespace zb
