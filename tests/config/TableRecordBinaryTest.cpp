// The records' binary side: the byte examples of the table format, null and empty lists, absent entries, refused
// tags, and the writer giving back the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/Conveyor.h"
#include "config/DifficultyGoal.h"
#include "config/DifficultyItem.h"
#include "config/GenerateItemsInfo.h"
#include "config/GoalParam.h"
#include "config/IdNameItem.h"
#include "config/MainTileObject.h"
#include "config/TeleporterItem.h"
#include "config/TileObject.h"
#include "config/Zone.h"
#include "tests/config/TableTestSupport.h"

namespace zb {
namespace {

using tabletest::Bytes;
using tabletest::ErrorReading;
using tabletest::ReadWhole;
using tabletest::Written;

// ---------------------------------------------------------------------------------------------------------------
// Golden bytes: read them, and write the record back to the very same bytes
// ---------------------------------------------------------------------------------------------------------------

TEST(TableRecordBinaryTest, IdNameItemGoldenBytes) {
    // 0x27 opens the record. 0x35 is the id, since small integers are stored as 0x30 plus the
    // value. 0x16 introduces a string, 0x02 is its length, and 0x61 0x62 are the letters a and b.
    auto ab = ReadWhole<Constants::IdNameItem>({0x27, 0x35, 0x16, 0x02, 0x61, 0x62});
    ASSERT_TRUE(ab);
    EXPECT_EQ(ab->id, 5);
    EXPECT_EQ(ab->name, "ab");
    EXPECT_EQ(Written(*ab), (Bytes{0x27, 0x35, 0x16, 0x02, 0x61, 0x62}));

    // 0x15 stands for an empty string and 0x14 below for an absent one. The record keeps them
    // apart as "" and nullopt, and the writer must too, or a table would change on being written
    // back.
    auto empty = ReadWhole<Constants::IdNameItem>({0x27, 0x35, 0x15});
    EXPECT_EQ(empty->name, "");
    EXPECT_EQ(Written(*empty), (Bytes{0x27, 0x35, 0x15}));

    auto absent = ReadWhole<Constants::IdNameItem>({0x27, 0x35, 0x14});
    EXPECT_EQ(absent->name, std::nullopt);
    EXPECT_EQ(Written(*absent), (Bytes{0x27, 0x35, 0x14}));
}

TEST(TableRecordBinaryTest, TableOfOneIdNameItemUnderKeyFive) {
    // A dictionary starts with 0x24 and its entry count. Then comes the key 0x35 followed by the
    // complete record, which carries its id 5 a second time.
    const Bytes table = {0x24, 0x01, 0x35, 0x27, 0x35, 0x16, 0x02, 0x61, 0x62};
    BJDeserializer des(table);
    auto dict = Constants::IdNameItem::BinaryDeserializeDictionary(des);
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->size(), 1u);
    ASSERT_TRUE(dict->Find(5));
    EXPECT_EQ((*dict->Find(5))->name, "ab");

    BJSerializer ser;
    Constants::IdNameItem::BinarySerializeDictionary(ser, dict);
    EXPECT_EQ(ser.Bytes(), table);
}

TEST(TableRecordBinaryTest, DifficultyItemGoldenBytes) {
    // The three fields follow one another without names, so their order alone decides which is
    // which: 0x3F is 15, 0x15 the empty name, 0x33 the 3 tries.
    auto d = ReadWhole<Constants::DifficultyItem>({0x27, 0x3F, 0x15, 0x33});
    EXPECT_EQ(d->id, 15);
    EXPECT_EQ(d->name, "");
    EXPECT_EQ(d->tries, 3);
    EXPECT_EQ(Written(*d), (Bytes{0x27, 0x3F, 0x15, 0x33}));
    // The last byte is an empty string where an integer belongs. The number in brackets is the
    // position after the offending byte has been read, hence 4 for the byte at index 3.
    EXPECT_EQ(ErrorReading<Constants::DifficultyItem>({0x27, 0x3F, 0x15, 0x15}), "[4] Invalid int value");
}

TEST(TableRecordBinaryTest, GoalAndDifficultyGoalGoldenBytes) {
    // 0x44 is 0x30 + 20, so the parameter 20 still fits in a single byte.
    auto goal = ReadWhole<Constants::GoalParam>({0x27, 0x3A, 0x30, 0x44});
    EXPECT_EQ(goal->id, 10);
    EXPECT_EQ(goal->type, 0);
    EXPECT_EQ(goal->param, 20);
    EXPECT_EQ(Written(*goal), (Bytes{0x27, 0x3A, 0x30, 0x44}));

    // 0x02 announces a double, followed by its eight IEEE 754 bytes with the highest first;
    // 0x3FE0000000000000 is 0.5.
    const Bytes dg = {0x27, 0x3A, 0x30, 0x02, 0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    auto diff = ReadWhole<Constants::DifficultyGoal>(dg);
    EXPECT_EQ(diff->id, 10);
    EXPECT_EQ(diff->weight, 0.5);
    EXPECT_EQ(Written(*diff), dg);

    // A weight in integer form is refused: the table format has no implicit conversion.
    EXPECT_EQ(ErrorReading<Constants::DifficultyGoal>({0x27, 0x3A, 0x30, 0x31}), "[4] Invalid float value");
}

TEST(TableRecordBinaryTest, GenerateItemsInfoGoldenBytes) {
    // 0x20 0x01 opens a list of one element, which is a record with its own 0x27. In it 0x62 is
    // 0x30 + 50, the id 50.
    const Bytes rule = {0x27, 0x31, 0x30, 0x30, 0x30, 0x30, 0x30, 0x20, 0x01, 0x27, 0x35, 0x62, 0x30, 0x30, 0x32};
    auto r = ReadWhole<Constants::GenerateItemsInfo>(rule);
    EXPECT_EQ(r->type, 1);
    ASSERT_TRUE(r->items);
    ASSERT_EQ(r->items->size(), 1u);
    const auto& item = *(*r->items)[0];
    EXPECT_EQ(item.delay, 5);
    EXPECT_EQ(item.id, 50);
    EXPECT_EQ(item.count, 2);
    EXPECT_EQ(Written(*r), rule);

    // 0x19 gives a list without elements and 0x14 gives no list at all. Code that uses the items
    // has to tell a null pointer from an empty vector.
    auto emptyList = ReadWhole<Constants::GenerateItemsInfo>({0x27, 0x31, 0x30, 0x30, 0x30, 0x30, 0x30, 0x19});
    ASSERT_TRUE(emptyList->items);
    EXPECT_TRUE(emptyList->items->empty());

    auto nullList = ReadWhole<Constants::GenerateItemsInfo>({0x27, 0x31, 0x30, 0x30, 0x30, 0x30, 0x30, 0x14});
    EXPECT_FALSE(nullList->items);
    EXPECT_EQ(Written(*nullList), (Bytes{0x27, 0x31, 0x30, 0x30, 0x30, 0x30, 0x30, 0x14}));
}

TEST(TableRecordBinaryTest, TileObjectGoldenBytes) {
    // Booleans have their own codes: 0x13 is read as false into generatedItem and 0x12 as true
    // into preventShuffle.
    auto t = ReadWhole<Constants::TileObject>({0x27, 0x3A, 0x33, 0x30, 0x13, 0x12, 0x19});
    EXPECT_EQ(t->id, 10);
    EXPECT_EQ(t->param, 3);
    EXPECT_FALSE(t->generatedItem);
    EXPECT_TRUE(t->preventShuffle);
    ASSERT_TRUE(t->parameters);
    EXPECT_TRUE(t->parameters->empty());

    auto absent = ReadWhole<Constants::TileObject>({0x27, 0x3A, 0x33, 0x30, 0x13, 0x12, 0x14});
    EXPECT_FALSE(absent->parameters);

    // The nested record holds 1, 2, 0x6C for 60 and 0x35 for 5. Writing it back proves that the
    // writer nests lists and records just as the reader expects.
    const Bytes withParam = {0x27, 0x3A, 0x33, 0x30, 0x13, 0x12, 0x20, 0x01, 0x27, 0x31, 0x32, 0x6C, 0x35};
    auto p = ReadWhole<Constants::TileObject>(withParam);
    ASSERT_EQ(p->parameters->size(), 1u);
    const auto& param = *(*p->parameters)[0];
    EXPECT_EQ(param.x, 1);
    EXPECT_EQ(param.y, 2);
    EXPECT_EQ(param.id, 60);
    EXPECT_EQ(param.param, 5);
    EXPECT_EQ(Written(*p), withParam);

    // The integer 1 is not taken for true, so a field shifted by one place is noticed instead of
    // being misread.
    EXPECT_EQ(ErrorReading<Constants::TileObject>({0x27, 0x3A, 0x33, 0x30, 0x31}), "[5] Invalid bool value");
}

TEST(TableRecordBinaryTest, TeleporterConveyorAndZoneGoldenBytes) {
    auto tp = ReadWhole<Constants::TeleporterItem>({0x27, 0x33, 0x30, 0x33, 0x35});
    EXPECT_EQ(tp->fromX, 3);
    EXPECT_EQ(tp->fromY, 0);
    EXPECT_EQ(tp->toX, 3);
    EXPECT_EQ(tp->toY, 5);

    // A single belt square: 0x31 is the direction that must equal DIRECTION_RIGHT, and 0x13 means
    // no connection.
    auto square = ReadWhole<Constants::ConveyorItem>({0x27, 0x32, 0x34, 0x31, 0x13, 0x30, 0x30});
    EXPECT_EQ(square->x, 2);
    EXPECT_EQ(square->y, 4);
    EXPECT_EQ(square->direction, Constants::DIRECTION_RIGHT);
    EXPECT_FALSE(square->connection);

    // The record consists of nothing but a list, so 0x20 follows 0x27 directly. Its two squares
    // take seven bytes each; the second has 0x33 as its direction, expected to be DIRECTION_LEFT.
    const Bytes belt = {0x27, 0x20, 0x02, 0x27, 0x30, 0x30, 0x31, 0x13, 0x30,
                        0x30, 0x27, 0x31, 0x30, 0x33, 0x13, 0x30, 0x30};
    auto conveyor = ReadWhole<Constants::Conveyor>(belt);
    ASSERT_EQ(conveyor->items->size(), 2u);
    EXPECT_EQ((*conveyor->items)[1]->x, 1);
    EXPECT_EQ((*conveyor->items)[1]->direction, Constants::DIRECTION_LEFT);
    EXPECT_EQ(Written(*conveyor), belt);

    // Type 1, then two points of three bytes each: (2, 3) and (4, 5).
    const Bytes zoneBytes = {0x27, 0x31, 0x20, 0x02, 0x27, 0x32, 0x33, 0x27, 0x34, 0x35};
    auto zone = ReadWhole<Constants::Zone>(zoneBytes);
    EXPECT_EQ(zone->type, 1);
    ASSERT_EQ(zone->items->size(), 2u);
    EXPECT_EQ((*zone->items)[1]->x, 4);
    EXPECT_EQ((*zone->items)[1]->y, 5);
    EXPECT_EQ(Written(*zone), zoneBytes);
    EXPECT_TRUE(ReadWhole<Constants::Zone>({0x27, 0x31, 0x19})->items->empty());
    EXPECT_FALSE(ReadWhole<Constants::Zone>({0x27, 0x31, 0x14})->items);
}

TEST(TableRecordBinaryTest, MainTileObjectGoldenBytes) {
    // 0xC7 is 0x30 + 151. The tile type 256 is too large for that one-byte form, so 0x06 precedes
    // its two bytes 0x01 0x00, high byte first.
    const Bytes bytes = {0x27, 0xC7, 0x15, 0x33, 0x06, 0x01, 0x00, 0x32, 0x31, 0x12, 0x20, 0x01, 0x31};
    auto m = ReadWhole<Constants::MainTileObject>(bytes);
    EXPECT_EQ(m->id, 151);
    EXPECT_EQ(m->name, "");
    EXPECT_EQ(m->objectType, 3);
    EXPECT_EQ(m->tileType, 256);
    EXPECT_EQ(m->sizeX, 2);
    EXPECT_EQ(m->sizeY, 1);
    EXPECT_TRUE(m->isMultitile);
    ASSERT_TRUE(m->layers);
    EXPECT_EQ(*m->layers, std::vector<int32_t>{1});
    EXPECT_EQ(Written(*m), bytes);

    EXPECT_FALSE(ReadWhole<Constants::MainTileObject>(
                     {0x27, 0xC7, 0x15, 0x33, 0x06, 0x01, 0x00, 0x32, 0x31, 0x13, 0x20, 0x01, 0x31})
                     ->isMultitile);
    EXPECT_FALSE(
        ReadWhole<Constants::MainTileObject>({0x27, 0xC7, 0x15, 0x33, 0x06, 0x01, 0x00, 0x32, 0x31, 0x12, 0x14})
            ->layers);
    EXPECT_EQ(ErrorReading<Constants::MainTileObject>({0x27, 0xC7, 0x15, 0x33, 0x06, 0x01, 0x00, 0x32, 0x31, 0x30}),
              "[10] Invalid bool value");
    // The name may be filled, empty or absent, but an integer code in its place is an error.
    EXPECT_EQ(ErrorReading<Constants::MainTileObject>({0x27, 0xC7, 0x31}), "[3] Invalid string value");
}

// ---------------------------------------------------------------------------------------------------------------
// Nulls, duplicates and truncation inside records
// ---------------------------------------------------------------------------------------------------------------

TEST(TableRecordBinaryTest, NullRecordReadsAsAbsentAfterOneByte) {
    // A null record is the single byte 0x14. The 0x35 behind it must remain unread, which the
    // position 1 confirms.
    const Bytes bytes = {0x14, 0x35};
    BJDeserializer des(bytes);
    EXPECT_EQ(Constants::GoalParam::BinaryDeserialize(des), nullptr);
    EXPECT_EQ(des.Position(), 1);
}

TEST(TableRecordBinaryTest, NullListElementIsKeptAndTheNextStartsAtTheFollowingByte) {
    // Three elements are declared and the middle one is 0x14. It keeps its place as a null
    // pointer, so the later elements do not move up, and the writer has to emit it again.
    const Bytes bytes = {0x20, 0x03, 0x27, 0x31, 0x32, 0x14, 0x27, 0x33, 0x34};
    BJDeserializer des(bytes);
    auto list = Constants::ZoneItem::BinaryDeserializeList(des);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->x, 1);
    EXPECT_EQ((*list)[1], nullptr);
    EXPECT_EQ((*list)[2]->x, 3);
    EXPECT_EQ((*list)[2]->y, 4);

    BJSerializer ser;
    Constants::ZoneItem::BinarySerializeList(ser, list);
    EXPECT_EQ(ser.Bytes(), bytes);
}

TEST(TableRecordBinaryTest, RepeatedDictionaryKeyHoldsTheLaterValueInTheFirstPlace) {
    // {7: "a", 2: "b", 7: "c"}
    const Bytes bytes = {0x24, 0x03, 0x37, 0x27, 0x37, 0x16, 0x01, 0x61, 0x32, 0x27,
                         0x32, 0x16, 0x01, 0x62, 0x37, 0x27, 0x37, 0x16, 0x01, 0x63};
    // The count says three but two entries remain: the second 7 replaces "a" with "c" without
    // moving the key, so iteration still begins with 7.
    BJDeserializer des(bytes);
    auto dict = Constants::IdNameItem::BinaryDeserializeDictionary(des);
    ASSERT_EQ(dict->size(), 2u);
    EXPECT_EQ((*dict->Find(7))->name, "c");
    EXPECT_EQ(dict->begin()->first, 7);
}

TEST(TableRecordBinaryTest, NullTopLevelDictionaryAndListAreAbsent) {
    // One null for each call on the same reader. If the dictionary call used up more than its own
    // byte, the list call would run into the end of the data.
    const Bytes bytes = {0x14, 0x14};
    BJDeserializer des(bytes);
    EXPECT_EQ(Constants::IdNameItem::BinaryDeserializeDictionary(des), nullptr);
    EXPECT_EQ(Constants::IdNameItem::BinaryDeserializeList(des), nullptr);
}

TEST(TableRecordBinaryTest, EveryTruncationOfARecordFailsCleanly) {
    // The numbers are picked for their size and sign: 300 exceeds one byte and 70000 exceeds two,
    // so some cuts fall in the middle of a number and not only between fields.
    Constants::TileObject t(10, 3, 70000, true, false, nullptr);
    t.parameters = std::make_shared<std::vector<RecordPtr<Constants::TileObjectParam>>>();
    t.parameters->push_back(std::make_shared<Constants::TileObjectParam>(1, -2, 300, -70000));
    const Bytes full = Written(t);
    // Runs from empty input up to one byte short of the whole record. Each length must be reported
    // as the end of the data, never accepted as a shorter record.
    for (size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error = ErrorReading<Constants::TileObject>(cut);
        EXPECT_NE(error.find("End of file"), std::string::npos) << "cut at " << n << ": " << error;
    }
}

TEST(TableRecordBinaryTest, HugeCountsOverFewBytesFailWithoutReserving) {
    // A dictionary claiming 2^31 - 1 entries and an array claiming 65535 elements, each followed by one record.
    const Bytes dict = {0x26, 0x7F, 0xFF, 0xFF, 0xFF, 0x35, 0x27, 0x35, 0x15};
    // Only four bytes follow the count, enough for one entry, so reading must end in an exception.
    // Reserving room for the claimed count beforehand would demand a huge amount of memory first.
    BJDeserializer d1(dict);
    EXPECT_THROW(Constants::IdNameItem::BinaryDeserializeDictionary(d1), BJDeserializerError);

    // Here the false count sits in a list inside a record: 0x21 is followed by the two count bytes
    // 0xFF 0xFF.
    const Bytes list = {0x27, 0x31, 0x21, 0xFF, 0xFF, 0x27, 0x30, 0x30};
    BJDeserializer d2(list);
    EXPECT_THROW(Constants::Zone::BinaryDeserialize(d2), BJDeserializerError);
}

}  // namespace
}  // namespace zb
