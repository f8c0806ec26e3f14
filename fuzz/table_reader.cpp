// Fuzz target over the tagged binary reader and every record class's binary read. The first byte picks a record
// class and the top-level shape (one record, a list, a dictionary); the rest is the table's bytes. Whatever reads
// is written back and must read and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "config/BJDeserializer.h"
#include "config/BJSerializer.h"
#include "config/TableRecordTypes.h"

namespace {

int CountRecordTypes() {
    int n = 0;
    zb::ForEachTableRecordType([&]<class R>(std::string_view) { ++n; });
    return n;
}

template <class R>
std::vector<uint8_t> ReadAndWrite(std::span<const uint8_t> bytes, int shape) {
    zb::BJDeserializer des(bytes);
    zb::BJSerializer ser;
    if (shape == 0) {
        auto record = R::BinaryDeserialize(des);
        zb::TableFieldCodec::Write(ser, record);
    } else if (shape == 1) {
        R::BinarySerializeList(ser, R::BinaryDeserializeList(des));
    } else {
        R::BinarySerializeDictionary(ser, R::BinaryDeserializeDictionary(des));
    }
    return ser.TakeBytes();
}

template <class R>
void Check(std::span<const uint8_t> bytes, int shape) {
    std::vector<uint8_t> once;
    try {
        once = ReadAndWrite<R>(bytes, shape);
    } catch (const zb::BJDeserializerError&) {
        return;  // refused input is the expected outcome for most bytes
    }
    // What was read must be written in a form that reads back to the same value.
    std::vector<uint8_t> twice = ReadAndWrite<R>(once, shape);
    if (once != twice) {
        std::fprintf(stderr, "table round trip differs\n");
        std::abort();
    }
}

void TypedReads(std::span<const uint8_t> bytes) {
    zb::BJDeserializer des(bytes);
    try {
        for (size_t i = 0; i < bytes.size(); ++i) {
            switch (des.Position() % 9) {
                case 0:
                    des.ReadInt();
                    break;
                case 1:
                    des.ReadLong();
                    break;
                case 2:
                    des.ReadBool();
                    break;
                case 3:
                    des.ReadDouble();
                    break;
                case 4:
                    des.ReadFloat();
                    break;
                case 5:
                    des.ReadString();
                    break;
                case 6:
                    des.ReadArray();
                    break;
                case 7:
                    des.ReadDictionary();
                    break;
                default:
                    des.ReadObject();
                    break;
            }
        }
    } catch (const zb::BJDeserializerError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int typeCount = CountRecordTypes();
    std::span<const uint8_t> bytes(data + 1, size - 1);
    const int selector = data[0];
    const int type = (selector / 3) % typeCount;
    const int shape = selector % 3;
    int i = 0;
    zb::ForEachTableRecordType([&]<class R>(std::string_view) {
        if (i++ == type) Check<R>(bytes, shape);
    });
    TypedReads(bytes);
    return 0;
}
