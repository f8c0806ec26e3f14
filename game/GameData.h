// The player's record: identity, coins, crackers, lives, level results, pets and their accessories and moods,
// power-up stock, settings, statistics, the lucky wheel, tutorials done and push tokens. A plain tree of value
// records that reads itself leniently from a parsed JSON tree and writes itself as compact JSON text.
//
// Every record with the same member order in its reader and its writer lists its members once (`Fields()`), and
// both directions come from that list. The whole record (GameData) reads and writes by hand: its keys are read in
// one order and written in another.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "config/TableRecord.h"  // Field, the entry of a field list
#include "core/JSerializable.h"
#include "core/JsonValue.h"
#include "game/InsertionOrderedMap.h"

namespace zb {

// The player's switches; all on for a new player.
class GameDataSettings : public JSerializable {
  public:
    bool sounds = true;
    bool music = true;
    bool notifications = true;

    static std::shared_ptr<GameDataSettings> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;
    void CopyFrom(const GameDataSettings& other) { *this = other; }
    std::shared_ptr<GameDataSettings> Copy() const { return std::make_shared<GameDataSettings>(*this); }
    bool IsEqual(const GameDataSettings& other) const {
        return sounds == other.sounds && music == other.music && notifications == other.notifications;
    }

    static constexpr auto Fields() {
        return std::tuple{Field("sounds", &GameDataSettings::sounds), Field("music", &GameDataSettings::music),
                          Field("notifications", &GameDataSettings::notifications)};
    }
};

// Counters of the player's play. Ten of them feed achievements: their setters store the value and report the
// progress of three achievements each.
class GameDataStats : public JSerializable {
  public:
    int32_t sessions = 0;
    int32_t levelsPlayed = 0;
    int32_t crackersBought = 0;  // crackers bought with coins in the crackers shop

    int32_t LastSeenAccessories() const { return lastSeenAccessories; }
    void SetLastSeenAccessories(int32_t value) { lastSeenAccessories = value; }
    int32_t PowerupsUsed() const { return powerupsUsed; }
    void SetPowerupsUsed(int32_t value);
    int32_t BoostersUsed() const { return boostersUsed; }
    void SetBoostersUsed(int32_t value);
    int32_t EffectsUsed() const { return effectsUsed; }
    void SetEffectsUsed(int32_t value);
    int32_t ColMatchables() const { return colMatchables; }
    void SetColMatchables(int32_t value);
    int32_t ColMechanics1() const { return colMechanics1; }
    void SetColMechanics1(int32_t value);
    int32_t ColMechanics2() const { return colMechanics2; }
    void SetColMechanics2(int32_t value);
    int32_t ColMechanics3() const { return colMechanics3; }
    void SetColMechanics3(int32_t value);
    int32_t ColMechanics4() const { return colMechanics4; }
    void SetColMechanics4(int32_t value);
    int32_t ColMechanics5() const { return colMechanics5; }
    void SetColMechanics5(int32_t value);

    // Reading stores the counters as they were saved; it reports nothing.
    static std::shared_ptr<GameDataStats> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;

    static constexpr auto Fields() {
        return std::tuple{Field("sessions", &GameDataStats::sessions),
                          Field("levelsPlayed", &GameDataStats::levelsPlayed),
                          Field("crackersBought", &GameDataStats::crackersBought),
                          Field("lastSeenAccessories", &GameDataStats::lastSeenAccessories),
                          Field("powerupsUsed", &GameDataStats::powerupsUsed),
                          Field("boostersUsed", &GameDataStats::boostersUsed),
                          Field("effectsUsed", &GameDataStats::effectsUsed),
                          Field("colMatchables", &GameDataStats::colMatchables),
                          Field("colMechanics1", &GameDataStats::colMechanics1),
                          Field("colMechanics2", &GameDataStats::colMechanics2),
                          Field("colMechanics3", &GameDataStats::colMechanics3),
                          Field("colMechanics4", &GameDataStats::colMechanics4),
                          Field("colMechanics5", &GameDataStats::colMechanics5)};
    }

  private:
    int32_t lastSeenAccessories = 0;
    int32_t powerupsUsed = 0;
    int32_t boostersUsed = 0;
    int32_t effectsUsed = 0;
    int32_t colMatchables = 0;
    int32_t colMechanics1 = 0;
    int32_t colMechanics2 = 0;
    int32_t colMechanics3 = 0;
    int32_t colMechanics4 = 0;
    int32_t colMechanics5 = 0;
};

// One segment of the lucky wheel: the reward kind and amount of the normal and of the end-of-level wheel.
class DataWheelItem : public JSerializable {
  public:
    int32_t type = 0;
    int32_t param = 0;
    int32_t typeEndGame = 0;
    int32_t paramEndGame = 0;

    static std::shared_ptr<DataWheelItem> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;

    static constexpr auto Fields() {
        return std::tuple{Field("type", &DataWheelItem::type), Field("param", &DataWheelItem::param),
                          Field("typeEndGame", &DataWheelItem::typeEndGame),
                          Field("paramEndGame", &DataWheelItem::paramEndGame)};
    }
};

// The wheel as the server decided it: its segments and the prizes of the normal and the end-of-level wheel.
class GameDataWheel : public JSerializable {
  public:
    bool isDone = true;
    int32_t validTo = 0;  // Unix s
    std::vector<std::shared_ptr<DataWheelItem>> items;
    int32_t rewardType = 0;
    int32_t rewardParam = 0;
    int32_t endGameRewardType = 0;
    int32_t endGameRewardParam = 0;

    static std::shared_ptr<GameDataWheel> Deserialize(const JsonValue& obj);
    // Written with the record so that a restart keeps the wheel; same keys as read.
    std::string Serialize() const override;
};

// The happiness shared by all pets.
class GameDataPetHappiness : public JSerializable {
  public:
    int32_t randomSeed = 0;
    int32_t lastUpdateTime = 0;  // Unix s
    int32_t happiness = 0;

    static std::shared_ptr<GameDataPetHappiness> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;
    void CopyFrom(const GameDataPetHappiness& other) { *this = other; }
    std::shared_ptr<GameDataPetHappiness> Copy() const { return std::make_shared<GameDataPetHappiness>(*this); }

    static constexpr auto Fields() {
        return std::tuple{Field("randomSeed", &GameDataPetHappiness::randomSeed),
                          Field("lastUpdateTime", &GameDataPetHappiness::lastUpdateTime),
                          Field("happiness", &GameDataPetHappiness::happiness)};
    }
};

// One level's result. `mapId` is not in its JSON: it is the key of the map entry that holds the level.
class LevelData : public JSerializable {
  public:
    int32_t id = 0;  // the level id
    int32_t mapId = 0;
    int32_t stars = 0;
    int32_t score = 0;
    int32_t tries = 0;

    LevelData() = default;
    LevelData(int32_t id, int32_t stars, int32_t score, int32_t tries)
        : id(id), stars(stars), score(score), tries(tries) {}

    static std::shared_ptr<LevelData> Deserialize(const JsonValue& obj);
    // A JSON array of results; anything else is an error of the record being read.
    static std::vector<std::shared_ptr<LevelData>> DeserializeList(const JsonValue& list);
    std::string Serialize() const override;
    // The four result fields; this record keeps its own map id.
    void CopyFrom(const LevelData& other) {
        id = other.id;
        stars = other.stars;
        score = other.score;
        tries = other.tries;
    }
    std::shared_ptr<LevelData> Copy(int32_t withMapId) const {
        auto copy = std::make_shared<LevelData>(id, stars, score, tries);
        copy->mapId = withMapId;
        return copy;
    }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &LevelData::id), Field("stars", &LevelData::stars),
                          Field("score", &LevelData::score), Field("tries", &LevelData::tries)};
    }
};

// One pet of the player: unlocked or not, its moods (bits of the pet states) and when it may be fed again.
class PetData : public JSerializable {
  public:
    int32_t id = 0;
    bool isUnlocked = false;
    int32_t state = 0;
    int32_t nextCollectTime = 0;  // Unix s

    static std::shared_ptr<PetData> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;
    void CopyFrom(const PetData& other) { *this = other; }
    std::shared_ptr<PetData> Copy() const { return std::make_shared<PetData>(*this); }
    // The first mood set, in the order hungry, dirty, unhappy; none otherwise.
    int32_t GetFirstState() const;
    // The number of moods set; 0 for a locked pet.
    int32_t GetNumStates() const;

    static constexpr auto Fields() {
        return std::tuple{Field("id", &PetData::id), Field("isUnlocked", &PetData::isUnlocked),
                          Field("state", &PetData::state), Field("nextCollectTime", &PetData::nextCollectTime)};
    }
};

// The accessories a pet owns and wears (accessory ids).
class PetAccessoriesData : public JSerializable {
  public:
    int32_t petId = 0;
    std::vector<int32_t> accessoriesOwned;
    std::vector<int32_t> accessoriesActive;

    static std::shared_ptr<PetAccessoriesData> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;
};

// The player's stock of one power-up.
class PowerupData : public JSerializable {
  public:
    int32_t id = 0;
    int32_t amount = 0;

    PowerupData() = default;
    PowerupData(int32_t id, int32_t amount) : id(id), amount(amount) {}

    static std::shared_ptr<PowerupData> Deserialize(const JsonValue& obj);
    std::string Serialize() const override;
    void CopyFrom(const PowerupData& other) { *this = other; }
    std::shared_ptr<PowerupData> Copy() const { return std::make_shared<PowerupData>(*this); }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &PowerupData::id), Field("amount", &PowerupData::amount)};
    }
};

class GameData : public JSerializable {
  public:
    using LevelList = std::vector<std::shared_ptr<LevelData>>;
    // In the order the maps were read or first added: the record's text keeps that order, and the server compares
    // texts.
    using LevelMaps = InsertionOrderedMap<int32_t, LevelList>;

    int64_t userId = 0;
    // The server's credential of this player. Read from the server's copy of the record but never written with
    // the record: the stored settings keep it under a key of its own.
    std::string authHash;
    std::string fbUid;
    std::string firstName;
    std::string fullName;
    std::string email;
    int32_t coins = 0;
    int32_t crackers = 0;
    int32_t lives = 0;
    int32_t lastLifeTime = 0;  // Unix s
    int32_t registeredTime = 0;
    int32_t nextPetCollectTime = 0;
    float difficultyHistory = 0.0f;
    std::shared_ptr<GameDataSettings> settings = std::make_shared<GameDataSettings>();
    std::shared_ptr<GameDataStats> stats = std::make_shared<GameDataStats>();
    std::shared_ptr<GameDataWheel> wheel = std::make_shared<GameDataWheel>();
    LevelMaps maps;  // map id -> the results of its levels
    std::vector<std::shared_ptr<PetAccessoriesData>> petAccessories;
    std::vector<std::shared_ptr<PetData>> pets;
    std::shared_ptr<GameDataPetHappiness> petHappiness = std::make_shared<GameDataPetHappiness>();
    std::vector<std::shared_ptr<PowerupData>> powerups;
    std::vector<int32_t> tutorialsDone;
    std::vector<std::string> pushTokensIos;
    std::vector<std::string> pushTokensAndroid;
    // Whether the last reading of this record finished without an error.
    bool isValid = false;
    // Level index (map id x 100000 + level id) -> the stored result; the game manager builds it, never written.
    std::optional<std::unordered_map<int64_t, std::shared_ptr<LevelData>>> levelMapping;

    GameData() = default;
    // The tree's entries are shared by pointer: a copy is made only through Copy(), never by accident.
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    GameData(GameData&&) = default;
    GameData& operator=(GameData&&) = default;

    // The record of a new player: the starting coins, crackers and lives, the initial stock of every power-up of
    // the table and the initial pet happiness. A whole record, so `isValid`.
    static GameData Default();
    // Never fails: a missing key keeps the constructor's value; on an error the part read so far comes back with
    // `isValid` false (and the error logged).
    static GameData Deserialize(const JsonValue& obj);
    // Parses the text, then reads it as above.
    static GameData FromText(std::string_view json);
    std::string Serialize() const override;
    // A deep copy, made by writing the record and reading it back (so without `authHash` or `levelMapping`).
    GameData Copy() const;

    // For the server: pet collect times and the happiness clock become relative to now, and back.
    void TimesToRelative();
    void TimesToAbsolute();

    // The record text fit for a log line: the credential, the social network id, the e-mail, the names and the push
    // tokens are replaced by "<hidden>"; a text that does not parse shows only its length.
    static std::string LogText(std::string_view json);
};

}  // namespace zb
