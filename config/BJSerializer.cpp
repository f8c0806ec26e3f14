/*
 * Writes values in the tagged form that BJDeserializer reads, choosing the tag by the size of the
 * value and putting the payload behind it in big-endian order. Arrays, dictionaries and objects
 * get only a header here: the caller must follow it with exactly the announced contents, as
 * nothing checks this.
 */
#include "config/BJSerializer.h"

#include <bit>
#include <limits>
#include <stdexcept>

#include "config/BJDeserializer.h"

namespace zb {

// Writes the lowest width bytes, highest first: 300 with width 2 gives shifts 8 and 0, so 0x01
// 0x2C.
void BJSerializer::PutBigEndian(uint64_t v, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) Put(static_cast<uint8_t>(v >> shift));
}

// The tests run from the shortest form to the longest: 207 takes one byte, 208 takes two, and -300
// takes the IntNegU16 tag with 0x01 0x2C.
void BJSerializer::WriteInt(int32_t value) {
    if (value >= 0 && value <= 255 - BJTag::SmallIntBase) {
        Put(static_cast<uint8_t>(BJTag::SmallIntBase + value));
    } else if (value >= 0 && value <= 0xFF) {
        Put(BJTag::IntU8);
        Put(static_cast<uint8_t>(value));
    } else if (value < 0 && value >= -0xFF) {
        Put(BJTag::IntNegU8);
        Put(static_cast<uint8_t>(-value));
    } else if (value >= 0 && value <= 0xFFFF) {
        Put(BJTag::IntU16);
        PutBigEndian(static_cast<uint32_t>(value), 2);
    } else if (value < 0 && value >= -0xFFFF) {
        Put(BJTag::IntNegU16);
        PutBigEndian(static_cast<uint32_t>(-value), 2);
    } else {
        // Negative values below -65535 also land here, stored in two's complement under the plain
        // Int32 tag.
        Put(BJTag::Int32);
        PutBigEndian(static_cast<uint32_t>(value), 4);
    }
}

void BJSerializer::WriteLong(int64_t value) {
    // The small form is refused by the long reader, so zero takes its own tag.
    if (value == 0) {
        Put(BJTag::IntZero);
    } else if (value > 0 && value <= 0xFF) {
        Put(BJTag::IntU8);
        Put(static_cast<uint8_t>(value));
    } else if (value < 0 && value >= -0xFF) {
        Put(BJTag::IntNegU8);
        Put(static_cast<uint8_t>(-value));
    } else if (value > 0 && value <= 0xFFFF) {
        Put(BJTag::IntU16);
        PutBigEndian(static_cast<uint64_t>(value), 2);
    } else if (value < 0 && value >= -0xFFFF) {
        Put(BJTag::IntNegU16);
        PutBigEndian(static_cast<uint64_t>(-value), 2);
    } else if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        // Values in the 32-bit range use tags that ReadInt accepts as well; only the eight-byte
        // form needs ReadLong.
        Put(BJTag::Int32);
        PutBigEndian(static_cast<uint32_t>(static_cast<int32_t>(value)), 4);
    } else {
        Put(BJTag::Long);
        PutBigEndian(static_cast<uint64_t>(value), 8);
    }
}

void BJSerializer::WriteBool(bool value) {
    Put(value ? BJTag::True : BJTag::False);
}

void BJSerializer::WriteDouble(double value) {
    Put(BJTag::Double);
    // Stores the exact bits, so even the sign of -0.0 survives.
    PutBigEndian(std::bit_cast<uint64_t>(value), 8);
}

void BJSerializer::WriteString(const std::optional<std::string>& value) {
    if (!value) {
        WriteNull();
    } else {
        // The explicit view selects the other overload; a plain std::string would fit both.
        WriteString(std::string_view(*value));
    }
}

void BJSerializer::WriteString(std::string_view value) {
    // The reader holds lengths in an int32_t, where a larger one would turn negative.
    if (value.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("text too long for a table");
    }
    // Counts bytes, not characters.
    size_t n = value.size();
    if (n == 0) {
        Put(BJTag::StringEmpty);
        return;
    }
    if (n <= 0xFF) {
        Put(BJTag::String8);
        Put(static_cast<uint8_t>(n));
    } else if (n <= 0xFFFF) {
        Put(BJTag::String16);
        PutBigEndian(n, 2);
    } else {
        Put(BJTag::String32);
        PutBigEndian(n, 4);
    }
    bytes.insert(bytes.end(), value.begin(), value.end());
}

// Relies on the 8, 16 and 32-bit tags being consecutive: an array of 300 gets tag 32 + 1 and then
// 0x01 0x2C. A negative count throws before anything is written, so a null array has to go through
// WriteNull.
void BJSerializer::WriteCount(int32_t count, uint8_t emptyTag, uint8_t tag8) {
    if (count < 0) throw std::invalid_argument("negative count");
    if (count == 0) {
        Put(emptyTag);
    } else if (count <= 0xFF) {
        Put(tag8);
        Put(static_cast<uint8_t>(count));
    } else if (count <= 0xFFFF) {
        Put(static_cast<uint8_t>(tag8 + 1));
        PutBigEndian(static_cast<uint32_t>(count), 2);
    } else {
        Put(static_cast<uint8_t>(tag8 + 2));
        PutBigEndian(static_cast<uint32_t>(count), 4);
    }
}

void BJSerializer::WriteArray(int32_t count) {
    WriteCount(count, BJTag::ArrayEmpty, BJTag::Array8);
}

void BJSerializer::WriteDictionary(int32_t count) {
    WriteCount(count, BJTag::DictionaryEmpty, BJTag::Dictionary8);
}

void BJSerializer::WriteObject() {
    Put(BJTag::Object);
}

// One tag serves as null for text, arrays, dictionaries and objects; the number and bool reads
// refuse it.
void BJSerializer::WriteNull() {
    Put(BJTag::Null);
}

}  // namespace zb
