// Helpers of the table tests: a capture of the debug log, and a record of any class filled from its field list
// with values that exercise every kind (negative and wide integers, non-ASCII texts, nested lists).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "config/BJDeserializer.h"
#include "config/BJSerializer.h"
#include "config/TableRecord.h"
#include "engine/base/Log.h"
#include "tests/support/DebugLogOn.h"

namespace zb::tabletest {

// One record read from exactly its bytes, written back, or the error its bytes raise.
using Bytes = std::vector<uint8_t>;

template <class R>
RecordPtr<R> ReadWhole(const Bytes& bytes) {
    BJDeserializer des(bytes);
    auto record = R::BinaryDeserialize(des);
    EXPECT_EQ(des.Remaining(), 0) << "the record must consume exactly its bytes";
    return record;
}

template <class R>
Bytes Written(const R& record) {
    BJSerializer ser;
    record.BinarySerialize(ser);
    return ser.Bytes();
}

template <class R>
std::string ErrorReading(const Bytes& bytes) {
    BJDeserializer des(bytes);
    try {
        R::BinaryDeserialize(des);
    } catch (const BJDeserializerError& e) {
        return e.what();
    }
    return "no error";
}

// Collects the lines written while it lives, leaving out the reader's construction line.
// The debug log is on while a capture lives: the table readers report bad values through it, in every build type.
class LogCapture {
  public:
    LogCapture() {
        previous = SetLogSink([this](LogLevel, std::string_view line) {
            if (line.rfind("Creting BJDeserializer", 0) != 0) lines.emplace_back(line);
        });
    }
    ~LogCapture() { SetLogSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t Count() const { return lines.size(); }
    std::vector<std::string> lines;

  private:
    test::DebugLogOn debugLog;
    LogSink previous;
};

// A record of class R with every field present; `seed` varies the values, and lists and dictionaries hold two
// entries down to `depth` levels and none below (nested records are always present, so that the sample has the
// same JSON and binary forms).
template <class R>
RecordPtr<R> MakeSample(int32_t seed, int depth = 2);

template <class T>
T SampleValue(int32_t seed, int depth) {
    if constexpr (std::is_same_v<T, int32_t>) {
        // Small, one-byte, two-byte, four-byte and negative integers in turn.
        static constexpr int32_t values[] = {0, 7, 207, 208, -3, 300, -70000, 2147483647, -2147483647 - 1};
        return values[static_cast<uint32_t>(seed) % 9];
    } else if constexpr (std::is_same_v<T, bool>) {
        return seed % 2 == 0;
    } else if constexpr (std::is_same_v<T, double>) {
        static constexpr double values[] = {0.5, 0.1, -2.25, 1e-5, 12345.5, 0.0};
        return values[static_cast<uint32_t>(seed) % 6];
    } else if constexpr (std::is_same_v<T, TableText>) {
        static const std::string values[] = {"", "ab", "quote \" and \\ slash /", "caf\xC3\xA9 \xF0\x9F\x90\x9D",
                                             "tab\tnew\nline"};
        return values[static_cast<uint32_t>(seed) % 5];
    } else if constexpr (IsRecordPtr<T>::value) {
        return MakeSample<typename T::element_type>(seed, depth - 1);
    } else if constexpr (IsTableList<T>::value) {
        using E = typename IsTableList<T>::Element;
        auto list = std::make_shared<std::vector<E>>();
        if (depth > 0) {
            for (int32_t i = 0; i < 2; ++i) list->push_back(SampleValue<E>(seed + 3 * i + 1, depth - 1));
        }
        return list;
    } else {
        static_assert(IsTableDict<T>::value);
        using E = typename IsTableDict<T>::Element;
        auto dict = std::make_shared<TableDictionary<E>>();
        if (depth > 0) {
            dict->Set(seed + 2, SampleValue<E>(seed + 1, depth - 1));
            dict->Set(-seed, SampleValue<E>(seed + 2, depth - 1));
        }
        return dict;
    }
}

template <class R>
RecordPtr<R> MakeSample(int32_t seed, int depth) {
    auto record = std::make_shared<R>();
    int32_t k = seed;
    ForEachField<R>([&](const auto& field) {
        using T = std::remove_cvref_t<decltype((*record).*(field.member))>;
        (*record).*(field.member) = SampleValue<T>(k++, depth);
    });
    return record;
}

// Binary bytes of one record.
template <class R>
std::vector<uint8_t> BinaryOf(const R& record) {
    BJSerializer ser;
    record.BinarySerialize(ser);
    return ser.TakeBytes();
}

}  // namespace zb::tabletest
