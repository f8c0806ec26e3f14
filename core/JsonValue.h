// The parsed JSON tree: a value is absent (null), a boolean, a 32-bit integer, a 64-bit integer (only for integers
// outside the 32-bit range), a 32-bit float, a text, an array or an object. Objects keep their keys in the order of
// insertion and hold each key once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zb {

class JsonValue;

namespace json_detail {

// Storage of the tree's arrays and member lists. A parsed tree is thousands of small containers that are made in
// order, freed together and then made again by the next read; each thread cuts them one after another from large
// slabs, which costs a fraction of a general allocation and keeps a tree together in memory (see JsonValue.cpp).
void* TakeBlock(size_t bytes);
void GiveBlock(void* block, size_t bytes) noexcept;

template <class T>
struct TreeAllocator {
    using value_type = T;
    TreeAllocator() noexcept = default;
    template <class U>
    TreeAllocator(const TreeAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= 8, "blocks are cut at 8-byte steps");
        return static_cast<T*>(TakeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
    friend bool operator==(const TreeAllocator&, const TreeAllocator&) noexcept { return true; }
};

}  // namespace json_detail

using JsonArray = std::vector<JsonValue, json_detail::TreeAllocator<JsonValue>>;

class JsonObject {
  public:
    using Member = std::pair<std::string, JsonValue>;
    using Members = std::vector<Member, json_detail::TreeAllocator<Member>>;
    using iterator = Members::iterator;
    using const_iterator = Members::const_iterator;

    JsonObject();
    JsonObject(std::initializer_list<Member> members);  // a repeated key keeps the last value
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    size_t size() const;
    bool empty() const;
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    // The value under `key`, or null when the key is missing.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const;
    // Appends a member; false (and no change) when the key is already present.
    bool Add(std::string key, JsonValue value);
    // Replaces the value of a present key in place, else appends the member.
    JsonValue& Set(std::string key, JsonValue value);
    // The value under `key`, appending an absent one when the key is missing.
    JsonValue& operator[](std::string_view key);
    bool Remove(std::string_view key);
    void Reserve(size_t count);

    // Same members with equal values in the same order.
    bool operator==(const JsonObject& other) const;

  private:
    friend class Json;
    // The reader fills members_ itself (it has checked that the keys are distinct) and then calls this.
    void MembersRead();

    struct Index;
    // Declared here and defined where Index is complete, so that moving an object can stay inline.
    struct IndexDeleter {
        void operator()(Index* index) const noexcept;
    };
    long IndexOf(std::string_view key) const;
    void Indexed(size_t member);
    void RebuildIndex();

    Members members_;
    std::unique_ptr<Index, IndexDeleter> index_;  // a hash index, built once the object is large enough to need one
};

class JsonValue {
  public:
    enum class Kind : uint8_t { Null, Bool, Int, Long, Float, String, Array, Object };

    JsonValue() noexcept {}
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool v) noexcept : kind_(Kind::Bool) { u_.b = v; }
    JsonValue(float v) noexcept : kind_(Kind::Float) { u_.f = v; }
    JsonValue(double v) = delete;  // the tree has no doubles: say float explicitly
    JsonValue(std::string v) : kind_(Kind::String) { new (&u_.s) std::string(std::move(v)); }
    JsonValue(std::string_view v) : kind_(Kind::String) { new (&u_.s) std::string(v); }
    JsonValue(const char* v) : kind_(Kind::String) { new (&u_.s) std::string(v ? v : ""); }
    JsonValue(JsonArray v) : kind_(Kind::Array) { new (&u_.a) JsonArray(std::move(v)); }
    JsonValue(JsonObject v) : kind_(Kind::Object) { new (&u_.o) JsonObject(std::move(v)); }
    // Integers up to 32 bits signed are integers; wider ones are 64-bit integers when outside the 32-bit range.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) JsonValue(T v)
    noexcept {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            SetInt(static_cast<int32_t>(v));
        } else if constexpr (!std::is_signed_v<T> && sizeof(T) < 4) {
            SetInt(static_cast<int32_t>(v));
        } else {
            const auto wide = static_cast<int64_t>(v);
            if (wide >= INT32_MIN && wide <= INT32_MAX &&
                (std::is_signed_v<T> || static_cast<uint64_t>(v) <= INT32_MAX)) {
                SetInt(static_cast<int32_t>(wide));
            } else {
                kind_ = Kind::Long;
                u_.l = wide;
            }
        }
    }

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept : kind_(other.kind_) { MoveFrom(other); }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept {
        if (this != &other) {
            Release();
            kind_ = other.kind_;
            MoveFrom(other);
        }
        return *this;
    }
    ~JsonValue() { Release(); }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsLong() const { return kind() == Kind::Long; }
    bool IsFloat() const { return kind() == Kind::Float; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    // The value of its own kind, or the kind's zero (false, 0, "", empty) for a value of another kind.
    bool AsBool() const { return kind_ == Kind::Bool && u_.b; }
    int32_t AsInt() const { return kind_ == Kind::Int ? u_.i : 0; }
    int64_t AsLong() const { return kind_ == Kind::Long ? u_.l : AsInt(); }  // a 32-bit integer widened as well
    float AsFloat() const { return kind_ == Kind::Float ? u_.f : 0.0f; }
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    const JsonObject& AsObject() const;

    // Null when the value is of another kind.
    const std::string* GetString() const { return kind_ == Kind::String ? &u_.s : nullptr; }
    const JsonArray* GetArray() const { return kind_ == Kind::Array ? &u_.a : nullptr; }
    JsonArray* GetArray() { return kind_ == Kind::Array ? &u_.a : nullptr; }
    const JsonObject* GetObject() const { return kind_ == Kind::Object ? &u_.o : nullptr; }
    JsonObject* GetObject() { return kind_ == Kind::Object ? &u_.o : nullptr; }

    // The value's text form: integers in decimal, "True"/"False", a float in the general form (2.5, 0.1, 1E+21),
    // a text as itself, "" for absent; arrays and objects give their compact JSON text.
    std::string ToString() const;

    bool operator==(const JsonValue& other) const;

    // Shared empty values for the accessors.
    static const JsonValue& Absent();

  private:
    friend class Json;

    // A tagged union rather than a variant: moving and destroying the scalar kinds stays inline and branch-light,
    // which is most of what the reader does with values.
    void SetInt(int32_t v) {
        kind_ = Kind::Int;
        u_.i = v;
    }
    // For a value that holds nothing on the heap (the reader's absent values): the number, stored in place.
    void SetWhole(int64_t v) {
        if (v >= INT32_MIN && v <= INT32_MAX) {
            SetInt(static_cast<int32_t>(v));
        } else {
            kind_ = Kind::Long;
            u_.l = v;
        }
    }
    void SetFloat(float v) {
        kind_ = Kind::Float;
        u_.f = v;
    }
    // Replace the value by an empty one of the kind, built in place.
    std::string& SetString() {
        Release();
        new (&u_.s) std::string();
        kind_ = Kind::String;
        return u_.s;
    }
    void SetString(const char* text, size_t length) {
        Release();
        new (&u_.s) std::string(text, length);
        kind_ = Kind::String;
    }
    JsonArray& SetArray() {
        Release();
        new (&u_.a) JsonArray();
        kind_ = Kind::Array;
        return u_.a;
    }
    JsonObject& SetObject() {
        Release();
        new (&u_.o) JsonObject();
        kind_ = Kind::Object;
        return u_.o;
    }
    void MoveFrom(JsonValue& other) noexcept {
        switch (kind_) {
            case Kind::String:
                new (&u_.s) std::string(std::move(other.u_.s));
                break;
            case Kind::Array:
                new (&u_.a) JsonArray(std::move(other.u_.a));
                break;
            case Kind::Object:
                new (&u_.o) JsonObject(std::move(other.u_.o));
                break;
            default:
                u_.l = other.u_.l;  // every scalar lives in the first eight bytes
                break;
        }
    }
    void Release() noexcept {
        if (kind_ >= Kind::String) ReleaseHeld();
    }
    void ReleaseHeld() noexcept;

    union Storage {
        Storage() noexcept : l(0) {}
        ~Storage() {}
        bool b;
        int32_t i;
        int64_t l;
        float f;
        std::string s;
        JsonArray a;
        JsonObject o;
    } u_;
    Kind kind_ = Kind::Null;
};

// Defined here, where JsonValue is complete.
inline JsonObject::JsonObject(JsonObject&& other) noexcept
    : members_(std::move(other.members_)), index_(std::move(other.index_)) {}
inline size_t JsonObject::size() const {
    return members_.size();
}
inline bool JsonObject::empty() const {
    return members_.empty();
}
inline JsonObject::iterator JsonObject::begin() {
    return members_.begin();
}
inline JsonObject::iterator JsonObject::end() {
    return members_.end();
}
inline JsonObject::const_iterator JsonObject::begin() const {
    return members_.begin();
}
inline JsonObject::const_iterator JsonObject::end() const {
    return members_.end();
}
inline bool JsonObject::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}
inline void JsonObject::Reserve(size_t count) {
    members_.reserve(count);
}

}  // namespace zb
