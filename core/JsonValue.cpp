// The JSON tree's values and the insertion-ordered object with its hash index for large objects.
#include "core/JsonValue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>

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
//
// A parsed tree is thousands of small containers, made in reading order, freed together, and then made again by the
// next read. They are cut one after another from 64 KB slabs, so that a tree lies in memory in the order it is read,
// walked and freed, with no header per block; a slab is cut again from its start once every block cut from it is
// free again. Kept in lists of freed blocks instead, a large tree lay spread over the heap and went in part through the
// general allocator, which made reading 1 MB slower per byte than reading 90 KB. A slab counts the blocks it still
// holds. Frees on one thread are batched per slab (a tree is freed in the order it was made, so the runs are long) and
// the count is changed, atomically, only when a run ends, so a tree can be freed on any thread. The price: a slab stays
// while any block cut from it is held, so a container that lives on after its tree has gone keeps its whole slab.

namespace {

constexpr size_t Granule = 8;        // the alignment of the tree's values and members (see TreeAllocator)
constexpr size_t LargestCut = 2048;  // larger blocks go straight to the general allocator
constexpr size_t SlabBytes = size_t{64} << 10;
constexpr size_t MostKeptBytes = size_t{4} << 20;  // empty slabs kept per thread for the next reads
#if defined(ZB_JSON_ASAN)
constexpr size_t Gap = Granule;  // a poisoned gap after each block, so that an overrun is still caught
#else
constexpr size_t Gap = 0;
#endif
// Added to a slab's count while blocks are being cut from it: more than it can ever hold, so frees meanwhile never
// bring the count to zero. Closing the slab takes away what was not cut.
constexpr uint32_t Open = uint32_t{1} << 24;

struct alignas(64) Slab {
    std::atomic<uint32_t> count;  // blocks held, plus Open while it is being cut
    Slab* next;                   // in its thread's list of empty slabs
};
static_assert(sizeof(Slab) == 64 && SlabBytes / Granule < Open);

// Trivially destructible, so that it can still be used after the thread's destructors have run.
struct Arena {
    char* cursor;  // in the slab being cut
    char* limit;
    Slab* current;
    uint32_t cut;   // blocks cut from the current slab since it was opened
    Slab* freeing;  // the slab of the last blocks freed, and how many of them are not yet counted
    uint32_t freed;
    Slab* empty;
    size_t emptyBytes;
    bool armed;   // the closer below has been made for this thread
    bool closed;  // the thread is ending: nothing more is kept
};
thread_local Arena Here{};

Slab* SlabOf(void* block) {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{SlabBytes} - 1));
}

char* FirstBlock(Slab* slab) {
    return reinterpret_cast<char*>(slab) + sizeof(Slab);
}

void Poison([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#if defined(ZB_JSON_ASAN)
    ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#if defined(ZB_JSON_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

Slab* NewSlab() {
    void* memory = ::operator new (SlabBytes, std::align_val_t{SlabBytes});
    Slab* slab = new (memory) Slab{};
    Poison(FirstBlock(slab), SlabBytes - sizeof(Slab));
    return slab;
}

void DeleteSlab(Slab* slab) {
    Unpoison(FirstBlock(slab), SlabBytes - sizeof(Slab));
    slab->~Slab();
    ::operator delete (slab, std::align_val_t{SlabBytes});
}

// Every block of the slab is free: kept for this thread's next reads, or handed back.
void Emptied(Arena& a, Slab* slab) {
    if (a.closed || a.emptyBytes + SlabBytes > MostKeptBytes) {
        DeleteSlab(slab);
        return;
    }
    slab->next = a.empty;
    a.empty = slab;
    a.emptyBytes += SlabBytes;
}

void Uncount(Arena& a, Slab* slab, uint32_t blocks) {
    if (slab->count.fetch_sub(blocks, std::memory_order_acq_rel) == blocks) Emptied(a, slab);
}

void CountFreed(Arena& a) {
    if (a.freeing != nullptr) {
        Uncount(a, a.freeing, a.freed);
        a.freeing = nullptr;
        a.freed = 0;
    }
}

void CloseCurrent(Arena& a) {
    if (a.current == nullptr) return;
    Slab* slab = a.current;
    a.current = nullptr;
    a.cursor = a.limit = nullptr;
    Uncount(a, slab, Open - a.cut);
}

// Counts what is still pending and hands back the kept slabs when the thread ends; later frees count at once.
struct ArenaCloser {
    ~ArenaCloser() {
        Arena& a = Here;
        a.closed = true;
        CountFreed(a);
        CloseCurrent(a);
        while (Slab* slab = a.empty) {
            a.empty = slab->next;
            DeleteSlab(slab);
        }
        a.emptyBytes = 0;
    }
    void Arm() { Here.armed = true; }
};
thread_local ArenaCloser Closer;

// Closes the current slab, which has no room left, and opens an empty one (the closed one itself when all that was
// cut from it is free again).
void Refill(Arena& a) {
    if (!a.armed) Closer.Arm();
    CountFreed(a);
    CloseCurrent(a);
    Slab* slab = a.empty;
    if (slab != nullptr) {
        a.empty = slab->next;
        a.emptyBytes -= SlabBytes;
    } else {
        slab = NewSlab();
    }
    slab->count.store(Open, std::memory_order_relaxed);
    a.current = slab;
    a.cursor = FirstBlock(slab);
    a.limit = reinterpret_cast<char*>(slab) + SlabBytes;
    a.cut = 0;
}

}  // namespace

void* json_detail::TakeBlock(size_t bytes) {
    if (bytes == 0 || bytes > LargestCut) return ::operator new(bytes);
    const size_t size = (bytes + Granule - 1) / Granule * Granule;
    Arena& a = Here;
    if (a.closed) [[unlikely]] {
        // The thread is ending: a slab of its own, freed with the block.
        Slab* slab = NewSlab();
        slab->count.store(1, std::memory_order_relaxed);
        Unpoison(FirstBlock(slab), bytes);
        return FirstBlock(slab);
    }
    if (static_cast<size_t>(a.limit - a.cursor) < size + Gap) [[unlikely]]
        Refill(a);
    char* block = a.cursor;
    a.cursor += size + Gap;
    ++a.cut;
    Unpoison(block, bytes);
    return block;
}

void json_detail::GiveBlock(void* block, size_t bytes) noexcept {
    if (bytes == 0 || bytes > LargestCut) {
        ::operator delete(block);
        return;
    }
    Poison(block, (bytes + Granule - 1) / Granule * Granule);
    Slab* slab = SlabOf(block);
    Arena& a = Here;
    if (slab == a.freeing) {
        ++a.freed;
        return;
    }
    CountFreed(a);
    if (a.closed) [[unlikely]] {
        Uncount(a, slab, 1);
        return;
    }
    if (!a.armed) Closer.Arm();  // the last run must be counted when the thread ends
    a.freeing = slab;
    a.freed = 1;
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
