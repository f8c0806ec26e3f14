// How the loopback game server changes a player's record: one action at a time, by the rule of the game code that
// queues it, and the pets' needs over time. The record is the JSON tree of the player's record with absolute times.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonValue.h"

namespace zb::test {

// One action as the server reads it from the client's JSON: strictly, so that a member of the wrong kind is
// reported instead of read as a default.
struct ServerAction {
    int64_t id = 0;
    int32_t action = 0;
    int32_t intParam[4] = {0, 0, 0, 0};
    std::vector<int32_t> intList;
    std::vector<std::string> strList;
    std::string stringParam[4];
    int64_t longParam1 = 0;
    int32_t timeParam1 = 0;

    // Null and `error` set when the tree is no action record (no integer "id" or "action", a member of the wrong
    // kind, or a member the record does not have).
    static std::optional<ServerAction> Read(const JsonValue& tree, std::string& error);
};

struct ServerPet {
    int32_t feedDelay = 3600;
    std::map<int32_t, int32_t> accessoryCost;  // accessory id -> coins
};
struct ServerProgression {
    int32_t amount = 1;
    int32_t numActions = 4;
    int32_t actionCost = 10;
    int32_t rewardCoins = 150;
    int32_t plusHappiness = 250;
};
struct ServerPowerup {
    int32_t id = 0;
    int32_t unlockLevel = 0;
    int32_t cost = 0;
};

class RecordRules {
  public:
    std::map<int32_t, ServerPet> pets;
    std::vector<ServerProgression> progression;
    std::vector<ServerPowerup> powerups;  // in table order
    // The main map's level ids in table order, as the client last listed them; the highest unlocked level counts
    // along it.
    std::vector<int32_t> mainLevels;

    // The game's own values (as data/tables holds them).
    static RecordRules Builtin();
    // Read from the authored tables PETS.json, PET_PROGRESSION.json and POWERUPS.json in `folder`; the built-in
    // values for a table that cannot be read (and `problem` says which).
    static RecordRules FromTables(const std::string& folder, std::string& problem);

    // Changes the record by the action and returns the server's response to it ("id" set). `now` is Unix s.
    JsonObject Apply(JsonObject& record, const ServerAction& action, int32_t now) const;
    // The pets' needs that came with time since the record was last looked at (docs/pet-needs.md).
    void PetNeeds(JsonObject& record, int32_t now) const;

    // New wheel data: eight segments and the prizes of both wheels, drawn from `seed`.
    static JsonObject NewWheel(uint32_t seed, int32_t now);
    // The first level of the main map not completed, else the last; 1 without a level list.
    int32_t HighestUnlockedLevel(const JsonObject& record) const;

    static constexpr int32_t MAX_LIVES = 5;
    static constexpr int32_t MAX_PET_HAPPINESS = 1000;
};

// Helpers over the record tree.
int32_t IntOf(const JsonObject& o, const char* key, int32_t def = 0);
JsonObject& ObjectAt(JsonObject& o, const char* key);
JsonArray& ArrayAt(JsonObject& o, const char* key);

}  // namespace zb::test
