// The player record's readers and writers. Sections:
//   [SECTION] Field lists      one reader and one writer for every record that lists its members
//   [SECTION] Part records     the statistics setters, the wheel, accessories, pet moods
//   [SECTION] The whole record the default player, the reader, the writer, copies, times, log text
#include "game/GameData.h"

#include <exception>
#include <stdexcept>

#include "config/Constants.h"
#include "config/PowerupItem.h"
#include "core/Json.h"
#include "core/NumberText.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "platform/AchievementsMgr.h"

namespace zb {

namespace {

using D = Json::Deserializer;

// An error that ends the reading of the whole record.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// =========================================================================================================
// [SECTION] Field lists
// =========================================================================================================

void ReadValue(const JsonObject* o, const char* key, int32_t& v) {
    // The overload is picked by the field's type. The field's present value is the fallback, so a
    // member that cannot be read leaves the default the record was made with. Lists and nested
    // records have no overload here, so a record that holds them cannot go through ReadFields()
    // and is read by hand.
    v = D::SafeInt(o, key, v);
}
void ReadValue(const JsonObject* o, const char* key, int64_t& v) {
    v = D::SafeLong(o, key, v);
}
void ReadValue(const JsonObject* o, const char* key, bool& v) {
    v = D::SafeBool(o, key, v);
}
void ReadValue(const JsonObject* o, const char* key, float& v) {
    v = D::SafeFloat(o, key, v);
}
void ReadValue(const JsonObject* o, const char* key, std::string& v) {
    v = D::SafeString(o, key, v);
}

// Appends `"key":` and the value, with the comma before every member but the first.
class Writer {
  public:
    // The opening brace is written here and the closing one by End(), not by a destructor, so a
    // writer left without End() leaves its object open. The text is appended to the caller's
    // string, which must outlive the writer.
    explicit Writer(std::string& out) : out_(out) { out_ += '{'; }
    void End() { out_ += '}'; }

    // The static type of the member picks the Value() overload at compile time. Keys are not
    // escaped, so they must be plain names.
    template <class T>
    void Member(const char* key, const T& value) {
        Key(key);
        Value(value);
    }

  private:
    void Key(const char* key) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\":";
    }
    void Value(int32_t v) { AppendIntText(out_, v); }
    void Value(int64_t v) { AppendIntText(out_, v); }
    // Without this overload a bool would be promoted to int and written as 1 or 0. A char array
    // would also land here, because its conversion to bool beats the one to std::string, so texts
    // must be passed as std::string.
    void Value(bool v) { out_ += v ? "true" : "false"; }
    void Value(float v) { out_ += Json::Serialize(v); }
    void Value(const std::string& v) { out_ += Json::Serialize(v); }
    void Value(const std::vector<int32_t>& v) {
        out_ += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out_ += ',';
            AppendIntText(out_, v[i]);
        }
        out_ += ']';
    }
    void Value(const std::vector<std::string>& v) { out_ += Json::Serialize(v); }
    template <class R>
    void Value(const std::shared_ptr<R>& record) {
        // A null pointer is written as null, which keeps its place in a list. Records with a
        // static Fields() are written member by member, the others through their own Serialize().
        if (!record) {
            out_ += "null";
        } else if constexpr (requires { R::Fields(); }) {
            WriteRecord(out_, *record);  // in place: a record of hundreds of results makes no text per result
        } else {
            out_ += record->Serialize();
        }
    }

  public:
    // Fields() gives a tuple of names and member pointers, and the comma fold calls Member() for
    // them from left to right, so the text follows the order of that tuple. The nested writer has
    // its own first_ flag, which keeps its commas apart from those of the enclosing object.
    // WriteFields() calls this from outside the class, so it must stay public.
    template <class R>
    static void WriteRecord(std::string& out, const R& record) {
        Writer inner(out);
        std::apply([&](const auto&... f) { (inner.Member(f.name, record.*(f.member)), ...); }, R::Fields());
        inner.End();
    }

  private:
    template <class R>
    void Value(const std::vector<std::shared_ptr<R>>& records) {
        out_ += '[';
        for (size_t i = 0; i < records.size(); ++i) {
            if (i) out_ += ',';
            Value(records[i]);
        }
        out_ += ']';
    }
    void Value(const GameData::LevelMaps& maps) {
        out_ += '{';
        bool first = true;
        // JSON keys are texts, so each map id is put in quotes: the results of map 2 become
        // "2":[...]. GameData::Deserialize() parses the key back to a number.
        for (const auto& [id, levels] : maps) {
            if (!first) out_ += ',';
            first = false;
            out_ += '"';
            AppendIntText(out_, id);
            out_ += "\":";
            Value(levels);
        }
        out_ += '}';
    }

    std::string& out_;
    // True until the first key is written; the comma belongs to the member that follows, so an
    // empty object needs no clean-up.
    bool first_ = true;
};

// Starts from a default record and overwrites the fields one by one, so the result is never null.
// A field added to Fields() is read and written without further code, provided that both
// ReadValue() and Writer have an overload for its type.
template <class R>
std::shared_ptr<R> ReadFields(const JsonValue& value) {
    auto record = std::make_shared<R>();
    const JsonObject* o = value.GetObject();
    std::apply([&](const auto&... f) { (ReadValue(o, f.name, (*record).*(f.member)), ...); }, R::Fields());
    return record;
}

template <class R>
std::string WriteFields(const R& record) {
    std::string out;
    Writer::WriteRecord(out, record);
    return out;
}

// The present, non-null value under `key`, or null.
const JsonValue* Present(const JsonObject* o, const char* key) {
    return D::Source(o).Lookup(key);
}

// The key serves the error message alone. The returned reference points into the value, so the
// tree must stay alive while the array is walked.
const JsonArray& ArrayUnder(const JsonValue& value, const char* key) {
    const JsonArray* array = value.GetArray();
    if (!array) throw RecordError(std::string("\"") + key + "\" is not an array");
    return *array;
}

// Elements of a list of records must be objects: anything else ends the reading of the whole record.
template <class R>
void AppendRecords(const JsonObject* o, const char* key, std::vector<std::shared_ptr<R>>& out) {
    // An absent or null list adds nothing and is no error. With [{},5] the first record is already
    // in out when the second element throws, and it stays there.
    const JsonValue* value = Present(o, key);
    if (!value) return;
    for (const JsonValue& element : ArrayUnder(*value, key)) {
        // A null element is refused here too, so a list of records must hold no null pointers if
        // its text is to be read back.
        if (!element.IsObject()) throw RecordError(std::string("an element of \"") + key + "\" is not an object");
        out.push_back(R::Deserialize(element));
    }
}

void AppendInts(const JsonValue& list, const char* key, std::vector<int32_t>& out) {
    for (const JsonValue& element : ArrayUnder(list, key)) {
        // Anything but an integer is turned into text and parsed rather than refused, unlike in
        // the lists of records.
        out.push_back(element.IsInt() ? element.AsInt() : Utils::ParseInt(element.ToString()));
    }
}

void AppendTexts(const JsonObject* o, const char* key, std::vector<std::string>& out) {
    const JsonValue* value = Present(o, key);
    if (!value) return;
    for (const JsonValue& element : ArrayUnder(*value, key)) {
        const std::string* text = element.GetString();
        // An element that is not a text is kept in its text form, so the list has as many entries
        // as the array.
        out.push_back(text ? *text : element.ToString());
    }
}

// Called from the catch blocks of the readers, which then return what they have read so far.
void LogReadFailure(const char* what, const std::exception& e) {
    LogWarning(std::string(what) + " could not be read whole: " + e.what());
    Utils::DebugException(e);
}

// The achievement ids of one counter, with their targets.
struct Achievement {
    const char* id;
    int32_t target;
};
// The same total goes to each of the three achievements: 30 power-ups used are reported as 30
// against the targets 5, 25 and 100.
void Report(int32_t value, const Achievement (&ids)[3]) {
    for (const Achievement& a : ids) AchievementsMgr::Instance().SetAchievementProgress(a.id, value, a.target);
}

}  // namespace

// =========================================================================================================
// [SECTION] Part records
// =========================================================================================================

std::shared_ptr<GameDataSettings> GameDataSettings::Deserialize(const JsonValue& obj) {
    return ReadFields<GameDataSettings>(obj);
}
std::string GameDataSettings::Serialize() const {
    return WriteFields(*this);
}

std::shared_ptr<GameDataStats> GameDataStats::Deserialize(const JsonValue& obj) {
    return ReadFields<GameDataStats>(obj);
}
std::string GameDataStats::Serialize() const {
    return WriteFields(*this);
}

// This and the setters below take the new total, not an increase. Storing and reporting belong
// together: a direct assignment to the field changes the record without telling the achievements.
void GameDataStats::SetPowerupsUsed(int32_t value) {
    powerupsUsed = value;
    Report(value, {{"powerups_5", 5}, {"powerups_25", 25}, {"powerups_100", 100}});
}
void GameDataStats::SetBoostersUsed(int32_t value) {
    boostersUsed = value;
    Report(value, {{"boosters_5", 5}, {"boosters_25", 25}, {"boosters_100", 100}});
}
void GameDataStats::SetEffectsUsed(int32_t value) {
    effectsUsed = value;
    Report(value, {{"effect_10", 10}, {"effect_100", 100}, {"effect_1000", 1000}});
}
void GameDataStats::SetColMatchables(int32_t value) {
    colMatchables = value;
    Report(value, {{"matchables_100", 100}, {"matchables_1000", 1000}, {"matchables_10000", 10000}});
}
// The five mechanics counters share the targets 10, 100 and 1000 but report to achievement ids of
// their own, so the number in the ids must match the field.
void GameDataStats::SetColMechanics1(int32_t value) {
    colMechanics1 = value;
    Report(value, {{"mechanics1_10", 10}, {"mechanics1_100", 100}, {"mechanics1_1000", 1000}});
}
void GameDataStats::SetColMechanics2(int32_t value) {
    colMechanics2 = value;
    Report(value, {{"mechanics2_10", 10}, {"mechanics2_100", 100}, {"mechanics2_1000", 1000}});
}
void GameDataStats::SetColMechanics3(int32_t value) {
    colMechanics3 = value;
    Report(value, {{"mechanics3_10", 10}, {"mechanics3_100", 100}, {"mechanics3_1000", 1000}});
}
void GameDataStats::SetColMechanics4(int32_t value) {
    colMechanics4 = value;
    Report(value, {{"mechanics4_10", 10}, {"mechanics4_100", 100}, {"mechanics4_1000", 1000}});
}
void GameDataStats::SetColMechanics5(int32_t value) {
    colMechanics5 = value;
    Report(value, {{"mechanics5_10", 10}, {"mechanics5_100", 100}, {"mechanics5_1000", 1000}});
}

std::shared_ptr<DataWheelItem> DataWheelItem::Deserialize(const JsonValue& obj) {
    return ReadFields<DataWheelItem>(obj);
}
std::string DataWheelItem::Serialize() const {
    return WriteFields(*this);
}

// Errors are caught here, so a bad wheel does not end the reading of the player record. If items
// fails, isDone, validTo and the items before the bad one are kept, while the reward fields stay
// at their defaults.
std::shared_ptr<GameDataWheel> GameDataWheel::Deserialize(const JsonValue& obj) {
    auto wheel = std::make_shared<GameDataWheel>();
    const JsonObject* o = obj.GetObject();
    try {
        ReadValue(o, "isDone", wheel->isDone);
        ReadValue(o, "validTo", wheel->validTo);
        AppendRecords(o, "items", wheel->items);
        ReadValue(o, "rewardType", wheel->rewardType);
        ReadValue(o, "rewardParam", wheel->rewardParam);
        ReadValue(o, "endGameRewardType", wheel->endGameRewardType);
        ReadValue(o, "endGameRewardParam", wheel->endGameRewardParam);
    } catch (const std::exception& e) {
        LogReadFailure("The wheel", e);
    }
    return wheel;
}

// Written by hand because items is a list of records. A member added here needs its line in
// Deserialize() as well, under the same key.
std::string GameDataWheel::Serialize() const {
    std::string out;
    Writer w(out);
    w.Member("isDone", isDone);
    w.Member("validTo", validTo);
    w.Member("items", items);
    w.Member("rewardType", rewardType);
    w.Member("rewardParam", rewardParam);
    w.Member("endGameRewardType", endGameRewardType);
    w.Member("endGameRewardParam", endGameRewardParam);
    w.End();
    return out;
}

std::shared_ptr<GameDataPetHappiness> GameDataPetHappiness::Deserialize(const JsonValue& obj) {
    return ReadFields<GameDataPetHappiness>(obj);
}
std::string GameDataPetHappiness::Serialize() const {
    return WriteFields(*this);
}

std::shared_ptr<LevelData> LevelData::Deserialize(const JsonValue& obj) {
    return ReadFields<LevelData>(obj);
}
std::string LevelData::Serialize() const {
    return WriteFields(*this);
}

// Nothing is caught here: an error goes up to GameData::Deserialize() and ends the whole record.
// The results gathered for this map are then lost, as out is never returned.
std::vector<std::shared_ptr<LevelData>> LevelData::DeserializeList(const JsonValue& list) {
    std::vector<std::shared_ptr<LevelData>> out;
    const JsonArray& elements = ArrayUnder(list, "maps");
    out.reserve(elements.size());
    for (const JsonValue& element : elements) {
        if (!element.IsObject()) throw RecordError("a level result is not an object");
        out.push_back(Deserialize(element));
    }
    return out;
}

std::shared_ptr<PetData> PetData::Deserialize(const JsonValue& obj) {
    return ReadFields<PetData>(obj);
}
std::string PetData::Serialize() const {
    return WriteFields(*this);
}

// state is a set of bits, and the order of this list is the priority: a pet both dirty and unhappy
// gives dirty. Unlike GetNumStates(), this does not ask whether the pet is unlocked.
int32_t PetData::GetFirstState() const {
    for (int32_t s : {Constants::PET_STATE_HUNGRY, Constants::PET_STATE_DIRTY, Constants::PET_STATE_UNHAPPY}) {
        if (state & s) return s;
    }
    return Constants::PET_STATE_NONE;
}

// A locked pet counts as having no states, whatever bits it carries.
int32_t PetData::GetNumStates() const {
    if (!isUnlocked) return 0;
    int32_t n = 0;
    for (int32_t s : *Constants::getPET_STATES()) {
        if (state & s) ++n;
    }
    return n;
}

// Like the wheel, this catches its own errors, so one pet's bad list does not cost the player
// record. The owned list is read first; if it fails, the active list is not read at all.
std::shared_ptr<PetAccessoriesData> PetAccessoriesData::Deserialize(const JsonValue& obj) {
    auto record = std::make_shared<PetAccessoriesData>();
    const JsonObject* o = obj.GetObject();
    try {
        ReadValue(o, "petId", record->petId);
        if (const JsonValue* owned = Present(o, "accessoriesOwned"))
            AppendInts(*owned, "accessoriesOwned", record->accessoriesOwned);
        if (const JsonValue* active = Present(o, "accessoriesActive"))
            AppendInts(*active, "accessoriesActive", record->accessoriesActive);
    } catch (const std::exception& e) {
        LogReadFailure("A pet's accessories", e);
    }
    return record;
}

std::string PetAccessoriesData::Serialize() const {
    std::string out;
    Writer w(out);
    w.Member("petId", petId);
    w.Member("accessoriesOwned", accessoriesOwned);
    w.Member("accessoriesActive", accessoriesActive);
    w.End();
    return out;
}

std::shared_ptr<PowerupData> PowerupData::Deserialize(const JsonValue& obj) {
    return ReadFields<PowerupData>(obj);
}
std::string PowerupData::Serialize() const {
    return WriteFields(*this);
}

// =========================================================================================================
// [SECTION] The whole record
// =========================================================================================================

GameData GameData::Default() {
    Utils::DebugLog("GameData.Default");
    GameData d;
    d.coins = Constants::STARTING_COINS;
    d.crackers = Constants::STARTING_CRACKERS;
    d.lives = Constants::MAX_LIVES;
    d.petHappiness->happiness = Constants::INITIAL_HAPPINESS;
    d.petHappiness->lastUpdateTime = 2147483647;
    d.petHappiness->randomSeed = 123456789;
    try {
        // One entry for each power-up in the table; entries added before an error stay in the
        // record.
        for (const auto& item : *Constants::getPOWERUPSList()) {
            d.powerups.push_back(std::make_shared<PowerupData>(item->id, Constants::POWERUP_INITIAL_AMOUNT));
        }
    } catch (const std::exception& e) {
        // The new player starts without power-ups rather than not at all; the registry has logged the table.
        LogWarning(std::string("The new player's record has no power-ups: ") + e.what());
    }
    d.isValid = true;
    // The text goes through LogText(), so the player's personal values do not reach the log.
    // Outside debug builds the record is not even serialized.
    if (BuildInfo::IS_DEBUG) Utils::DebugLog("%s", LogText(d.Serialize()));
    return d;
}

GameData GameData::Deserialize(const JsonValue& obj) {
    GameData d;
    const JsonObject* o = obj.GetObject();
    try {
        // Thrown inside the try, so input that is not an object ends like any other failure: it is
        // logged and the record comes back without isValid being set.
        if (!o) throw RecordError("the record is not a JSON object");
        ReadValue(o, "userId", d.userId);
        ReadValue(o, "authHash", d.authHash);
        ReadValue(o, "fbUid", d.fbUid);
        ReadValue(o, "firstName", d.firstName);
        // An empty name, whether missing or sent empty, becomes the word for "You" in the player's
        // language. The same holds for fullName.
        if (d.firstName.empty()) d.firstName = T::_("You");
        ReadValue(o, "fullName", d.fullName);
        if (d.fullName.empty()) d.fullName = T::_("You");
        ReadValue(o, "email", d.email);
        ReadValue(o, "coins", d.coins);
        ReadValue(o, "crackers", d.crackers);
        ReadValue(o, "registeredTime", d.registeredTime);
        ReadValue(o, "nextPetCollectTime", d.nextPetCollectTime);
        ReadValue(o, "lives", d.lives);
        ReadValue(o, "lastLifeTime", d.lastLifeTime);
        ReadValue(o, "difficultyHistory", d.difficultyHistory);
        // settings and stats are replaced in any case, while petHappiness and wheel further down
        // are replaced when present and otherwise keep what the constructor gave them.
        d.settings = GameDataSettings::Deserialize(D::SafeObject(o, "settings"));
        d.stats = GameDataStats::Deserialize(D::SafeObject(o, "stats"));
        if (const JsonValue* happiness = Present(o, "petHappiness"))
            d.petHappiness = GameDataPetHappiness::Deserialize(*happiness);
        if (const JsonValue* maps = Present(o, "maps")) {
            const JsonObject* members = maps->GetObject();
            if (!members) throw RecordError("\"maps\" is not an object");
            // The right side of the assignment is evaluated first, so a map whose results cannot
            // be read gets no entry; the maps read before it stay.
            for (const auto& [name, levels] : *members)
                d.maps[Utils::ParseInt(name)] = LevelData::DeserializeList(levels);
        }
        // From here on the order decides what survives an error: a bad element in powerups leaves
        // accessories, pets, tutorials, push tokens and wheel unread.
        AppendRecords(o, "powerups", d.powerups);
        AppendRecords(o, "petAccessories", d.petAccessories);
        AppendRecords(o, "pets", d.pets);
        if (const JsonValue* done = Present(o, "tutorialsDone")) AppendInts(*done, "tutorialsDone", d.tutorialsDone);
        AppendTexts(o, "pushTokensIos", d.pushTokensIos);
        AppendTexts(o, "pushTokensAndroid", d.pushTokensAndroid);
        if (const JsonValue* wheel = Present(o, "wheel")) d.wheel = GameDataWheel::Deserialize(*wheel);
        // Set after the last member, so it tells a record read to the end from one cut short. A
        // failure inside the wheel or a pet's accessories does not prevent it, as those readers
        // catch their own errors.
        d.isValid = true;
    } catch (const std::exception& e) {
        LogReadFailure("The player record", e);
    }
    return d;
}

// Text that does not parse gives a plain GameData, not the starting record of Default(): no
// starting coins or power-ups are handed out, and isValid is not set.
GameData GameData::FromText(std::string_view json) {
    JsonValue tree;
    try {
        tree = Json::Deserialize(json);
    } catch (const std::exception& e) {
        LogReadFailure("The player record's text", e);
        return GameData();
    }
    return Deserialize(tree);
}

std::string GameData::Serialize() const {
    std::string out;
    // Counts the level results over all maps to size the buffer: 300 results reserve 1024 + 48 *
    // 300 = 15424 bytes. Too low an estimate costs a reallocation, not data.
    size_t results = 0;
    for (const auto& [id, levels] : maps) results += levels.size();
    out.reserve(1024 + 48 * results);  // about the size of one level result
    Writer w(out);
    // The keys must match those in Deserialize(), but the order is free, since members are looked
    // up by name. authHash is read there and not written here.
    w.Member("userId", userId);
    w.Member("fbUid", fbUid);
    w.Member("firstName", firstName);
    w.Member("fullName", fullName);
    w.Member("email", email);
    w.Member("coins", coins);
    w.Member("crackers", crackers);
    w.Member("lives", lives);
    w.Member("lastLifeTime", lastLifeTime);
    w.Member("registeredTime", registeredTime);
    w.Member("nextPetCollectTime", nextPetCollectTime);
    w.Member("difficultyHistory", difficultyHistory);
    w.Member("settings", settings);
    w.Member("stats", stats);
    w.Member("pets", pets);
    w.Member("petAccessories", petAccessories);
    w.Member("maps", maps);
    w.Member("powerups", powerups);
    w.Member("tutorialsDone", tutorialsDone);
    w.Member("pushTokensIos", pushTokensIos);
    w.Member("pushTokensAndroid", pushTokensAndroid);
    // Kept on the device too, so that a restart loses neither the pets' happiness nor the wheel.
    w.Member("petHappiness", petHappiness);
    w.Member("wheel", wheel);
    w.End();
    return out;
}

// The parts are held by shared pointers, so a plain copy would share them with the original; going
// through text gives the copy its own. What Serialize() leaves out, such as authHash, is not
// carried over, and empty names come back as "You".
GameData GameData::Copy() const {
    return FromText(Serialize());
}

// Changes the record in place, so it must be paired with TimesToAbsolute(): a second call would
// convert times that are already relative. The pets' collect times, the happiness update and
// nextPetCollectTime are covered; lastLifeTime, registeredTime and the wheel's validTo are left as
// they are.
void GameData::TimesToRelative() {
    for (auto& pet : pets) {
        if (pet) pet->nextCollectTime = Utils::TsToRelative(pet->nextCollectTime);
    }
    if (petHappiness) petHappiness->lastUpdateTime = Utils::TsToRelative(petHappiness->lastUpdateTime);
    nextPetCollectTime = Utils::TsToRelative(nextPetCollectTime);
}

// Must cover the same members as TimesToRelative(); a time added to one needs its line in the
// other.
void GameData::TimesToAbsolute() {
    for (auto& pet : pets) {
        if (pet) pet->nextCollectTime = Utils::TsToAbsolute(pet->nextCollectTime);
    }
    if (petHappiness) petHappiness->lastUpdateTime = Utils::TsToAbsolute(petHappiness->lastUpdateTime);
    nextPetCollectTime = Utils::TsToAbsolute(nextPetCollectTime);
}

// Makes a record's text fit for the log by hiding the personal values. Text that does not parse,
// or is not an object, is described by its length alone, so none of its content is shown.
std::string GameData::LogText(std::string_view json) {
    JsonValue tree;
    try {
        tree = Json::Deserialize(json);
    } catch (const std::exception&) {
    }
    JsonObject* o = tree.GetObject();
    if (!o) return Sprintf::s("(%d characters, not a record)", static_cast<int64_t>(json.size()));
    // These are keys of the top level; a key of the same name deeper in the tree is not touched. A
    // new personal member of the record has to be added to this list.
    for (const char* key :
         {"authHash", "fbUid", "email", "firstName", "fullName", "pushTokensIos", "pushTokensAndroid"}) {
        // The whole value is replaced, so a list of push tokens becomes the single text <hidden>
        // and not even their number shows.
        if (JsonValue* value = o->Find(key)) *value = JsonValue("<hidden>");
    }
    return Json::Serialize(tree);
}

}  // namespace zb
