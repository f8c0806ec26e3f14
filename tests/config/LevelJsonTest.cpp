// The level, map and level-update records on the JSON path: the 34 members of a level in order, partial reads
// after a failure, lenient list elements, single-precision weights, deep copies and the built-in level set.
#include <gtest/gtest.h>

#include <string>

#include "config/Constants.h"
#include "config/LevelSet.h"
#include "config/LevelUpdate.h"
#include "core/Json.h"
#include "tests/config/TableTestSupport.h"

namespace zb {
namespace {

using tabletest::LogCapture;
using Level = Constants::Level;

// A level whose every field is set, as JSON text with one member left out (or none).
std::string LevelJsonWithout(const std::string& key) {
    // The text is written by a real level, parsed, stripped of one member and written again, so it
    // differs from a full record by that member alone.
    auto level = tabletest::MakeSample<Level>(4);
    JsonValue tree = Json::Deserialize(level->Serialize());
    tree.GetObject()->Remove(key);
    return Json::Serialize(tree);
}

TEST(LevelJsonTest, TextHoldsTheThirtyFourMembersInOrder) {
    const std::string text = tabletest::MakeSample<Level>(2)->Serialize();
    JsonValue tree = Json::Deserialize(text);
    ASSERT_TRUE(tree.GetObject());
    EXPECT_EQ(tree.GetObject()->size(), 34u);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test.
    EXPECT_EQ(text.rfind("{\"id\":", 0), 0u);
    EXPECT_EQ(tree.GetObject()->begin()->first, "id");
    EXPECT_EQ(std::prev(tree.GetObject()->end())->first, "metaTiles");
    EXPECT_EQ(Level().Serialize().find(' '), std::string::npos) << "no white space";
}

TEST(LevelJsonTest, MissingMatchablesOrHashAreDefaultsWithoutALogLine) {
    const auto full = tabletest::MakeSample<Level>(4);
    for (const char* key : {"matchables", "hash"}) {
        LogCapture log;
        auto level = Level::Deserialize(Json::Deserialize(LevelJsonWithout(key)));
        EXPECT_EQ(log.Count(), 0u) << key;
        // metaTiles is the last member of a level. Finding it set shows that the read went on past
        // the gap to the end.
        ASSERT_TRUE(level->matchables && level->metaTiles) << key;
        EXPECT_EQ(level->metaTiles->size(), full->metaTiles->size());
        EXPECT_EQ(level->star3ScoreB, full->star3ScoreB);
        if (std::string(key) == "matchables") {
            EXPECT_TRUE(level->matchables->empty());
            EXPECT_EQ(level->hash, full->hash);
        } else {
            EXPECT_EQ(level->hash, "");
            EXPECT_EQ(*level->matchables, *full->matchables);
        }
    }
    // An explicit null counts like a missing member: the list is empty, and movesA after it is
    // still read as 9.
    auto nullList = Level::Deserialize(Json::Deserialize(R"({"id":3,"matchables":null,"movesA":9})"));
    EXPECT_TRUE(nullList->matchables->empty());
    EXPECT_EQ(nullList->movesA, 9);
}

// A number where the list belongs ends the read at that point, with one log line and no exception.
// What was read before stays (id 3, version 2, managedScore); helpDirection and goalType come
// later and stay 0 although the text says 1. The lists and records not reached are null, while
// matchables is an empty list, so code using such a level must check the others.
TEST(LevelJsonTest, MatchablesOfTheWrongKindStopTheRead) {
    LogCapture log;
    auto level = Level::Deserialize(
        Json::Deserialize(R"({"id":3,"version":2,"managedScore":true,"matchables":5,"helpDirection":1,"goalType":1})"));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(level->id, 3);
    EXPECT_EQ(level->version, 2);
    EXPECT_TRUE(level->managedScore);
    ASSERT_TRUE(level->matchables);
    EXPECT_TRUE(level->matchables->empty());
    EXPECT_EQ(level->helpDirection, 0);
    EXPECT_EQ(level->goalType, 0);
    EXPECT_FALSE(level->matchableCoefs);
    EXPECT_FALSE(level->generateItems);
    EXPECT_FALSE(level->goalParams);
    EXPECT_FALSE(level->metaTiles);
}

TEST(LevelJsonTest, ListElementsAreParsedLenientlyAndWeightsInSinglePrecision) {
    auto level = Level::Deserialize(Json::Deserialize(R"({"matchables":["3",null,"x7"],"matchableCoefs":[0.1,2]})"));
    // A quoted number is read as its value, null becomes 0, and "x7" gives 7 because the letter is
    // skipped. No element is dropped, so positions in the list still match the text.
    EXPECT_EQ(*level->matchables, (std::vector<int32_t>{3, 0, 7}));
    ASSERT_EQ(level->matchableCoefs->size(), 2u);
    // The weight goes through a float before it is stored as a double: 0.1 becomes the nearest
    // float, which widens to this value. An exact comparison is right here, as a plain double 0.1
    // would differ. 2 fits a float exactly and comes out unchanged.
    EXPECT_EQ((*level->matchableCoefs)[0], 0.10000000149011612);
    EXPECT_EQ((*level->matchableCoefs)[1], 2.0);
}

TEST(LevelJsonTest, AbsentValue) {
    {
        LogCapture log;
        // An absent value still gives a level object, with defaults and one log line. As after a
        // stopped read, matchables is an empty list and the other lists are null.
        auto level = Level::Deserialize(JsonValue());
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_EQ(level->id, 0);
        EXPECT_FALSE(level->variantsEnabled);
        EXPECT_EQ(level->hash, "");
        ASSERT_TRUE(level->matchables);
        EXPECT_TRUE(level->matchables->empty());
        EXPECT_FALSE(level->matchableCoefs);
        EXPECT_FALSE(level->generateItems);
        EXPECT_FALSE(level->foregroundTiles);
    }
    {
        LogCapture log;
        // An update takes an absent value silently, unlike a level, and gives zeros.
        auto update = Constants::LevelUpdate::Deserialize(JsonValue());
        EXPECT_EQ(log.Count(), 0u);
        EXPECT_EQ(update->version, 0);
        EXPECT_EQ(update->star3ScoreB, 0);
    }
}

TEST(LevelJsonTest, DuplicateSharesNothing) {
    auto level = tabletest::MakeSample<Level>(5);
    const std::string before = level->Serialize();
    // The changes below reach each depth: the list itself, records held in lists, and a nested
    // record. A copy that duplicated the lists but shared their records would pass the first and
    // fail the others. Comparing the whole text catches a change in any member.
    auto copy = level->Duplicate();
    copy->matchables->push_back(6);
    (*copy->goalParams)[0]->param = 99;
    (*copy->mainTiles)[0]->id = 2;
    copy->generateItems->typeParam = 42;
    EXPECT_EQ(level->Serialize(), before);
}

TEST(LevelJsonTest, UpdateTextHoldsFourteenMembers) {
    // Each number is different, so two swapped members, such as movesA 20 and movesB 18, would
    // show in the text.
    Constants::LevelUpdate u(7, 1, 5, true, 3, 4, 20, 18, 100, 110, 200, 210, 300, 310);
    EXPECT_EQ(u.Serialize(),
              "{\"id\":7,\"mapId\":1,\"version\":5,\"variantsEnabled\":true,\"difficultyA\":3,\"difficultyB\":4,"
              "\"movesA\":20,\"movesB\":18,\"star1ScoreA\":100,\"star1ScoreB\":110,\"star2ScoreA\":200,"
              "\"star2ScoreB\":210,\"star3ScoreA\":300,\"star3ScoreB\":310}");
    auto back = Constants::LevelUpdate::Deserialize(Json::Deserialize(u.Serialize()));
    EXPECT_EQ(back->Serialize(), u.Serialize());
}

TEST(LevelJsonTest, BuiltInLevelSetWritesSixMembers) {
    // The empty map dictionary is written as {} and not as null or left out.
    EXPECT_EQ(Constants::getLEVEL_SET()->Serialize(),
              "{\"id\":1,\"boardType\":2,\"effectsType\":1,\"maxWidth\":8,\"maxHeight\":10,\"maps\":{}}");
}

TEST(LevelJsonTest, MapReadFromJsonIsNotIndexed) {
    // Filling levels from levelsList belongs to the load of the maps table, not to the JSON
    // reader. A map read this way has two levels in its list and none to be found by id.
    auto map = Constants::LevelSetMap::Deserialize(
        Json::Deserialize(R"({"id":1,"levels":{},"levelsList":[{"id":1},{"id":2}]})"));
    EXPECT_TRUE(map->levels->empty());
    EXPECT_EQ(map->levelsList->size(), 2u);
}

}  // namespace
}  // namespace zb
