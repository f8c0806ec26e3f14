// The table compiler: golden output, the round trip JSON -> binary -> read -> JSON for every record class, the
// refusals of its strict check, and the resource that the build step made from the sample table.
#include "tools/TableCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/TableRecordTypes.h"
#include "core/Json.h"
#include "tests/config/TableTestSupport.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty string rather than an error, so a caller that must
// tell the two apart checks that the file exists first.
std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps every byte as it is on disk; text mode may translate line ends on some
    // platforms, and the byte comparisons below would then fail.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compile errors are recorded as non-fatal failures and the result is still returned, so the
// calling test runs on and its own checks fail as well.
TableCompiler::Result CompileOk(const std::string& text) {
    TableCompiler::Result result = TableCompiler::Compile(text);
    for (const std::string& e : result.errors) ADD_FAILURE() << e;
    return result;
}

// The expected bytes are written out by hand because a round trip alone would still pass if the
// writer and the reader changed in the same way.
TEST(TableCompilerTest, DictionaryTableGoldenBytes) {
    auto result = CompileOk(R"({"recordType":"IdNameItem","rows":{"5":{"id":5,"name":"ab"}}})");
    EXPECT_EQ(result.bytes, (Bytes{0x24, 0x01, 0x35, 0x27, 0x35, 0x16, 0x02, 0x61, 0x62}));
}

TEST(TableCompilerTest, ListTableKeepsRowOrder) {
    // Id 10 stands before id 3, so sorting the rows would change the bytes. The second row leaves
    // out param, which is accepted.
    auto result = CompileOk(R"({"recordType":"GoalParam","rows":[{"id":10,"param":20},{"id":3}]})");
    EXPECT_EQ(result.bytes, (Bytes{0x20, 0x02, 0x27, 0x3A, 0x30, 0x44, 0x27, 0x33, 0x30, 0x30}));
}

TEST(TableCompilerTest, DoublesKeepTheirAuthoredDecimalValue) {
    auto result = CompileOk(R"({"recordType":"DifficultyGoal","rows":[{"id":10,"weight":0.1}]})");
    BJDeserializer des(result.bytes);
    auto list = Constants::DifficultyGoal::BinaryDeserializeList(des);
    ASSERT_EQ(list->size(), 1u);
    // The comparison is exact on purpose: 0.1 carried through a float would come back as about
    // 0.1000000015 and fail here.
    EXPECT_EQ((*list)[0]->weight, 0.1);
}

// Every record class, filled in every field, survives JSON -> binary -> read -> JSON with the same text.
TEST(TableCompilerTest, EveryRecordRoundTripsThroughTheBinaryForm) {
    int classes = 0;
    // R appears in none of the lambda's parameters, so it cannot be deduced; the visitor has to
    // name the record class explicitly for each call.
    ForEachTableRecordType([&]<class R>(std::string_view name) {
        ++classes;
        for (int32_t seed : {1, 4, 7}) {
            auto sample = tabletest::MakeSample<R>(seed);
            const std::string text = sample->Serialize();
            // The list form is used because its rows need no key, so the same wrapper serves every
            // record class whatever its fields are.
            auto result = CompileOk("{\"recordType\":\"" + std::string(name) + "\",\"rows\":[" + text + "]}");
            BJDeserializer des(result.bytes);
            auto list = R::BinaryDeserializeList(des);
            // Bytes left over would mean that the reader skipped something the compiler wrote,
            // even where the record itself looks right.
            EXPECT_EQ(des.Remaining(), 0) << name;
            // A failed ASSERT returns from the lambda only: the remaining seeds of this class are
            // skipped and the next class is still visited.
            ASSERT_TRUE(list && list->size() == 1) << name;
            EXPECT_EQ((*list)[0]->Serialize(), text) << name << " seed " << seed;
            // The bytes are those the record itself writes.
            EXPECT_EQ(tabletest::BinaryOf(*(*list)[0]), tabletest::BinaryOf(*sample)) << name;
        }
    });
    // Without this count, a class dropped from the visitor would simply go untested. Adding a
    // record class means raising the number.
    EXPECT_EQ(classes, 26);  // the whole family
}

TEST(TableCompilerTest, DictionaryRowsKeepTheirOrder) {
    // The keys 9, 2, -4 are not in ascending order, so a sorting container would give -4, 2, 9 and
    // fail. Rows 2 and -4 omit fields, which the last check expects to see written out, as with
    // tries 0.
    auto result =
        CompileOk(R"({"recordType":"DifficultyItem","rows":{"9":{"id":9,"name":"x","tries":2},"2":{"id":2,"name":"y"},)"
                  R"("-4":{"id":-4}}})");
    BJDeserializer des(result.bytes);
    auto dict = Constants::DifficultyItem::BinaryDeserializeDictionary(des);
    ASSERT_EQ(dict->size(), 3u);
    std::vector<int32_t> keys;
    for (const auto& [key, record] : *dict) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int32_t>{9, 2, -4}));
    EXPECT_EQ(
        Json::Serialize(dict),
        R"({"9":{"id":9,"name":"x","tries":2},"2":{"id":2,"name":"y","tries":0},"-4":{"id":-4,"name":"","tries":0}})");
}

struct RefusalCase {
    const char* json;
    const char* error;  // a part of the first error line
};

TEST(TableCompilerTest, RefusesWhatTheLenientReaderWouldTurnIntoDefaults) {
    // The cases run from the text as a whole, through the table's members and row keys, to fields
    // and nested records. Error paths name a dictionary row by key (rows.1.id) and a list row by
    // index (rows[0].weight).
    const std::vector<RefusalCase> cases = {
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":1,"name":"a"})", "not a JSON object"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":1,"id":2}}})", "byte"},
        {R"([1,2])", "not a JSON object"},
        {R"({"recordType":"Nope","rows":{}})", "no record class \"Nope\""},
        {R"({"rows":{}})", "recordType"},
        {R"({"recordType":"IdNameItem"})", "rows: missing"},
        {R"({"recordType":"IdNameItem","rows":{},"extra":1})", "extra: no such table member"},
        {R"({"recordType":"IdNameItem","rows":5})", "rows: must be a JSON object"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":1,"nmae":"a"}}})", "rows.1.nmae: no such field"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":"1"}}})", "rows.1.id: must be an integer"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":1.5}}})", "rows.1.id: must be an integer"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":3000000000}}})", "outside the 32-bit range"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":1,"name":7}}})", "rows.1.name: must be a text"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":1,"name":"\ud800"}}})", "valid UTF-8"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":2}}})", "rows.1.id: differs from the row's key"},
        {R"({"recordType":"IdNameItem","rows":{"01":{"id":1}}})", "rows.01: a row key"},
        {R"({"recordType":"IdNameItem","rows":{"1":null}})", "rows.1: a record must be a JSON object"},
        {R"({"recordType":"IdNameItem","rows":{"1":{"id":foo}}})", "rows.1.id: must be an integer"},  // read as null
        {R"({"recordType":"TileObject","rows":[{"generatedItem":1}]})", "rows[0].generatedItem: must be true"},
        {R"({"recordType":"TileObject","rows":[{"parameters":{}}]})", "rows[0].parameters: must be a JSON array"},
        {R"({"recordType":"TileObject","rows":[{"parameters":[null]}]})", "rows[0].parameters[0]: a record"},
        {R"({"recordType":"TileObject","rows":[{"parameters":[{"x":1,"z":2}]}]})", "parameters[0].z: no such"},
        {R"({"recordType":"MainTileObject","rows":{"1":{"id":1,"layers":["1"]}}})", "layers[0]: must be an int"},
        {R"({"recordType":"DifficultyGoal","rows":[{"weight":"0.5"}]})", "rows[0].weight: must be a number"},
    };
    for (const auto& c : cases) {
        TableCompiler::Result result = TableCompiler::Compile(c.json);
        // This has to be fatal, since errors[0] is read below and indexing an empty vector is
        // undefined.
        ASSERT_FALSE(result.ok()) << c.json;
        EXPECT_TRUE(result.bytes.empty());
        // Only the first error is searched, so each case needs its expected problem to be reported
        // before any other.
        EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << c.json << "\n  gave: " << result.errors[0];
    }
}

// Records that nest others, as the level record nests its generation rule.
struct Holder final : TableRecord<Holder> {
    // The two members differ in what absence means: the rule holds a list and has to be given,
    // while the goal may be left out or null.
    RecordPtr<Constants::GenerateItemsInfo> rule;
    RecordPtr<Constants::GoalParam> goal;
    static constexpr auto Fields() { return std::tuple{Field("rule", &Holder::rule), Field("goal", &Holder::goal)}; }
};

// Holder is local to this file, so Compile cannot find it by name; the checker is run on it
// directly, with "row" as the start of every error path.
std::vector<std::string> CheckHolder(const char* json) {
    std::vector<std::string> errors;
    TableJsonChecker{errors}.Record<Holder>(Json::Deserialize(json), "row");
    return errors;
}

TEST(TableCompilerTest, NestedRecordWithListsMustBeWrittenOut) {
    // Reading a rule from an absent value is a logged failure; a goal from an absent value is all zeros.
    EXPECT_TRUE(CheckHolder(R"({"rule":{"type":1,"items":[]}})").empty());
    // An empty object counts as given, even though it names no items.
    EXPECT_TRUE(CheckHolder(R"({"rule":{},"goal":null})").empty());
    EXPECT_EQ(CheckHolder(R"({"goal":{"id":1}})"), std::vector<std::string>{"row.rule: this record must be given"});
    EXPECT_EQ(CheckHolder(R"({"rule":null})"), std::vector<std::string>{"row.rule: this record must be given"});
    EXPECT_EQ(CheckHolder(R"({"rule":[]})"), std::vector<std::string>{"row.rule: a record must be a JSON object"});
    // The path grows with each level of nesting, from row to rule to items[0] to delay. Comparing
    // whole vectors also proves that there is exactly one error.
    EXPECT_EQ(CheckHolder(R"({"rule":{"items":[{"delay":true}]}})"),
              std::vector<std::string>{"row.rule.items[0].delay: must be an integer"});
}

TEST(TableCompilerTest, ErrorsNameEveryProblemNotOnlyTheFirst) {
    // Each row carries one fault: an unknown field, a name that is not text, and id 4 under key 3.
    // Three errors show that checking goes on after a bad row.
    auto result = TableCompiler::Compile(
        R"({"recordType":"IdNameItem","rows":{"1":{"id":1,"bad":1},"2":{"id":2,"name":false},"3":{"id":4}}})");
    EXPECT_EQ(result.errors.size(), 3u);
}

TEST(TableCompilerTest, BuildStepCompiledTheSampleTable) {
    const std::filesystem::path resource = std::filesystem::path(ZB_RESOURCE_DIR) / "Constants_GOALS.bytes";
    // A missing file would read as empty text and show up only as a confusing byte mismatch, so
    // the test stops here instead.
    ASSERT_TRUE(std::filesystem::exists(resource)) << resource << " is made by the build's tables step";
    const std::string built = ReadText(resource);
    auto compiled = CompileOk(ReadText(std::filesystem::path(ZB_SOURCE_DIR) / "data/tables/GOALS.json"));
    // Compiling the source table afresh catches a resource left over from an older table or
    // compiler.
    EXPECT_EQ(Bytes(built.begin(), built.end()), compiled.bytes);

    BJDeserializer des(compiled.bytes);
    auto goals = Constants::IdNameItem::BinaryDeserializeDictionary(des);
    ASSERT_EQ(goals->size(), 3u);
    // These lookups tie the constants in code to the row keys in the table; renumbering only one
    // side breaks them.
    EXPECT_EQ((*goals->Find(Constants::GOAL_COLLECT))->name, "GOAL_COLLECT");
    EXPECT_EQ((*goals->Find(Constants::GOAL_BOSS))->name, "GOAL_BOSS");
}

// The build step writes each resource through a temporary file; a write that cannot be completed says so and
// leaves neither a partial resource nor the temporary file behind.
TEST(TableCompilerTest, WritingAResourceReportsFailure) {
    const std::filesystem::path dir = test::FreshTempFolder("tablec-write");
    const Bytes bytes{0x24, 0x01, 0x35, 0x27, 0x35, 0x15};

    const std::filesystem::path good = dir / "Constants_GOOD.bytes";
    EXPECT_TRUE(TableCompiler::WriteResource(good, bytes));
    const std::string written = ReadText(good);
    EXPECT_EQ(Bytes(written.begin(), written.end()), bytes);

    // The temporary file can be made, but the rename onto a non-empty folder fails.
    const std::filesystem::path blocked = dir / "Constants_BLOCKED.bytes";
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(TableCompiler::WriteResource(blocked, bytes));
    // The folder in the way has to survive the failed write.
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // The temporary file sits beside its target with .tmp added; this name has to stay in step
    // with the one WriteResource uses.
    EXPECT_FALSE(std::filesystem::exists(dir / "Constants_BLOCKED.bytes.tmp"));

    // Here the parent folder does not exist, so the write fails and the folder is not made on the
    // caller's behalf.
    EXPECT_FALSE(TableCompiler::WriteResource(dir / "missing" / "Constants_X.bytes", bytes));
    // The checks above are all non-fatal, so this cleanup is reached even when one of them fails.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zb
