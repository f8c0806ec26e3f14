// The reader's shortcuts: the key marks that skip the repeated-key scan, the scratch storage that one read leaves
// to the next on the thread, and the value's own storage of each kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Json.h"

namespace zb {
namespace {

std::string ObjectOf(const std::vector<std::string>& keys) {
    std::string text = "{";
    for (size_t i = 0; i < keys.size(); ++i) text += "\"" + keys[i] + "\":" + std::to_string(i) + ",";
    return text + "}";
}

TEST(JsonReaderShortcuts, RepeatedKeysAreFoundWhateverTheirMarks) {
    struct Case {
        std::vector<std::string> keys;
        bool repeats;
    };
    // Keys of one length with the same first and last byte share a mark; only a true repeat raises.
    std::vector<std::string> sameMark;
    for (char c = 'a'; c <= 'w'; ++c) sameMark.push_back(std::string("k") + c + "z");  // 23 keys
    std::vector<std::string> atIndex = sameMark;
    atIndex.push_back("kxz");  // the 24th member: from here on the hash index decides
    const Case cases[] = {
        {{"axb", "ayb"}, false},
        {{"axb", "ayb", "axb"}, true},
        {{"", "a"}, false},
        {{"", ""}, true},
        {sameMark, false},
        {[&] {
             auto k = sameMark;
             k.push_back("kcz");
             return k;
         }(),
         true},
        {atIndex, false},
        {[&] {
             auto k = atIndex;
             k.push_back("kaz");
             return k;
         }(),
         true},
        {[&] {
             auto k = atIndex;
             k.push_back("kxz");
             return k;
         }(),
         true},
        {[&] {
             auto k = atIndex;
             k.push_back("kyz");
             return k;
         }(),
         false},
    };
    for (const Case& c : cases) {
        const std::string text = ObjectOf(c.keys);
        if (c.repeats) {
            EXPECT_THROW(Json::Deserialize(text), JsonException) << text;
        } else {
            const JsonValue v = Json::Deserialize(text);
            ASSERT_TRUE(v.IsObject()) << text;
            EXPECT_EQ(v.AsObject().size(), c.keys.size()) << text;
            EXPECT_EQ(Json::Deserializer::SafeInt(v, c.keys.back(), -1), static_cast<int>(c.keys.size() - 1));
        }
    }
}

TEST(JsonReaderShortcuts, ReadsAfterAbandonedFailedOrHugeReadsAreUnaffected) {
    const std::string clean = R"({"a":[1,{"b":"x"}],"c":{"d":[true,null]}})";
    const JsonValue expected = Json::Deserialize(clean);
    ASSERT_TRUE(expected.IsObject());

    std::string huge = "[";
    for (int i = 0; i < 20000; ++i) huge += "{\"k\":" + std::to_string(i) + "},";
    huge += "]";

    const std::vector<std::string> before = {
        R"({"a":[1,{"b":)",                    // abandoned deep inside
        R"([{"a":[1,2],"b":{"c":1,"c":2}}])",  // raises with members and elements on the stacks
        huge,                                  // stacks grown beyond what is kept
    };
    for (const std::string& text : before) {
        try {
            const JsonValue ignored = Json::Deserialize(text);
            if (&text == &before.back()) {
                EXPECT_EQ(ignored.AsArray().size(), 20000u);
            }
        } catch (const JsonException&) {
        }
        EXPECT_EQ(Json::Deserialize(clean), expected) << text.substr(0, 40);
    }
}

TEST(JsonValueStorage, CopiesMovesAndAssignmentsAcrossKinds) {
    const std::string longText(100, 'x');  // beyond any in-place text storage
    const std::vector<JsonValue> kinds = {
        JsonValue(),
        JsonValue(true),
        JsonValue(-7),
        JsonValue(int64_t{1} << 40),
        JsonValue(2.5f),
        JsonValue(longText),
        Json::Deserialize(R"([1,"two",[3]])"),
        Json::Deserialize(R"({"a":{"b":[1,2]},"c":"d"})"),
    };
    for (const JsonValue& from : kinds) {
        for (const JsonValue& to : kinds) {
            JsonValue copied = to;
            copied = from;
            EXPECT_EQ(copied, from);
            EXPECT_EQ(copied.kind(), from.kind());

            JsonValue source = from;
            JsonValue moved = to;
            moved = std::move(source);
            EXPECT_EQ(moved, from);

            JsonValue constructed(std::move(moved));
            EXPECT_EQ(constructed, from);
        }
        JsonValue self = from;
        const JsonValue& alias = self;
        self = alias;
        EXPECT_EQ(self, from);
    }
    // A copy is deep: changing it leaves the original alone.
    JsonValue tree = kinds.back();
    JsonValue copy = tree;
    copy.GetObject()->Find("a")->GetObject()->Find("b")->GetArray()->push_back(JsonValue(3));
    EXPECT_EQ(Json::Serialize(tree), R"({"a":{"b":[1,2]},"c":"d"})");
    EXPECT_EQ(Json::Serialize(copy), R"({"a":{"b":[1,2,3]},"c":"d"})");
    EXPECT_NE(JsonValue(0.0f), JsonValue(0));
    EXPECT_EQ(JsonValue(0.0f), JsonValue(-0.0f));
}

}  // namespace
}  // namespace zb
