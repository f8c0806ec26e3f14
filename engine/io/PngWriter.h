// Writes RGBA pixels as a PNG file (uncompressed deflate blocks: large, but needs no compression library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

class PngWriter {
  public:
    // `rgba` holds width × height pixels, rows from the top. False (with a log line) when the file cannot be written.
    static bool Write(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
    // The PNG bytes themselves.
    static std::vector<uint8_t> Encode(int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
};

}  // namespace zb
