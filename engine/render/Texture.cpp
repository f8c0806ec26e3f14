/*
 * Holds pixels in one row-by-row array with bounds-checked access, converts float colours to
 * bytes, and keeps a process-wide table of textures by name.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cmath>
#include <map>

namespace zb {
namespace {

// Halves round to even, as the engine the game's colours were authored on does.
uint8_t channel(float v) {
    // Clamping comes first because casting an out-of-range float to a byte is undefined. nearbyint
    // follows the current rounding mode, half to even by default: 2.5 gives 2, 3.5 gives 4.
    return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f));
}

// Built on first use, so it is ready even during static initialisation. std::less<> lets Find
// search by string_view without building a string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> r;
    return r;
}

std::atomic<uint64_t> nextTextureId{1};

}  // namespace

Color32 Color32::From(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color32 Color32::FromPremultiplied(Color c) {
    return {channel(c.r * c.a), channel(c.g * c.a), channel(c.b * c.a), channel(c.a)};
}

// Sizes below 1 become 1, so there is at least one pixel. pixels_ relies on width_ and height_
// being declared before it.
Texture::Texture(std::string name, int32_t width, int32_t height)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)),
      id_(nextTextureId++) {}

Color32 Texture::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int32_t x, int32_t y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Texture::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Texture::Register(std::shared_ptr<Texture> t) {
    // A later texture of the same name replaces the earlier one in the table; holders of the old
    // pointer keep it alive.
    if (t) registry()[t->name()] = std::move(t);
}

std::shared_ptr<Texture> Texture::Find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void Texture::ClearRegistry() {
    registry().clear();
}

}  // namespace zb
