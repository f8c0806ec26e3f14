// The JSON tree's values and the insertion-ordered object with its hash index for large objects.
#include "core/JsonValue.h"

#include <functional>

#include "core/Json.h"
#include "core/NumberText.h"

namespace zb {

// [SECTION] Object index

namespace {
// Small objects are searched member by member; from this size on they keep a hash index.
constexpr size_t IndexFrom = 24;

size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}
}  // namespace

struct JsonObject::Index {
    struct Slot {
        uint32_t member = 0;  // member index + 1; 0 for an empty slot
        uint32_t hash = 0;
    };
    std::vector<Slot> slots;  // open addressing, a power of two, at most half full
};

JsonObject::JsonObject() = default;
JsonObject::~JsonObject() = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;

JsonObject::JsonObject(const JsonObject& other) : members_(other.members_) {
    if (other.index_) index_ = std::make_unique<Index>(*other.index_);
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        members_ = other.members_;
        index_ = other.index_ ? std::make_unique<Index>(*other.index_) : nullptr;
    }
    return *this;
}

JsonObject::JsonObject(std::initializer_list<Member> members) {
    for (const Member& m : members) Set(m.first, m.second);
}

JsonObject JsonObject::FromDistinctMembers(std::vector<Member>&& members) {
    JsonObject o;
    o.members_ = std::move(members);
    if (o.members_.size() >= IndexFrom) o.RebuildIndex();
    return o;
}

long JsonObject::IndexOf(std::string_view key) const {
    if (!index_) {
        for (size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].first == key) return static_cast<long>(i);
        }
        return -1;
    }
    const size_t hash = HashKey(key);
    const auto shortHash = static_cast<uint32_t>(hash);
    const size_t mask = index_->slots.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const Index::Slot& slot = index_->slots[s];
        if (slot.member == 0) return -1;
        if (slot.hash == shortHash && members_[slot.member - 1].first == key) return static_cast<long>(slot.member - 1);
    }
}

void JsonObject::RebuildIndex() {
    if (members_.size() < IndexFrom) {
        index_.reset();
        return;
    }
    size_t capacity = 32;
    while (capacity < members_.size() * 2) capacity *= 2;
    if (!index_) index_ = std::make_unique<Index>();
    index_->slots.assign(capacity, Index::Slot{});
    for (size_t i = 0; i < members_.size(); ++i) Indexed(i);
}

// Enters member `i` into the index (growing it when needed).
void JsonObject::Indexed(size_t i) {
    if (!index_) {
        if (members_.size() >= IndexFrom) RebuildIndex();
        return;
    }
    if ((members_.size()) * 2 > index_->slots.size()) {
        RebuildIndex();
        return;
    }
    const size_t hash = HashKey(members_[i].first);
    const size_t mask = index_->slots.size() - 1;
    size_t s = hash & mask;
    while (index_->slots[s].member != 0) s = (s + 1) & mask;
    index_->slots[s] = {static_cast<uint32_t>(i + 1), static_cast<uint32_t>(hash)};
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    const long i = IndexOf(key);
    return i < 0 ? nullptr : &members_[static_cast<size_t>(i)].second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    const long i = IndexOf(key);
    return i < 0 ? nullptr : &members_[static_cast<size_t>(i)].second;
}

bool JsonObject::Add(std::string key, JsonValue value) {
    if (IndexOf(key) >= 0) return false;
    members_.emplace_back(std::move(key), std::move(value));
    Indexed(members_.size() - 1);
    return true;
}

JsonValue& JsonObject::Set(std::string key, JsonValue value) {
    const long i = IndexOf(key);
    if (i >= 0) {
        JsonValue& slot = members_[static_cast<size_t>(i)].second;
        slot = std::move(value);
        return slot;
    }
    members_.emplace_back(std::move(key), std::move(value));
    Indexed(members_.size() - 1);
    return members_.back().second;
}

JsonValue& JsonObject::operator[](std::string_view key) {
    if (JsonValue* v = Find(key)) return *v;
    members_.emplace_back(std::string(key), JsonValue());
    Indexed(members_.size() - 1);
    return members_.back().second;
}

bool JsonObject::Remove(std::string_view key) {
    const long i = IndexOf(key);
    if (i < 0) return false;
    members_.erase(members_.begin() + i);
    RebuildIndex();
    return true;
}

bool JsonObject::operator==(const JsonObject& other) const {
    return members_ == other.members_;
}

// [SECTION] Values

const JsonValue& JsonValue::Absent() {
    static const JsonValue absent;
    return absent;
}

bool JsonValue::AsBool() const {
    const bool* v = std::get_if<bool>(&v_);
    return v ? *v : false;
}

int32_t JsonValue::AsInt() const {
    const int32_t* v = std::get_if<int32_t>(&v_);
    return v ? *v : 0;
}

int64_t JsonValue::AsLong() const {
    if (const int64_t* v = std::get_if<int64_t>(&v_)) return *v;
    return AsInt();
}

float JsonValue::AsFloat() const {
    const float* v = std::get_if<float>(&v_);
    return v ? *v : 0.0f;
}

const std::string& JsonValue::AsString() const {
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&v_);
    return v ? *v : empty;
}

const JsonArray& JsonValue::AsArray() const {
    static const JsonArray empty;
    const JsonArray* v = std::get_if<JsonArray>(&v_);
    return v ? *v : empty;
}

const JsonObject& JsonValue::AsObject() const {
    static const JsonObject empty;
    const JsonObject* v = std::get_if<JsonObject>(&v_);
    return v ? *v : empty;
}

std::string JsonValue::ToString() const {
    switch (kind()) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return BoolToText(AsBool());
        case Kind::Int:
            return IntToText(AsInt());
        case Kind::Long:
            return IntToText(AsLong());
        case Kind::Float:
            return FloatToText(AsFloat());
        case Kind::String:
            return AsString();
        case Kind::Array:
        case Kind::Object:
            return Json::Serialize(*this);
    }
    return {};
}

}  // namespace zb
