// One player action reported to the game server, and the server's answer to one action. Both travel as JSON text:
// in the server requests and, for the actions not yet confirmed, in the stored settings ("localHistory").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JSerializable.h"
#include "core/JsonValue.h"

namespace zb {

class ActionData : public JSerializable {
  public:
    int64_t id = 0;      // local id, given when the action is queued; unique per device until the history is cleared
    int32_t action = 0;  // an ACTION_* code
    int32_t intParam1 = 0;
    int32_t intParam2 = 0;
    int32_t intParam3 = 0;
    int32_t intParam4 = 0;
    std::vector<int32_t> intList;
    std::vector<std::string> strList;
    std::string stringParam1;
    std::string stringParam2;
    std::string stringParam3;
    std::string stringParam4;
    int64_t longParam1 = 0;
    int32_t timeParam1 = 0;  // Unix s at which the action was queued

    ActionData() = default;
    explicit ActionData(int32_t action) : action(action) {}

    // Always id, action and time; every other member only when it is not zero or empty.
    std::string Serialize() const override;
    // Reads in member order; the first member of the wrong shape ends the reading silently, the rest stays default.
    static std::shared_ptr<ActionData> Deserialize(const JsonValue& obj);
    std::shared_ptr<ActionData> Clone() const { return std::make_shared<ActionData>(*this); }
};

class ActionResponse {
  public:
    int64_t id = 0;  // the id of the action it answers
    int32_t intParam1 = 0;
    int32_t intParam2 = 0;
    int32_t intParam3 = 0;
    int32_t intParam4 = 0;
    std::string stringParam1;
    std::string stringParam2;
    int64_t longParam1 = 0;
    std::vector<int32_t> intList;

    static std::shared_ptr<ActionResponse> Deserialize(const JsonValue& obj);
};

}  // namespace zb
