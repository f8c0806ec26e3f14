// Dictionary from a 32-bit id to a value that keeps its entries in the order of first insertion (replacing a value
// keeps its place), so that a table written, read and written again comes out in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zb {

template <class V>
class TableDictionary {
  public:
    using key_type = int32_t;
    using mapped_type = V;
    using Entry = std::pair<int32_t, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Stores `value` under `key`, replacing an earlier value with the same key in its place.
    void Set(int32_t key, V value) {
        auto [it, added] = index.try_emplace(key, entries.size());
        if (added) {
            entries.emplace_back(key, std::move(value));
        } else {
            entries[it->second].second = std::move(value);
        }
    }

    // The value under `key`, or null when the dictionary lacks it.
    V* Find(int32_t key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    const V* Find(int32_t key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }

    bool ContainsKey(int32_t key) const { return index.count(key) != 0; }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.clear();
    }
    // Capacity hint; callers bound it by what the data can hold.
    void reserve(size_t n) {
        entries.reserve(n);
        index.reserve(n);
    }

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

  private:
    std::vector<Entry> entries;
    std::unordered_map<int32_t, size_t> index;
};

}  // namespace zb
