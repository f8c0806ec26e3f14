// The three random sources: the storable LCG, the 1998-seeded Mersenne Twister and the repeat-free index bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/LCG.h"
#include "core/MersenneTwister.h"
#include "core/SmartRandomList.h"
#include "engine/base/Random.h"

namespace zb {
namespace {

// ---------------------------------------------------------------------------------------------------------
// LCG
// ---------------------------------------------------------------------------------------------------------

TEST(LCG, StateSequenceFromZero) {
    // NextInt returns the state it has just stored, so GetState at the end equals the last number
    // handed out.
    LCG lcg(0);
    const int32_t expected[] = {12345, 1406932606, 654583775, 1449466924, 229283573};
    for (int32_t e : expected) EXPECT_EQ(lcg.NextInt(), e);
    EXPECT_EQ(lcg.GetState(), 229283573);
}

TEST(LCG, StepWrapsIn32BitsForAnyStartState) {
    // A step is state * 1103515245 + 12345, kept to the low 31 bits, so the sign bit of the start
    // does not matter: -1 and 2147483647 give the same successor, and INT32_MIN acts like 0. From
    // 1 the result is 1103515245 + 12345 = 1103527590.
    struct Case {
        int32_t start, next;
    } cases[] = {{-1, 1043980748}, {2147483647, 1043980748}, {1, 1103527590}, {INT32_MIN, 12345}};
    for (const Case& c : cases) {
        LCG lcg(c.start);
        EXPECT_EQ(lcg.NextInt(), c.next) << "start " << c.start;
    }
}

TEST(LCG, NextInt100) {
    // The value is the new state divided by 21474837: 0 steps to 12345, which gives 0, and 1 steps
    // to 1103527590, which gives 51.
    EXPECT_EQ(LCG(0).NextInt100(), 0);
    EXPECT_EQ(LCG(1).NextInt100(), 51);
    // The largest state that a step can reach, 2147483647, still gives 99: check the bound over many states.
    LCG lcg(12345);
    for (int i = 0; i < 20000; ++i) {
        const int32_t v = lcg.NextInt100();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 99);
    }
    // 100 * 21474837 is 2147483700, just above the largest state. A divisor smaller by one would
    // let 100 through.
    EXPECT_EQ(2147483647 / 21474837, 99);
}

TEST(LCG, StoredStateContinuesTheSequence) {
    LCG first(777);
    first.NextInt100();
    first.NextInt();
    // The state has to be read after both calls above, since each of them moves it on one step.
    // From here the two generators run in lockstep.
    LCG resumed(first.GetState());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(resumed.NextInt(), first.NextInt());
}

// ---------------------------------------------------------------------------------------------------------
// MersenneTwister
// ---------------------------------------------------------------------------------------------------------

// |r mod (2^31 - 1)| of the raw outputs, from an independent implementation of the 1998 reference code.
// Index 624 and 1248 come right after a regeneration of the state vector.
struct MtGolden {
    int32_t seed;
    // Positions count from 0. 623 and 1247 are the last outputs before a regeneration, and 1299 is
    // the last one drawn.
    int32_t at0, at623, at624, at1247, at1248, at1299;
};

TEST(MersenneTwister, MatchesTheReferenceAcrossRegenerations) {
    const MtGolden cases[] = {
        {4357, 784561419, 730882493, 2072848945, 589327685, 1244107692, 1495935118},
        {-1, 1779771923, 101408477, 1859090070, 636874796, 505843433, 1514625254},
        {1, 498792314, 751518116, 1141860845, 1279422500, 2005995233, 871422190},
    };
    for (const MtGolden& c : cases) {
        MersenneTwister mt(c.seed);
        std::vector<int32_t> v;
        // With a minimum of 0 and this span, RandomRange hands back the raw output's absolute
        // remainder with no offset. One output is used per call, so v[i] lines up with output i.
        for (int i = 0; i < 1300; ++i) v.push_back(mt.RandomRange(0, 2147483647));
        EXPECT_EQ(v[0], c.at0) << "seed " << c.seed;
        EXPECT_EQ(v[623], c.at623) << "seed " << c.seed;
        EXPECT_EQ(v[624], c.at624) << "seed " << c.seed;
        EXPECT_EQ(v[1247], c.at1247) << "seed " << c.seed;
        EXPECT_EQ(v[1248], c.at1248) << "seed " << c.seed;
        EXPECT_EQ(v[1299], c.at1299) << "seed " << c.seed;
    }
}

TEST(MersenneTwister, RangeIsAbsoluteSignedRemainder) {
    // The first output for 4357 is 3510405877, negative as a signed value: -784561419 mod 16 = -11 -> 11.
    MersenneTwister a;
    const std::vector<int32_t> hex = {11, 14, 5, 10, 10, 0, 14, 8, 5, 14};
    for (int32_t e : hex) EXPECT_EQ(a.RandomRange(0, 16), e);

    MersenneTwister b(1);
    // The remainder is taken by the span, 10, and added to the minimum: the first output for seed
    // 1 has the magnitude 498792314, remainder 4, so -5 + 4 = -1. The upper bound 5 itself cannot
    // come out.
    const std::vector<int32_t> around = {-1, -5, 4, -1, 1, -3, 1, -2, 2, 2};
    for (int32_t e : around) EXPECT_EQ(b.RandomRange(-5, 5), e);
}

TEST(MersenneTwister, DefaultEqualsSeed4357AndSameSeedsAgree) {
    // -1 is an ordinary seed here, so c and d must agree. Drawing from all four in turn also shows
    // that no generator advances another.
    MersenneTwister a, b(4357), c(-1), d(-1);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.RandomRange(0, 1000000), b.RandomRange(0, 1000000));
        ASSERT_EQ(c.RandomRange(-7, 9), d.RandomRange(-7, 9));
    }
}

TEST(MersenneTwister, RangeStaysInsideBounds) {
    MersenneTwister mt(99);
    for (int i = 0; i < 5000; ++i) {
        const int32_t v = mt.RandomRange(0, 16);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 15);
    }
    // A span wider than the int range must neither overflow nor leave the range.
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = mt.RandomRange(-2000000000, 2000000000);
        ASSERT_GE(v, -2000000000);
        ASSERT_LT(v, 2000000000);
    }
    // An empty or reversed range gives the first argument, with no remainder by a zero span.
    EXPECT_EQ(mt.RandomRange(5, 5), 5);
    EXPECT_EQ(mt.RandomRange(5, 2), 5);
}

// ---------------------------------------------------------------------------------------------------------
// SmartRandomList
// ---------------------------------------------------------------------------------------------------------

class SmartRandomListTest : public ::testing::Test {
  protected:
    // Random is shared by the whole program, so it is reseeded before each test to make the draws
    // repeatable.
    void SetUp() override { Random::InitState(20240601u); }
};

TEST_F(SmartRandomListTest, TwoIndicesAlternateStrictly) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        SmartRandomList bag(2);
        int32_t prev = bag.GetIndex();
        ASSERT_TRUE(prev == 0 || prev == 1);
        for (int i = 0; i < 30; ++i) {
            const int32_t next = bag.GetIndex();
            // The first bag holds both indices. If it ends with 1, the next bag holds only 0, the
            // one after only 1, and so on.
            ASSERT_EQ(next, 1 - prev);
            prev = next;
        }
    }
}

TEST_F(SmartRandomListTest, SingleIndexAlwaysComes) {
    SmartRandomList bag(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bag.GetIndex(), 0);
    // The explicit vector matters: a plain 7 would be taken as a count and give the indices 0 to
    // 6.
    SmartRandomList seven(std::vector<int32_t>{7});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seven.GetIndex(), 7);
}

TEST_F(SmartRandomListTest, LaterBagsLackTheIndexThatEndedThePreviousOne) {
    SmartRandomList bag(4);
    std::vector<int32_t> firstBag;
    for (int i = 0; i < 4; ++i) firstBag.push_back(bag.GetIndex());
    // Sorting is done on a copy because the drawn order is still needed for back() below.
    std::vector<int32_t> sorted = firstBag;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3}));

    int32_t ended = firstBag.back();
    for (int round = 0; round < 50; ++round) {
        std::set<int32_t> drawn;
        int32_t last = -1;
        // Exactly three draws make up a later bag: four indices less the one that ended the bag
        // before. Any other count would put the loop out of step with the bag boundaries.
        for (int i = 0; i < 3; ++i) {
            last = bag.GetIndex();
            EXPECT_NE(last, ended);
            EXPECT_TRUE(drawn.insert(last).second) << "index came twice in one bag";
        }
        ended = last;
    }
}

TEST_F(SmartRandomListTest, NoIndexTwiceInARowAndAllAreUsed) {
    SmartRandomList bag(5);
    // -1 is not an index, so the first draw always passes the comparison.
    int32_t prev = -1;
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = bag.GetIndex();
        ASSERT_NE(v, prev);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++counts[static_cast<size_t>(v)];
        prev = v;
    }
    // An even share is 2000 / 5 = 400, so 300 leaves room for chance.
    for (int c : counts) EXPECT_GT(c, 300);
}

TEST_F(SmartRandomListTest, CopiesTheGivenListAndDropsAllDuplicatesOfTheLastIndex) {
    std::vector<int32_t> indices = {3, 3, 5};
    SmartRandomList bag(indices);
    indices.push_back(9);  // must not reach the bag
    std::vector<int32_t> firstBag;
    for (int i = 0; i < 3; ++i) firstBag.push_back(bag.GetIndex());
    std::sort(firstBag.begin(), firstBag.end());
    EXPECT_EQ(firstBag, (std::vector<int32_t>{3, 3, 5}));
    // A bag that ends with 3 is followed by one without any 3, so later draws run 3, 3, 5, 3, 3, 5 ...:
    // never three 3s in a row, never two 5s.
    std::vector<int32_t> later;
    // The run may start at either point of the pattern: a first bag ending with 3 leaves only the
    // 5, one ending with 5 leaves 3, 3. That is why neighbours are compared below, not fixed
    // positions.
    for (int i = 0; i < 60; ++i) later.push_back(bag.GetIndex());
    for (size_t i = 0; i + 1 < later.size(); ++i) {
        ASSERT_TRUE(later[i] == 3 || later[i] == 5);
        ASSERT_FALSE(later[i] == 5 && later[i + 1] == 5) << "at " << i;
        if (i + 2 < later.size()) {
            // If only one copy of 3 were dropped, a bag drawn as 5, 3, 3 could be followed by 3,
            // 5, which puts three 3s in a row.
            ASSERT_FALSE(later[i] == 3 && later[i + 1] == 3 && later[i + 2] == 3) << "at " << i;
        }
    }
}

TEST_F(SmartRandomListTest, EmptyBagGivesMinusOne) {
    SmartRandomList bag(0);
    // -1 means that there is nothing to draw, so a caller must test for it before using the result
    // as a subscript.
    EXPECT_EQ(bag.GetIndex(), -1);
    SmartRandomList fromList(std::vector<int32_t>{});
    EXPECT_EQ(fromList.GetIndex(), -1);
}

}  // namespace
}  // namespace zb
