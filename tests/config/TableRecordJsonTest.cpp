// The records' JSON side and copies: the exact key lists (the format), reading with missing, null and wrong-kind
// values, partial reads after a failure, single-precision doubles, the JSON text, and deep copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableRecordTypes.h"
#include "core/Json.h"
#include "tests/config/TableTestSupport.h"

namespace zb {
namespace {

using tabletest::LogCapture;

// A record with a failure point in the middle, to show what a failed read leaves behind.
struct Probe final : TableRecord<Probe> {
    // The two plain integers stand on either side of the list. After a failed list read, `before`
    // shows what was already stored and `after` shows that the read stopped there.
    int32_t before = 0;
    // This is the failure point: a value that is neither an array nor null leaves an empty list
    // here and ends the read of the record.
    TableList<int32_t> list;
    int32_t after = 0;
    RecordPtr<Constants::GoalParam> nested;
    TableList<RecordPtr<Constants::ZoneItem>> records;
    TableDict<int32_t> numbers;

    // The order here is both the order of the written keys and the order of reading. The
    // partial-read tests depend on it: moving `list` would change which fields a failure leaves
    // untouched.
    static constexpr auto Fields() {
        return std::tuple{Field("before", &Probe::before),   Field("list", &Probe::list),
                          Field("after", &Probe::after),     Field("nested", &Probe::nested),
                          Field("records", &Probe::records), Field("numbers", &Probe::numbers)};
    }
};

template <class R>
RecordPtr<R> FromJson(std::string_view text, JsonDoubles mode = JsonDoubles::Single) {
    // Parses first and then reads the record, so the tests can pass literal JSON. The mode matters
    // to doubles; without an argument they are narrowed to single precision.
    return R::Deserialize(Json::Deserialize(text), mode);
}

// ---------------------------------------------------------------------------------------------------------------
// The format: every record's keys in declaration order
// ---------------------------------------------------------------------------------------------------------------

TEST(TableRecordJsonTest, EveryRecordWritesExactlyItsKeysInOrder) {
    // Each row pairs a record name with its keys joined by commas. The order of the rows is free,
    // since they are searched by name, but the order inside a key text is compared exactly.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GoalParam", "id,type,param"},
        {"DifficultyGoal", "id,type,weight"},
        {"GenerateItemsInfo", "type,typeParam,typeParam2,generateType,generateTypeParam1,generateTypeParam2,items"},
        {"GenerateItemsInfoItem", "delay,id,param,param2,count"},
        {"TileObject", "id,param,param2,generatedItem,preventShuffle,parameters"},
        {"TileObjectParam", "x,y,id,param"},
        {"TeleporterItem", "fromX,fromY,toX,toY"},
        {"Conveyor", "items"},
        {"ConveyorItem", "x,y,direction,connection,connectionX,connectionY"},
        {"Zone", "type,items"},
        {"ZoneItem", "x,y"},
        {"MainTileObject", "id,name,objectType,tileType,sizeX,sizeY,isMultitile,layers"},
        {"IdNameItem", "id,name"},
        {"DifficultyItem", "id,name,tries"},
        {"Game", "id,name,version,rc,levelSet,gameType"},
    };
    // Counts the rows that found their record type. A row whose name no visited type bears would
    // otherwise pass without comparing anything.
    size_t checked = 0;
    ForEachTableRecordType([&]<class R>(std::string_view name) {
        for (const auto& [recordName, keys] : expected) {
            if (recordName != name) continue;
            ++checked;
            // The keys are taken from a default record's own text, parsed again. This works
            // because absent lists and texts are still written, as null, and so keep their keys.
            JsonValue parsed = Json::Deserialize(R().Serialize());
            ASSERT_TRUE(parsed.IsObject()) << name;
            std::string written;
            // The comma goes in front of each key but the first, so "id" and then "type" give
            // "id,type".
            for (const auto& [key, value] : parsed.AsObject()) written += (written.empty() ? "" : ",") + key;
            EXPECT_EQ(written, keys) << name;
        }
    });
    EXPECT_EQ(checked, expected.size());
}

TEST(TableRecordJsonTest, EmptyRecordsWriteZerosFalseAndNull) {
    // A fresh record has no list at all, which is written as null. Reading that null back gives an
    // empty list instead, so the two states differ in memory.
    EXPECT_EQ(Constants::TileObject().Serialize(),
              R"({"id":0,"param":0,"param2":0,"generatedItem":false,"preventShuffle":false,"parameters":null})");
    EXPECT_EQ(Constants::Game().Serialize(),
              R"({"id":0,"name":null,"version":null,"rc":null,"levelSet":0,"gameType":0})");
    EXPECT_EQ(Constants::DifficultyGoal().Serialize(), R"({"id":0,"type":0,"weight":0})");
}

TEST(TableRecordJsonTest, WrittenTextsMatchTheExamples) {
    EXPECT_EQ(Constants::GoalParam(10, 0, 20).Serialize(), R"({"id":10,"type":0,"param":20})");
    EXPECT_EQ(Constants::DifficultyGoal(10, 0, 0.5).Serialize(), R"({"id":10,"type":0,"weight":0.5})");
    EXPECT_EQ(Constants::IdNameItem(1, std::string("a\"\xC3\xA9/")).Serialize(), R"({"id":1,"name":"a\"\u00e9/"})");
    Constants::Game game(3, std::string("Zembrolia"), std::string("1.0.2"), std::string("01"), 1, 1);
    EXPECT_EQ(game.Serialize(), R"({"id":3,"name":"Zembrolia","version":"1.0.2","rc":"01","levelSet":1,"gameType":1})");

    auto items = std::make_shared<std::vector<RecordPtr<Constants::ZoneItem>>>();
    items->push_back(std::make_shared<Constants::ZoneItem>(2, 3));
    // A null element is written as null and keeps its place, so the positions of the other
    // elements do not shift.
    items->push_back(nullptr);
    EXPECT_EQ(Constants::Zone(1, items).Serialize(), R"({"type":1,"items":[{"x":2,"y":3},null]})");

    Probe p;
    p.numbers = std::make_shared<TableDictionary<int32_t>>();
    // The keys go in as 5 and then 2 and are written in that order, not sorted. JSON member names
    // are strings, so the integers appear in quotes.
    p.numbers->Set(5, -1);
    p.numbers->Set(2, 9);
    EXPECT_EQ(p.Serialize(),
              R"({"before":0,"list":null,"after":0,"nested":null,"records":null,"numbers":{"5":-1,"2":9}})");
}

// ---------------------------------------------------------------------------------------------------------------
// Reading: missing, null and wrong-kind values
// ---------------------------------------------------------------------------------------------------------------

TEST(TableRecordJsonTest, MissingScalarKeysKeepDefaultsWithoutALogLine) {
    LogCapture log;
    auto goal = FromJson<Constants::GoalParam>(R"({"id":10,"type":2})");
    EXPECT_EQ(goal->id, 10);
    EXPECT_EQ(goal->type, 2);
    EXPECT_EQ(goal->param, 0);
    auto other = FromJson<Constants::GoalParam>(R"({"id":10,"param":4})");
    EXPECT_EQ(other->type, 0);
    EXPECT_EQ(other->param, 4);
    // `connection` is missing between keys that are present: it stays false, and the two fields
    // declared after it are still read.
    auto square = FromJson<Constants::ConveyorItem>(R"({"x":1,"connectionX":7,"connectionY":8})");
    EXPECT_FALSE(square->connection);
    EXPECT_EQ(square->connectionX, 7);
    EXPECT_EQ(square->connectionY, 8);
    // A missing name reads as an empty text, not as the absent text a fresh record holds. A null
    // name gives the same result.
    auto named = FromJson<Constants::IdNameItem>(R"({"id":4})");
    EXPECT_EQ(named->name, "");
    auto nullName = FromJson<Constants::IdNameItem>(R"({"id":4,"name":null})");
    EXPECT_EQ(nullName->name, "");
    EXPECT_EQ(log.Count(), 0u);
}

TEST(TableRecordJsonTest, ScalarsConvertThroughTheirTextForm) {
    // Integers are built from the digits of the text, skipping other characters: 2.5 becomes "2.5"
    // and then 25, "x3" gives 3, and true has no digits and gives 0. A null element of an integer
    // list also gives 0 and keeps its place.
    auto m = FromJson<Constants::MainTileObject>(
        R"({"id":"151","name":12,"objectType":2.5,"tileType":true,"isMultitile":"true","layers":["2",null,"x3",4]})");
    EXPECT_EQ(m->id, 151);
    EXPECT_EQ(m->name, "12");
    EXPECT_EQ(m->objectType, 25);
    EXPECT_EQ(m->tileType, 0);
    EXPECT_TRUE(m->isMultitile);
    EXPECT_EQ(*m->layers, (std::vector<int32_t>{2, 0, 3, 4}));
}

// One JSON text and the number of log lines a read of it must cause. Each text has to start with
// the nine characters {"type":1, because the test cuts exactly these off to build its second
// input.
struct ListKeyCase {
    const char* json;
    size_t logLines;
};

TEST(TableRecordJsonTest, ListKeysMissingOrNullGiveEmptyListsAndOtherKindsLogOnce) {
    const std::vector<ListKeyCase> cases = {
        {R"({"type":1})", 0},
        {R"({"type":1,"items":null})", 0},
        {R"({"type":1,"items":5})", 1},
        {R"({"type":1,"items":{"x":1}})", 1},
        {R"({"type":1,"items":[]})", 0},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the counts apart, so one case's log line cannot hide
        // another's missing one.
        LogCapture log;
        auto zone = FromJson<Constants::Zone>(c.json);
        EXPECT_EQ(zone->type, 1) << c.json;
        ASSERT_TRUE(zone->items) << c.json;
        EXPECT_TRUE(zone->items->empty()) << c.json;
        EXPECT_EQ(log.Count(), c.logLines) << c.json;

        // From here the lines go to this inner capture. The two are destroyed in reverse order, so
        // the inner one hands the sink back to the outer one, which then restores the sink from
        // before the test.
        LogCapture log2;
        // The same "items" after another leading key: {"type":1 becomes {"typeParam2":1.
        auto rule = FromJson<Constants::GenerateItemsInfo>(R"({"typeParam2":1)" + std::string(c.json + 9));
        // `typeParam2` is declared before `items`, so it is already stored when a wrong kind of
        // list ends the read.
        EXPECT_EQ(rule->typeParam2, 1);
        ASSERT_TRUE(rule->items);
        EXPECT_TRUE(rule->items->empty());
        EXPECT_EQ(log2.Count(), c.logLines) << c.json;
    }
}

TEST(TableRecordJsonTest, AbsentValueGivesDefaultsAndLogsOnlyForClassesWithLists) {
    {
        // These classes have no list field. Their scalars and texts take defaults from an absent
        // value just as they do from a missing key, without a log line.
        LogCapture log;
        auto goal = Constants::GoalParam::Deserialize(JsonValue());
        EXPECT_EQ(goal->id, 0);
        auto game = Constants::Game::Deserialize(JsonValue());
        EXPECT_EQ(game->name, "");
        EXPECT_EQ(game->version, "");
        EXPECT_EQ(log.Count(), 0u);
    }
    {
        LogCapture log;
        // A list read from an absent value fails, unlike a missing list key inside a real object,
        // which is accepted quietly. The field still gets an empty list before the read ends.
        auto tile = Constants::TileObject::Deserialize(JsonValue());
        EXPECT_EQ(tile->id, 0);
        ASSERT_TRUE(tile->parameters);
        EXPECT_TRUE(tile->parameters->empty());
        EXPECT_EQ(log.Count(), 1u);
    }
    {
        LogCapture log;
        // The read gets as far as `list` and stops there with one log line. The three fields after
        // it keep their null pointers from construction.
        auto p = Probe::Deserialize(JsonValue());
        ASSERT_TRUE(p->list);
        EXPECT_TRUE(p->list->empty());
        EXPECT_FALSE(p->nested);
        EXPECT_FALSE(p->records);
        EXPECT_FALSE(p->numbers);
        EXPECT_EQ(log.Count(), 1u);
    }
}

TEST(TableRecordJsonTest, NonObjectValueLogsAndGivesTheEmptyRecord) {
    LogCapture log;
    auto goal = Constants::GoalParam::Deserialize(Json::Deserialize("[1,2]"));
    EXPECT_EQ(goal->id, 0);
    auto zone = Constants::Zone::Deserialize(Json::Deserialize("7"));
    // A value that is present but not an object is refused before the first field, so even the
    // list stays null. An absent value would have left an empty list here.
    EXPECT_FALSE(zone->items);
    EXPECT_EQ(log.Count(), 2u);
}

TEST(TableRecordJsonTest, FailureStopsTheReadAndKeepsWhatWasRead) {
    LogCapture log;
    // The wrong kind in "list" ends the read, so the valid values behind it are ignored: `after`
    // stays 0 instead of becoming 4, and "records" and "numbers" do not even become empty
    // containers.
    auto p = FromJson<Probe>(R"({"before":3,"list":5,"after":4,"nested":{"id":1},"records":[],"numbers":{}})");
    EXPECT_EQ(p->before, 3);
    ASSERT_TRUE(p->list);
    EXPECT_TRUE(p->list->empty());
    EXPECT_EQ(p->after, 0);
    EXPECT_FALSE(p->nested);
    EXPECT_FALSE(p->records);
    EXPECT_FALSE(p->numbers);
    EXPECT_EQ(log.Count(), 1u);
}

TEST(TableRecordJsonTest, NestedAndElementFailuresStayInsideTheirRecord) {
    LogCapture log;
    // Two values are of the wrong kind, the [] for "nested" and the 7 in "records". Each failure
    // is caught in the record it belongs to, so the outer read continues to the last field.
    auto p = FromJson<Probe>(
        R"({"before":1,"list":[1],"after":2,"nested":[],"records":[{"x":1},7,null,{"x":3}],"numbers":{"4":"8"}})");
    EXPECT_EQ(p->after, 2);
    ASSERT_TRUE(p->nested);  // a nested value of the wrong kind still gives a record, and logs
    EXPECT_EQ(p->nested->id, 0);
    ASSERT_EQ(p->records->size(), 4u);
    EXPECT_EQ((*p->records)[0]->x, 1);
    EXPECT_EQ((*p->records)[1]->x, 0);  // 7 is not an object: logged, element kept
    ASSERT_TRUE((*p->records)[2]);      // a null element reads as a record of defaults
    EXPECT_EQ((*p->records)[3]->x, 3);
    EXPECT_EQ(*p->numbers->Find(4), 8);
    // One line comes from "nested" and one from the 7. The null element adds none, because its
    // class has no list to fail on.
    EXPECT_EQ(log.Count(), 2u);
}

TEST(TableRecordJsonTest, MissingNestedRecordIsReadFromAnAbsentValue) {
    // The missing "list" counts as empty and not as a failure, so the read reaches the later
    // fields. They then hold a default record and empty containers instead of null.
    auto p = FromJson<Probe>(R"({"before":1})");
    ASSERT_TRUE(p->nested);
    EXPECT_EQ(p->nested->id, 0);
    ASSERT_TRUE(p->records);
    ASSERT_TRUE(p->numbers);
}

TEST(TableRecordJsonTest, DoublesReadInSinglePrecisionUnlessTheCompilerAsksForDecimals) {
    // The value 0.1 is rounded to the nearest float and widened again, which gives
    // 0.10000000149011612. Comparing with plain 0.1 would fail in this mode.
    auto single = FromJson<Constants::DifficultyGoal>(R"({"id":10,"weight":0.1})");
    EXPECT_EQ(single->weight, 0.10000000149011612);
    EXPECT_EQ(single->weight, static_cast<double>(0.1f));
    auto decimal = FromJson<Constants::DifficultyGoal>(R"({"id":10,"weight":0.1})", JsonDoubles::Decimal);
    EXPECT_EQ(decimal->weight, 0.1);
    auto whole = FromJson<Constants::DifficultyGoal>(R"({"weight":2})");
    // 2 has an exact float form, so the narrowing leaves it unchanged.
    EXPECT_EQ(whole->weight, 2.0);
    auto text = FromJson<Constants::DifficultyGoal>(R"({"weight":"abc"})");
    EXPECT_EQ(text->weight, 0.0);
}

// ---------------------------------------------------------------------------------------------------------------
// Lists and dictionaries of records
// ---------------------------------------------------------------------------------------------------------------

TEST(TableRecordJsonTest, DictionaryMemberNamesAreParsedLeniently) {
    LogCapture log;
    // "5" and "05" both parse to key 5, and the later entry replaces the earlier one, leaving two
    // entries. "abc" has no digits and becomes key 0; the record's own id of 9 plays no part in
    // the key.
    auto dict = Constants::IdNameItem::DeserializeDictionary(
        Json::Deserialize(R"({"5":{"id":5,"name":"first"},"05":{"id":5,"name":"second"},"abc":{"id":9}})"));
    ASSERT_EQ(dict->size(), 2u);
    EXPECT_EQ((*dict->Find(5))->name, "second");
    EXPECT_EQ((*dict->Find(0))->id, 9);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(TableRecordJsonTest, ListAndDictionaryOfAnAbsentOrWrongValueAreEmptyAndLogOnce) {
    for (const char* text : {"", "5", R"({"a":1})"}) {
        LogCapture log;
        // The result is an empty list and not null even on failure, so a caller can iterate over
        // it without a check.
        auto list = Constants::GoalParam::DeserializeList(Json::Deserialize(text));
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->empty());
        EXPECT_EQ(log.Count(), 1u) << text;
    }
    for (const char* text : {"", "5", "[1]"}) {
        LogCapture log;
        auto dict = Constants::GoalParam::DeserializeDictionary(Json::Deserialize(text));
        ASSERT_TRUE(dict);
        EXPECT_TRUE(dict->empty());
        EXPECT_EQ(log.Count(), 1u) << text;
    }
}

TEST(TableRecordJsonTest, ListKeepsElementOrder) {
    auto list = Constants::ZoneItem::DeserializeList(Json::Deserialize(R"([{"x":3},{"x":1},{"x":2}])"));
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->x, 3);
    EXPECT_EQ((*list)[2]->x, 2);
    EXPECT_EQ(Json::Serialize(list), R"([{"x":3,"y":0},{"x":1,"y":0},{"x":2,"y":0}])");
}

// ---------------------------------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------------------------------

TEST(TableRecordCopyTest, AllFieldsConstructorHoldsListsByReference) {
    // Compared by pointer below: the constructor keeps the caller's list, so a later change to
    // `params` would show in the record. Duplicate() is the way to get separate storage.
    auto params = std::make_shared<std::vector<RecordPtr<Constants::TileObjectParam>>>();
    Constants::TileObject tile(10, 3, 0, false, true, params);
    EXPECT_EQ(tile.parameters, params);
    EXPECT_TRUE(tile.preventShuffle);
}

TEST(TableRecordCopyTest, DuplicateSharesNothingWithItsSource) {
    // The sample's default depth gives the lists and the dictionary two entries each, so element 0
    // of `records` exists for the comparison below.
    auto source = tabletest::MakeSample<Probe>(4);
    source->list->push_back(1);
    auto copy = source->Duplicate();
    // Equal text proves equal content. The pointer comparisons that follow prove separate storage,
    // down to a record inside a list.
    EXPECT_EQ(copy->Serialize(), source->Serialize());
    EXPECT_NE(copy->list, source->list);
    EXPECT_NE(copy->nested, source->nested);
    EXPECT_NE(copy->records, source->records);
    EXPECT_NE((*copy->records)[0], (*source->records)[0]);
    EXPECT_NE(copy->numbers, source->numbers);

    // The text is taken before the copy is changed. Storage still shared between the two would
    // carry one of the four changes into the source and alter its text.
    const std::string before = source->Serialize();
    copy->list->push_back(99);
    copy->nested->id = 1234;
    (*copy->records)[0]->x = 77;
    copy->numbers->Set(1, 1);
    EXPECT_EQ(source->Serialize(), before);
}

TEST(TableRecordCopyTest, AbsentFieldsAndElementsStayAbsentInCopies) {
    Probe source;
    source.records = std::make_shared<std::vector<RecordPtr<Constants::ZoneItem>>>();
    // A copy keeps a null element null, while reading a JSON null creates a record of defaults.
    source.records->push_back(nullptr);
    auto copy = source.Duplicate();
    EXPECT_FALSE(copy->list);
    EXPECT_FALSE(copy->nested);
    EXPECT_FALSE(copy->numbers);
    ASSERT_EQ(copy->records->size(), 1u);
    EXPECT_EQ((*copy->records)[0], nullptr);
}

TEST(TableRecordCopyTest, CopyFromReplacesEveryField) {
    auto target = tabletest::MakeSample<Constants::MainTileObject>(1);
    auto data = tabletest::MakeSample<Constants::MainTileObject>(5);
    // Without a difference at the start, the equality after CopyFrom would prove nothing. The ids
    // already differ, 7 for seed 1 and 300 for seed 5.
    ASSERT_NE(target->Serialize(), data->Serialize());
    target->CopyFrom(*data);
    EXPECT_EQ(target->Serialize(), data->Serialize());
    EXPECT_NE(target->layers, data->layers);

    // Copying from an empty record clears the list and the text that were set. CopyFrom replaces
    // and does not merge, so absent fields overwrite present ones.
    Constants::MainTileObject empty;
    target->CopyFrom(empty);
    EXPECT_FALSE(target->layers);
    EXPECT_FALSE(target->name);
}

}  // namespace
}  // namespace zb
