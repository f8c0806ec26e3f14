// PNG files as our writer makes them (8-bit RGBA, filter 0, one zlib stream over the IDAT chunks), read back for
// tests: the size, the pixels, and the scanlines as stored.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zb::test {

inline uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct DecodedPng {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> scanlines;  // each row with its filter byte in front, as inflated
    std::vector<uint8_t> rgba;
    uint32_t Pixel(uint32_t x, uint32_t y) const {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return (uint32_t{rgba[at]} << 24) | (uint32_t{rgba[at + 1]} << 16) | (uint32_t{rgba[at + 2]} << 8) |
               rgba[at + 3];
    }
};

// Empty (width 0) when the bytes are no such file or the stream does not inflate to the rows the header gives.
inline DecodedPng DecodePng(const std::vector<uint8_t>& png) {
    DecodedPng d;
    if (png.size() < 33 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') return d;
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = Be32(png, at);
        if (at + 12 + len > png.size()) return {};
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        if (type == "IHDR") {
            d.width = Be32(png, at + 8);
            d.height = Be32(png, at + 12);
        } else if (type == "IDAT") {
            z.insert(z.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                     png.begin() + static_cast<std::ptrdiff_t>(at + 8 + len));
        }
        at += 12 + len;
    }
    const size_t row = static_cast<size_t>(d.width) * 4 + 1;
    d.scanlines.resize(row * d.height + 1);
    uLongf n = static_cast<uLongf>(d.scanlines.size());
    if (uncompress(d.scanlines.data(), &n, z.data(), static_cast<uLong>(z.size())) != Z_OK || n != row * d.height)
        return {};
    d.scanlines.resize(n);
    for (uint32_t y = 0; y < d.height; ++y)
        d.rgba.insert(d.rgba.end(), d.scanlines.begin() + static_cast<std::ptrdiff_t>(y * row + 1),
                      d.scanlines.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    return d;
}

inline DecodedPng DecodePngFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return DecodePng(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace zb::test
