// The PNG writer: the deflate stream carries the scanlines exactly, a flat picture packs small, and a write that
// cannot reach the disk is reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/io/PngWriter.h"
#include "tests/support/PngFile.h"

namespace zb {
namespace {

TEST(PngWriter, ScanlinesSurviveTheDeflateStreamExactly) {
    const int32_t w = 150, h = 120;  // 72,120 bytes of scanlines: more than one deflate block
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 1000);
    const std::vector<uint8_t> png = PngWriter::Encode(w, h, rgba);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(test::Be32(png, 16), static_cast<uint32_t>(w));
    EXPECT_EQ(test::Be32(png, 20), static_cast<uint32_t>(h));
    const std::vector<uint8_t> raw = test::DecodePng(png).scanlines;
    ASSERT_EQ(raw.size(), static_cast<size_t>((w * 4 + 1) * h));
    for (int32_t y = 0; y < h; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w * 4 + 1);
        EXPECT_EQ(raw[row], 0) << "filter type of row " << y;
        for (int32_t x = 0; x < w * 4; ++x)
            ASSERT_EQ(raw[row + 1 + static_cast<size_t>(x)], rgba[static_cast<size_t>(y * w * 4 + x)]) << y;
    }
    // A flat picture, as most of a window's frame is, packs far below its scanlines' size.
    EXPECT_LT(PngWriter::Encode(w, h, std::vector<uint8_t>(rgba.size(), 90)).size(), raw.size() / 50);
    EXPECT_TRUE(PngWriter::Encode(2, 2, std::vector<uint8_t>(15)).empty()) << "too few pixels";
}

TEST(PngWriter, AFullDiskIsReportedAsAFailure) {
    EXPECT_FALSE(PngWriter::Write("/dev/full", 4, 4, std::vector<uint8_t>(64, 200)));
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", 4, 4, std::vector<uint8_t>(64, 200)));
}

}  // namespace
}  // namespace zb
