/*
 * Turns PNG bytes into a texture. A walk over the chunks gathers the size, colour type, palette
 * and compressed data; zlib then inflates the data into one buffer, where the rows are unfiltered
 * from top to bottom before their pixels are copied to the texture. The order matters, as each
 * step relies on earlier checks: the buffer's size comes from the checked header, and the pixel
 * loops index bytes whose count inflation has confirmed.
 */
#include "engine/net/WebPicture.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace zb {

namespace {

// PNG stores numbers with the high byte first: 00 00 01 2C reads as 300. The bytes are widened
// before shifting so that the top one cannot overflow an int.
uint32_t Read32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::shared_ptr<Texture> Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return nullptr;
}

// Picks whichever of left, upper and upper-left lies nearest to a + b - c, ties going in that
// order as the PNG format demands. With a = 100, b = 120, c = 100 the estimate is 120, so b is
// returned.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::shared_ptr<Texture> WebPicture::Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                                            std::string* why) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return Fail(why, "not a PNG picture");

    uint32_t width = 0, height = 0;
    int colorType = -1;
    std::vector<uint8_t> palette, paletteAlpha, compressed;
    size_t pos = 8;
    bool ended = false;
    while (!ended) {
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each. pos never
        // passes the end, so the subtraction cannot wrap.
        if (bytes.size() - pos < 12) return Fail(why, "the picture is cut short");
        const uint32_t length = Read32(&bytes[pos]);
        if (length > bytes.size() - pos - 12) return Fail(why, "the picture is cut short");
        const std::string type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
        const uint8_t* data = &bytes[pos + 8];
        if (type == "IHDR") {
            if (length != 13) return Fail(why, "the picture's header is damaged");
            width = Read32(data);
            height = Read32(data + 4);
            colorType = data[9];
            if (data[8] != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return Fail(why, "only 8-bit pictures without interlacing are read");
            if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
                return Fail(why, "the picture's size is out of range");
        } else if (type == "PLTE") {
            palette.assign(data, data + length);
        } else if (type == "tRNS") {
            paletteAlpha.assign(data, data + length);
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + length;
    }
    // Bytes a pixel for each colour type: grey, -, RGB, palette index, grey and alpha, -, RGBA.
    static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    // colorType is still -1 when no header chunk came and is a raw file byte otherwise, so its
    // range is tested before indexing.
    const int channels = colorType >= 0 && colorType < 7 ? kChannels[colorType] : 0;
    if (channels == 0) return Fail(why, "the picture's colour type is not read");
    if (colorType == 3 && (palette.empty() || palette.size() % 3 != 0)) return Fail(why, "the palette is missing");

    const size_t stride = size_t{width} * static_cast<size_t>(channels);
    // Each row has a filter byte in front: 3 RGB pixels make a stride of 9 and rows of 10 bytes.
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A stream that holds too much fails in uncompress; one that holds too little is caught by the
    // size comparison.
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size())
        return Fail(why, "the picture's pixels are damaged");

    // Undo the per-row filters in place: each row's bytes are predicted from the left and upper neighbours.
    const size_t bpp = static_cast<size_t>(channels);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = &raw[y * (stride + 1)];
        const uint8_t filter = row[0];
        uint8_t* cur = row + 1;
        const uint8_t* up = y > 0 ? &raw[(y - 1) * (stride + 1) + 1] : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours outside the picture count as 0. The left one is bpp bytes back, the same
            // channel of the previous pixel, and is already restored, as is the row above.
            const int a = i >= bpp ? cur[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= bpp) ? up[i - bpp] : 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    cur[i] = static_cast<uint8_t>(cur[i] + a);
                    break;
                case 2:
                    cur[i] = static_cast<uint8_t>(cur[i] + b);
                    break;
                case 3:
                    // The sum is an int, so 200 + 101 halves to 150 without wrapping at 8 bits.
                    cur[i] = static_cast<uint8_t>(cur[i] + (a + b) / 2);
                    break;
                case 4:
                    cur[i] = static_cast<uint8_t>(cur[i] + Paeth(a, b, c));
                    break;
                default:
                    return Fail(why, "the picture's pixels are damaged");
            }
        }
    }

    auto texture = std::make_shared<Texture>(name, static_cast<int32_t>(width), static_cast<int32_t>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* p = &raw[y * (stride + 1) + 1];
        for (uint32_t x = 0; x < width; ++x, p += channels) {
            Color32 c;
            switch (colorType) {
                case 0:
                    c = Color32(p[0], p[0], p[0]);
                    break;
                case 2:
                    c = Color32(p[0], p[1], p[2]);
                    break;
                case 4:
                    c = Color32(p[0], p[0], p[0], p[1]);
                    break;
                case 6:
                    c = Color32(p[0], p[1], p[2], p[3]);
                    break;
                case 3: {
                    const size_t i = p[0];
                    // Index 1 in a 6-byte palette needs byte 5 and passes; index 2 would need byte
                    // 8 and is refused.
                    if (i * 3 + 2 >= palette.size()) return Fail(why, "the picture names a colour it lacks");
                    // The alpha list may be shorter than the palette; colours beyond it are
                    // opaque.
                    c = Color32(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2],
                                i < paletteAlpha.size() ? paletteAlpha[i] : 255);
                    break;
                }
            }
            texture->SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace zb
