// Reader of the tagged binary table encoding: one tag byte per value, big-endian payloads, one position counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace zb {

// Raised for every refused tag and for data that ends too early; the reader never catches it itself.
class BJDeserializerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Tag values of the encoding, shared by the reader and the writer.
namespace BJTag {
inline constexpr uint8_t Float32 = 1;  // never accepted
inline constexpr uint8_t Double = 2;
inline constexpr uint8_t IntZero = 3;
inline constexpr uint8_t IntU8 = 4;
inline constexpr uint8_t IntNegU8 = 5;
inline constexpr uint8_t IntU16 = 6;
inline constexpr uint8_t IntNegU16 = 7;
inline constexpr uint8_t Int32 = 8;
inline constexpr uint8_t IntNeg32 = 9;
inline constexpr uint8_t Long = 16;
inline constexpr uint8_t LongNeg = 17;
inline constexpr uint8_t True = 18;
inline constexpr uint8_t False = 19;
inline constexpr uint8_t Null = 20;
inline constexpr uint8_t StringEmpty = 21;
inline constexpr uint8_t String8 = 22;
inline constexpr uint8_t String16 = 23;
inline constexpr uint8_t String32 = 24;
inline constexpr uint8_t ArrayEmpty = 25;
inline constexpr uint8_t Array8 = 32;
inline constexpr uint8_t Array16 = 33;
inline constexpr uint8_t Array32 = 34;
inline constexpr uint8_t DictionaryEmpty = 35;
inline constexpr uint8_t Dictionary8 = 36;
inline constexpr uint8_t Dictionary16 = 37;
inline constexpr uint8_t Dictionary32 = 38;
inline constexpr uint8_t Object = 39;
inline constexpr uint8_t SmallIntBase = 48;  // 48..255 stand for the integers 0..207
}  // namespace BJTag

class BJDeserializer {
  public:
    // `bytes` is held by reference and must outlive the reader.
    explicit BJDeserializer(std::span<const uint8_t> bytes);

    int32_t ReadInt() {
        // Most integers of a table are small and take the one-byte form.
        if (pos < len && data[pos] >= BJTag::SmallIntBase) return data[pos++] - BJTag::SmallIntBase;
        return ReadIntTagged();
    }
    int64_t ReadLong();
    bool ReadBool() {
        int32_t tag = read();
        if (tag == BJTag::True) return true;
        if (tag != BJTag::False) Refuse("] Invalid bool value");
        return false;
    }
    double ReadDouble();
    float ReadFloat();
    // Tag 20 gives no value (a null text); tag 21 the empty text.
    std::optional<std::string> ReadString();
    // Element or entry count; negative for null (tag 20, or a 4-byte count of 2^31 or more).
    int32_t ReadArray();
    int32_t ReadDictionary();
    // True when an object follows, false for tag 20.
    bool ReadObject() {
        int32_t tag = read();
        if (tag == BJTag::Object) return true;
        if (tag != BJTag::Null) Refuse("] Invalid object");
        return false;
    }

    int32_t Position() const { return pos; }
    int32_t Length() const { return len; }
    // Bytes not yet read; an upper bound for any count read from the data.
    int32_t Remaining() const { return len - pos; }

  protected:
    int32_t read() {
        if (pos >= len) EndOfFile();
        return data[pos++];
    }
    int32_t peek() const;
    int32_t streamReadUint16();
    int32_t streamReadUint32();
    int64_t streamReadUint64();
    double streamReadDouble();
    std::string streamReadString(int32_t amountBytes);

    std::span<const uint8_t> data;
    int32_t pos = 0;
    int32_t len = 0;

  private:
    int32_t ReadIntTagged();
    [[noreturn]] static void EndOfFile();
    [[noreturn]] void Refuse(const char* text) const;
    // The payload of one of the 32-bit integer tags (not the one-byte small form); false for any other tag.
    bool readInt32Payload(int32_t tag, int32_t& value);
    // Bounds check for a multi-byte read starting at `pos`.
    void Require(int32_t count) const;
};

// UTF-8 text from raw bytes; every ill-formed sequence becomes U+FFFD (one per maximal ill-formed subpart).
std::string DecodeUtf8(const uint8_t* bytes, size_t count);

}  // namespace zb
