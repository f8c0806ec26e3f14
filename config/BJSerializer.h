// Writer of the tagged binary table encoding, used by the table compiler; every value gets its smallest encoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class BJSerializer {
  public:
    void WriteInt(int32_t value);
    void WriteLong(int64_t value);
    void WriteBool(bool value);
    void WriteDouble(double value);
    void WriteString(const std::optional<std::string>& value);
    void WriteString(std::string_view value);
    // Counts must not be negative; a null list or dictionary is WriteNull.
    void WriteArray(int32_t count);
    void WriteDictionary(int32_t count);
    void WriteObject();
    void WriteNull();

    const std::vector<uint8_t>& Bytes() const { return bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes); }

  private:
    void Put(uint8_t b) { bytes.push_back(b); }
    void PutBigEndian(uint64_t v, int width);
    // Tag and count in the narrowest of the four count forms (empty, 1, 2 or 4 bytes).
    void WriteCount(int32_t count, uint8_t emptyTag, uint8_t tag8);

    std::vector<uint8_t> bytes;
};

}  // namespace zb
