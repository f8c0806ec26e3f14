// A texture in memory: RGBA8 pixels, rows from the top, texture coordinates with (0, 0) at the bottom left. Atlases
// of procedural art and render textures are textures; backends upload them again whenever `revision` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

// An 8-bit colour, as meshes store it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, times 255, rounded half to even.
    static Color32 From(Color c);
    // Premultiplied: r, g and b times a before the conversion.
    static Color32 FromPremultiplied(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

struct RectInt {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

class Texture {
  public:
    Texture(std::string name, int32_t width, int32_t height);

    const std::string& name() const { return name_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Pixel (x, y) with y = 0 the top row; out-of-range reads give transparent black, writes are ignored.
    Color32 GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color32 c);
    void Fill(Color32 c);
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& pixels() { return pixels_; }
    // Marks the pixels changed so that backends upload them again.
    void Apply() { ++revision_; }
    uint64_t revision() const { return revision_; }
    // Unique for the life of the process; backends key their caches on it.
    uint64_t id() const { return id_; }

    // Regions whose word the backend paints with its font over the pixels (procedural text frames).
    struct TextRegion {
        RectInt area;  // pixels, y from the top
        std::string text;
        Color32 color;
    };
    std::vector<TextRegion> textRegions;

    // Textures by name (atlases register themselves here); null when unknown.
    static void Register(std::shared_ptr<Texture> t);
    static std::shared_ptr<Texture> Find(std::string_view name);
    static void ClearRegistry();

  private:
    std::string name_;
    int32_t width_, height_;
    std::vector<Color32> pixels_;
    uint64_t revision_ = 1;
    uint64_t id_;
};

}  // namespace zb
