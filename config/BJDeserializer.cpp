/*
 * Decodes a table one value at a time. A typed read takes the tag byte with read(), then picks the
 * stream read that fits the payload; these check the remaining length through Require before they
 * touch the data. All reads share pos, which only moves forward, so values must be read in the
 * order they were written. Failures are thrown and pos is not rolled back, so a failed read cannot
 * simply be retried as another type.
 */
#include "config/BJDeserializer.h"

#include <bit>
#include <cstring>
#include <limits>

#include "core/Utils.h"

namespace zb {

namespace {

// Positions are 32-bit, so longer data is cut to its first 2147483647 bytes.
int32_t ClampedLength(size_t size) {
    return size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(size);
}

// Negation in two's complement without signed overflow.
int32_t Negate32(int32_t v) {
    // The smallest value has no positive counterpart and comes back unchanged: 0 - 0x80000000 is
    // 0x80000000 again.
    return static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}
int64_t Negate64(int64_t v) {
    return static_cast<int64_t>(0ull - static_cast<uint64_t>(v));
}

}  // namespace

BJDeserializer::BJDeserializer(std::span<const uint8_t> bytes) : data(bytes), pos(0), len(ClampedLength(bytes.size())) {
    Utils::DebugLog("Creting BJDeserializer, length = %d", len);
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Stream reads (no tag)
// ---------------------------------------------------------------------------------------------------------------

void BJDeserializer::EndOfFile() {
    // Static, so unlike Require it cannot name the position in its message.
    throw BJDeserializerError("End of file");
}

int32_t BJDeserializer::peek() const {
    if (pos >= len) EndOfFile();
    return data[pos];
}

// Compares count with the bytes left, because pos + count could overflow for a large count taken
// from the data. With len 10 and pos 8, a count of 4 exceeds 2 and throws. Callers run this before
// moving pos, so the message names the start of the payload.
void BJDeserializer::Require(int32_t count) const {
    // The payload must lie wholly inside the data; a truncated table fails here, never past the end.
    if (count < 0 || count > len - pos) {
        throw BJDeserializerError("[" + std::to_string(pos) + "] End of file");
    }
}

// The bytes 0x01 0x2C give 300. The result lies in 0..65535, so negating it cannot overflow.
int32_t BJDeserializer::streamReadUint16() {
    Require(2);
    const uint8_t* p = data.data() + pos;
    pos += 2;
    return (static_cast<int32_t>(p[0]) << 8) | p[1];
}

// Assembled unsigned, since a first byte of 0x80 or more would shift into the sign bit of an int.
// Such values come out negative: 0xFFFFFFFE gives -2.
int32_t BJDeserializer::streamReadUint32() {
    Require(4);
    const uint8_t* p = data.data() + pos;
    pos += 4;
    uint32_t v = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    return static_cast<int32_t>(v);
}

int64_t BJDeserializer::streamReadUint64() {
    Require(8);
    const uint8_t* p = data.data() + pos;
    pos += 8;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

// Reinterprets the 64 bits as a double; no numeric conversion takes place.
double BJDeserializer::streamReadDouble() {
    return std::bit_cast<double>(streamReadUint64());
}

// A four-byte length of 2^31 or more arrives here as a negative number. pos moves by the stored
// byte count, which can differ from the size of the result because ill-formed bytes are replaced
// during decoding.
std::string BJDeserializer::streamReadString(int32_t amountBytes) {
    if (amountBytes < 0) throw BJDeserializerError("[" + std::to_string(pos) + "] Invalid string length");
    Require(amountBytes);
    const uint8_t* p = data.data() + pos;
    pos += amountBytes;
    return DecodeUtf8(p, static_cast<size_t>(amountBytes));
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Typed reads
// ---------------------------------------------------------------------------------------------------------------

void BJDeserializer::Refuse(const char* text) const {
    // Supplies the opening bracket and the position, which is why the callers' texts begin with
    // "]". After a refused tag, the position is the one just behind that tag.
    throw BJDeserializerError("[" + std::to_string(pos) + text);
}

// For any other tag, neither pos nor value changes, so ReadLong can go on to test its own tags.
bool BJDeserializer::readInt32Payload(int32_t tag, int32_t& value) {
    switch (tag) {
        case BJTag::IntZero:
            value = 0;
            return true;
        case BJTag::IntU8:
            value = read();
            return true;
        // The negative tags store the magnitude: payload 7 gives -7.
        case BJTag::IntNegU8:
            value = -read();
            return true;
        case BJTag::IntU16:
            value = streamReadUint16();
            return true;
        case BJTag::IntNegU16:
            value = -streamReadUint16();
            return true;
        case BJTag::Int32:
            value = streamReadUint32();
            return true;
        case BJTag::IntNeg32:
            value = Negate32(streamReadUint32());
            return true;
        default:
            return false;
    }
}

int32_t BJDeserializer::ReadIntTagged() {
    int32_t tag = read();
    if (tag >= BJTag::SmallIntBase) return tag - BJTag::SmallIntBase;
    int32_t value = 0;
    if (!readInt32Payload(tag, value)) Refuse("] Invalid int value");
    return value;
}

// Takes the 32-bit tags first and widens them. The one-byte small form is not accepted, so a byte
// of 53, which ReadInt takes as 5, is refused here.
int64_t BJDeserializer::ReadLong() {
    int32_t tag = read();
    if (int32_t value = 0; readInt32Payload(tag, value)) return value;
    if (tag == BJTag::Long) return streamReadUint64();
    if (tag == BJTag::LongNeg) return Negate64(streamReadUint64());
    Refuse("] Invalid long value");
}

// Integer tags are not converted, so even a whole number must be stored as a double.
double BJDeserializer::ReadDouble() {
    int32_t tag = read();
    if (tag == BJTag::Double) return streamReadDouble();
    if (tag == BJTag::Float32) Refuse("] 32bit float not defined");
    Refuse("] Invalid float value");
}

// There is no separate float form; the stored double is narrowed and may lose precision.
float BJDeserializer::ReadFloat() {
    return static_cast<float>(ReadDouble());
}

std::optional<std::string> BJDeserializer::ReadString() {
    int32_t tag = read();
    switch (tag) {
        case BJTag::Null:
            return std::nullopt;
        case BJTag::StringEmpty:
            return std::string();
        case BJTag::String8:
            // The inner read consumes the length byte first, so pos stands at the text when
            // streamReadString starts.
            return streamReadString(read());
        case BJTag::String16:
            return streamReadString(streamReadUint16());
        case BJTag::String32:
            return streamReadString(streamReadUint32());
        default:
            Refuse("] Invalid string value");
    }
}

// Consumes only the header; the caller reads the elements next. The count is not compared with
// Remaining() here.
int32_t BJDeserializer::ReadArray() {
    int32_t tag = read();
    switch (tag) {
        case BJTag::Null:
            return -1;
        case BJTag::ArrayEmpty:
            return 0;
        case BJTag::Array8:
            return read();
        case BJTag::Array16:
            return streamReadUint16();
        case BJTag::Array32:
            return streamReadUint32();
        default:
            Refuse("] Invalid array");
    }
}

// Has its own set of tags, so an array header is refused here.
int32_t BJDeserializer::ReadDictionary() {
    int32_t tag = read();
    switch (tag) {
        case BJTag::Null:
            return -1;
        case BJTag::DictionaryEmpty:
            return 0;
        case BJTag::Dictionary8:
            return read();
        case BJTag::Dictionary16:
            return streamReadUint16();
        case BJTag::Dictionary32:
            return streamReadUint32();
        default:
            Refuse("] Invalid dictionary");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] UTF-8 decoding
// ---------------------------------------------------------------------------------------------------------------

std::string DecodeUtf8(const uint8_t* bytes, size_t count) {
    std::string out;
    // A starting size, not a limit: one ill-formed byte grows into three.
    out.reserve(count);
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    size_t i = 0;
    while (i < count) {
        uint8_t b = bytes[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Length of the sequence and the allowed range of its second byte (Unicode table 3-7).
        size_t need = 0;
        // The narrowed ranges shut out longer-than-needed encodings (after E0 and F0), surrogates
        // (after ED) and values above U+10FFFF (after F4).
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // Bytes 80..C1 and F5..FF cannot start a sequence, so each is replaced on its own.
            out.append(kReplacement, 3);
            ++i;
            continue;
        }
        // Take continuation bytes while they are valid; a break ends a maximal subpart -> one U+FFFD.
        size_t j = 1;
        // For E2 82 41 the second byte fits, the third does not, and j stops at 2. One U+FFFD
        // stands for E2 82, and 41 is decoded next as "A".
        for (; j <= need; ++j) {
            if (i + j >= count) break;
            uint8_t c = bytes[i + j];
            uint8_t minC = j == 1 ? lo : 0x80;
            uint8_t maxC = j == 1 ? hi : 0xBF;
            if (c < minC || c > maxC) break;
        }
        if (j == need + 1) {
            out.append(reinterpret_cast<const char*>(bytes + i), need + 1);
        } else {
            out.append(kReplacement, 3);
        }
        // Skips only the accepted bytes, so the byte that broke the sequence is examined again as
        // a possible start. j is at least 1, so the loop always advances.
        i += j;
    }
    return out;
}

}  // namespace zb
