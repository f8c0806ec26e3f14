// The table registry over a temporary resource folder: one read per table, shared containers, sorted lists, the
// map fill-up, the fixed tables, and the retry after a load that failed at any point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/ExportTranslation.h"
#include "config/Game.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/PetInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using Level = Constants::Level;
using Map = Constants::LevelSetMap;

// Every test works on its own resource folder and on tables that have not been loaded yet. The
// loaded tables live in static caches inside Constants and so outlast a test; SetUp and TearDown
// both empty them, or a test could be handed a table from another test's folder. Tests write a
// resource, ask a getter for the table, and compare the pointers, the contents or the gathered log
// text.
class ConstantsTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the running test's name, so a resource written by one test cannot be
        // picked up by another.
        folder = test::FreshTempFolder(std::string("tables-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Resources::SetFolder(folder);
        ClearAll();
        SetLogSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed; a later log line would otherwise write into a dead string.
        SetLogSink(nullptr);
        ClearAll();
        Resources::SetFolder({});
        fs::remove_all(folder);
    }
    static void ClearAll() { Constants::clearResourceTableCaches(); }
    void WriteResource(const std::string& name, const std::vector<uint8_t>& bytes) {
        // Truncating lets a test replace a resource it wrote earlier with a shorter one. The
        // stream closes when the method returns, so the bytes are on disk before the next getter
        // runs.
        std::ofstream out(folder / (name + ".bytes"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes come from the record type's own writer, so a load that follows checks writer and
    // reader against each other.
    template <class R>
    void WriteDict(const std::string& name, const Constants::TableOf<R>& dict) {
        BJSerializer ser;
        R::BinarySerializeDictionary(ser, dict);
        WriteResource(name, ser.Bytes());
    }
    static std::shared_ptr<Level> MakeLevel(int32_t id, int32_t version = 1) {
        auto level = std::make_shared<Level>();
        level->id = id;
        level->version = version;
        return level;
    }
    // The dictionary starts empty and the levels go into the list alone. Whatever the dictionary
    // holds after a load was therefore put there by the fill-up, unless the test set it by hand.
    static std::shared_ptr<Map> MakeMap(int32_t id, std::vector<std::shared_ptr<Level>> list) {
        return std::make_shared<Map>(id, std::make_shared<TableDictionary<std::shared_ptr<Level>>>(),
                                     std::make_shared<std::vector<std::shared_ptr<Level>>>(std::move(list)));
    }
    // Keys are given apart from the records, so a record can be stored under a key that differs
    // from its id. Entries are set in the order given.
    template <class R>
    static Constants::TableOf<R> Dict(std::vector<std::pair<int32_t, std::shared_ptr<R>>> entries) {
        auto dict = std::make_shared<TableDictionary<std::shared_ptr<R>>>();
        for (auto& [key, value] : entries) dict->Set(key, value);
        return dict;
    }
    // The values follow from the id: Powerup(4) is named "p4" and carries 400 and 4, which makes
    // records easy to tell apart.
    static std::shared_ptr<Constants::PowerupItem> Powerup(int32_t id) {
        return std::make_shared<Constants::PowerupItem>(id, "p" + std::to_string(id), 100 * id, id);
    }

    fs::path folder;
    std::string logged;
};

TEST_F(ConstantsTablesTest, LoadsOnceAndHandsOutItsOwnContainers) {
    WriteDict<Constants::PowerupItem>("Constants_POWERUPS", Dict<Constants::PowerupItem>({{4, Powerup(4)}}));
    auto first = Constants::getPOWERUPS();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);

    // A changed resource is not read again: the table stays as loaded.
    WriteDict<Constants::PowerupItem>("Constants_POWERUPS",
                                      Dict<Constants::PowerupItem>({{4, Powerup(4)}, {5, Powerup(5)}}));
    // This compares shared pointers, so it asks for the very same container and not just for equal
    // contents. The file now holds two records, and a second read would give a size of 2.
    EXPECT_EQ(Constants::getPOWERUPS(), first);
    EXPECT_EQ(Constants::getPOWERUPS()->size(), 1u);
    EXPECT_EQ(Constants::getPOWERUPSList()->front(), *first->Find(4));  // the list holds the very records
}

TEST_F(ConstantsTablesTest, SortedListFollowsTheRecordsIds) {
    // Stored under 5, 2, 9; the record under key 9 says id 1, and the sort takes the record's own id.
    auto odd = Powerup(1);
    // By key the list would give the ids 2, 5, 1; by the records' own ids it gives 1, 2, 5.
    WriteDict<Constants::PowerupItem>("Constants_POWERUPS",
                                      Dict<Constants::PowerupItem>({{5, Powerup(5)}, {2, Powerup(2)}, {9, odd}}));
    auto list = Constants::getPOWERUPSList();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->id, 1);
    EXPECT_EQ((*list)[1]->id, 2);
    EXPECT_EQ((*list)[2]->id, 5);
    auto dict = Constants::getPOWERUPS();
    // Sorting the list leaves the dictionary alone: the odd record is still found under 9, the key
    // it was stored with, and not under its id.
    EXPECT_TRUE(dict->Find(5) && dict->Find(2) && dict->Find(9));
    EXPECT_EQ((*dict->Find(9))->id, 1);
}

TEST_F(ConstantsTablesTest, ClearCacheMakesTheNextRequestLoadAnew) {
    auto pet =
        std::make_shared<Constants::PetInfo>(1, "Tollik", 3600, std::make_shared<TableDictionary<int32_t>>(),
                                             std::make_shared<std::vector<RecordPtr<Constants::PetAccessoryInfo>>>());
    WriteDict<Constants::PetInfo>("Constants_PETS", Dict<Constants::PetInfo>({{1, pet}}));
    auto dict = Constants::getPETS();
    auto list = Constants::getPETSList();
    // One clear drops both the dictionary and the sorted list. The test still holds the old
    // pointers, which keeps those containers alive, so a new container cannot turn up at an old
    // address and make the comparisons below misleading.
    Constants::clearPETSCache();
    auto list2 = Constants::getPETSList();
    EXPECT_NE(list2, list);
    EXPECT_NE(Constants::getPETS(), dict);
    EXPECT_EQ((*list2)[0]->name, "Tollik");
}

TEST_F(ConstantsTablesTest, MapFillUpIndexesTheListWithTheSameObjects) {
    auto map = MakeMap(1, {MakeLevel(1), MakeLevel(2), MakeLevel(3)});
    auto other = MakeMap(2, {MakeLevel(7, 1), MakeLevel(7, 2)});  // two levels with one id: the later wins
    other->levels->Set(40, MakeLevel(40));                        // an entry no list element replaces stays
    // Map 2 is stored before map 1, so the check on the sorted list at the end cannot pass by
    // storage order alone.
    WriteDict<Map>("Constants_MAPS", Dict<Map>({{2, other}, {1, map}}));

    auto maps = Constants::getMAPS();
    auto& first = *maps->Find(1);
    ASSERT_EQ(first->levels->size(), 3u);
    for (int32_t id = 1; id <= 3; ++id) {
        ASSERT_TRUE(first->levels->Find(id)) << id;
        // Pointer equality again: the dictionary must share the list's objects, since with copies
        // a change made through one would not show in the other. Ids 1 to 3 sit at positions 0 to
        // 2, hence id - 1.
        EXPECT_EQ(*first->levels->Find(id), (*first->levelsList)[static_cast<size_t>(id - 1)]);
    }
    auto& second = *maps->Find(2);
    // The list keeps both levels with id 7, while the dictionary has one place for that key and
    // ends with version 2, the later of the two.
    EXPECT_EQ(second->levelsList->size(), 2u);
    EXPECT_EQ((*second->levels->Find(7))->version, 2);
    EXPECT_TRUE(second->levels->Find(40));
    EXPECT_EQ((*Constants::getMAPSList())[0]->id, 1);
}

TEST_F(ConstantsTablesTest, ListTablesKeepTableOrder) {
    auto rows = std::make_shared<std::vector<RecordPtr<Constants::PetsProgInfo>>>();
    // The amounts are out of order on purpose. Sorted, they would read 1, 3, 10, and both checks
    // on the first and last row would fail.
    for (int32_t amount : {10, 1, 3})
        rows->push_back(std::make_shared<Constants::PetsProgInfo>(amount, 4, 10, 150, 100));
    BJSerializer ser;
    Constants::PetsProgInfo::BinarySerializeList(ser, rows);
    WriteResource("Constants_PET_PROGRESSION", ser.Bytes());
    auto list = Constants::getPET_PROGRESSION();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->amount, 10);
    EXPECT_EQ((*list)[2]->amount, 3);
}

// A missing table is named as missing, with the folder it was looked for in; an empty file is cut short.
TEST_F(ConstantsTablesTest, MissingResourceFailsAndIsTriedAgain) {
    try {
        Constants::getPOWERUPS();
        // FAIL returns from the test at once, so a load that wrongly succeeds does not run on into
        // the checks below.
        FAIL() << "an absent resource must fail the load";
    } catch (const BJDeserializerError& e) {
        EXPECT_NE(std::string(e.what()).find("missing from the resource folder " + folder.string()), std::string::npos)
            << e.what();
    }
    EXPECT_NE(logged.find("Constants_POWERUPS"), std::string::npos);
    // An absent file must not be reported as one that ended early, which would send the reader of
    // the log looking for a damaged file.
    EXPECT_EQ(logged.find("End of file"), std::string::npos) << logged;
    WriteResource("Constants_POWERUPS", {});
    try {
        Constants::getPOWERUPS();
        FAIL() << "an empty resource must fail the load";
    } catch (const BJDeserializerError& e) {
        EXPECT_NE(std::string(e.what()).find("End of file"), std::string::npos) << e.what();
    }
    // No cache is cleared between the three attempts. The last one succeeds only if neither
    // failure left anything behind that counts as loaded.
    WriteDict<Constants::PowerupItem>("Constants_POWERUPS", Dict<Constants::PowerupItem>({{4, Powerup(4)}}));
    EXPECT_EQ(Constants::getPOWERUPS()->size(), 1u);
}

// Each of these fails after part of the table was read; none may leave the table loaded.
TEST_F(ConstantsTablesTest, HalfReadTablesStayUnloaded) {
    BJSerializer ser;
    Constants::PowerupItem::BinarySerializeDictionary(ser,
                                                      Dict<Constants::PowerupItem>({{1, Powerup(1)}, {2, Powerup(2)}}));
    std::vector<uint8_t> truncated = ser.Bytes();
    // Two bytes are cut from the end, so the read starts well and runs out of data after records
    // have been built.
    truncated.resize(truncated.size() - 2);

    std::vector<uint8_t> absentRecord = {0x24, 0x02, 0x31, 0x27, 0x31, 0x15, 0x30, 0x30, 0x32, 0x14};

    for (const auto& bytes : {truncated, absentRecord, std::vector<uint8_t>{0x14}}) {
        WriteResource("Constants_POWERUPS", bytes);
        EXPECT_THROW(Constants::getPOWERUPS(), BJDeserializerError);
        // The list is asked for straight after the dictionary failed. It must fail too, and not be
        // built from records that the first attempt left behind.
        EXPECT_THROW(Constants::getPOWERUPSList(), BJDeserializerError);
    }
    WriteDict<Constants::PowerupItem>("Constants_POWERUPS", Dict<Constants::PowerupItem>({{4, Powerup(4)}}));
    EXPECT_EQ(Constants::getPOWERUPSList()->size(), 1u);
}

TEST_F(ConstantsTablesTest, MapWithoutItsListsIsRefusedWhole) {
    auto good = MakeMap(1, {MakeLevel(1)});
    // The null list is what the fill-up cannot work with: it has no levels to index for map 2.
    auto broken = std::make_shared<Map>(2, std::make_shared<TableDictionary<std::shared_ptr<Level>>>(), nullptr);
    WriteDict<Map>("Constants_MAPS", Dict<Map>({{1, good}, {2, broken}}));
    // Map 1 is in order, yet it is not handed out on its own: one broken map fails the whole
    // table, and the log line names the map at fault.
    EXPECT_THROW(Constants::getMAPS(), BJDeserializerError);
    EXPECT_NE(logged.find("map 2"), std::string::npos);

    WriteDict<Map>("Constants_MAPS", Dict<Map>({{1, good}}));
    auto maps = Constants::getMAPS();
    ASSERT_EQ(maps->size(), 1u);
    EXPECT_TRUE((*maps->Find(1))->levels->Find(1));
}

TEST_F(ConstantsTablesTest, FixedTables) {
    // This test writes no resource, so these tables have to come from the code and not from the
    // folder.
    auto game = Constants::getGAME();
    EXPECT_EQ(game->id, 3);
    EXPECT_EQ(game->name, "Zembrolia");
    EXPECT_EQ(game->version, "1.0.2");
    EXPECT_EQ(game->rc, "01");
    EXPECT_EQ(game->levelSet, 1);
    EXPECT_EQ(game->gameType, 1);
    EXPECT_EQ(Constants::getGAME(), game);

    auto set = Constants::getLEVEL_SET();
    EXPECT_EQ(set->id, 1);
    EXPECT_EQ(set->boardType, 2);
    EXPECT_EQ(set->effectsType, 1);
    EXPECT_EQ(set->maxWidth, 8);
    EXPECT_EQ(set->maxHeight, 10);
    ASSERT_TRUE(set->maps);
    // The set has a map dictionary that is empty, not null, so callers can look into it without a
    // null check.
    EXPECT_TRUE(set->maps->empty());

    using Ints = std::vector<int32_t>;
    EXPECT_EQ(*Constants::getDEFAULT_GAME_MATCHABLES(), (Ints{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(*Constants::getLAYER_ORDER(), (Ints{0, 7, 5, 1, 6, 2, 3, 4}));
    EXPECT_EQ(*Constants::getALL_BG2_COLLECTS(), (Ints{150, 151, 152, 153, 154, 155, 156, 157, 158}));
    EXPECT_EQ(*Constants::getFACEBOOK_WINDOW_DELAYS(), (Ints{3, 3, 5, 7}));
    EXPECT_EQ(*Constants::getRATE_WINDOW_DELAYS(), (Ints{3, 3, 6, 9, 15}));
    EXPECT_EQ(*Constants::getPET_STATES(), (Ints{1, 2, 4}));
    // Fixed tables are cached and cleared like loaded ones. Holding the old list keeps its address
    // taken, so a different pointer proves a new list.
    auto order = Constants::getLAYER_ORDER();
    Constants::clearLAYER_ORDERCache();
    EXPECT_NE(Constants::getLAYER_ORDER(), order);
}

}  // namespace
}  // namespace zb
