// A map that walks its entries in the order their keys were first added (assigning to a present key keeps its
// place), for records whose text must come back in the order it was read. Like std::map, adding an entry moves no
// other one: references and iterators stay valid while their entry is in the map.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace zb {

template <class K, class V>
class InsertionOrderedMap {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    // The index points into its own list, so a copy rebuilds it instead of copying the source's iterators.
    InsertionOrderedMap(const InsertionOrderedMap& other) {
        for (const value_type& entry : other) Append(entry.first, entry.second);
    }
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this != &other) {
            InsertionOrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    // Moving a list keeps its nodes, so the moved index stays true; the source is left empty and usable.
    InsertionOrderedMap(InsertionOrderedMap&& other) noexcept
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        other.clear();
    }
    InsertionOrderedMap& operator=(InsertionOrderedMap&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            index_ = std::move(other.index_);
            other.clear();
        }
        return *this;
    }

    // The value under `key`; a missing key is appended with a value-initialised value.
    V& operator[](const K& key) {
        if (auto it = index_.find(key); it != index_.end()) return it->second->second;
        return Append(key, V())->second;
    }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    size_t count(const K& key) const { return index_.count(key); }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() noexcept {
        index_.clear();
        entries_.clear();
    }
    void swap(InsertionOrderedMap& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    iterator Append(const K& key, V value) {
        entries_.emplace_back(key, std::move(value));
        const iterator added = std::prev(entries_.end());
        try {
            index_.emplace(key, added);
        } catch (...) {
            entries_.pop_back();  // an entry the index cannot find would be written but never found
            throw;
        }
        return added;
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator> index_;
};

}  // namespace zb
