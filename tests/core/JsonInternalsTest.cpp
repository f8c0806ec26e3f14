// The reader's shortcuts: the key marks that skip the repeated-key scan, the container sizes and freed blocks that
// one read leaves to the next on the thread, and the value's own storage of each kind.
#include <gtest/gtest.h>

#include <string>
#include <thread>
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
    // Keys of one length with the same first, middle and last byte share a mark; only a true repeat raises.
    std::vector<std::string> sameMark;
    for (char c = 'a'; c <= 'w'; ++c) sameMark.push_back(std::string("k") + c + "zz");  // 23 keys
    std::vector<std::string> atIndex = sameMark;
    atIndex.push_back("kxzz");  // the 24th member: from here on the hash index decides
    const Case cases[] = {
        {{"axb", "ayb"}, false},
        {{"axb", "ayb", "axb"}, true},
        {{"", "a"}, false},
        {{"", ""}, true},
        {sameMark, false},
        {[&] {
             auto k = sameMark;
             k.push_back("kczz");
             return k;
         }(),
         true},
        {atIndex, false},
        {[&] {
             auto k = atIndex;
             k.push_back("kazz");
             return k;
         }(),
         true},
        {[&] {
             auto k = atIndex;
             k.push_back("kxzz");
             return k;
         }(),
         true},
        {[&] {
             auto k = atIndex;
             k.push_back("kyzz");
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
        R"([{"a":[1,2],"b":{"c":1,"c":2}}])",  // raises with containers half built
        huge,                                  // containers larger than any size kept for the next read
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

// Each container is reserved at the size of the last one read in the same place: one that is smaller, larger or
// empty there reads the same as on its own.
TEST(JsonReaderShortcuts, ContainersOfOtherSizesInTheSamePlace) {
    const auto listOf = [](int n) {
        std::string t = "[";
        for (int i = 0; i < n; ++i) t += std::to_string(i) + ",";
        return t + "]";
    };
    const auto recordOf = [](int n) {
        std::string t = "{";
        for (int i = 0; i < n; ++i) t += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        return t + "}";
    };
    for (const int n : {3, 3, 40, 1, 0, 2000, 5, 0, 64}) {
        const std::string text = "{\"rows\":[" + recordOf(n) + "," + recordOf(n / 2) + "],\"list\":" + listOf(n) + "}";
        const JsonValue v = Json::Deserialize(text);
        ASSERT_TRUE(v.IsObject()) << n;
        const JsonArray& rows = v.AsObject().Find("rows")->AsArray();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].AsObject().size(), static_cast<size_t>(n));
        EXPECT_EQ(rows[1].AsObject().size(), static_cast<size_t>(n / 2));
        const JsonArray& list = v.AsObject().Find("list")->AsArray();
        ASSERT_EQ(list.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], JsonValue(i));
        if (n > 0) {
            EXPECT_EQ(Json::Deserializer::SafeInt(rows[0], "m" + std::to_string(n - 1), -1), n - 1);
        }
    }
}

// Freed container blocks are kept per thread: a tree made on one thread and freed on another, a thread that ends
// with blocks kept, and containers of every size (beyond the largest kept one too) stay sound.
TEST(JsonValueStorage, BlocksKeptAcrossThreadsAndSizes) {
    const auto make = [](int n) {
        JsonArray items;
        for (int i = 0; i < n; ++i)
            items.emplace_back(JsonObject{{"i", JsonValue(i)}, {"s", JsonValue(std::string(20, 'x'))}});
        return JsonValue(std::move(items));
    };
    std::vector<JsonValue> made;
    std::thread maker([&] {
        for (const int n : {1, 7, 31, 52, 60, 200}) made.push_back(make(n));
        JsonValue freedHere = make(100);  // freed here: its blocks stay with this thread until it ends
    });
    maker.join();
    for (size_t k = 0; k < made.size(); ++k) {
        const JsonValue again = Json::Deserialize(Json::Serialize(made[k]));
        EXPECT_EQ(again, made[k]) << k;
    }
    made.clear();  // blocks of the ended thread's making come to this one
    for (int round = 0; round < 3; ++round) {
        for (const int n : {200, 60, 52, 31, 7, 1}) {
            const JsonValue v = make(n);
            ASSERT_EQ(v.AsArray().size(), static_cast<size_t>(n));
            EXPECT_EQ(Json::Deserializer::SafeInt(v.AsArray().back(), "i", -1), n - 1);
        }
    }
}

// Containers are cut from slabs that are cut again once all they held is free: trees kept while many others are
// read and freed around them stay whole, whatever the order of the frees.
TEST(JsonValueStorage, KeptTreesOutliveTheReadsAroundThem) {
    const auto recordOf = [](int i) {
        return "{\"id\":" + std::to_string(i) + ",\"name\":\"a name of more than sixteen bytes " + std::to_string(i) +
               "\",\"levels\":[{\"id\":1,\"stars\":3},{\"id\":" + std::to_string(i) +
               ",\"stars\":0}],\"tags\":[\"x\",\"y\",[]]}";
    };
    std::vector<JsonValue> kept;
    std::vector<std::string> keptTexts;
    const auto keep = [&](const std::string& text) {
        keptTexts.push_back(text);
        kept.push_back(Json::Deserialize(text));
    };
    for (int round = 0; round < 300; ++round) {
        // Kept now and then: trees of one, two and many containers, so that a slab is held by as few blocks.
        const std::string n = std::to_string(round);
        if (round % 21 == 0) keep("[" + n + "]");
        if (round % 21 == 7) keep("{\"k\":[" + n + "]}");
        if (round % 21 == 14) keep(recordOf(round));
        std::string many = "[";
        for (int i = 0; i < round % 40; ++i) many += recordOf(i) + ",";
        many += "0]";
        const JsonValue transient = Json::Deserialize(many);
        ASSERT_EQ(transient.AsArray().size(), static_cast<size_t>(round % 40 + 1));
    }
    // Freed in another order than made.
    std::vector<JsonValue> later;
    for (int round = 0; round < 200; ++round) {
        later.push_back(Json::Deserialize(recordOf(round)));
        if (later.size() > 5) later.erase(later.begin() + round % 5);
    }
    ASSERT_FALSE(kept.empty());
    for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(Json::Serialize(kept[k]), keptTexts[k]) << k;
}

// A tree made on one thread and freed on another, the made thread reading on meanwhile; and trees made and freed
// while a thread ends (after its storage has closed), which LeakSanitizer checks are all handed back.
TEST(JsonValueStorage, TreesFreedOnOtherThreadsAndAtThreadEnd) {
    const std::string text = R"({"a":[1,{"b":"a text of more than sixteen bytes"}],"c":{"d":[true,null,2.5]}})";
    std::vector<JsonValue> trees;
    for (int i = 0; i < 200; ++i) trees.push_back(Json::Deserialize(text));
    std::thread freer([&] { trees.clear(); });
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), text);
    freer.join();
    EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), text);

    struct AtThreadEnd {
        JsonValue held;
        std::string* written = nullptr;
        ~AtThreadEnd() {
            const JsonValue late = Json::Deserialize(R"([1,[2,{"k":"v"}],"a text of more than sixteen bytes"])");
            *written = Json::Serialize(late) + Json::Serialize(held);
        }
    };
    std::string written;
    std::thread ending([&] {
        // Made before the thread's first tree, so it goes after the storage's own end of thread.
        thread_local AtThreadEnd atEnd;
        atEnd.written = &written;
        atEnd.held = Json::Deserialize(text);
    });
    ending.join();
    EXPECT_EQ(written, R"([1,[2,{"k":"v"}],"a text of more than sixteen bytes"])" + text);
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
