/*
 * Builds a PNG image in memory and stores it in a file. Encode puts the signature first, then
 * three chunks in the order the format demands: size and pixel format, deflated scanlines, and an
 * empty end mark. Write calls Encode before it opens the file, so an image that cannot be encoded
 * leaves an existing file untouched.
 */
#include "engine/io/PngWriter.h"

#include <array>
#include <fstream>

#include <zlib.h>

#include "engine/base/Log.h"

namespace zb {
namespace {

// Returns the running CRC without its final inversion; chunk applies that itself. The table is
// worked out once, so the loop takes a byte per step instead of a bit.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0xffffffffu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// Most significant byte first, as PNG wants: 640 is 0x280 and gives 00 00 02 80.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum below covers the type and the data but
    // not the length.
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return {};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method variants, no interlace
    chunk(out, "IHDR", ihdr);

    // Raw scanlines, each with filter type 0, deflated into one zlib stream.
    std::vector<uint8_t> raw;
    // One extra byte per row holds the filter type: a 2 by 2 image has rows of 8 bytes and 18 raw
    // bytes in all.
    const size_t row = static_cast<size_t>(width) * 4;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                   rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)));
    }
    // zlib's deflate at its fast level: a window's frame shrinks from megabytes to tens of kilobytes.
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(packed);
    if (compress2(z.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) return {};
    // compress2 changed packed from the buffer's capacity to the bytes used; the rest is cut off.
    z.resize(packed);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t> bytes = Encode(width, height, rgba);
    if (bytes.empty()) {
        LogError("PngWriter: no pixels to write to " + path);
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The last buffered bytes reach the disk only on closing; a full disk shows there.
    f.close();
    if (!f) {
        LogError("PngWriter: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace zb
