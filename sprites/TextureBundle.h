// An archive of named textures, written at build time and opened from the bytes of a resource. Everything about an
// entry is checked against the archive before a pixel is read: names are 1 to 255 printable ASCII characters and
// unique, sides are 1 to kMaxSide pixels, the pixel block is exactly width × height × 4 bytes and lies inside the
// archive, and nothing follows the last entry.
//
// Layout (little-endian): "ZBTB", u32 version (1), u32 entry count; per entry u16 name length, the name, u32 width,
// u32 height, u32 byte count, the RGBA8 pixels with rows from the top.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace zb {

// An archive that cannot be opened, or a texture it does not hold.
class TextureBundleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TextureBundle {
  public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int32_t kMaxSide = 8192;

    struct Entry {
        std::string name;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Color32> pixels;  // width × height, rows from the top
    };

    // Checks the whole archive and keeps its bytes; throws TextureBundleError naming the first fault.
    static std::shared_ptr<TextureBundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string name = "bundle");
    // The archive of the entries in their order; throws TextureBundleError on an entry it could not read back.
    static std::vector<uint8_t> Write(const std::vector<Entry>& entries);

    // The atlases of the named collections, painted now, at their size or at half of it, as entries named after
    // the atlases. Throws for a collection that does not exist or whose frames carry words (the backend paints
    // those over the atlas with its font, and an archive holds pixels only).
    static std::vector<Entry> AtlasEntries(const std::vector<std::string>& collections, bool half);

    const std::string& name() const { return name_; }
    std::vector<std::string> Names() const;
    bool Contains(std::string_view texture) const { return entries_.count(texture) > 0; }
    // The texture of that name, made on the first request and shared afterwards; throws when the archive lacks it.
    std::shared_ptr<Texture> LoadTexture(std::string_view texture);

  private:
    struct Located {
        int32_t width, height;
        size_t offset;  // of the pixels in bytes_
    };
    std::string name_;
    std::vector<uint8_t> bytes_;
    std::vector<std::string> order_;
    std::map<std::string, Located, std::less<>> entries_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded_;
};

// The texture at half its size (each side halved, at least 1), every pixel the mean of the 2 × 2 it covers.
std::shared_ptr<Texture> HalfSizeTexture(const Texture& source);

}  // namespace zb
