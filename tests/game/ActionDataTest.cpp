// The action record's and the answer's JSON forms, and the device hash's form and 32-bit steps.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>

#include "core/Json.h"
#include "game/ActionData.h"
#include "game/HashGenerator.h"

namespace zb {
namespace {

// id, action and timeParam1 are written even at zero; the other members appear only once they hold
// something.
TEST(ActionDataTest, OnlyTheMembersInUseAreWritten) {
    EXPECT_EQ(ActionData().Serialize(), R"({"id":0,"action":0,"timeParam1":0})");
    ActionData a;
    a.id = 7;
    a.action = 2;
    a.timeParam1 = 100;
    a.intParam1 = 5;
    a.stringParam2 = "x";
    EXPECT_EQ(a.Serialize(), R"({"id":7,"action":2,"timeParam1":100,"intParam1":5,"stringParam2":"x"})");
    // Set after stringParam2 but expected before it: the output follows a fixed member order, not
    // the order of assignment.
    a.intParam4 = -3;
    // Too large for 32 bits, so a narrowed longParam1 would show in the text.
    a.longParam1 = 9000000000;
    a.intList = {1, 2};
    a.strList = {"q\"t"};
    EXPECT_EQ(a.Serialize(), R"({"id":7,"action":2,"timeParam1":100,"intParam1":5,"intParam4":-3,)"
                             R"("stringParam2":"x","longParam1":9000000000,"intList":[1,2],"strList":["q\"t"]})");
    EXPECT_EQ(ActionData::Deserialize(Json::Deserialize(a.Serialize()))->Serialize(), a.Serialize());
}

TEST(ActionDataTest, AListOfTheWrongShapeEndsTheReadingSilently) {
    // The faulty strList sits in the middle on purpose. The members in front of it keep their
    // values, while stringParam1 and timeParam1 behind it stay at their defaults, and no error
    // reaches the caller.
    auto a = ActionData::Deserialize(
        Json::Deserialize(R"({"id":4,"action":8,"intParam2":6,"strList":[3],"stringParam1":"s","timeParam1":50})"));
    EXPECT_EQ(a->id, 4);
    EXPECT_EQ(a->action, 8);
    EXPECT_EQ(a->intParam2, 6);
    EXPECT_EQ(a->stringParam1, "");
    EXPECT_EQ(a->timeParam1, 0);
    EXPECT_EQ(ActionData::Deserialize(Json::Deserialize("[1]"))->Serialize(), ActionData().Serialize());
}

TEST(ActionDataTest, ClonesOwnTheirLists) {
    ActionData a;
    a.intList = {1};
    auto clone = a.Clone();
    clone->intList.push_back(2);
    EXPECT_EQ(a.intList.size(), 1u);
}

TEST(ActionDataTest, AnAnswerWithoutAListKeepsItsOtherMembers) {
    auto r = ActionResponse::Deserialize(Json::Deserialize(R"({"id":12,"intParam3":4,"stringParam1":"{}"})"));
    EXPECT_EQ(r->id, 12);
    EXPECT_EQ(r->intParam3, 4);
    EXPECT_EQ(r->stringParam1, "{}");
    EXPECT_TRUE(r->intList.empty());
    r = ActionResponse::Deserialize(Json::Deserialize(R"({"id":1,"intList":[5,6]})"));
    EXPECT_EQ(r->intList, (std::vector<int32_t>{5, 6}));
}

TEST(HashGeneratorTest, ThirtyTwoUpperCaseHexDigitsEvenWithoutSeeds) {
    // INT_MIN is the awkward seed, as its absolute value does not fit into 32 bits.
    for (const auto& seeds : {std::vector<int32_t>{}, std::vector<int32_t>{INT_MIN, -1, 1000}}) {
        const std::string hash = HashGenerator::Generate(seeds, {"", "text"});
        ASSERT_EQ(hash.size(), 32u);
        for (char c : hash) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << hash;
    }
}

TEST(HashGeneratorTest, StepsWrapIn32BitsAndKeepTheDividendsSign) {
    // A negative value counts by its size, so -5 adds 5. The next line wraps at M: M - 1 + 3
    // leaves 2.
    EXPECT_EQ(HashGenerator::add(0, -5), 5);
    EXPECT_EQ(HashGenerator::add(HashGenerator::M - 1, 3), 2);
    // 2^31 - 1 + 1 wraps to INT_MIN; the remainder keeps its sign.
    EXPECT_EQ(HashGenerator::add(INT_MAX, 1), INT_MIN % HashGenerator::M);
    // Negating INT_MIN wraps back to INT_MIN, so this result is negative although -5 above gave a
    // positive one.
    EXPECT_EQ(HashGenerator::add(0, INT_MIN), INT_MIN % HashGenerator::M);
    // The text's value is the sum of its character codes, here 131.
    EXPECT_EQ(HashGenerator::textValue("AB"), 65 + 66);
    const int32_t m = HashGenerator::mix(42);
    EXPECT_GE(m, 0);
    EXPECT_LT(m, HashGenerator::M);
    EXPECT_EQ(HashGenerator::mix(42), m);
}

}  // namespace
}  // namespace zb
