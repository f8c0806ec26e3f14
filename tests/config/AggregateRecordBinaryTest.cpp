// The binary side of the level, map, pet, power-up and translation records: the byte examples of their tables,
// refused tags, the order of a pet's band aids, and the writer giving back the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/ExportTranslation.h"
#include "config/LevelSet.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "config/PetInfo.h"
#include "config/PetsProgCollectInfo.h"
#include "config/PetsProgInfo.h"
#include "config/PowerupItem.h"
#include "tests/config/TableTestSupport.h"

namespace zb {
namespace {

using tabletest::Bytes;
using tabletest::ErrorReading;
using tabletest::ReadWhole;
using tabletest::Written;

// The bytes are read field by field: 0x27 opens an object, 0x34 is the id 4 (small integers are
// stored as value plus 0x30), 0x15 is an empty string, 0x06 0x03 0x84 is the two-byte cost 0x0384
// = 900, and 0x3C is 12. Field order is part of the format, as nothing in the bytes names a field.
TEST(AggregateRecordBinaryTest, PowerupGoldenBytes) {
    const Bytes bytes = {0x27, 0x34, 0x15, 0x06, 0x03, 0x84, 0x3C};
    auto p = ReadWhole<Constants::PowerupItem>(bytes);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, 4);
    EXPECT_EQ(p->nameInternal, "");
    EXPECT_EQ(p->cost, 900);
    EXPECT_EQ(p->unlockLevel, 12);
    EXPECT_EQ(Written(*p), bytes);
}

TEST(AggregateRecordBinaryTest, TranslationGoldenBytes) {
    // Null and empty text have different tags: 0x14 gives nullopt for the name, codeIos and
    // codeFacebook, while the closing 0x15 gives an empty translated text. 0x16 0x02 starts a
    // two-byte string ("de", then "OK"), and 0x20 0x01 starts the array of one translation, whose
    // element is an object of its own.
    const Bytes bytes = {0x27, 0x32, 0x14, 0x14, 0x16, 0x02, 0x64, 0x65, 0x14,
                         0x20, 0x01, 0x27, 0x16, 0x02, 0x4F, 0x4B, 0x15};
    auto t = ReadWhole<Constants::ExportTranslation>(bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->id, 2);
    EXPECT_EQ(t->name, std::nullopt);
    EXPECT_EQ(t->codeIos, std::nullopt);
    EXPECT_EQ(t->codeAndroid, "de");
    EXPECT_EQ(t->codeFacebook, std::nullopt);
    ASSERT_TRUE(t->translations);
    ASSERT_EQ(t->translations->size(), 1u);
    EXPECT_EQ((*t->translations)[0]->original, "OK");
    EXPECT_EQ((*t->translations)[0]->translated, "");
    // Writing the record back must keep null apart from empty, or the 0x14 and 0x15 bytes would
    // change places here.
    EXPECT_EQ(Written(*t), bytes);
}

TEST(AggregateRecordBinaryTest, PetGoldenBytesKeepBandAidOrder) {
    // After the id, the empty name and the delay 0x0E10 = 3600, 0x24 0x02 starts a dictionary of
    // two pairs, key before value: 0x35 0x31 is 5 to 1, and 0x39 0x33 is 9 to 3. 0x20 0x01 then
    // starts the accessories, with one object that costs 0x01F4 = 500 at level 0x3A - 0x30 = 10.
    const Bytes bytes = {0x27, 0x31, 0x15, 0x06, 0x0E, 0x10, 0x24, 0x02, 0x35, 0x31, 0x39,
                         0x33, 0x20, 0x01, 0x27, 0x31, 0x15, 0x06, 0x01, 0xF4, 0x3A};
    auto pet = ReadWhole<Constants::PetInfo>(bytes);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->id, 1);
    EXPECT_EQ(pet->name, "");
    EXPECT_EQ(pet->feedDelay, 3600);
    ASSERT_TRUE(pet->bandAids);
    ASSERT_EQ(pet->bandAids->size(), 2u);
    EXPECT_EQ(pet->bandAids->begin()->first, 5);
    EXPECT_EQ(*pet->bandAids->Find(5), 1);
    EXPECT_EQ(*pet->bandAids->Find(9), 3);
    ASSERT_EQ(pet->accessories->size(), 1u);
    const auto& acc = *(*pet->accessories)[0];
    EXPECT_EQ(acc.id, 1);
    EXPECT_EQ(acc.cost, 500);
    EXPECT_EQ(acc.level, 10);
    EXPECT_EQ(Written(*pet), bytes);

    // The pair for 9 before the pair for 5: the first key in table order is 9, and a repeated key keeps its place.
    const Bytes reversed = {0x27, 0x31, 0x15, 0x06, 0x0E, 0x10, 0x24, 0x03, 0x39, 0x33, 0x35, 0x31, 0x39, 0x32, 0x19};
    auto other = ReadWhole<Constants::PetInfo>(reversed);
    // Three pairs are stored, 9 to 3, 5 to 1 and 9 to 2, but two keys remain. The last value for 9
    // wins while its place stays first, so a container sorted by key, or one that moves a
    // rewritten key to the end, would fail here.
    ASSERT_EQ(other->bandAids->size(), 2u);
    EXPECT_EQ(other->bandAids->begin()->first, 9);
    EXPECT_EQ(*other->bandAids->Find(9), 2);
    EXPECT_EQ(std::prev(other->bandAids->end())->first, 5);
    // The last byte, 0x19, is an empty array, so accessories must be a present but empty list and
    // not null.
    EXPECT_TRUE(other->accessories && other->accessories->empty());
}

TEST(AggregateRecordBinaryTest, ProgressionRows) {
    // The last two amounts use the one-byte form, 0x04 0x96 = 150 and 0x04 0x64 = 100. The writer
    // would store 100 in the small form as the single byte 0x94, so this row is checked by its
    // values and not by writing it back.
    auto row = ReadWhole<Constants::PetsProgInfo>({0x27, 0x31, 0x34, 0x3A, 0x04, 0x96, 0x04, 0x64});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->amount, 1);
    EXPECT_EQ(row->numActions, 4);
    EXPECT_EQ(row->actionCost, 10);
    EXPECT_EQ(row->rewardCoins, 150);
    EXPECT_EQ(row->plusHappiness, 100);

    Constants::PetsProgCollectInfo collect(1, 40, 50, 1.5);
    const Bytes written = Written(collect);
    // The coefficient 1.5 is the last field: tag 0x02, then the eight bytes of the double with the
    // highest first, 0x3FF8000000000000.
    const Bytes tail = {0x02, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Must stop the test if the output is too short, because the next check steps back nine bytes
    // from the end.
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(Bytes(written.end() - static_cast<long>(tail.size()), written.end()), tail);
    EXPECT_EQ(ReadWhole<Constants::PetsProgCollectInfo>(written)->rewardCoef, 1.5);
}

TEST(AggregateRecordBinaryTest, RefusedTagsNameTheirPosition) {
    // bandAids written as an array, codeAndroid as an integer, translations as a dictionary, rewardCoef as an int.
    EXPECT_EQ(ErrorReading<Constants::PetInfo>({0x27, 0x31, 0x15, 0x30, 0x19}), "[5] Invalid dictionary");
    EXPECT_EQ(ErrorReading<Constants::ExportTranslation>({0x27, 0x32, 0x14, 0x14, 0x31}), "[5] Invalid string value");
    EXPECT_EQ(ErrorReading<Constants::ExportTranslation>({0x27, 0x32, 0x14, 0x14, 0x15, 0x14, 0x23}),
              "[7] Invalid array");
    EXPECT_EQ(ErrorReading<Constants::PetsProgCollectInfo>({0x27, 0x31, 0x30, 0x30, 0x31}), "[5] Invalid float value");
    // The cost's tag 0x06 needs two bytes and one is left. The text is searched for and not
    // compared whole, so a position in front of it does not matter.
    EXPECT_NE(ErrorReading<Constants::PowerupItem>({0x27, 0x34, 0x15, 0x06, 0x03}).find("End of file"),
              std::string::npos);
}

TEST(AggregateRecordBinaryTest, LevelRoundTripsAllThirtyFourFields) {
    Constants::Level level;
    level.id = 7;
    level.hash = "h";
    level.previousLevelId = 6;
    level.version = 3;
    level.width = 2;
    level.height = 1;
    level.variantsEnabled = true;
    level.difficultyA = -2;
    level.difficultyB = 70000;
    level.movesA = 20;
    level.movesB = 18;
    level.star1ScoreA = 1000;
    level.star3ScoreB = 3000;
    level.managedScore = true;
    level.matchables = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2});
    level.matchableCoefs = std::make_shared<std::vector<double>>(std::vector<double>{0.1, 2.0});
    level.goalType = Constants::GOAL_COLLECT;
    level.goalParams = std::make_shared<std::vector<RecordPtr<Constants::GoalParam>>>();
    level.goalParams->push_back(std::make_shared<Constants::GoalParam>(10, 0, 20));
    // A null element is a valid entry: it must keep its slot, so that the list still has two
    // entries after reading.
    level.goalParams->push_back(nullptr);
    // The object is present with nothing set in it, which must come back as an object whose items
    // are null, not as a null object.
    level.generateItems = std::make_shared<Constants::GenerateItemsInfo>();
    level.metaTiles = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{5001, 5000});

    const Bytes bytes = Written(level);
    auto back = ReadWhole<Constants::Level>(bytes);
    ASSERT_TRUE(back);
    // Comparing the second writing with the first also covers fields without a check of their own
    // below, since a value lost or changed in reading would alter the bytes.
    EXPECT_EQ(Written(*back), bytes);
    EXPECT_EQ(back->difficultyA, -2);
    EXPECT_EQ(back->difficultyB, 70000);
    EXPECT_EQ((*back->matchableCoefs)[0], 0.1);  // the full double, not single precision
    ASSERT_EQ(back->goalParams->size(), 2u);
    EXPECT_EQ((*back->goalParams)[1], nullptr);
    EXPECT_EQ(back->teleporters, nullptr);
    EXPECT_EQ(back->generateItems->items, nullptr);
    EXPECT_EQ((*back->metaTiles)[0], Constants::META_TILE_OBJECT_TOP);
}

TEST(AggregateRecordBinaryTest, MapDuplicateCopiesTheLevelTwice) {
    auto level = std::make_shared<Constants::Level>();
    level->id = 7;
    level->movesA = 12;
    Constants::LevelSetMap map;
    map.id = 1;
    map.levels = std::make_shared<TableDictionary<RecordPtr<Constants::Level>>>();
    map.levels->Set(7, level);
    // The map's dictionary and its list share one level object before the copy.
    map.levelsList = std::make_shared<std::vector<RecordPtr<Constants::Level>>>(1, level);

    auto copy = map.Duplicate();
    ASSERT_TRUE(copy->levels && copy->levelsList);
    const auto& inDict = *copy->levels->Find(7);
    const auto& inList = (*copy->levelsList)[0];
    // These compare pointers, not contents: the copy must not share the source level, and the
    // sharing between dictionary and list is not kept, so a change to one copied level does not
    // show in the other.
    EXPECT_NE(inDict, level);
    EXPECT_NE(inDict, inList);
    EXPECT_EQ(inDict->movesA, 12);
    EXPECT_EQ(inList->movesA, 12);
}

TEST(AggregateRecordBinaryTest, LevelUpdateIsFlat) {
    Constants::LevelUpdate u(7, 1, 5, true, 3, 4, 20, 18, 100, 110, 200, 210, 300, 310);
    // The last constructor argument, 310, lands in star3ScoreB, so a field skipped or read twice
    // on the way would shift it.
    auto back = ReadWhole<Constants::LevelUpdate>(Written(u));
    EXPECT_EQ(back->star3ScoreB, 310);
    EXPECT_TRUE(back->variantsEnabled);
    auto dup = u.Duplicate();
    EXPECT_EQ(Written(*dup), Written(u));
}

}  // namespace
}  // namespace zb
