// The PNG writer: the stored deflate stream carries the scanlines exactly across block boundaries, and a write that
// cannot reach the disk is reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/io/PngWriter.h"

namespace zb {
namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The image data of the file, inflated from its stored blocks; empty when the stream is malformed.
std::vector<uint8_t> storedPayload(const std::vector<uint8_t>& png, uint32_t& adler) {
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = be32(png, at);
        if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        png.begin() + static_cast<std::ptrdiff_t>(at + 8)) == "IDAT")
            z.insert(z.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                     png.begin() + static_cast<std::ptrdiff_t>(at + 8 + len));
        at += 12 + len;
    }
    std::vector<uint8_t> out;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size()) return {};
        last = z[at] & 1;
        const size_t n = z[at + 1] | (size_t{z[at + 2]} << 8);
        if ((n ^ (z[at + 3] | (size_t{z[at + 4]} << 8))) != 0xffff || at + 5 + n > z.size()) return {};
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
        at += 5 + n;
    }
    adler = be32(z, at);
    return out;
}

TEST(PngWriter, ScanlinesSurviveTheSplitIntoStoredBlocks) {
    const int32_t w = 150, h = 120;  // 72,120 bytes of scanlines: two blocks
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 1000);
    const std::vector<uint8_t> png = PngWriter::Encode(w, h, rgba);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(be32(png, 16), static_cast<uint32_t>(w));
    EXPECT_EQ(be32(png, 20), static_cast<uint32_t>(h));
    uint32_t adler = 0;
    const std::vector<uint8_t> raw = storedPayload(png, adler);
    ASSERT_EQ(raw.size(), static_cast<size_t>((w * 4 + 1) * h));
    uint32_t a = 1, b = 0;
    for (int32_t y = 0; y < h; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w * 4 + 1);
        EXPECT_EQ(raw[row], 0) << "filter type of row " << y;
        for (int32_t x = 0; x < w * 4; ++x)
            ASSERT_EQ(raw[row + 1 + static_cast<size_t>(x)], rgba[static_cast<size_t>(y * w * 4 + x)]) << y;
    }
    for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(adler, (b << 16) | a);
    EXPECT_TRUE(PngWriter::Encode(2, 2, std::vector<uint8_t>(15)).empty()) << "too few pixels";
}

TEST(PngWriter, AFullDiskIsReportedAsAFailure) {
    EXPECT_FALSE(PngWriter::Write("/dev/full", 4, 4, std::vector<uint8_t>(64, 200)));
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", 4, 4, std::vector<uint8_t>(64, 200)));
}

}  // namespace
}  // namespace zb
