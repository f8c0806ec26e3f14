// Utils: random draws, picks from lists (uniform, weighted, shuffled) and the list and dictionary helpers.
// Draw-for-draw checks reseed the shared generator and replay the draws the operation should make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Utils.h"
#include "engine/base/Random.h"

namespace zb {
namespace {

using WeightList = std::vector<Pair<int32_t, float>>;

// The generator is one piece of global state, so it is reseeded before each test and no result
// depends on which tests ran earlier. A typical test records raw Random draws, calls Replay, then
// runs the Utils call; the values agree only if that call makes the same kind of draws, over the
// same ranges, in the same order. The UtilsWeighted and UtilsLists tests make no draws of their
// own and so do without this fixture.
class UtilsRandom : public ::testing::Test {
  protected:
    // The tests that count hits run on the one fixed sequence this seed gives, so their counts are
    // the same on each run. Another seed would give other counts, still expected within the
    // tolerances.
    static constexpr uint32_t kSeed = 4242u;
    void SetUp() override { Random::InitState(kSeed); }
    // Restarts the shared generator so the next draws repeat.
    static void Replay() { Random::InitState(kSeed); }
};

// ---------------------------------------------------------------------------------------------------------
// Random draws
// ---------------------------------------------------------------------------------------------------------

TEST_F(UtilsRandom, DrawsMapToTheSharedGenerator) {
    std::vector<int32_t> coins;
    // Range with integers excludes its upper end, so each recorded coin is 0 or 1.
    for (int i = 0; i < 64; ++i) coins.push_back(Random::Range(0, 2));
    Replay();
    // Draw 0 means true here, while the same draw means -1 for GetRandomSign below. The two
    // helpers therefore read one draw in opposite directions, and swapping 0 and 1 in either would
    // break replayed sequences.
    for (int32_t c : coins) ASSERT_EQ(Utils::GetRandomBool(), c == 0);
    Replay();
    for (int32_t c : coins) ASSERT_EQ(Utils::GetRandomSign(), c == 1 ? 1 : -1);

    Replay();
    std::vector<float> floats;
    for (int i = 0; i < 64; ++i) floats.push_back(Random::Range(0.0f, 1.0f));
    Replay();
    // The comparison is strict: a draw equal to the probability counts as a miss.
    for (float f : floats) ASSERT_EQ(Utils::GetProbabilityOutcome(0.5f), f < 0.5f);
}

TEST_F(UtilsRandom, RangesOfTheDraws) {
    for (int i = 0; i < 2000; ++i) {
        // Integer draws leave out the upper bound, so n runs from -3 to 3. The float draw below
        // can return its upper bound, which is why it is checked with LE and not LT.
        const int32_t n = Utils::GetRandomInt(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        const float f = Utils::GetRandomFloat(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
        ASSERT_FALSE(Utils::GetProbabilityOutcome(0.0f));
        ASSERT_TRUE(Utils::IsEveryN(1));
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Utils::GetRandomInt(5, 5), 5);
}

TEST_F(UtilsRandom, ProbabilityOutcomeAtTheEndsOfTheDraw) {
    // Seeds whose first float draw is exactly 1 and exactly 0.
    constexpr uint32_t kDrawsOne = 3789442u;
    constexpr uint32_t kDrawsZero = 9399116u;
    Random::InitState(kDrawsOne);
    // This guards the seed itself. If the generator's algorithm changed, the test would stop here
    // and not go on to check some unrelated draw.
    ASSERT_EQ(Random::value(), 1.0f);
    Random::InitState(kDrawsOne);
    // 1 < 1 is false, so even a probability of 1 misses on the single draw that is exactly 1.
    EXPECT_FALSE(Utils::GetProbabilityOutcome(1.0f));
    Random::InitState(kDrawsZero);
    ASSERT_EQ(Random::value(), 0.0f);
    Random::InitState(kDrawsZero);
    // With a strict comparison a probability of 0 can't hit, not even on a draw of exactly 0. A
    // "less or equal" test would return true here.
    EXPECT_FALSE(Utils::GetProbabilityOutcome(0.0f));
    Random::InitState(kDrawsZero);
    // The same zero draw does hit as soon as the probability is above 0, however small.
    EXPECT_TRUE(Utils::GetProbabilityOutcome(1e-7f));
}

TEST_F(UtilsRandom, IsEveryNWithoutPositiveNMakesNoDraw) {
    EXPECT_FALSE(Utils::IsEveryN(0));
    EXPECT_FALSE(Utils::IsEveryN(-3));
    // This is the first draw since SetUp, provided the two calls above drew nothing. Had either
    // used the generator, next would be a later number in the sequence and the comparison after
    // Replay would fail.
    const uint32_t next = Random::NextUInt();
    Replay();
    EXPECT_EQ(Random::NextUInt(), next);  // the generator was left untouched above
    int hits = 0;
    for (int i = 0; i < 4000; ++i) hits += Utils::IsEveryN(4) ? 1 : 0;
    // One in four of 4000 calls gives 1000 expected hits. The standard deviation is the root of
    // 4000 * 0.25 * 0.75, about 27, so 150 leaves more than five of them.
    EXPECT_NEAR(hits, 1000, 150);
}

TEST_F(UtilsRandom, Vectors) {
    // The angle is in radians, counted from the x axis towards y. A quarter turn with length 2
    // gives (0, 2, 0); x is only near 0 because the float value of pi / 2 is rounded.
    const Vector3 v = Utils::GetVectorFromAngle(Mathf::PI / 2.0f, 2.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 0.0f);
    // A negative length is not rejected: it points the vector the opposite way.
    const Vector3 w = Utils::GetVectorFromAngle(0.0f, -3.0f);
    EXPECT_FLOAT_EQ(w.x, -3.0f);

    // The replay works only if this is the first draw after the seed, so it also relies on
    // GetVectorFromAngle making no draw above.
    const float angle = Random::Range(0.0f, 6.2831855f);
    Replay();
    const Vector3 r = Utils::GetVectorFromRandom(1.5f);
    EXPECT_FLOAT_EQ(r.x, std::cos(angle) * 1.5f);
    EXPECT_FLOAT_EQ(r.y, std::sin(angle) * 1.5f);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------------------
// Picks from a list
// ---------------------------------------------------------------------------------------------------------

TEST_F(UtilsRandom, RandomItemAndRemoveUseOneIndexDraw) {
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    std::vector<int32_t> indices;
    // The upper bound is the list size, so one integer draw maps straight to an index.
    for (int i = 0; i < 20; ++i) indices.push_back(Random::Range(0, 5));
    Replay();
    for (int32_t i : indices) ASSERT_EQ(Utils::GetRandomItem(names), names[static_cast<size_t>(i)]);

    Replay();
    const int32_t i0 = Random::Range(0, 5);
    // The second draw ranges over four items, not five, because the first removal has already
    // shortened the list.
    const int32_t i1 = Random::Range(0, 4);
    Replay();
    std::vector<std::string> bag = names;
    std::vector<std::string> expected = names;
    const std::string first = expected[static_cast<size_t>(i0)];
    // Erasing keeps the remaining items in order. The final comparison of bag with expected would
    // therefore fail if the removal swapped the last item into the gap.
    expected.erase(expected.begin() + i0);
    const std::string second = expected[static_cast<size_t>(i1)];
    expected.erase(expected.begin() + i1);
    EXPECT_EQ(Utils::GetRandomItemAndRemove(bag), first);
    EXPECT_EQ(Utils::GetRandomItemAndRemove(bag), second);
    EXPECT_EQ(bag, expected);
}

TEST_F(UtilsRandom, FirstItemAndRemoveAndEmptyLists) {
    std::vector<int32_t> list = {4, 5, 6};
    EXPECT_EQ(Utils::GetFirstItemAndRemove(list), 4);
    EXPECT_EQ(list, (std::vector<int32_t>{5, 6}));
    // Empty lists are a caller error; they give a value-initialised item instead of a crash.
    std::vector<int32_t> empty;
    // For int32_t the value-initialised item is 0, which a list can also hold, so a caller can't
    // tell an empty list from a real 0 by the result alone.
    EXPECT_EQ(Utils::GetRandomItem(empty), 0);
    EXPECT_EQ(Utils::GetRandomItemAndRemove(empty), 0);
    EXPECT_EQ(Utils::GetFirstItemAndRemove(empty), 0);
    EXPECT_TRUE(Utils::RandomizeList(empty).empty());
}

TEST_F(UtilsRandom, RandomizeListIsAPermutationAndLeavesTheInputAlone) {
    // The list is already sorted, so a sorted shuffle can be compared with it directly. The
    // repeated 2 shows that equal items are neither merged nor lost.
    const std::vector<int32_t> arr = {1, 2, 2, 3, 4, 5, 6, 7};
    bool moved = false;
    for (int round = 0; round < 20; ++round) {
        std::vector<int32_t> out = Utils::RandomizeList(arr);
        // A correct shuffle may return the original order by chance, so it is enough that one of
        // the twenty rounds differs.
        moved = moved || out != arr;
        std::sort(out.begin(), out.end());
        ASSERT_EQ(out, arr);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(arr, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 6, 7}));
}

TEST(UtilsWeighted, KeyForDrawBoundaries) {
    // Entries are walked with a running total, here 1 and then 4, and the first entry whose total
    // reaches the draw wins. A draw of 1.0 still belongs to key 7, while 1.5 passes the first
    // total and gives key 9.
    const WeightList two = {{7, 1.0f}, {9, 3.0f}};
    struct Case {
        float draw;
        int32_t key;
    } cases[] = {{0.0f, 7}, {1.0f, 7}, {1.5f, 9}, {4.0f, 9}, {4.5f, 7} /* beyond the total: the first key */};
    for (const Case& c : cases) EXPECT_EQ(Utils::GetWeightedKeyForDraw(two, c.draw), c.key) << c.draw;

    const WeightList zeroFirst = {{5, 0.0f}, {6, 2.0f}};
    // A leading weight of 0 has a running total of 0, which a draw of exactly 0 already reaches.
    // Such an entry can thus be picked, but only on that one draw; any larger draw moves on to key
    // 6.
    EXPECT_EQ(Utils::GetWeightedKeyForDraw(zeroFirst, 0.0f), 5);
    EXPECT_EQ(Utils::GetWeightedKeyForDraw(zeroFirst, 1e-7f), 6);
    // An empty list has no first key to fall back on and gives 0, which looks the same as a real
    // key 0.
    EXPECT_EQ(Utils::GetWeightedKeyForDraw({}, 0.0f), 0);
}

TEST_F(UtilsRandom, WeightedKeyDrawsOnTheTotalAndFollowsTheWeights) {
    const WeightList weights = {{7, 1.0f}, {9, 3.0f}};
    // The range ends at the sum of the weights, 1 + 3, so weights need not add up to 1.
    const float draw = Random::Range(0.0f, 4.0f);
    Replay();
    EXPECT_EQ(Utils::GetWeightedKey(weights), Utils::GetWeightedKeyForDraw(weights, draw));

    std::map<int32_t, int> counts;
    for (int i = 0; i < 8000; ++i) ++counts[Utils::GetWeightedKey(weights)];
    // Key 7 holds a quarter of the total weight, hence 2000 of 8000 picks and 6000 for key 9. The
    // standard deviation is about 39, so 200 is some five of them.
    EXPECT_NEAR(counts[7], 2000, 200);
    EXPECT_NEAR(counts[9], 6000, 200);
}

TEST_F(UtilsRandom, WeightedKeyOfAnEmptyListMakesNoDraw) {
    EXPECT_EQ(Utils::GetWeightedKey({}), 0);
    // An empty list returns before drawing, so this is still the first number after the seed. A
    // wasted draw would shift each later random result.
    const uint32_t next = Random::NextUInt();
    Replay();
    EXPECT_EQ(Random::NextUInt(), next);
}

TEST(UtilsWeighted, ListIndexForDraw) {
    const std::vector<float> p = {0.2f, 0.3f, 0.5f};
    EXPECT_EQ(Utils::WeightedListIndexForDraw(p, 0.0f), 0);
    // The running totals are 0.2, 0.5 and 1.0, and a draw equal to a total still belongs to that
    // entry.
    EXPECT_EQ(Utils::WeightedListIndexForDraw(p, 0.2f), 0);
    EXPECT_EQ(Utils::WeightedListIndexForDraw(p, 0.21f), 1);
    EXPECT_EQ(Utils::WeightedListIndexForDraw(p, 0.5f), 1);
    EXPECT_EQ(Utils::WeightedListIndexForDraw(p, 1.0f), 2);
    // The totals stop at 0.5, so a draw of 0.9 reaches no entry. Unlike GetWeightedKeyForDraw,
    // which falls back to the first key, this walk reports -1 and leaves the fallback to its
    // caller.
    EXPECT_EQ(Utils::WeightedListIndexForDraw({0.2f, 0.3f}, 0.9f), -1);
}

TEST_F(UtilsRandom, WeightedListValueFallsBackToAUniformPick) {
    // There are three values but only two probabilities, so "z" can come only from the uniform
    // fallback.
    const std::vector<std::string> arr = {"x", "y", "z"};
    // Probabilities that add up to 0.5: a draw above that takes a second draw for a uniform pick.
    for (int i = 0; i < 50; ++i) {
        Random::InitState(1000u + static_cast<uint32_t>(i));
        const float r = Random::Range(0.0f, 1.0f);
        // Drawn in each round but used only when r is above 0.5. The extra draw does no harm
        // because the generator is reseeded before the tested call.
        const int32_t second = Random::Range(0, 3);
        Random::InitState(1000u + static_cast<uint32_t>(i));
        const std::string got = Utils::GetWeightedListValue({0.2f, 0.3f}, arr);
        const std::string expected = r <= 0.2f ? "x" : (r <= 0.5f ? "y" : arr[static_cast<size_t>(second)]);
        ASSERT_EQ(got, expected) << "draw " << r;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Lists and dictionaries of numbers
// ---------------------------------------------------------------------------------------------------------

TEST(UtilsLists, DictionaryHelpers) {
    std::map<int32_t, int32_t> dict;
    // A missing key counts as 0, so the first call creates the entry with 1 and the next two raise
    // it to 3.
    for (int i = 0; i < 3; ++i) Utils::SafeIncrementDictKey(dict, 4, 1);
    EXPECT_EQ(dict.at(4), 3);
    EXPECT_EQ(Utils::SafeGetDictValue(dict, 4, -1), 3);
    EXPECT_EQ(Utils::SafeGetDictValue(dict, 5, -1), -1);
    Utils::SafeIncrementDictKey(dict, 4, -5);
    EXPECT_EQ(dict.at(4), -2);

    std::unordered_map<std::string, int32_t> named = {{"a", 1}, {"b", 2}};
    EXPECT_FLOAT_EQ(Utils::GetDictValuesAverage(named), 1.5f);
    // An empty dictionary gives 0 and not a division by zero.
    EXPECT_EQ(Utils::GetDictValuesAverage(std::map<int32_t, int32_t>{}), 0.0f);
    // The sum is kept in a 32-bit float: 2^24 + 1 rounds back to 2^24, so both ones are lost in it.
    const std::map<int32_t, int32_t> large = {{1, 16777216}, {2, 1}, {3, 1}};
    // The exact sum 16777218 would average to 5592406, which is a different float, so a sum kept
    // in an integer or a double would fail here.
    EXPECT_EQ(Utils::GetDictValuesAverage(large), 16777216.0f / 3.0f);
    // The new key starts from 0 and lands exactly on the largest value, so the next increment is
    // the one that overflows.
    Utils::SafeIncrementDictKey(named, std::string("c"), INT32_MAX);
    Utils::SafeIncrementDictKey(named, std::string("c"), 1);  // wraps, no UB
    EXPECT_EQ(named.at("c"), INT32_MIN);
}

TEST(UtilsLists, SortedByValuesLargestFirst) {
    const std::map<int32_t, int32_t> dict = {{1, 5}, {2, 9}, {3, -1}, {4, 7}};
    EXPECT_EQ(Utils::GetDictKeysListSortedByValues(dict), (std::vector<int32_t>{2, 4, 1, 3}));
    // The pair list holds the integers as floats, so values beyond 2^24 may be rounded in it,
    // while the key list above carries no values. The data has no equal values, so the order of
    // ties is not fixed by this test.
    const WeightList pairs = Utils::GetDictListSortedByValues(dict);
    const WeightList expected = {{2, 9.0f}, {4, 7.0f}, {1, 5.0f}, {3, -1.0f}};
    EXPECT_EQ(pairs, expected);
    EXPECT_TRUE(Utils::GetDictListSortedByValues(std::map<int32_t, int32_t>{}).empty());
}

TEST(UtilsLists, AddAndMultiplyTouchOnlyTheFirstMatchingPair) {
    // Key 1 appears twice on purpose: the second pair must keep its 5 through both operations.
    WeightList list = {{1, 2.0f}, {1, 5.0f}, {2, 4.0f}};
    Utils::AddListValue(list, 1, 1.0f);
    EXPECT_EQ(list, (WeightList{{1, 3.0f}, {1, 5.0f}, {2, 4.0f}}));
    Utils::MultiplyListValueBy(list, 1, 2.0f);
    Utils::MultiplyListValueBy(list, 2, 0.5f);
    EXPECT_EQ(list, (WeightList{{1, 6.0f}, {1, 5.0f}, {2, 2.0f}}));
    const WeightList before = list;
    // An absent key changes nothing: no pair is appended, unlike SafeIncrementDictKey, which
    // creates the missing entry.
    Utils::AddListValue(list, 9, 1.0f);
    Utils::MultiplyListValueBy(list, 9, 3.0f);
    EXPECT_EQ(list, before);

    std::vector<Pair<std::string, float>> named = {{"a", 1.0f}};
    Utils::AddListValue(named, std::string("a"), 0.5f);
    EXPECT_FLOAT_EQ(named[0].val, 1.5f);
}

TEST(UtilsLists, CapMaxListValue) {
    WeightList list = {{1, 2.0f}, {2, 10.0f}, {3, 5.0f}};
    // The cap is the smallest value times the factor, 2 * 2 = 4. Both 10 and 5 are cut to 4, while
    // the smallest itself stays as it is.
    Utils::CapMaxListValue(list, 2.0f);
    EXPECT_EQ(list, (WeightList{{1, 2.0f}, {2, 4.0f}, {3, 4.0f}}));
    // The search for the smallest starts at the largest float, so weights of any size take part.
    WeightList huge = {{1, 6e30f}, {2, 2e30f}};
    // Here the cap is 2e30 * 2 = 4e30, so only the first weight is lowered.
    Utils::CapMaxListValue(huge, 2.0f);
    EXPECT_EQ(huge, (WeightList{{1, 4e30f}, {2, 2e30f}}));
    WeightList empty;
    Utils::CapMaxListValue(empty, 2.0f);
    EXPECT_TRUE(empty.empty());
}

TEST(UtilsLists, SumListWraps) {
    EXPECT_EQ(Utils::SumList({}), 0);
    EXPECT_EQ(Utils::SumList({1, 2, -4}), -1);
    EXPECT_EQ(Utils::SumList({INT32_MAX, 1}), INT32_MIN);
}

TEST(UtilsLists, ForeachIndexedReadsTheCurrentCount) {
    std::vector<int32_t> list = {10, 20};
    std::vector<std::pair<int32_t, int32_t>> seen;
    Utils::ForeachIndexed(list, [&](int32_t item, int32_t i) {
        seen.emplace_back(item, i);
        // The callback takes the item by value, so it stays valid when the push moves the list's
        // storage. The walk itself has to go by index, since iterators would be invalidated.
        if (i == 0) list.push_back(30);  // grows during the walk, reallocating: still reached
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{10, 0}, {20, 1}, {30, 2}}));

    std::vector<int32_t> shrinking = {1, 2, 3, 4};
    int calls = 0;
    Utils::ForeachIndexed(shrinking, [&](int32_t, int32_t) {
        ++calls;
        shrinking.pop_back();
    });
    // After the first call three items are left and index 1 is still inside. After the second call
    // two are left, index 2 is no longer below the count, and the walk ends.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zb
