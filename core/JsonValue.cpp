// The JSON tree's values and the insertion-ordered object with its hash index for large objects.
#include "core/JsonValue.h"

#include <functional>
#include <iterator>

#include "core/Json.h"
#include "core/NumberText.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZB_JSON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZB_JSON_ASAN 1
#endif
#endif
#if defined(ZB_JSON_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace zb {

// [SECTION] Container storage

namespace {

constexpr size_t Granule = 16;
constexpr size_t LargestKept = 2048;  // larger blocks go straight to the general allocator
constexpr size_t SizeClasses = LargestKept / Granule;
constexpr size_t MostKeptBytes = size_t{4} << 20;  // per thread

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that it can still be read after the thread's destructors have run.
struct FreeLists {
    FreeBlock* head[SizeClasses];
    size_t keptBytes;
    bool armed;   // the closer below has been made for this thread
    bool closed;  // the thread is ending: nothing more is kept
};
thread_local FreeLists Lists{};

// Hands the kept blocks back when the thread ends; blocks freed after that go straight back too.
struct ListsCloser {
    ~ListsCloser() {
        for (size_t c = 0; c < SizeClasses; ++c) {
            while (FreeBlock* block = Lists.head[c]) {
#if defined(ZB_JSON_ASAN)
                ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * Granule);
#endif
                Lists.head[c] = block->next;
                ::operator delete(block);
            }
        }
        Lists.keptBytes = 0;
        Lists.closed = true;
    }
    void Arm() {
        Lists.armed = true;
    }
};
thread_local ListsCloser Closer;

}  // namespace

void* json_detail::TakeBlock(size_t bytes) {
    if (bytes == 0 || bytes > LargestKept) return ::operator new(bytes);
    const size_t c = (bytes - 1) / Granule;
    if (FreeBlock* block = Lists.head[c]) {
#if defined(ZB_JSON_ASAN)
        ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * Granule);
#endif
        Lists.head[c] = block->next;
        Lists.keptBytes -= (c + 1) * Granule;
        return block;
    }
    return ::operator new((c + 1) * Granule);
}

void json_detail::GiveBlock(void* block, size_t bytes) noexcept {
    if (bytes == 0 || bytes > LargestKept) {
        ::operator delete(block);
        return;
    }
    const size_t c = (bytes - 1) / Granule;
    const size_t size = (c + 1) * Granule;
    if (Lists.closed || Lists.keptBytes + size > MostKeptBytes) {
        ::operator delete(block);
        return;
    }
    if (!Lists.armed) Closer.Arm();
    auto* free = static_cast<FreeBlock*>(block);
    free->next = Lists.head[c];
    Lists.head[c] = free;
    Lists.keptBytes += size;
#if defined(ZB_JSON_ASAN)
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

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

void JsonObject::IndexDeleter::operator()(Index* index) const noexcept {
    delete index;
}

JsonObject::JsonObject() = default;
JsonObject::~JsonObject() = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;

JsonObject::JsonObject(const JsonObject& other) : members_(other.members_) {
    if (other.index_) index_.reset(new Index(*other.index_));
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        members_ = other.members_;
        index_.reset(other.index_ ? new Index(*other.index_) : nullptr);
    }
    return *this;
}

JsonObject::JsonObject(std::initializer_list<Member> members) {
    for (const Member& m : members) Set(m.first, m.second);
}

void JsonObject::MembersRead() {
    if (members_.size() >= IndexFrom) {
        RebuildIndex();
    } else {
        index_.reset();
    }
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
    if (!index_) index_.reset(new Index());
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

JsonValue::JsonValue(const JsonValue& other) : kind_(other.kind_) {
    switch (kind_) {
        case Kind::String:
            new (&u_.s) std::string(other.u_.s);
            break;
        case Kind::Array:
            new (&u_.a) JsonArray(other.u_.a);
            break;
        case Kind::Object:
            new (&u_.o) JsonObject(other.u_.o);
            break;
        default:
            u_.l = other.u_.l;
            break;
    }
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        JsonValue copy(other);  // copied first, so that a failing copy leaves this value as it was
        *this = std::move(copy);
    }
    return *this;
}

void JsonValue::ReleaseHeld() noexcept {
    switch (kind_) {
        case Kind::String:
            u_.s.~basic_string();
            break;
        case Kind::Array:
            u_.a.~JsonArray();
            break;
        case Kind::Object:
            u_.o.~JsonObject();
            break;
        default:
            break;
    }
    kind_ = Kind::Null;
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return u_.b == other.u_.b;
        case Kind::Int:
            return u_.i == other.u_.i;
        case Kind::Long:
            return u_.l == other.u_.l;
        case Kind::Float:
            return u_.f == other.u_.f;
        case Kind::String:
            return u_.s == other.u_.s;
        case Kind::Array:
            return u_.a == other.u_.a;
        case Kind::Object:
            return u_.o == other.u_.o;
    }
    return false;
}

const std::string& JsonValue::AsString() const {
    static const std::string empty;
    return kind_ == Kind::String ? u_.s : empty;
}

const JsonArray& JsonValue::AsArray() const {
    static const JsonArray empty;
    return kind_ == Kind::Array ? u_.a : empty;
}

const JsonObject& JsonValue::AsObject() const {
    static const JsonObject empty;
    return kind_ == Kind::Object ? u_.o : empty;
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
