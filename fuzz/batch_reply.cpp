// The batch reply on arbitrary bytes, as they come from the network: the JSON reader either parses them or raises
// JsonException, and the mapping to the reply record takes any tree without failing. A reply without a "responses"
// array reads as result 0 (a failed batch), and the record never holds more responses or pets than the reply.
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "fuzz/FuzzSupport.h"
#include "net/ConnectionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zb::fuzz::QuietLog();
    const std::optional<zb::JsonValue> parsed = zb::fuzz::ParsedJson(data, size);
    if (!parsed) return 0;
    const zb::JsonValue& reply = *parsed;
    std::string problem;
    const auto result = zb::ConnectionManager::ActionRawResult::Deserialize(reply, problem);
    const zb::JsonObject* obj = reply.GetObject();
    const zb::JsonValue* responses = obj ? obj->Find("responses") : nullptr;
    const zb::JsonValue* pets = obj ? obj->Find("pets") : nullptr;
    if (!(responses && responses->GetArray()) && result.result != 0)
        zb::fuzz::Fail("a reply without a responses array did not read as a failed batch");
    const size_t givenResponses = responses && responses->GetArray() ? responses->GetArray()->size() : 0;
    if (result.responses.size() > givenResponses) zb::fuzz::Fail("more responses than the reply holds");
    const size_t givenPets = pets && pets->GetArray() ? pets->GetArray()->size() : 0;
    if (result.pets.size() > givenPets) zb::fuzz::Fail("more pets than the reply holds");
    for (const auto& pet : result.pets)
        if (!pet) zb::fuzz::Fail("an empty pet record was kept");
    return 0;
}
