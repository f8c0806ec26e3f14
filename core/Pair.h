// A mutable key-value pair with value equality: the weighted entry (int key, float weight) of the weighted picks
// and a two-integer dictionary key.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace zb {

namespace pair_detail {

// An integer hashes to itself; a float hashes to its bits with both zeros alike, so equal values hash alike.
template <typename T>
int32_t HashOf(const T& v) {
    if constexpr (std::is_integral_v<T> && sizeof(T) <= sizeof(int32_t)) {
        return static_cast<int32_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return v == 0.0f ? 0 : std::bit_cast<int32_t>(v);
    } else if constexpr (std::is_same_v<T, double>) {
        if (v == 0.0) return 0;
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
    } else {
        return static_cast<int32_t>(static_cast<uint32_t>(std::hash<T>{}(v)));
    }
}

}  // namespace pair_detail

template <typename K, typename V>
class Pair {
  public:
    K key{};
    V val{};

    Pair() = default;
    Pair(K key, V val) : key(std::move(key)), val(std::move(val)) {}

    const K& Key() const { return key; }
    K& Key() { return key; }
    const V& Value() const { return val; }
    V& Value() { return val; }

    // True only for a pair of exactly the same key and value types with an equal key and an equal value.
    template <typename T>
    bool Equals(const T& other) const {
        if constexpr (std::is_same_v<T, Pair>) {
            return key == other.key && val == other.val;
        } else {
            return false;
        }
    }
    template <typename T>
    bool Equals(const T* other) const {
        return other != nullptr && Equals(*other);
    }
    bool Equals(std::nullptr_t) const { return false; }

    // 637 + 7 * hash(key) + hash(value), wrapping in 32 bits.
    int32_t GetHashCode() const {
        uint32_t h = 13u;
        h = h * 7u + static_cast<uint32_t>(pair_detail::HashOf(key));
        h = h * 7u + static_cast<uint32_t>(pair_detail::HashOf(val));
        return static_cast<int32_t>(h);
    }

    bool operator==(const Pair& other) const { return Equals(other); }
};

}  // namespace zb

template <typename K, typename V>
struct std::hash<zb::Pair<K, V>> {
    size_t operator()(const zb::Pair<K, V>& p) const noexcept { return static_cast<size_t>(p.GetHashCode()); }
};
