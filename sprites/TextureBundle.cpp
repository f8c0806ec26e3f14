/*
 * Packs named RGBA textures into one byte array and reads them back. Loading walks the archive
 * once, front to back, and records the sides and pixel offset for each name. The pixels stay in
 * the kept bytes until LoadTexture turns them into a texture, which it caches and shares. Write
 * and the loader apply the same name and side rules, so a change to the entry format has to be
 * made in both. AtlasEntries supplies Write with painted atlases, halved on request.
 */
#include "sprites/TextureBundle.h"

#include <algorithm>

#include "core/Sprintf.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb {
namespace {

constexpr char kMagic[4] = {'Z', 'B', 'T', 'B'};
constexpr size_t kHeaderSize = 12;
// The name's own bytes come on top: with a one-byte name an entry takes 14 + 1 = 15 bytes before
// its pixels.
constexpr size_t kEntryFixedSize = 2 + 4 + 4 + 4;  // name length, width, height, byte count

// Reads little-endian numbers, refusing any read past the end.
class Reader {
  public:
    // Both arguments are kept by reference, so they must outlive the reader, and the byte vector
    // must not change size meanwhile.
    Reader(const std::vector<uint8_t>& b, const std::string& bundle) : b_(b), bundle_(bundle) {}
    size_t pos() const { return pos_; }
    size_t left() const { return b_.size() - pos_; }
    void need(size_t n, const char* what) const {
        // Compares with the bytes left instead of computing pos_ + n, which could wrap for a huge
        // n. As pos_ moves only after this check, it never passes the end and left() cannot
        // underflow.
        if (n > left())
            throw TextureBundleError(Sprintf::s("Bundle %s is truncated: %d bytes for %s at %d, %d left", bundle_,
                                                static_cast<int64_t>(n), what, static_cast<int64_t>(pos_),
                                                static_cast<int64_t>(left())));
    }
    uint32_t u32(const char* what) {
        need(4, what);
        // Each byte is widened to 32 unsigned bits before its shift, because 0x80 or more shifted
        // by 24 does not fit a signed int. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
        const uint32_t v = static_cast<uint32_t>(b_[pos_]) | static_cast<uint32_t>(b_[pos_ + 1]) << 8 |
                           static_cast<uint32_t>(b_[pos_ + 2]) << 16 | static_cast<uint32_t>(b_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    uint16_t u16(const char* what) {
        need(2, what);
        const uint16_t v = static_cast<uint16_t>(b_[pos_] | b_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::string text(size_t n, const char* what) {
        need(n, what);
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    void skip(size_t n, const char* what) {
        need(n, what);
        pos_ += n;
    }

  private:
    const std::vector<uint8_t>& b_;
    const std::string& bundle_;
    size_t pos_ = 0;
};

bool goodName(std::string_view n) {
    if (n.empty() || n.size() > 255) return false;
    // Bytes from 0x80 up fail either way: where char is signed they are negative and below 0x20,
    // where it is unsigned they are above 0x7e.
    return std::all_of(n.begin(), n.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::shared_ptr<TextureBundle> TextureBundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string name) {
    auto bundle = std::shared_ptr<TextureBundle>(new TextureBundle());
    bundle->name_ = std::move(name);
    // Moved in before the reader is made, since the reader refers to this member and the recorded
    // offsets index it.
    bundle->bytes_ = std::move(bytes);
    const std::string& bn = bundle->name_;
    Reader r(bundle->bytes_, bn);
    // The size is tested first, so comparing the four magic bytes cannot run past a shorter input.
    if (r.left() < kHeaderSize || !std::equal(kMagic, kMagic + 4, bundle->bytes_.begin()))
        throw TextureBundleError(
            Sprintf::s("Bundle %s is no texture archive (%d bytes)", bn, static_cast<int64_t>(bundle->bytes_.size())));
    r.skip(4, "the magic");
    if (const uint32_t version = r.u32("the version"); version != kVersion)
        throw TextureBundleError(Sprintf::s("Bundle %s has version %d, not %d", bn, static_cast<int64_t>(version),
                                            static_cast<int64_t>(kVersion)));
    const uint32_t count = r.u32("the entry count");
    // Every entry takes at least its fixed part and one name byte: a count beyond that is a lie, not a reason to
    // reserve memory.
    if (count > r.left() / (kEntryFixedSize + 1))
        throw TextureBundleError(Sprintf::s("Bundle %s is truncated: %d entries cannot fit in %d bytes", bn,
                                            static_cast<int64_t>(count), static_cast<int64_t>(r.left())));
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t nameLength = r.u16("a name length");
        std::string entry = r.text(nameLength, "a name");
        if (!goodName(entry))
            throw TextureBundleError(Sprintf::s("Bundle %s: entry %d has a bad name", bn, static_cast<int64_t>(i)));
        // Without this check emplace would silently keep the first entry while order_ listed the
        // name twice.
        if (bundle->entries_.count(entry))
            throw TextureBundleError(Sprintf::s("Bundle %s: texture %s is there twice", bn, entry));
        const uint32_t w = r.u32("a width"), h = r.u32("a height"), size = r.u32("a byte count");
        if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide))
            throw TextureBundleError(Sprintf::s("Bundle %s: texture %s is %d x %d, outside 1 to %d", bn, entry,
                                                static_cast<int64_t>(w), static_cast<int64_t>(h),
                                                static_cast<int64_t>(kMaxSide)));
        // The side limit above keeps this small: 8192 x 8192 x 4 is 268435456, which fits the u32
        // byte count.
        const uint64_t expected = static_cast<uint64_t>(w) * h * 4;
        if (size != expected)
            throw TextureBundleError(Sprintf::s("Bundle %s: texture %s has %d bytes of pixels, %d x %d needs %d", bn,
                                                entry, static_cast<int64_t>(size), static_cast<int64_t>(w),
                                                static_cast<int64_t>(h), static_cast<int64_t>(expected)));
        // Taken before the skip, so it marks the first pixel byte. The skip then proves that the
        // whole block lies inside the archive.
        const size_t offset = r.pos();
        r.skip(size, "the pixels");
        // The name is copied here first, because the next line moves it away.
        bundle->order_.push_back(entry);
        bundle->entries_.emplace(std::move(entry), Located{static_cast<int32_t>(w), static_cast<int32_t>(h), offset});
    }
    if (r.left() != 0)
        throw TextureBundleError(
            Sprintf::s("Bundle %s has %d bytes after its last entry", bn, static_cast<int64_t>(r.left())));
    return bundle;
}

std::vector<uint8_t> TextureBundle::Write(const std::vector<Entry>& entries) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    put32(out, kVersion);
    put32(out, static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        if (!goodName(e.name)) throw TextureBundleError("A texture name must be 1 to 255 printable characters");
        // The sides are tested before the product, so a negative one never reaches the cast to
        // size_t.
        if (e.width < 1 || e.height < 1 || e.width > kMaxSide || e.height > kMaxSide ||
            e.pixels.size() != static_cast<size_t>(e.width) * static_cast<size_t>(e.height))
            throw TextureBundleError(Sprintf::s("Texture %s: %d pixels do not make %d x %d", e.name,
                                                static_cast<int64_t>(e.pixels.size()), e.width, e.height));
        // Low byte first, the order in which u16 reads it. goodName limits the length to 255, so
        // the second byte is zero.
        out.push_back(static_cast<uint8_t>(e.name.size()));
        out.push_back(static_cast<uint8_t>(e.name.size() >> 8));
        out.insert(out.end(), e.name.begin(), e.name.end());
        put32(out, static_cast<uint32_t>(e.width));
        put32(out, static_cast<uint32_t>(e.height));
        put32(out, static_cast<uint32_t>(e.pixels.size() * 4));
        for (const Color32& p : e.pixels) out.insert(out.end(), {p.r, p.g, p.b, p.a});
    }
    return out;
}

std::vector<TextureBundle::Entry> TextureBundle::AtlasEntries(const std::vector<std::string>& collections, bool half) {
    std::vector<Entry> out;
    for (const std::string& name : collections) {
        std::shared_ptr<SpriteCollection> c = SpriteCollection::Find(name);
        if (!c || c->textures.empty()) throw TextureBundleError(Sprintf::s("No collection %s to write", name));
        for (const std::shared_ptr<Texture>& atlas : c->textures) {
            // Has to come before the pixels are halved or copied, as both take the atlas as it
            // stands at that moment.
            ProceduralArt::EnsurePainted(*atlas);
            if (!atlas->textRegions.empty())
                throw TextureBundleError(
                    Sprintf::s("Collection %s has frames with words, which no archive carries", name));
            std::shared_ptr<Texture> t = half ? HalfSizeTexture(*atlas) : atlas;
            // The entry carries the atlas's name at either size, so LoadTexture finds it by the
            // same name.
            out.push_back({atlas->name(), t->width(), t->height(), t->pixels()});
        }
    }
    return out;
}

std::vector<std::string> TextureBundle::Names() const {
    return order_;
}

std::shared_ptr<Texture> TextureBundle::LoadTexture(std::string_view texture) {
    // Repeated requests return the same object, so a change made through one holder is seen by the
    // others.
    if (auto it = loaded_.find(texture); it != loaded_.end()) return it->second;
    auto it = entries_.find(texture);
    if (it == entries_.end())
        throw TextureBundleError(Sprintf::s("Bundle %s holds no texture %s", name_, std::string(texture)));
    const Located& at = it->second;
    auto t = std::make_shared<Texture>(std::string(texture), at.width, at.height);
    // The copy needs no bounds checks of its own, because loading has matched the byte count to
    // the sides and found the block inside bytes_.
    const uint8_t* p = bytes_.data() + at.offset;
    for (Color32& px : t->pixels()) {
        px = Color32(p[0], p[1], p[2], p[3]);
        p += 4;
    }
    t->Apply();
    loaded_.emplace(std::string(texture), t);
    return t;
}

std::shared_ptr<Texture> HalfSizeTexture(const Texture& source) {
    // Odd sides round down: 5 x 4 becomes 2 x 2, and the source's column 4 is not read. The lower
    // limit keeps a side of 1 from becoming 0.
    const int32_t w = std::max(1, source.width() / 2), h = std::max(1, source.height() / 2);
    auto t = std::make_shared<Texture>(source.name(), w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t n = 0;
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx) {
                    const int32_t sx = 2 * x + dx, sy = 2 * y + dy;
                    // Reached only when a source side is 1. For a 1 x 4 source, sx = 1 is skipped,
                    // so n ends at 2 and the mean covers the two pixels that exist.
                    if (sx >= source.width() || sy >= source.height()) continue;
                    const Color32 c = source.GetPixel(sx, sy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                    ++n;
                }
            // Adding n / 2 rounds to the nearest value, halves upwards: a sum of 10 over 4 pixels
            // gives (10 + 2) / 4 = 3.
            auto mean = [n](uint32_t s) { return static_cast<uint8_t>((s + n / 2) / n); };
            t->SetPixel(x, y, Color32(mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])));
        }
    t->Apply();
    return t;
}

}  // namespace zb
