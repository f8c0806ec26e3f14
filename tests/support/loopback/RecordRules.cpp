// The server's rules for the player's record, action by action (the codes of the game's server queue), the new
// wheel, the pets' needs, and the strict reader of one action.
#include "tests/support/loopback/RecordRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/Json.h"
#include "core/LCG.h"

namespace zb::test {

namespace {

// Action codes of the game's server queue.
enum : int32_t {
    LEVEL_STARTED = 1,
    LEVEL_COMPLETED = 2,
    POWERUP_USED = 3,
    POWERUP_BOUGHT = 4,
    TUTORIAL_DONE = 5,
    PUSH_TOKEN_IOS = 6,
    PUSH_TOKEN_ANDROID = 7,
    UPDATE_STATS = 8,
    INCREMENT_TRIES = 9,
    GET_WHEEL = 10,
    CRACKERS_BOUGHT = 12,
    LIVES_BOUGHT = 16,
    ACCESSORY_BOUGHT = 17,
    ACCESSORIES_ACTIVE = 18,
    PET_HAPPINESS_ACTION = 19,
    SETTINGS_UPDATE = 92,
};
// The REWARD values are the "type" of a prize, both on the wheel and in the answer to a pet
// action; POWERUP_BOOSTER1 is a powerup id.
constexpr int32_t REWARD_COINS = 1, REWARD_POWERUPS = 3, REWARD_LIVES = 5, POWERUP_BOOSTER1 = 1;
constexpr int32_t POWERUP_BUY_AMOUNT = 3, BUY_LIVES_COST = 900, CRACKERS_COST = 290, CRACKERS_AMOUNT = 100;
// Bits that add up in a pet's "state": 3 means hungry and dirty.
constexpr int32_t PET_HUNGRY = 1, PET_DIRTY = 2, PET_UNHAPPY = 4;

// A missing member is no error: `out` keeps the value it had, and only a member of the wrong type
// fails. ReadLong and ReadText follow the same rule.
bool ReadInt(const JsonObject& o, const char* key, int32_t& out, std::string& error) {
    const JsonValue* v = o.Find(key);
    if (!v) return true;
    if (!v->IsInt()) {
        error = std::string("\"") + key + "\" is not a 32-bit integer";
        return false;
    }
    out = v->AsInt();
    return true;
}
bool ReadLong(const JsonObject& o, const char* key, int64_t& out, std::string& error) {
    const JsonValue* v = o.Find(key);
    if (!v) return true;
    // The parser gives a number as an int or a long, and both are accepted here.
    if (!v->IsInt() && !v->IsLong()) {
        error = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    out = v->AsLong();
    return true;
}
bool ReadText(const JsonObject& o, const char* key, std::string& out, std::string& error) {
    const JsonValue* v = o.Find(key);
    if (!v) return true;
    if (!v->IsString()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = v->AsString();
    return true;
}

// Gives the first match, or null. The pointer leads into the list, so look the entry up again
// after adding to the list.
JsonObject* FindIn(JsonArray& list, const char* key, int32_t id) {
    for (JsonValue& v : list) {
        JsonObject* o = v.GetObject();
        if (o && IntOf(*o, key) == id) return o;
    }
    return nullptr;
}

// The result does not go below `floor`: 100 coins with a delta of -290 become 0, not -190. Apply's
// purchases rely on this, as they do not check the balance first.
void AddInt(JsonObject& o, const char* key, int32_t delta, int32_t floor = 0) {
    o.Set(key, std::max(floor, IntOf(o, key) + delta));
}

// Throws when the file cannot be opened, and lets the parser's exceptions through; FromTables
// catches both.
JsonValue ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::Deserialize(text.str());
}

// The rows of an authored table, a dictionary by id or a list.
std::vector<const JsonObject*> Rows(const JsonValue& table) {
    // The pointers lead into `table`, so the caller must keep it in a variable for as long as the
    // rows are used. Rows that are not objects are left out.
    std::vector<const JsonObject*> rows;
    const JsonObject* t = table.GetObject();
    const JsonValue* r = t ? t->Find("rows") : nullptr;
    if (!r) throw std::runtime_error("no rows");
    if (const JsonObject* byId = r->GetObject()) {
        for (const auto& [id, row] : *byId)
            if (row.GetObject()) rows.push_back(row.GetObject());
    } else if (const JsonArray* list = r->GetArray()) {
        for (const JsonValue& row : *list)
            if (row.GetObject()) rows.push_back(row.GetObject());
    }
    return rows;
}

}  // namespace

// A value of another type, a 64-bit integer included, counts as missing and gives `def`.
int32_t IntOf(const JsonObject& o, const char* key, int32_t def) {
    const JsonValue* v = o.Find(key);
    return v && v->IsInt() ? v->AsInt() : def;
}

// Makes the member when it is missing and replaces it when it is of another type, so the caller
// can write to it without checks. The reference leads into `o`. ArrayAt does the same for arrays.
JsonObject& ObjectAt(JsonObject& o, const char* key) {
    JsonValue* v = o.Find(key);
    if (!v || !v->IsObject()) v = &o.Set(key, JsonObject());
    return *v->GetObject();
}

JsonArray& ArrayAt(JsonObject& o, const char* key) {
    JsonValue* v = o.Find(key);
    if (!v || !v->IsArray()) v = &o.Set(key, JsonArray());
    return *v->GetArray();
}

// Checks the whole action before anything is applied: on the first problem it fills `error` and
// returns nothing, so a caller does not see a half-read action.
std::optional<ServerAction> ServerAction::Read(const JsonValue& tree, std::string& error) {
    const JsonObject* o = tree.GetObject();
    if (!o) {
        error = "an action is not an object";
        return std::nullopt;
    }
    const JsonValue* id = o->Find("id");
    const JsonValue* code = o->Find("action");
    if (!id || !(id->IsInt() || id->IsLong()) || !code || !code->IsInt()) {
        error = "an action has no integer \"id\" and \"action\"";
        return std::nullopt;
    }
    // A member outside this list rejects the action, so a misspelt name such as "intParam5" is
    // reported instead of ignored.
    static const char* const known[] = {"id",           "action",       "intParam1",  "intParam2",    "intParam3",
                                        "intParam4",    "intList",      "strList",    "stringParam1", "stringParam2",
                                        "stringParam3", "stringParam4", "longParam1", "timeParam1"};
    for (const auto& [key, value] : *o) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            error = "an action has the unknown member \"" + key + "\"";
            return std::nullopt;
        }
    }
    ServerAction a;
    a.id = id->AsLong();
    a.action = code->AsInt();
    // The names run in step with the indexes: "intParam1" is read into intParam[0], and so on.
    // Members that are absent keep the defaults of ServerAction.
    static const char* const ints[] = {"intParam1", "intParam2", "intParam3", "intParam4"};
    static const char* const texts[] = {"stringParam1", "stringParam2", "stringParam3", "stringParam4"};
    for (int i = 0; i < 4; ++i) {
        if (!ReadInt(*o, ints[i], a.intParam[i], error) || !ReadText(*o, texts[i], a.stringParam[i], error))
            return std::nullopt;
    }
    if (!ReadLong(*o, "longParam1", a.longParam1, error) || !ReadInt(*o, "timeParam1", a.timeParam1, error))
        return std::nullopt;
    if (const JsonValue* list = o->Find("intList")) {
        if (!list->IsArray()) {
            error = "\"intList\" is not an array";
            return std::nullopt;
        }
        // One wrong element rejects the action; elements are not skipped, since that would shift
        // the rest.
        for (const JsonValue& v : list->AsArray()) {
            if (!v.IsInt()) {
                error = "\"intList\" holds a value that is no 32-bit integer";
                return std::nullopt;
            }
            a.intList.push_back(v.AsInt());
        }
    }
    if (const JsonValue* list = o->Find("strList")) {
        if (!list->IsArray()) {
            error = "\"strList\" is not an array";
            return std::nullopt;
        }
        for (const JsonValue& v : list->AsArray()) {
            if (!v.IsString()) {
                error = "\"strList\" holds a value that is no string";
                return std::nullopt;
            }
            a.strList.push_back(v.AsString());
        }
    }
    return a;
}

RecordRules RecordRules::Builtin() {
    RecordRules r;
    // Each pet has its feedDelay, then the cost of each accessory by id: accessory 2 of pet 1
    // costs 900.
    r.pets[1] = {3600, {{1, 500}, {2, 900}, {3, 1400}}};
    r.pets[2] = {5400, {{1, 600}, {2, 1000}, {3, 1800}}};
    r.pets[3] = {7200, {{1, 700}, {2, 1200}, {3, 2000}}};
    // The columns are amount, numActions, actionCost, rewardCoins and plusHappiness. Rows must
    // stand in rising order of amount, because Apply takes the first one that is large enough.
    r.progression = {{1, 4, 10, 150, 250}, {3, 5, 15, 200, 200}, {10, 6, 20, 300, 170}};
    // The columns are id, unlockLevel and cost.
    r.powerups = {{1, 5, 600}, {2, 8, 800}, {3, 11, 1000}, {4, 12, 900}};
    return r;
}

// Starts from the built-in rules and replaces them table by table. Each table has its own try
// block, so one that cannot be read keeps its built-in rows and adds a note to `problem`, while
// the others are still loaded.
RecordRules RecordRules::FromTables(const std::string& folder, std::string& problem) {
    RecordRules r = Builtin();
    try {
        // Filled aside and assigned only at the end, so an exception halfway does not leave a
        // mixture of authored and built-in pets.
        std::map<int32_t, ServerPet> pets;
        const JsonValue table = ReadFile(folder + "/PETS.json");
        for (const JsonObject* row : Rows(table)) {
            ServerPet pet;
            pet.feedDelay = IntOf(*row, "feedDelay", pet.feedDelay);
            if (const JsonValue* accs = row->Find("accessories"); accs && accs->IsArray()) {
                for (const JsonValue& acc : accs->AsArray())
                    if (const JsonObject* a = acc.GetObject()) pet.accessoryCost[IntOf(*a, "id")] = IntOf(*a, "cost");
            }
            pets[IntOf(*row, "id")] = pet;
        }
        r.pets = pets;
    } catch (const std::exception& e) {
        problem += std::string("PETS.json: ") + e.what() + "; ";
    }
    try {
        std::vector<ServerProgression> rows;
        const JsonValue table = ReadFile(folder + "/PET_PROGRESSION.json");
        for (const JsonObject* row : Rows(table)) {
            rows.push_back({IntOf(*row, "amount"), IntOf(*row, "numActions"), IntOf(*row, "actionCost"),
                            IntOf(*row, "rewardCoins"), IntOf(*row, "plusHappiness")});
        }
        // An empty table does not replace the built-in progression. Pets and powerups are replaced
        // even by an empty one.
        if (!rows.empty()) r.progression = rows;
    } catch (const std::exception& e) {
        problem += std::string("PET_PROGRESSION.json: ") + e.what() + "; ";
    }
    try {
        std::vector<ServerPowerup> rows;
        const JsonValue table = ReadFile(folder + "/POWERUPS.json");
        for (const JsonObject* row : Rows(table))
            rows.push_back({IntOf(*row, "id"), IntOf(*row, "unlockLevel"), IntOf(*row, "cost")});
        r.powerups = rows;
    } catch (const std::exception& e) {
        problem += std::string("POWERUPS.json: ") + e.what() + "; ";
    }
    return r;
}

// Goes through mainLevels in order and returns the first level without a star. With levels 1, 2, 3
// and stars only on 1, the result is 2. When all have stars it is the last level, and with no
// levels at all it is 1.
int32_t RecordRules::HighestUnlockedLevel(const JsonObject& record) const {
    auto completed = [&](int32_t levelId) {
        const JsonValue* maps = record.Find("maps");
        const JsonValue* main = maps && maps->IsObject() ? maps->AsObject().Find("1") : nullptr;
        if (!main || !main->IsArray()) return false;
        for (const JsonValue& v : main->AsArray()) {
            const JsonObject* level = v.GetObject();
            // An entry can exist with 0 stars, as INCREMENT_TRIES creates one, so being in the
            // list does not yet mean completed.
            if (level && IntOf(*level, "id") == levelId) return IntOf(*level, "stars") > 0;
        }
        return false;
    };
    for (int32_t id : mainLevels)
        if (!completed(id)) return id;
    return mainLevels.empty() ? 1 : mainLevels.back();
}

// The same seed and time give the same wheel. The order of the draws is part of that: one for each
// of the eight items, then the prize, then the end-game prize.
JsonObject RecordRules::NewWheel(uint32_t seed, int32_t now) {
    // Drops the top bit, so that the cast to a signed number cannot turn negative.
    LCG lcg(static_cast<int32_t>(seed & 0x7fffffffu));
    static const int32_t kinds[][2] = {{REWARD_COINS, 50},  {REWARD_COINS, 100}, {REWARD_POWERUPS, 1},
                                       {REWARD_LIVES, 1},   {REWARD_COINS, 200}, {REWARD_POWERUPS, 2},
                                       {REWARD_COINS, 500}, {REWARD_LIVES, 2}};
    JsonArray items;
    for (const auto& kind : kinds) {
        // The 8 is the number of rows in `kinds` and must change with it. A draw of 37 gives row
        // 5, two powerups.
        const auto& end = kinds[lcg.NextInt100() % 8];
        items.push_back(
            JsonObject{{"type", kind[0]}, {"param", kind[1]}, {"typeEndGame", end[0]}, {"paramEndGame", end[1]}});
    }
    // Prizes come from the same rows as the items, so the normal prize is always one that the
    // wheel shows.
    const auto& prize = kinds[lcg.NextInt100() % 8];
    const auto& endPrize = kinds[lcg.NextInt100() % 8];
    return JsonObject{{"isDone", false},
                      {"validTo", now + 24 * 3600},
                      {"items", std::move(items)},
                      {"rewardType", prize[0]},
                      {"rewardParam", prize[1]},
                      {"endGameRewardType", endPrize[0]},
                      {"endGameRewardParam", endPrize[1]}};
}

// Only adds needs; they are taken away by PET_HAPPINESS_ACTION in Apply. Locked pets are skipped,
// and a record without a pet list is left as it is.
void RecordRules::PetNeeds(JsonObject& record, int32_t now) const {
    JsonValue* list = record.Find("pets");
    if (!list || !list->IsArray()) return;
    for (JsonValue& v : *list->GetArray()) {
        JsonObject* pet = v.GetObject();
        const JsonValue* isUnlocked = pet ? pet->Find("isUnlocked") : nullptr;
        if (!isUnlocked || !isUnlocked->AsBool()) continue;
        const int32_t due = IntOf(*pet, "nextCollectTime");
        const auto info = pets.find(IntOf(*pet, "id"));
        // Held in 64 bits so that due + 2 * delay below cannot overflow. A pet missing from the
        // rules gets 3600, and a delay of 0 or less counts as 1.
        const int64_t delay = info == pets.end() ? 3600 : std::max(1, info->second.feedDelay);
        int32_t state = IntOf(*pet, "state");
        // With a due time of 10000 and a delay of 3600, the pet is hungry from 10000, dirty from
        // 13600 and unhappy from 17200. A due time of 0 means hungry, but adds neither of the
        // other two.
        if (due == 0 || now >= due) state |= PET_HUNGRY;
        if (due > 0 && now >= due + delay) state |= PET_DIRTY;
        if (due > 0 && now >= due + 2 * delay) state |= PET_UNHAPPY;
        pet->Set("state", state);
    }
}

// Changes `record` in place and returns the answer, which carries the action's id and, for the
// wheel and the pet actions, their results. What p1 and p2 stand for depends on the action code.
JsonObject RecordRules::Apply(JsonObject& record, const ServerAction& a, int32_t now) const {
    JsonObject response{{"id", a.id}};
    const int32_t p1 = a.intParam[0], p2 = a.intParam[1];
    // Finds the powerup's entry or adds one with amount 0, so that callers can change the amount
    // straight away. The reference leads into the list and should be used before the list grows
    // again.
    auto powerup = [&](int32_t id) -> JsonObject& {
        JsonArray& list = ArrayAt(record, "powerups");
        if (JsonObject* o = FindIn(list, "id", id)) return *o;
        list.push_back(JsonObject{{"id", id}, {"amount", 0}});
        return *list.back().GetObject();
    };
    auto accessories = [&](int32_t petId) -> JsonObject& {
        JsonArray& list = ArrayAt(record, "petAccessories");
        if (JsonObject* o = FindIn(list, "petId", petId)) return *o;
        list.push_back(
            JsonObject{{"petId", petId}, {"accessoriesOwned", JsonArray()}, {"accessoriesActive", JsonArray()}});
        return *list.back().GetObject();
    };
    // Text that does not parse, or that is not an object, leaves the former value in place; the
    // action is still answered.
    auto setTexts = [&](const char* key, const std::string& text) {
        try {
            JsonValue tree = Json::Deserialize(text);
            if (tree.IsObject()) record.Set(key, std::move(tree));
        } catch (const std::exception&) {
        }
    };
    switch (a.action) {
        case LEVEL_STARTED: {
            const int32_t lives = IntOf(record, "lives");
            // The time is noted only when the count drops from full. Later starts leave it alone,
            // so a period that is already running is not begun again.
            if (lives >= MAX_LIVES) record.Set("lastLifeTime", now);
            if (lives > 0) record.Set("lives", lives - 1);
            break;
        }
        case LEVEL_COMPLETED:
        case INCREMENT_TRIES: {
            // p1 is the map and p2 the level. Maps are keyed by text, so map 1 is stored under
            // "1", the key that HighestUnlockedLevel reads.
            JsonArray& levels = ArrayAt(ObjectAt(record, "maps"), std::to_string(p1).c_str());
            JsonObject* level = FindIn(levels, "id", p2);
            if (!level) {
                levels.push_back(JsonObject{{"id", p2}, {"stars", 0}, {"score", 0}, {"tries", 0}});
                // Taken from the list itself, since push_back stored its own object there.
                level = levels.back().GetObject();
            }
            if (a.action == INCREMENT_TRIES) {
                AddInt(*level, "tries", 1);
            } else {
                // Keeps the best result: after 3 stars, a replay with 2 leaves 3. The score is
                // treated the same way, independently of the stars.
                level->Set("stars", std::max(IntOf(*level, "stars"), a.intParam[2]));
                level->Set("score", std::max(IntOf(*level, "score"), a.intParam[3]));
            }
            break;
        }
        case POWERUP_USED:
            AddInt(powerup(p1), "amount", -1);
            break;
        // With the built-in rules, buying powerup 1 with 1000 coins leaves 400 and adds three to
        // its amount.
        case POWERUP_BOUGHT: {
            for (const ServerPowerup& item : powerups)
                if (item.id == p1) AddInt(record, "coins", -item.cost);
            AddInt(powerup(p1), "amount", POWERUP_BUY_AMOUNT);
            break;
        }
        case TUTORIAL_DONE: {
            JsonArray& done = ArrayAt(record, "tutorialsDone");
            // The search makes a repeated action harmless: the step is stored once.
            if (std::find(done.begin(), done.end(), JsonValue(p1)) == done.end()) done.push_back(p1);
            break;
        }
        case PUSH_TOKEN_IOS:
        case PUSH_TOKEN_ANDROID: {
            JsonArray& tokens = ArrayAt(record, a.action == PUSH_TOKEN_IOS ? "pushTokensIos" : "pushTokensAndroid");
            const JsonValue token(a.stringParam[0]);
            // An empty token is ignored, and a known one is not stored twice.
            if (!a.stringParam[0].empty() && std::find(tokens.begin(), tokens.end(), token) == tokens.end())
                tokens.push_back(token);
            break;
        }
        case UPDATE_STATS:
            setTexts("stats", a.stringParam[0]);
            break;
        case SETTINGS_UPDATE:
            setTexts("settings", a.stringParam[0]);
            break;
        case GET_WHEEL: {
            // The id is spread over the bits by the multiplication and then mixed with the time,
            // so that neighbouring ids asking in the same second start from different seeds.
            JsonObject wheel = NewWheel(static_cast<uint32_t>(a.id * 2654435761u) ^ static_cast<uint32_t>(now), now);
            // The text for the client is made before the wheel is moved into the record; after the
            // move there would be nothing left to write out.
            response.Set("stringParam1", JsonValue(wheel).ToString());
            record.Set("wheel", std::move(wheel));
            break;
        }
        case CRACKERS_BOUGHT:
            AddInt(record, "coins", -CRACKERS_COST);
            AddInt(record, "crackers", CRACKERS_AMOUNT);
            break;
        case LIVES_BOUGHT:
            AddInt(record, "coins", -BUY_LIVES_COST);
            // Sets the count to full instead of adding to it, so it cannot pass MAX_LIVES.
            record.Set("lives", MAX_LIVES);
            break;
        case ACCESSORY_BOUGHT: {
            // The cost is looked up by pet and then by accessory: with the built-in rules,
            // accessory 3 of pet 2 costs 1800.
            if (auto pet = pets.find(p1); pet != pets.end()) {
                if (auto cost = pet->second.accessoryCost.find(p2); cost != pet->second.accessoryCost.end())
                    AddInt(record, "coins", -cost->second);
            }
            JsonArray& owned = ArrayAt(accessories(p1), "accessoriesOwned");
            if (std::find(owned.begin(), owned.end(), JsonValue(p2)) == owned.end()) owned.push_back(p2);
            break;
        }
        case ACCESSORIES_ACTIVE: {
            JsonArray active;
            for (int32_t id : a.intList) active.push_back(id);
            // The list replaces the former one as a whole, so an empty intList takes everything
            // off.
            accessories(p1).Set("accessoriesActive", std::move(active));
            break;
        }
        case PET_HAPPINESS_ACTION: {
            JsonArray& petList = ArrayAt(record, "pets");
            JsonObject* pet = FindIn(petList, "id", p1);
            if (!pet) {
                // Leaves before the draw and the payment, so the random seed, the happiness and
                // the crackers stay as they were.
                response.Set("intParam1", 2);  // no such pet of this player
                break;
            }
            int32_t unlocked = 0;
            for (const JsonValue& v : petList)
                if (const JsonObject* o = v.GetObject(); o && o->Find("isUnlocked") && o->Find("isUnlocked")->AsBool())
                    ++unlocked;
            // Picks the first row whose amount covers the unlocked pets: with built-in amounts 1,
            // 3 and 10, two pets use the row for 3. More than 10 pets stay on the last row.
            ServerProgression row = progression.empty() ? ServerProgression{} : progression.back();
            for (const ServerProgression& r : progression) {
                if (r.amount >= unlocked) {
                    row = r;
                    break;
                }
            }
            JsonObject& happiness = ObjectAt(record, "petHappiness");
            // Continues the number sequence kept in the record: one draw, then the new state is
            // stored for the next action. The same record and actions therefore give the same
            // rewards. `seed` also decides the details below, without a second draw.
            LCG lcg(IntOf(happiness, "randomSeed"));
            const int32_t chance = lcg.NextInt100();
            const int32_t seed = lcg.GetState();
            happiness.Set("randomSeed", seed);
            // Must come before the increase on the next line, which would hide that the happiness
            // had run out.
            if (IntOf(happiness, "happiness") <= 0) happiness.Set("lastUpdateTime", now);
            happiness.Set("happiness", std::min(IntOf(happiness, "happiness") + row.plusHappiness, MAX_PET_HAPPINESS));
            AddInt(record, "crackers", -row.actionCost);
            // With numActions 4, chances 0 to 2 give a roll under 12 and a powerup, 3 to 6 give 12
            // to 24 and a life, and 7 or more give coins. A larger numActions makes powerups and
            // lives rarer.
            const int32_t roll = row.numActions * chance;
            int32_t type = REWARD_COINS, param = 0;
            if (roll < 12) {
                std::vector<int32_t> available;
                const int32_t highest = HighestUnlockedLevel(record);
                // Strictly below the highest level: with the built-in rules and level 8, only
                // powerup 1 (unlocked at 5) is available, not powerup 2 (at 8).
                for (const ServerPowerup& item : powerups)
                    if (item.unlockLevel < highest) available.push_back(item.id);
                if (available.empty()) {
                    // With no powerup unlocked yet, the reward stays coins, at a fixed 150.
                    param = 150;
                } else {
                    type = REWARD_POWERUPS;
                    param = available[static_cast<size_t>(seed) % available.size()];
                }
            } else if (roll > 24 || IntOf(record, "lives") >= MAX_LIVES) {
                // The coins vary by a tenth either way: 150 gives 135, 150 or 165, chosen by the
                // seed.
                const int32_t tenth = row.rewardCoins / 10;
                const int32_t offsets[3] = {-tenth, 0, tenth};
                param = row.rewardCoins + offsets[seed % 3];
            } else {
                type = REWARD_LIVES;
                param = 1;
            }
            // A pet with no collect time yet always gives this powerup, whatever was rolled. The
            // test has to come before the next line that sets the time.
            if (IntOf(*pet, "nextCollectTime") == 0) {
                type = REWARD_POWERUPS;
                param = POWERUP_BOOSTER1;
            }
            const auto info = pets.find(p1);
            pet->Set("nextCollectTime", now + (info == pets.end() ? 3600 : info->second.feedDelay));
            // Paid out only now, after the override above, so that just the final reward reaches
            // the record.
            if (type == REWARD_COINS) AddInt(record, "coins", param);
            if (type == REWARD_POWERUPS) AddInt(powerup(param), "amount", 1);
            if (type == REWARD_LIVES) AddInt(record, "lives", 1);
            const JsonValue* isUnlocked = pet->Find("isUnlocked");
            // p2 holds the needs that were met, as bits: state 3 (hungry and dirty) with p2 = 1
            // leaves 2, still dirty. The state of a locked pet is not touched.
            if (isUnlocked && isUnlocked->AsBool()) pet->Set("state", IntOf(*pet, "state") & ~p2);
            response.Set("intParam1", type);
            response.Set("intParam2", param);
            break;
        }
        default:
            break;  // analytics, the refresh and the rest change nothing in the record
    }
    return response;
}

}  // namespace zb::test
