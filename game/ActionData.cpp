/*
 * Turns actions into JSON text and reads actions and server answers back from a parsed tree.
 * Writing builds the text by hand, each member ending in a comma. Reading starts from a default
 * object and fills it member by member, so the caller gets an object even when the input is not a
 * JSON object. Both readers share ReadIdAndInts(), while the list readers stop at the first
 * element of another type.
 */
#include "game/ActionData.h"

#include "core/Json.h"
#include "core/NumberText.h"

namespace zb {

namespace {

using D = Json::Deserializer;

constexpr const char* kIntKeys[] = {"intParam1", "intParam2", "intParam3", "intParam4"};

// Keys go in unescaped, so they must be plain names. Serialize() relies on the comma left at the
// end for its last step.
void AppendInt(std::string& out, const char* key, int64_t value) {
    out += '"';
    out += key;
    out += "\":";
    AppendIntText(out, value);
    out += ',';
}

// Elements must have the list's type; false ends the reading.
bool ReadInts(const JsonValue* value, std::vector<int32_t>& out) {
    const JsonArray* array = value ? value->GetArray() : nullptr;
    if (!array) return false;
    for (const JsonValue& e : *array) {
        // Elements before a bad one stay in the list: [4,"x"] leaves 4 in out and gives false.
        if (!e.IsInt()) return false;
        out.push_back(e.AsInt());
    }
    return true;
}

bool ReadTexts(const JsonValue* value, std::vector<std::string>& out) {
    const JsonArray* array = value ? value->GetArray() : nullptr;
    if (!array) return false;
    for (const JsonValue& e : *array) {
        const std::string* text = e.GetString();
        if (!text) return false;
        out.push_back(*text);
    }
    return true;
}

// The members that both records read first, in the same order: the id and the four integers.
void ReadIdAndInts(const JsonObject* o, int64_t& id, int32_t* (&&ints)[4]) {
    id = D::SafeLong(o, "id", id);
    // The field's present value is handed in as the fallback, so a missing integer keeps its
    // default.
    for (int i = 0; i < 4; ++i) *ints[i] = D::SafeInt(o, kIntKeys[i], *ints[i]);
}

}  // namespace

std::string ActionData::Serialize() const {
    std::string out = "{";
    AppendInt(out, "id", id);
    AppendInt(out, "action", action);
    AppendInt(out, "timeParam1", timeParam1);
    const int32_t ints[] = {intParam1, intParam2, intParam3, intParam4};
    for (int i = 0; i < 4; ++i) {
        if (ints[i] != 0) AppendInt(out, kIntKeys[i], ints[i]);
    }
    const std::string* texts[] = {&stringParam1, &stringParam2, &stringParam3, &stringParam4};
    const char* textKeys[] = {"stringParam1", "stringParam2", "stringParam3", "stringParam4"};
    for (int i = 0; i < 4; ++i) {
        if (texts[i]->empty()) continue;
        out += '"';
        out += textKeys[i];
        out += "\":";
        out += Json::Serialize(*texts[i]);
        out += ',';
    }
    if (longParam1 != 0) AppendInt(out, "longParam1", longParam1);
    if (!intList.empty()) out += "\"intList\":" + Json::Serialize(intList) + ",";
    if (!strList.empty()) out += "\"strList\":" + Json::Serialize(strList) + ",";
    // The last character is a comma here, since id, action and timeParam1 are written each time;
    // it becomes the closing brace, as in {"id":7,"action":2,"timeParam1":50}.
    out.back() = '}';
    return out;
}

std::shared_ptr<ActionData> ActionData::Deserialize(const JsonValue& obj) {
    auto a = std::make_shared<ActionData>();
    const JsonObject* o = obj.GetObject();
    if (!o) return a;
    ReadIdAndInts(o, a->id, {&a->intParam1, &a->intParam2, &a->intParam3, &a->intParam4});
    a->action = D::SafeInt(o, "action", a->action);  // the safe reads never fail, so their order is free
    // An absent list is fine. One of the wrong shape returns early: the id, the integers and the
    // action are kept, but intList, the texts, longParam1 and timeParam1 stay at their defaults.
    if (o->Contains("strList") && !ReadTexts(o->Find("strList"), a->strList)) return a;
    if (o->Contains("intList") && !ReadInts(o->Find("intList"), a->intList)) return a;
    a->stringParam1 = D::SafeString(o, "stringParam1", a->stringParam1);
    a->stringParam2 = D::SafeString(o, "stringParam2", a->stringParam2);
    a->stringParam3 = D::SafeString(o, "stringParam3", a->stringParam3);
    a->stringParam4 = D::SafeString(o, "stringParam4", a->stringParam4);
    a->longParam1 = D::SafeLong(o, "longParam1", a->longParam1);
    a->timeParam1 = D::SafeInt(o, "timeParam1", a->timeParam1);
    return a;
}

std::shared_ptr<ActionResponse> ActionResponse::Deserialize(const JsonValue& obj) {
    auto r = std::make_shared<ActionResponse>();
    const JsonObject* o = obj.GetObject();
    if (!o) return r;
    ReadIdAndInts(o, r->id, {&r->intParam1, &r->intParam2, &r->intParam3, &r->intParam4});
    r->stringParam1 = D::SafeString(o, "stringParam1", r->stringParam1);
    r->stringParam2 = D::SafeString(o, "stringParam2", r->stringParam2);
    r->longParam1 = D::SafeLong(o, "longParam1", r->longParam1);
    // The result can be ignored because nothing is read after the list; a missing one leaves
    // intList empty.
    ReadInts(o->Find("intList"), r->intList);
    return r;
}

}  // namespace zb
