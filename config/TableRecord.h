// The machinery of the table record family. Every record class lists its fields once, in declaration order, in a
// static `Fields()`; that list is the record's format in the binary tables, in the parsed JSON tree and in its JSON
// text, and every operation below (binary read and write, JSON read and write, deep copy) walks it, so the encodings
// cannot drift apart. Sections: field kinds, the binary codec, the JSON codec, the record base.
// Walking a field list is the costliest code to compile in the program, so each record header declares its
// TableRecord<R> instance extern and the instances are built once, one file per record family
// (config/TableRecordLevels.cpp, ...Goals, ...Board, ...Items, ...Pets); a new record class joins one of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/BJDeserializer.h"
#include "config/BJSerializer.h"
#include "config/TableDictionary.h"
#include "core/JSerializable.h"
#include "core/Json.h"
#include "core/JsonValue.h"
#include "core/Utils.h"

namespace zb {

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Field kinds
// ---------------------------------------------------------------------------------------------------------------
// Records are reference objects: a text may be absent, and a list, nested record or dictionary is a shared object
// that may be absent (null) and may be held by several records at once.

using TableText = std::optional<std::string>;
template <class R>
using RecordPtr = std::shared_ptr<R>;
template <class E>
using TableList = std::shared_ptr<std::vector<E>>;
template <class E>
using TableDict = std::shared_ptr<TableDictionary<E>>;

// One entry of a record's field list: the JSON key (the field's name) and the member.
template <class R, class T>
struct Field {
    constexpr Field(const char* fieldName, T R::*fieldMember) : name(fieldName), member(fieldMember) {}
    const char* name;
    T R::*member;
};

template <class R>
concept TableRecordClass = requires {
    R::Fields();
};

template <class T>
struct IsRecordPtr : std::false_type {};
template <TableRecordClass R>
struct IsRecordPtr<std::shared_ptr<R>> : std::true_type {};

template <class T>
struct IsTableList : std::false_type {};
template <class E>
struct IsTableList<std::shared_ptr<std::vector<E>>> : std::true_type {
    using Element = E;
};

template <class T>
struct IsTableDict : std::false_type {};
template <class E>
struct IsTableDict<std::shared_ptr<TableDictionary<E>>> : std::true_type {
    using Element = E;
};

template <class R, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, R::Fields());
}

template <class R>
constexpr size_t FieldCount() {
    return std::tuple_size_v<decltype(R::Fields())>;
}

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Binary codec
// ---------------------------------------------------------------------------------------------------------------
// One overload per field kind; lists and dictionaries reuse the overload of their element. Static members of one
// class, so that every overload sees every other whatever their order.

struct TableFieldCodec {
    // Binary read
    static void Read(BJDeserializer& des, int32_t& v) { v = des.ReadInt(); }
    static void Read(BJDeserializer& des, bool& v) { v = des.ReadBool(); }
    static void Read(BJDeserializer& des, double& v) { v = des.ReadDouble(); }
    static void Read(BJDeserializer& des, TableText& v) { v = des.ReadString(); }
    template <TableRecordClass R>
    static void Read(BJDeserializer& des, std::shared_ptr<R>& v) {
        v = R::BinaryDeserialize(des);
    }
    template <class E>
    static void Read(BJDeserializer& des, TableList<E>& v) {
        int32_t count = des.ReadArray();
        if (count < 0) {
            v = nullptr;
            return;
        }
        v = std::make_shared<std::vector<E>>();
        // Every element takes at least one byte, so the data bounds what may be reserved.
        v->reserve(static_cast<size_t>(std::min(count, des.Remaining())));
        for (int32_t i = 0; i < count; ++i) {
            E e{};
            Read(des, e);
            v->push_back(std::move(e));
        }
    }
    template <class E>
    static void Read(BJDeserializer& des, TableDict<E>& v) {
        int32_t count = des.ReadDictionary();
        if (count < 0) {
            v = nullptr;
            return;
        }
        v = std::make_shared<TableDictionary<E>>();
        v->reserve(static_cast<size_t>(std::min(count, des.Remaining() / 2)));
        for (int32_t i = 0; i < count; ++i) {
            int32_t key = des.ReadInt();
            E e{};
            Read(des, e);
            v->Set(key, std::move(e));
        }
    }

    // Binary write
    static void Write(BJSerializer& ser, int32_t v) { ser.WriteInt(v); }
    static void Write(BJSerializer& ser, bool v) { ser.WriteBool(v); }
    static void Write(BJSerializer& ser, double v) { ser.WriteDouble(v); }
    static void Write(BJSerializer& ser, const TableText& v) { ser.WriteString(v); }
    template <TableRecordClass R>
    static void Write(BJSerializer& ser, const std::shared_ptr<R>& v) {
        if (v) {
            v->BinarySerialize(ser);
        } else {
            ser.WriteNull();
        }
    }
    template <class E>
    static void Write(BJSerializer& ser, const TableList<E>& v) {
        if (!v) {
            ser.WriteNull();
            return;
        }
        ser.WriteArray(static_cast<int32_t>(v->size()));
        for (const E& e : *v) Write(ser, e);
    }
    template <class E>
    static void Write(BJSerializer& ser, const TableDict<E>& v) {
        if (!v) {
            ser.WriteNull();
            return;
        }
        ser.WriteDictionary(static_cast<int32_t>(v->size()));
        for (const auto& [key, e] : *v) {
            ser.WriteInt(key);
            Write(ser, e);
        }
    }

    // Deep copy: the copy shares no list, record or dictionary with its source; absent stays absent.
    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_same_v<T, TableText>) static void Copy(T& dst, const T& src) {
        dst = src;
    }
    template <TableRecordClass R>
    static void Copy(std::shared_ptr<R>& dst, const std::shared_ptr<R>& src) {
        dst = src ? src->Duplicate() : nullptr;
    }
    template <class E>
    static void Copy(TableList<E>& dst, const TableList<E>& src) {
        if (!src) {
            dst = nullptr;
            return;
        }
        auto copy = std::make_shared<std::vector<E>>();
        copy->reserve(src->size());
        for (const E& e : *src) {
            E c{};
            Copy(c, e);
            copy->push_back(std::move(c));
        }
        dst = std::move(copy);
    }
    template <class E>
    static void Copy(TableDict<E>& dst, const TableDict<E>& src) {
        if (!src) {
            dst = nullptr;
            return;
        }
        auto copy = std::make_shared<TableDictionary<E>>();
        copy->reserve(src->size());
        for (const auto& [key, e] : *src) {
            E c{};
            Copy(c, e);
            copy->Set(key, std::move(c));
        }
        dst = std::move(copy);
    }
};

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] JSON codec
// ---------------------------------------------------------------------------------------------------------------
// Reading goes through the safe accessors, which never fail; the failures here are the structural ones (a list or
// dictionary key tested on an absent object, a list that is not an array, a dictionary that is not an object).
// They are raised as TableJsonError and caught by the record's own Deserialize.

class TableJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How a JSON number becomes a double field. The game reads in single precision, widened (0.1 gives
// 0.10000000149011612); the table compiler takes the shortest decimal of that float instead, so that a table
// authored as 0.1 holds the double 0.1.
enum class JsonDoubles { Single, Decimal };

// The single-precision value as a double, by the rule of `mode`.
double WidenJsonFloat(float value, JsonDoubles mode);

// Logs a failure caught by a record's JSON read (debug builds only).
void LogTableJsonFailure(const std::exception& e);

struct TableJsonCodec {
    using Object = const JsonObject*;

    static void Read(Object obj, const char* key, int32_t& v, JsonDoubles) {
        v = Json::Deserializer::SafeInt(obj, key, v);
    }
    static void Read(Object obj, const char* key, bool& v, JsonDoubles) {
        v = Json::Deserializer::SafeBool(obj, key, v);
    }
    static void Read(Object obj, const char* key, double& v, JsonDoubles mode) {
        v = WidenJsonFloat(Json::Deserializer::SafeFloat(obj, key, static_cast<float>(v)), mode);
    }
    static void Read(Object obj, const char* key, TableText& v, JsonDoubles) {
        v = Json::Deserializer::SafeString(obj, key, v ? std::string_view(*v) : std::string_view());
    }
    template <TableRecordClass R>
    static void Read(Object obj, const char* key, std::shared_ptr<R>& v, JsonDoubles mode) {
        v = R::Deserialize(Json::Deserializer::SafeObject(obj, key), mode);
    }
    template <class E>
    static void Read(Object obj, const char* key, TableList<E>& v, JsonDoubles mode) {
        v = std::make_shared<std::vector<E>>();
        const JsonValue* value = ContainerValue(obj, key);
        if (!value) return;
        const JsonArray* array = value->GetArray();
        if (!array) throw TableJsonError(std::string("\"") + key + "\" is not an array");
        v->reserve(array->size());
        for (const JsonValue& e : *array) v->push_back(Element<E>(e, mode));
    }
    template <class E>
    static void Read(Object obj, const char* key, TableDict<E>& v, JsonDoubles mode) {
        v = std::make_shared<TableDictionary<E>>();
        const JsonValue* value = ContainerValue(obj, key);
        if (!value) return;
        const JsonObject* members = value->GetObject();
        if (!members) throw TableJsonError(std::string("\"") + key + "\" is not an object");
        FillDictionary(*members, *v, mode);
    }

    // Elements of lists and values of dictionaries, converted as loosely typed values.
    template <class E>
    static E Element(const JsonValue& e, JsonDoubles mode) {
        if constexpr (std::is_same_v<E, int32_t>) {
            return e.IsInt() ? e.AsInt() : Utils::ParseInt(e.ToString());
        } else if constexpr (std::is_same_v<E, double>) {
            return WidenJsonFloat(
                e.IsFloat() ? Utils::ParseFloat(FloatToText(e.AsFloat())) : Utils::ParseFloat(e.ToString()), mode);
        } else {
            static_assert(IsRecordPtr<E>::value, "list elements are integers, doubles or records");
            return E::element_type::Deserialize(e, mode);
        }
    }

    // Member names are ids in decimal; a later member replaces an earlier one with the same id.
    template <class E>
    static void FillDictionary(const JsonObject& members, TableDictionary<E>& dict, JsonDoubles mode) {
        dict.reserve(members.size());
        for (const auto& [name, value] : members) dict.Set(Utils::ParseInt(name), Element<E>(value, mode));
    }

    // The value under a list or dictionary key, or null when missing or null. Testing a key of an absent object
    // is a failure, as the family's reading rules have it.
    static const JsonValue* ContainerValue(Object obj, const char* key) {
        if (!obj) throw TableJsonError(std::string("no object to read \"") + key + "\" from");
        const JsonValue* value = obj->Find(key);
        return value && !value->IsNull() ? value : nullptr;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// [SECTION] Record base
// ---------------------------------------------------------------------------------------------------------------

template <class R>
class TableRecord : public JSerializable {
  public:
    // JSON tree: never fails and never answers absent; a failure is logged and the record comes back as filled
    // so far (fields not reached keep their initial values).
    static RecordPtr<R> Deserialize(const JsonValue& val, JsonDoubles mode = JsonDoubles::Single);
    static TableList<RecordPtr<R>> DeserializeList(const JsonValue& val, JsonDoubles mode = JsonDoubles::Single);
    static TableDict<RecordPtr<R>> DeserializeDictionary(const JsonValue& val, JsonDoubles mode = JsonDoubles::Single);

    // JSON text: every field in declaration order, each as the JSON writer gives its value, no white space.
    std::string Serialize() const override;

    // Binary form: the object tag (20 for an absent record), then every field in declaration order.
    static RecordPtr<R> BinaryDeserialize(BJDeserializer& des);
    static TableList<RecordPtr<R>> BinaryDeserializeList(BJDeserializer& des);
    static TableDict<RecordPtr<R>> BinaryDeserializeDictionary(BJDeserializer& des);

    // The table compiler's writer: the exact inverse of BinaryDeserialize.
    void BinarySerialize(BJSerializer& ser) const;
    static void BinarySerializeList(BJSerializer& ser, const TableList<RecordPtr<R>>& list);
    static void BinarySerializeDictionary(BJSerializer& ser, const TableDict<RecordPtr<R>>& dict);

    RecordPtr<R> Duplicate() const;
    void CopyFrom(const R& data);

  protected:
    // The all-fields constructors go through this, so their parameters must follow the field list.
    template <class... Args>
    void AssignFields(Args&&... args) {
        static_assert(sizeof...(Args) == FieldCount<R>(), "one argument per field");
        AssignFrom(std::index_sequence_for<Args...>{}, std::forward<Args>(args)...);
    }

  private:
    const R& Self() const { return static_cast<const R&>(*this); }

    template <size_t... I, class... Args>
    void AssignFrom(std::index_sequence<I...>, Args&&... args) {
        constexpr auto fields = R::Fields();
        static_assert(
            (std::is_same_v<std::remove_cvref_t<Args>,
                            std::remove_cvref_t<decltype(std::declval<R&>().*(std::get<I>(fields).member))>> &&
             ...),
            "the all-fields constructor takes the fields' types in declaration order");
        R& self = static_cast<R&>(*this);
        ((self.*(std::get<I>(fields).member) = std::forward<Args>(args)), ...);
    }
};

// The operations are defined out of the class, so they are not inline: a record header's extern declaration then
// keeps every other file from compiling them again (an inline function would be compiled wherever it is used).

template <class R>
RecordPtr<R> TableRecord<R>::Deserialize(const JsonValue& val, JsonDoubles mode) {
    auto record = std::make_shared<R>();
    try {
        const JsonObject* obj = nullptr;
        if (!val.IsNull()) {
            obj = val.GetObject();
            if (!obj) throw TableJsonError("a record's JSON value is not an object");
        }
        ForEachField<R>(
            [&](const auto& field) { TableJsonCodec::Read(obj, field.name, (*record).*(field.member), mode); });
    } catch (const std::exception& e) {
        LogTableJsonFailure(e);
    }
    return record;
}

template <class R>
TableList<RecordPtr<R>> TableRecord<R>::DeserializeList(const JsonValue& val, JsonDoubles mode) {
    auto list = std::make_shared<std::vector<RecordPtr<R>>>();
    try {
        const JsonArray* array = val.GetArray();
        if (!array) throw TableJsonError("a record list's JSON value is not an array");
        list->reserve(array->size());
        for (const JsonValue& e : *array) list->push_back(Deserialize(e, mode));
    } catch (const std::exception& e) {
        LogTableJsonFailure(e);
    }
    return list;
}

template <class R>
TableDict<RecordPtr<R>> TableRecord<R>::DeserializeDictionary(const JsonValue& val, JsonDoubles mode) {
    auto dict = std::make_shared<TableDictionary<RecordPtr<R>>>();
    try {
        const JsonObject* members = val.GetObject();
        if (!members) throw TableJsonError("a record dictionary's JSON value is not an object");
        TableJsonCodec::FillDictionary(*members, *dict, mode);
    } catch (const std::exception& e) {
        LogTableJsonFailure(e);
    }
    return dict;
}

template <class R>
std::string TableRecord<R>::Serialize() const {
    Json::Serializer out;
    out.builder += '{';
    bool first = true;
    ForEachField<R>([&](const auto& field) {
        if (!first) out.builder += ',';
        first = false;
        out.builder += '"';
        out.builder += field.name;
        out.builder += "\":";
        out.SerializeValue(Self().*(field.member));
    });
    out.builder += '}';
    return std::move(out.builder);
}

template <class R>
RecordPtr<R> TableRecord<R>::BinaryDeserialize(BJDeserializer& des) {
    if (!des.ReadObject()) return nullptr;
    auto record = std::make_shared<R>();
    ForEachField<R>([&](const auto& field) { TableFieldCodec::Read(des, (*record).*(field.member)); });
    return record;
}

template <class R>
TableList<RecordPtr<R>> TableRecord<R>::BinaryDeserializeList(BJDeserializer& des) {
    TableList<RecordPtr<R>> list;
    TableFieldCodec::Read(des, list);
    return list;
}

template <class R>
TableDict<RecordPtr<R>> TableRecord<R>::BinaryDeserializeDictionary(BJDeserializer& des) {
    TableDict<RecordPtr<R>> dict;
    TableFieldCodec::Read(des, dict);
    return dict;
}

template <class R>
void TableRecord<R>::BinarySerialize(BJSerializer& ser) const {
    ser.WriteObject();
    ForEachField<R>([&](const auto& field) { TableFieldCodec::Write(ser, Self().*(field.member)); });
}

template <class R>
void TableRecord<R>::BinarySerializeList(BJSerializer& ser, const TableList<RecordPtr<R>>& list) {
    TableFieldCodec::Write(ser, list);
}

template <class R>
void TableRecord<R>::BinarySerializeDictionary(BJSerializer& ser, const TableDict<RecordPtr<R>>& dict) {
    TableFieldCodec::Write(ser, dict);
}

template <class R>
RecordPtr<R> TableRecord<R>::Duplicate() const {
    auto copy = std::make_shared<R>();
    copy->CopyFrom(Self());
    return copy;
}

template <class R>
void TableRecord<R>::CopyFrom(const R& data) {
    ForEachField<R>([&](const auto& field) {
        TableFieldCodec::Copy(static_cast<R&>(*this).*(field.member), data.*(field.member));
    });
}

}  // namespace zb
