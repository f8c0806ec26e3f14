// The insertion-ordered map under the record's maps: the order of first addition, entries that stay put while others
// are added, and copies and moves that each keep an index of their own entries.
#include "game/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace zb {
namespace {

using Map = InsertionOrderedMap<int32_t, std::string>;

std::vector<std::pair<int32_t, std::string>> Entries(const Map& map) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& [key, value] : map) out.emplace_back(key, value);
    return out;
}

TEST(InsertionOrderedMapTest, WalksKeysInTheOrderOfFirstAddition) {
    Map map;
    EXPECT_TRUE(map.empty());
    map[30] = "c";
    map[1] = "a";
    map[20] = "b";
    map[1] = "A";  // a new value keeps the key's place
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int32_t, std::string>>{{30, "c"}, {1, "A"}, {20, "b"}}));
    EXPECT_EQ(map.size(), 3u);

    EXPECT_EQ(map.find(20)->second, "b");
    EXPECT_EQ(map.find(2), map.end());
    const Map& view = map;
    EXPECT_EQ(view.find(30)->second, "c");
    EXPECT_EQ(view.find(2), view.end());
    EXPECT_EQ(map.count(1), 1u);
    EXPECT_EQ(map.count(2), 0u);
    EXPECT_FALSE(map.contains(2));
    EXPECT_EQ(map.size(), 3u);  // asking adds nothing

    EXPECT_EQ(map[7], "");  // reading a missing key adds it, last
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(std::prev(map.end())->first, 7);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(1), map.end());
    map[1] = "again";
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int32_t, std::string>>{{1, "again"}}));
}

TEST(InsertionOrderedMapTest, AddingEntriesMovesNoOtherEntry) {
    Map map;
    std::string& first = map[1];
    const auto firstAt = map.find(1);
    for (int32_t key = 2; key < 2000; ++key) map[key] = std::to_string(key);
    first = "still here";  // a reference into a reallocated store would write into freed memory
    EXPECT_EQ(map[1], "still here");
    EXPECT_EQ(firstAt->first, 1);
    EXPECT_EQ(map.find(1999)->second, "1999");
}

TEST(InsertionOrderedMapTest, CopiesAndMovesKeepAnIndexOfTheirOwnEntries) {
    Map source;
    source[3] = "three";
    source[1] = "one";

    Map copy(source);
    copy[3] = "changed";  // an index copied from the source would point into the source's entries
    copy[5] = "five";
    EXPECT_EQ(Entries(source), (std::vector<std::pair<int32_t, std::string>>{{3, "three"}, {1, "one"}}));
    EXPECT_EQ(Entries(copy), (std::vector<std::pair<int32_t, std::string>>{{3, "changed"}, {1, "one"}, {5, "five"}}));

    Map assigned;
    assigned[9] = "gone";
    assigned = source;
    assigned.find(1)->second = "uno";
    EXPECT_EQ(source[1], "one");
    EXPECT_FALSE(assigned.contains(9));
    EXPECT_EQ(Entries(assigned), (std::vector<std::pair<int32_t, std::string>>{{3, "three"}, {1, "uno"}}));

    Map moved(std::move(copy));
    EXPECT_EQ(moved.find(5)->second, "five");
    Map movedAgain;
    movedAgain = std::move(moved);
    EXPECT_EQ(Entries(movedAgain),
              (std::vector<std::pair<int32_t, std::string>>{{3, "changed"}, {1, "one"}, {5, "five"}}));
    // The sources are empty and usable.
    for (Map* left : {&copy, &moved}) {
        EXPECT_TRUE(left->empty());
        EXPECT_FALSE(left->contains(3));
        (*left)[4] = "four";
        EXPECT_EQ(Entries(*left), (std::vector<std::pair<int32_t, std::string>>{{4, "four"}}));
    }
}

}  // namespace
}  // namespace zb
