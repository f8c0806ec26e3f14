// The single shared component that owns the player's record for the whole run. Every other part reads and changes
// the player's values through it; it marks the record dirty on every change and writes it to the stored settings
// once, in the after-updates phase of a frame in which something changed.
//
// Copies and live entries: GetPowerup and GetPet hand out copies (write back through UpdatePowerup / UpdatePet);
// GetPetAccessories and GetFirstUnhappyPet hand out the stored entries; GetLevel hands out the stored entry when
// it exists and a copy when it has just created it (write back through UpdateLevel in both cases).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/GameData.h"

namespace zb {

class GameManager : public Component {
  public:
    static constexpr int32_t LEVEL_MAPPING_COEF = 100000;

    // Made on first use on an object "GameManager" of its own that survives scene loads.
    static GameManager* Instance();
    // The manager when one exists, else null (nothing is made).
    static GameManager* Existing() { return instance_.get(); }

    void Awake() override;
    // A change of the last frame is saved before the game goes.
    void OnApplicationQuit() override { SaveNow(); }

    // ---- the record and its saving
    // Makes `record` the live record, checks the pet unlocks and queues a value update of every kind. A record that
    // is not `isValid` is refused with a warning and the live record stays; a manager without a valid record yet
    // takes a new player's record instead, and does not save it until something changes.
    void Init(GameData record);
    // Restores the live record from the stored settings (MobilePrefs::RestoreGameData) and Inits it. A dirty live
    // record is saved first, so that re-reading never drops a change.
    void Restore();
    void commit() { shouldCommit = true; }
    void Commit() { shouldCommit = true; }
    // When dirty: clears the flag and stores the record's text now (the after-updates phase calls it).
    void SaveNow();
    GameData GetSyncData() const { return data.Copy(); }

    // ---- plain values (the setters mark dirty)
    int64_t UserId() const { return data.userId; }
    const std::string& Fbuid() const { return data.fbUid; }
    void SetFbuid(std::string v) { Set(data.fbUid, std::move(v)); }
    const std::string& FirstName() const { return data.firstName; }
    void SetFirstName(std::string v) { Set(data.firstName, std::move(v)); }
    const std::string& FullName() const { return data.fullName; }
    void SetFullName(std::string v) { Set(data.fullName, std::move(v)); }
    int32_t Coins() const { return data.coins; }
    void SetCoins(int32_t v) { Set(data.coins, v); }
    int32_t Crackers() const { return data.crackers; }
    void SetCrackers(int32_t v) { Set(data.crackers, v); }
    int32_t Lives() const { return data.lives; }
    void SetLives(int32_t v) { Set(data.lives, v); }
    int32_t LastLifeTime() const { return data.lastLifeTime; }
    void SetLastLifeTime(int32_t v) { Set(data.lastLifeTime, v); }
    float DifficultyHistory() const { return data.difficultyHistory; }
    void SetDifficultyHistory(float v) { Set(data.difficultyHistory, v); }
    const std::shared_ptr<GameDataStats>& Stats() const { return data.stats; }
    void SetStats(std::shared_ptr<GameDataStats> v) { Set(data.stats, std::move(v)); }
    bool IsFacebookValid() const { return data.fbUid.size() > 1; }
    // These two setters also queue HAPPINESS or SETTINGS.
    const std::shared_ptr<GameDataPetHappiness>& PetHappiness() const { return data.petHappiness; }
    void SetPetHappiness(std::shared_ptr<GameDataPetHappiness> v);
    const std::shared_ptr<GameDataSettings>& Settings() const { return data.settings; }
    void SetSettings(std::shared_ptr<GameDataSettings> v);
    const std::shared_ptr<GameDataWheel>& Wheel() const { return data.wheel; }
    void SetWheel(std::shared_ptr<GameDataWheel> v) { Set(data.wheel, std::move(v)); }
    const std::vector<std::string>& PushTokensIos() const { return data.pushTokensIos; }
    void SetPushTokensIos(std::vector<std::string> v) { Set(data.pushTokensIos, std::move(v)); }
    const std::vector<std::string>& PushTokensAndroid() const { return data.pushTokensAndroid; }
    void SetPushTokensAndroid(std::vector<std::string> v) { Set(data.pushTokensAndroid, std::move(v)); }

    // ---- economy, tutorials, statistics
    // Queues ACTION_UPDATE_STATS with the statistics' JSON text.
    void UpdateStats();
    // Seconds since registration when that lies within one year; 0 otherwise.
    int32_t TimeFromRegistration() const;
    // False, and nothing changes, when the balance is below `amount`; else it is taken, announced and sounded.
    bool Buy(int32_t amount, int32_t currency);
    bool CanBuy(int32_t amount, int32_t currency) const;
    void AddReward(int32_t type, int32_t param) { AddReward(type, param, true); }
    // Without `announce` the balances change and are saved, but no value update tells the bars yet (a prize credited
    // before the player sees it); RewardUpdateType gives the update to queue later.
    void AddReward(int32_t type, int32_t param, bool announce);
    // The value update that tells of a reward of that type; 0 for one that is not in the record (moves).
    static int32_t RewardUpdateType(int32_t type);
    // The wheel data in the record's form from JSON text (the seeding file, the server's reply); null, with a log
    // line, when the text is not a JSON object.
    static std::shared_ptr<GameDataWheel> ReadWheel(std::string_view json);
    bool IsTutorialDone(int32_t id) const;
    void SetTutorialDone(int32_t id);

    // ---- level results
    // The stored result of a level; asking for a level never played stores an empty result and hands out a copy.
    std::shared_ptr<LevelData> GetLevel(int32_t mapId, int32_t levelId);
    bool IsLevelCompleted(int32_t mapId, int32_t levelId);
    // The first level of the map (table order) that is not completed; the last when all are; 0 without levels.
    // Cached per map; UpdateLevel and Init refresh it.
    int32_t GetHighestUnlockedLevelId(int32_t mapId);
    void UpdateLevel(std::shared_ptr<LevelData> newInfo);
    // Whether the map lets the player select the level: it exists and its predecessor is none or completed.
    bool CanLevelBeUpdated(int32_t mapId, int32_t levelId);
    int32_t GetAllStars(int32_t mapId) const;

    // ---- power-ups
    std::shared_ptr<PowerupData> GetPowerup(int32_t id);
    void UpdatePowerup(std::shared_ptr<PowerupData> newInfo);
    std::vector<int32_t> GetAvailablePowerupIds();
    void InitInitialPowerup(int32_t id);
    void AddPowerup(int32_t id, int32_t amount);

    // ---- pets
    int32_t GetLevelUncollectedBandAidStar(const LevelData& level) const;
    int32_t GetPetBandAids(int32_t petId);
    // Unlocks every due pet; the id of the last one unlocked, or 0.
    int32_t CheckPetUnlocks();
    std::shared_ptr<PetData> GetPet(int32_t petId);
    void UpdatePet(std::shared_ptr<PetData> newInfo);
    int32_t GetNumUnlockedPets() const;
    std::vector<int32_t> GetUnlockedPets() const;
    int32_t GetNumUnhappyPets() const;
    std::shared_ptr<PetData> GetFirstUnhappyPet() const;
    std::shared_ptr<PetAccessoriesData> GetPetAccessories(int32_t petId);
    void UpdatePetAccessories(std::shared_ptr<PetAccessoriesData> newInfo);

    static int64_t getLevelMappingIndex(int32_t mapId, int32_t levelId) {
        return static_cast<int64_t>(mapId) * LEVEL_MAPPING_COEF + levelId;
    }

    GameData data;
    bool shouldCommit = false;
    std::unordered_map<int32_t, int32_t> highestUnlockedLevelIds;

  private:
    // The settings store (by Prefs::Generation) whose player `data` is: only there may it be saved.
    uint64_t recordGeneration_ = 0;

    template <class T, class V>
    void Set(T& field, V&& value) {
        field = std::forward<V>(value);
        shouldCommit = true;
    }
    void EnsureLevelMapping();
    int32_t computeHighestUnlockedLevelId(int32_t mapId);
    bool PetIsDue(int32_t petId);

    static inline Handle<GameManager> instance_;
};

}  // namespace zb
