// BoardUtils: the board's copies of the Utils helpers follow the same draws, and the pick that avoids values.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/BoardUtils.h"
#include "core/Json.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"

namespace zb {
namespace {

// Pins the parse rules on odd input: in "3-4" the minus sign is accepted after a digit and negates
// the whole number, giving -34.
TEST(BoardUtils, CopiesBehaveAsUtils) {
    EXPECT_EQ(BoardUtils::ParseInt("3-4"), -34);
    EXPECT_EQ(BoardUtils::ParseLong("2147483648"), 2147483648LL);
    EXPECT_EQ(BoardUtils::ParseFloat(" -2.5e1 "), -25.0f);
    EXPECT_TRUE(BoardUtils::ParseBool("true"));
    EXPECT_EQ(BoardUtils::CharToNumber('7'), 7);
    // Rounds to a multiple of 100: 350 is 3.5 hundreds and goes to 4 hundreds.
    EXPECT_EQ(BoardUtils::RoundToDigits(350, 2), 400);

    // The fixed clock counts milliseconds, so the seconds forms must drop the trailing 500 and
    // give 1700000000.
    Time::SetUnixClockOverride([] { return int64_t{1700000000500}; });
    EXPECT_EQ(BoardUtils::GetUnixTimestamp(), 1700000000);
    EXPECT_EQ(BoardUtils::GetUnixTimestampMilli(), 1700000000500LL);
    EXPECT_EQ(BoardUtils::HelperGetRealUnixTimestamp(), 1700000000);
    // The override is set through a static call and would otherwise stay in place for later tests
    // in the same process.
    Time::SetUnixClockOverride({});

    const std::vector<int32_t> list = {1, 2, 3, 4, 5, 6};
    // Both halves start from one seed and make ten picks, one float and one bool in the same
    // order. An extra draw, or another order, in either helper would shift every value after it.
    Random::InitState(77u);
    std::vector<int32_t> viaUtils;
    for (int i = 0; i < 10; ++i) viaUtils.push_back(Utils::GetRandomItem(list));
    const float f = Utils::GetRandomFloat(-1.0f, 1.0f);
    const bool b = Utils::GetRandomBool();
    Random::InitState(77u);
    for (int32_t v : viaUtils) ASSERT_EQ(BoardUtils::GetRandomItem(list), v);
    EXPECT_EQ(BoardUtils::GetRandomFloat(-1.0f, 1.0f), f);
    EXPECT_EQ(BoardUtils::GetRandomBool(), b);
}

// The board parses loosely typed values (JSON values, numbers, flags) through their text form, as Utils does.
TEST(BoardUtils, LooselyTypedValuesAndTextsParseAsUtils) {
    // The text "2.5" loses its dot and the remaining digits read as 25, so a float isn't truncated
    // to 2.
    EXPECT_EQ(BoardUtils::ParseInt(SprintfArg(2.5f)), 25);
    // The flag's text is "True", which holds no digits, so the result is 0 and not 1.
    EXPECT_EQ(BoardUtils::ParseInt(SprintfArg(true)), 0);
    EXPECT_EQ(BoardUtils::ParseInt(SprintfArg()), 0);
    EXPECT_EQ(BoardUtils::ParseLong(SprintfArg(int64_t{2147483648})), 2147483648LL);
    EXPECT_EQ(BoardUtils::ParseFloat(SprintfArg(3)), 3.0f);
    EXPECT_TRUE(BoardUtils::ParseBool(SprintfArg(true)));
    EXPECT_FALSE(BoardUtils::ParseBool(SprintfArg()));
    EXPECT_EQ(BoardUtils::ParseString(SprintfArg(true)), "True");
    EXPECT_EQ(BoardUtils::ParseString(SprintfArg(0.1f)), "0.1");
    const JsonValue parsed = Json::Deserialize("[7, \"12abc3\", true]");
    // Stops the test here if the text did not parse to an array, because the next lines
    // dereference this pointer.
    ASSERT_NE(parsed.GetArray(), nullptr);
    EXPECT_EQ(BoardUtils::ParseInt(SprintfArg((*parsed.GetArray())[0])), 7);
    // The letters inside "12abc3" are skipped, not treated as the end of the number: 1, 2 and 3
    // join to 123.
    EXPECT_EQ(BoardUtils::ParseInt(SprintfArg((*parsed.GetArray())[1])), 123);
    EXPECT_TRUE(BoardUtils::ParseBool(SprintfArg((*parsed.GetArray())[2])));

    const std::string text = "2147483648";
    // 2147483648 is one more than the largest int32, so ParseInt wraps to the smallest value while
    // ParseLong keeps it.
    EXPECT_EQ(BoardUtils::ParseInt(text), INT32_MIN);
    EXPECT_EQ(BoardUtils::ParseLong(text), 2147483648LL);
    EXPECT_EQ(BoardUtils::ParseFloat(std::string("-2.5e1")), -25.0f);
    EXPECT_TRUE(BoardUtils::ParseBool(std::string("True")));
}

// With all three values excluded, the pick ignores the exclusions. 300 draws give about 100 per
// value, so the bound of 50 leaves wide room for chance.
TEST(BoardUtils, ExcludingFallsBackToTheWholeListWhenAllAreExcluded) {
    Random::InitState(5u);
    const std::vector<int32_t> arr = {1, 2, 3};
    std::map<int32_t, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[BoardUtils::GetRandomItemExcluding(arr, {1, 2, 3})];
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 50) << value;
}

// {1, 2, 2} minus one 2 leaves {1, 2}, so each value is expected 4000 / 2 = 2000 times. Removing
// every 2 would leave only 1, and removing none would give 2 about 2667 times.
TEST(BoardUtils, ExcludingRemovesOneOccurrencePerExclusion) {
    Random::InitState(6u);
    std::map<int32_t, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[BoardUtils::GetRandomItemExcluding<int32_t>({1, 2, 2}, {2})];
    // The size is checked before seen[1] and seen[2] are read, because operator[] on a map inserts
    // a missing key.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 2000, 150);
    EXPECT_NEAR(seen[2], 2000, 150);

    // Twice in the exclusions removes two occurrences; a value not in the list is ignored.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(BoardUtils::GetRandomItemExcluding<int32_t>({1, 2, 2}, {2, 9, 2}), 1);
    // Only the first occurrence goes: with {5, 6, 5} minus {5} the remaining {6, 5} is picked evenly.
    std::map<int32_t, int> rest;
    for (int i = 0; i < 4000; ++i) ++rest[BoardUtils::GetRandomItemExcluding<int32_t>({5, 6, 5}, {5})];
    EXPECT_NEAR(rest[5], 2000, 150);
    EXPECT_NEAR(rest[6], 2000, 150);
}

// The board's form: never an excluded element, and no draw when nothing is left.
TEST(BoardUtils, ExcludingOrNoneAnswersZeroWithoutADrawWhenAllAreExcluded) {
    Random::InitState(9u);
    const std::vector<int32_t> arr = {1, 2, 3};
    // The exclusions are in another order than the list, so order must not matter. 0 is not in the
    // list and can't be mistaken for a pick.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(BoardUtils::GetRandomItemExcludingOrNone(arr, {3, 1, 2}), 0);
    EXPECT_EQ(BoardUtils::GetRandomItemExcludingOrNone<int32_t>({}, {}), 0);
    // If the 51 picks above drew nothing, this is the first draw after seed 9, and it must equal
    // the first draw after seeding again.
    const int32_t next = Random::Range(0, 1000);
    Random::InitState(9u);
    EXPECT_EQ(Random::Range(0, 1000), next) << "a pick from nothing drew from the generator";
    // Something left: the same draws as the plain form.
    std::vector<int32_t> plain;
    Random::InitState(10u);
    // One 2 goes and the 9 matches nothing, so both forms pick from {1, 2, 3}.
    for (int i = 0; i < 20; ++i) plain.push_back(BoardUtils::GetRandomItemExcluding<int32_t>({1, 2, 2, 3}, {2, 9}));
    Random::InitState(10u);
    for (int32_t v : plain) ASSERT_EQ(BoardUtils::GetRandomItemExcludingOrNone<int32_t>({1, 2, 2, 3}, {2, 9}), v);
}

// An empty exclusion list must cost the same draws as a plain pick, so that swapping one call for
// the other leaves a seeded sequence unchanged.
TEST(BoardUtils, ExcludingNothingDrawsLikeGetRandomItem) {
    const std::vector<int32_t> arr = {10, 20, 30, 40};
    Random::InitState(8u);
    std::vector<int32_t> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(BoardUtils::GetRandomItem(arr));
    Random::InitState(8u);
    for (int32_t v : plain) ASSERT_EQ(BoardUtils::GetRandomItemExcluding(arr, {}), v);
    EXPECT_EQ(BoardUtils::GetRandomItemExcluding<int32_t>({}, {1}), 0);  // empty list: no crash
}

}  // namespace
}  // namespace zb

#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

using BoardUtilsSceneTest = test::EngineTest;

TEST_F(BoardUtilsSceneTest, SceneTreeForwardsToTheSharedHelpers) {
    GameObject* root = GameObject::Create("Board");
    GameObject* row = GameObject::Create("Row", root);
    GameObject* tile = GameObject::Create("Tile_3", row);
    EXPECT_EQ(BoardUtils::GetObjectByName(root, "Tile_3"), tile);
    // All levels below the root are counted but not the root itself: Row and Tile_3 make 2, while
    // only Row is a direct child.
    EXPECT_EQ(BoardUtils::GetAllChildren(root).size(), 2u);
    EXPECT_EQ(BoardUtils::GetDirectChildren(root).size(), 1u);
    BoardUtils::ObjectActive(root, false);
    // activeSelf is the tile's own flag, so switching off the root alone would not pass:
    // ObjectActive has to reach the descendants.
    EXPECT_FALSE(tile->activeSelf());
    BoardUtils::ObjectActive(root, true);
    BoardUtils::DestroyChildren(root, true);
    // No frame runs between the call and this check, so the children must already be detached when
    // DestroyChildren returns.
    EXPECT_EQ(root->childCount(), 0);
}

}  // namespace
}  // namespace zb
