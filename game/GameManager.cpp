/*
 * Holds the player's record in memory, applies the game's changes to it and gets it back into the
 * stored settings. Init adopts a record; from then on a change edits `data` and raises
 * shouldCommit, often with a value update queued for listeners, and SaveNow turns the raised flag
 * into one write. Beside the record's lists stand an index of level results and a cache of the
 * highest unlocked levels, which UpdateLevel keeps in step with them. Several lookups append a
 * missing entry, so even a question can make the record dirty. Pet unlocks are derived from the
 * stars in the level results.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <exception>

#include "config/Constants.h"
#include "config/Level.h"
#include "config/PetInfo.h"
#include "config/PowerupItem.h"
#include "core/EventManager.h"
#include "core/Json.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"
#include "engine/io/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"
#include "game/ActionQueue.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "platform/AnalyticsManager.h"
#include "platform/AudioMgr.h"

namespace zb {

namespace {

// Without an event manager the update is dropped, so the record can be changed before the bus
// exists or after it has gone.
void Announce(int32_t type) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(ValueUpdateEvent(type, true, 0, 0));
}

// Hands out the live entry, not a copy: a change through the pointer changes the record without
// marking it dirty. Null entries are skipped, and of two entries with one id the first is found.
template <class R>
std::shared_ptr<R> FindById(const std::vector<std::shared_ptr<R>>& list, int32_t id) {
    for (const auto& entry : list) {
        if (entry && entry->id == id) return entry;
    }
    return nullptr;
}

// A copy of the stored entry with that id; a missing one is appended first, which makes the record dirty.
template <class R>
std::shared_ptr<R> CopyOfEntry(std::vector<std::shared_ptr<R>>& list, int32_t id, bool& dirty) {
    auto stored = FindById(list, id);
    if (!stored) {
        stored = std::make_shared<R>();
        stored->id = id;
        list.push_back(stored);
        dirty = true;
    }
    // The copy keeps a caller's edits out of the record until they are written back through the
    // matching update method.
    return stored->Copy();
}

// Copies `newInfo` into the stored entry with its id, or appends `newInfo` itself; true when it was appended.
template <class R>
bool StoreEntry(std::vector<std::shared_ptr<R>>& list, std::shared_ptr<R> newInfo) {
    if (auto stored = FindById(list, newInfo->id)) {
        // Copying into the stored object, not replacing it, keeps pointers handed out earlier
        // attached to the live entry.
        stored->CopyFrom(*newInfo);
        return false;
    }
    list.push_back(std::move(newInfo));
    return true;
}

}  // namespace

// =========================================================================================================
// The record and its saving
// =========================================================================================================

GameManager* GameManager::Instance() {
    return ManagerInstance(instance_, "GameManager", {.survivesSceneLoad = true});
}

void GameManager::Awake() {
    // Ties the record the manager starts with to the settings store open now; Init renews the tie
    // for each record it adopts.
    recordGeneration_ = Prefs::Generation();
    Engine::Get().AddAfterUpdates(this, [this] { SaveNow(); });
}

void GameManager::Init(GameData record) {
    // A record that did not read whole would be stored by the next save in place of the player's own.
    const bool standIn = !record.isValid;
    if (standIn) {
        if (data.isValid) {
            LogWarning("A player record that did not read whole was refused; the current record is kept");
            return;
        }
        LogWarning(
            "A player record that did not read whole was refused; there is no current record, so a new "
            "player's record is used");
        record = GameData::Default();
    }
    const bool wasDirty = shouldCommit;
    data = std::move(record);
    recordGeneration_ = Prefs::Generation();
    // The cache belongs to the record it was computed from.
    highestUnlockedLevelIds.clear();
    // Needs the new record in place and the cache emptied, because an unlock reports the highest
    // unlocked level. A pet whose condition the record already meets is unlocked here, on loading.
    CheckPetUnlocks();
    // The stand-in is not saved for itself: the stored record may be the player's, and a Restore can still read it.
    if (standIn) shouldCommit = wasDirty;
    Announce(ValueUpdateEvent::ALL);
}

void GameManager::Restore() {
    // Has to come before the read, or the older stored text would replace the waiting change. If
    // other settings have been opened since the record was adopted, SaveNow refuses to write and
    // the record of the open store is read.
    SaveNow();
    Init(MobilePrefs::Instance().RestoreGameData());
}

void GameManager::SaveNow() {
    if (!shouldCommit) return;
    // Lowered before the two failure exits, so a refused or failed save is logged once per change
    // and not again on every frame.
    shouldCommit = false;
    // A record adopted while another store was open (the stand-in before the open, say) is not this store's
    // player: saving it would replace the record stored here.
    if (recordGeneration_ != Prefs::Generation()) {
        LogError("The player record in memory was adopted from other settings; it is not saved over these");
        return;
    }
    if (!MobilePrefs::Instance().SetGameDataString(data.Serialize())) {
        // Cannot happen for a record in memory; if it does, the stored one stays and the next change tries again.
        LogError("The player record could not be stored");
    }
}

void GameManager::SetPetHappiness(std::shared_ptr<GameDataPetHappiness> v) {
    Set(data.petHappiness, std::move(v));
    Announce(ValueUpdateEvent::HAPPINESS);
}

void GameManager::SetSettings(std::shared_ptr<GameDataSettings> v) {
    Set(data.settings, std::move(v));
    Announce(ValueUpdateEvent::SETTINGS);
}

// =========================================================================================================
// Economy, tutorials, statistics
// =========================================================================================================

void GameManager::UpdateStats() {
    shouldCommit = true;
    auto action = std::make_shared<ActionData>(Constants::ACTION_UPDATE_STATS);
    // A record without statistics sends the text of a default-constructed set, so the action
    // carries statistics text in both cases.
    action->stringParam1 = data.stats ? data.stats->Serialize() : GameDataStats().Serialize();
    ActionQueue::QueueAction(std::move(action));
}

int32_t GameManager::TimeFromRegistration() const {
    const int64_t since = static_cast<int64_t>(Utils::GetUnixTimestamp()) - data.registeredTime;
    // 31536000 is 365 days in seconds. A registration time in the future, from a clock set back,
    // gives a negative difference and so 0; one second past the year gives 0 as well. The range
    // check also makes the narrowing to 32 bits lossless.
    return since >= 0 && since <= 31536000 ? static_cast<int32_t>(since) : 0;
}

bool GameManager::CanBuy(int32_t amount, int32_t currency) const {
    // Any currency other than coins is counted as crackers, here and in Buy. A balance equal to
    // the price is enough.
    return (currency == Constants::CURRENCY_COINS ? data.coins : data.crackers) >= amount;
}

bool GameManager::Buy(int32_t amount, int32_t currency) {
    const bool coins = currency == Constants::CURRENCY_COINS;
    int32_t& balance = coins ? data.coins : data.crackers;
    if (balance < amount) return false;
    // Goes through unsigned arithmetic because signed overflow is undefined in C++. With a balance
    // of 50 and a price of 20 the result is the plain 30.
    balance = static_cast<int32_t>(static_cast<uint32_t>(balance) - static_cast<uint32_t>(amount));
    shouldCommit = true;
    Announce(coins ? ValueUpdateEvent::COINS : ValueUpdateEvent::CRACKERS);
    AudioMgr::Instance().PlaySound("gui_coins");
    return true;
}

int32_t GameManager::RewardUpdateType(int32_t type) {
    switch (type) {
        case Constants::REWARD_COINS:
            return ValueUpdateEvent::COINS;
        case Constants::REWARD_CRACKERS:
            return ValueUpdateEvent::CRACKERS;
        case Constants::REWARD_LIVES:
            return ValueUpdateEvent::LIVES;
        case Constants::REWARD_POWERUPS:
            return ValueUpdateEvent::POWERUPS;
        default:
            return 0;
    }
}

std::shared_ptr<GameDataWheel> GameManager::ReadWheel(std::string_view json) {
    // The catch also covers GameDataWheel::Deserialize, so a tree that parses but makes the
    // conversion throw a standard exception ends in null too.
    try {
        const JsonValue tree = Json::Deserialize(json);
        if (tree.IsObject()) return GameDataWheel::Deserialize(tree);
        LogWarning("Wheel data that is not a JSON object was ignored");
    } catch (const std::exception& e) {
        std::string message = "Wheel data that does not parse was ignored: ";
        message += e.what();
        LogWarning(message);
    }
    return nullptr;
}

void GameManager::AddReward(int32_t type, int32_t param, bool announce) {
    // Shared by the three plain balances: adds with wrap-around instead of signed overflow, marks
    // the record dirty and queues the event only when asked to.
    auto add = [this, announce](int32_t& value, int32_t amount, int32_t event) {
        value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
        shouldCommit = true;
        if (announce) Announce(event);
    };
    switch (type) {
        case Constants::REWARD_COINS:
            add(data.coins, param, ValueUpdateEvent::COINS);
            break;
        case Constants::REWARD_CRACKERS:
            add(data.crackers, param, ValueUpdateEvent::CRACKERS);
            break;
        case Constants::REWARD_LIVES:
            // With lives already at the maximum or above, the reward is dropped: nothing changes,
            // nothing is announced and the record does not become dirty.
            if (data.lives < Constants::MAX_LIVES) add(data.lives, param, ValueUpdateEvent::LIVES);
            break;
        case Constants::REWARD_POWERUPS:
            // For this type `param` is a power-up id, not an amount, and one piece is added. An id
            // that the power-up table does not know is ignored; checking first matters, because
            // the member GetPowerup would append an entry for it.
            if (GameUtils::GetPowerup(param)) {
                auto stock = GetPowerup(param);
                ++stock->amount;
                if (announce) {
                    UpdatePowerup(stock);
                } else {
                    shouldCommit = true;
                    // Writes the copy back directly, since UpdatePowerup could queue the update
                    // that the caller asked to hold back.
                    StoreEntry(data.powerups, std::move(stock));
                }
            }
            break;
        default:
            break;  // extra moves are the board's business
    }
}

bool GameManager::IsTutorialDone(int32_t id) const {
    return std::find(data.tutorialsDone.begin(), data.tutorialsDone.end(), id) != data.tutorialsDone.end();
}

void GameManager::SetTutorialDone(int32_t id) {
    // Makes a repeated call harmless: the id is stored once, and the action and the analytics
    // event go out once.
    if (IsTutorialDone(id)) return;
    // The record changes before the action is queued, so that both are stored in the action's one write.
    data.tutorialsDone.push_back(id);
    shouldCommit = true;
    auto action = std::make_shared<ActionData>(Constants::ACTION_TUTORIAL_DONE);
    action->intParam1 = id;
    ActionQueue::QueueAction(std::move(action));
    AnalyticsManager::Instance().TutorialDone(id);
}

// =========================================================================================================
// Level results
// =========================================================================================================

void GameManager::EnsureLevelMapping() {
    // Builds the index on first need and leaves an existing one alone. From then on whoever adds a
    // result to data.maps has to enter it here too, as GetLevel and UpdateLevel do; otherwise
    // GetLevel would not find it and would append a second entry.
    if (data.levelMapping) return;
    auto& mapping = data.levelMapping.emplace();
    for (auto& [id, results] : data.maps) {
        for (auto& result : results) {
            if (!result) continue;
            // The map id is filled in from the key of the enclosing map, so that a result can name
            // its map when it is used on its own.
            result->mapId = id;
            mapping[getLevelMappingIndex(id, result->id)] = result;
        }
    }
}

std::shared_ptr<LevelData> GameManager::GetLevel(int32_t mapId, int32_t levelId) {
    auto& list = data.maps[mapId];
    EnsureLevelMapping();
    // Map and level are packed into one number: map 2, level 15 gives 2 * 100000 + 15 = 200015.
    // Keys stay distinct as long as level ids lie from 0 to 99999.
    const int64_t index = getLevelMappingIndex(mapId, levelId);
    if (auto it = data.levelMapping->find(index); it != data.levelMapping->end()) return it->second;
    auto created = std::make_shared<LevelData>(levelId, 0, 0, 0);
    created->mapId = mapId;
    list.push_back(created);
    (*data.levelMapping)[index] = created;
    shouldCommit = true;
    return created->Copy(mapId);
}

bool GameManager::IsLevelCompleted(int32_t mapId, int32_t levelId) {
    return GetLevel(mapId, levelId)->stars > Constants::MIN_STARS;
}

// Walks the map's levels in table order. With levels 1, 2 and 3 and only level 1 completed, the
// answer is 2; with all three completed it is 3. Asking about a level that was never played adds
// an empty result to the record.
int32_t GameManager::computeHighestUnlockedLevelId(int32_t mapId) {
    const auto levels = GameUtils::GetLevelsList(mapId);
    for (const auto& level : levels) {
        if (!IsLevelCompleted(mapId, level->id)) return level->id;
    }
    return levels.empty() ? 0 : levels.back()->id;
}

int32_t GameManager::GetHighestUnlockedLevelId(int32_t mapId) {
    if (auto it = highestUnlockedLevelIds.find(mapId); it != highestUnlockedLevelIds.end()) return it->second;
    const int32_t id = computeHighestUnlockedLevelId(mapId);
    highestUnlockedLevelIds[mapId] = id;
    return id;
}

void GameManager::UpdateLevel(std::shared_ptr<LevelData> newInfo) {
    if (!newInfo) return;
    // The result is filed under its own mapId, so the caller must have set that before the call.
    auto& list = data.maps[newInfo->mapId];
    std::shared_ptr<LevelData> stored = FindById(list, newInfo->id);
    if (stored) {
        stored->CopyFrom(*newInfo);
    } else {
        list.push_back(newInfo);
        // The caller's object itself becomes the live entry here, so later edits through the
        // caller's pointer reach the record.
        stored = newInfo;
    }
    EnsureLevelMapping();
    (*data.levelMapping)[getLevelMappingIndex(stored->mapId, stored->id)] = stored;
    // Comes after the index is up to date, because the computation reads the stars through
    // GetLevel. Completing the first open level thus moves the cached value on at once.
    highestUnlockedLevelIds[stored->mapId] = computeHighestUnlockedLevelId(stored->mapId);
    shouldCommit = true;
}

bool GameManager::CanLevelBeUpdated(int32_t mapId, int32_t levelId) {
    auto level = GameUtils::GetLevel(mapId, levelId);
    if (!level) return false;
    if (level->previousLevelId == Constants::LEVEL_NONE) return true;
    return IsLevelCompleted(mapId, level->previousLevelId);
}

int32_t GameManager::GetAllStars(int32_t mapId) const {
    // Uses find and not the subscript, so asking about a map without results adds no empty list to
    // the record.
    auto it = data.maps.find(mapId);
    if (it == data.maps.end()) return 0;
    int32_t sum = 0;
    for (const auto& result : it->second) {
        if (result) sum += result->stars;
    }
    return sum;
}

// =========================================================================================================
// Power-ups
// =========================================================================================================

std::shared_ptr<PowerupData> GameManager::GetPowerup(int32_t id) {
    return CopyOfEntry(data.powerups, id, shouldCommit);
}

void GameManager::UpdatePowerup(std::shared_ptr<PowerupData> newInfo) {
    if (!newInfo) return;
    shouldCommit = true;
    if (StoreEntry(data.powerups, std::move(newInfo))) Announce(ValueUpdateEvent::POWERUPS);
}

std::vector<int32_t> GameManager::GetAvailablePowerupIds() {
    std::vector<int32_t> ids;
    const auto table = GameUtils::ReadableTable(&Constants::getPOWERUPSList);
    if (!table) return ids;
    const int32_t highest = GetHighestUnlockedLevelId(Constants::MAP_MAIN);
    for (const auto& item : *table) {
        // The comparison is strict: an item with unlockLevel 5 is missing while the highest
        // unlocked level is 5 and is listed once that is 6.
        if (item->unlockLevel < highest) ids.push_back(item->id);
    }
    return ids;
}

void GameManager::InitInitialPowerup(int32_t id) {
    auto stock = GetPowerup(id);
    // Raises the stock to the initial amount and never lowers it, so a second call adds nothing
    // and a larger stock is kept.
    stock->amount = std::max(Constants::POWERUP_INITIAL_AMOUNT, stock->amount);
    UpdatePowerup(stock);
}

void GameManager::AddPowerup(int32_t id, int32_t amount) {
    auto stock = GetPowerup(id);
    // Works on a copy, which UpdatePowerup writes back. A negative amount takes pieces away.
    stock->amount = static_cast<int32_t>(static_cast<uint32_t>(stock->amount) + static_cast<uint32_t>(amount));
    UpdatePowerup(stock);
}

// =========================================================================================================
// Pets
// =========================================================================================================

int32_t GameManager::GetLevelUncollectedBandAidStar(const LevelData& level) const {
    const auto pets = GameUtils::ReadableTable(&Constants::getPETSList);
    if (!pets) return 0;
    for (const auto& pet : *pets) {
        if (!pet->bandAids) continue;
        // bandAids maps a level id to the stars that earn the band-aid. If 3 are needed and the
        // level has 2, the answer is 3; once it has 3, this pet is passed over. The first match in
        // table order wins.
        if (const int32_t* stars = pet->bandAids->Find(level.id); stars && *stars > level.stars) return *stars;
    }
    return 0;
}

int32_t GameManager::GetPetBandAids(int32_t petId) {
    auto pet = GameUtils::GetPet(petId);
    if (!pet || !pet->bandAids) return 0;
    int32_t n = 0;
    for (const auto& [levelId, stars] : *pet->bandAids) {
        // Band-aids are not stored but counted afresh from the main map's results, so they follow
        // every change of the stars.
        if (GetLevel(Constants::MAP_MAIN, levelId)->stars >= stars) ++n;
    }
    return n;
}

bool GameManager::PetIsDue(int32_t petId) {
    auto pet = GameUtils::GetPet(petId);
    // A pet that is not in the table, or has no band-aid list, has nothing to wait for and counts
    // as due.
    if (!pet || !pet->bandAids) return true;
    for (const auto& [levelId, stars] : *pet->bandAids) {
        if (GetLevel(Constants::MAP_MAIN, levelId)->stars < stars) return false;
    }
    return true;
}

int32_t GameManager::CheckPetUnlocks() {
    int32_t result = Constants::USER_NONE;
    const auto pets = GameUtils::ReadableTable(&Constants::getPETSList);
    if (!pets) return result;
    const auto states = Constants::getPET_STATES();
    for (const auto& info : *pets) {
        auto pet = GetPet(info->id);
        // The stored isUnlocked flag keeps a pet from being unlocked, reported and given a new
        // state a second time.
        if (pet->isUnlocked || !PetIsDue(info->id)) continue;
        pet->isUnlocked = true;
        // Deals out the first three states in turn by id: ids 1, 2, 3 and 4 give slots 0, 1, 2 and
        // 0. The added 3 keeps the slot from going negative, as id 0 shows: -1 % 3 is -1, which
        // becomes 2. The 64-bit step keeps the subtraction from overflowing.
        const int32_t slot = static_cast<int32_t>(((static_cast<int64_t>(info->id) - 1) % 3 + 3) % 3);
        pet->state = (*states)[static_cast<size_t>(slot)];
        // `pet` is a copy, so without this call the unlock would be lost.
        UpdatePet(pet);
        result = info->id;
        AnalyticsManager::Instance().PetUnlocked(info->id, GetHighestUnlockedLevelId(Constants::MAP_MAIN));
        Announce(ValueUpdateEvent::PETS);
    }
    return result;
}

std::shared_ptr<PetData> GameManager::GetPet(int32_t petId) {
    return CopyOfEntry(data.pets, petId, shouldCommit);
}

// Queues no value update; a caller whose change must be seen announces PETS itself, as
// CheckPetUnlocks does.
void GameManager::UpdatePet(std::shared_ptr<PetData> newInfo) {
    if (!newInfo) return;
    shouldCommit = true;
    StoreEntry(data.pets, std::move(newInfo));
}

int32_t GameManager::GetNumUnlockedPets() const {
    return static_cast<int32_t>(
        std::count_if(data.pets.begin(), data.pets.end(), [](const auto& p) { return p && p->isUnlocked; }));
}

std::vector<int32_t> GameManager::GetUnlockedPets() const {
    std::vector<int32_t> ids;
    for (const auto& p : data.pets) {
        if (p && p->isUnlocked) ids.push_back(p->id);
    }
    return ids;
}

int32_t GameManager::GetNumUnhappyPets() const {
    return static_cast<int32_t>(std::count_if(data.pets.begin(), data.pets.end(), [](const auto& p) {
        // A locked pet is not counted, whatever its state.
        return p && p->isUnlocked && p->state != Constants::PET_STATE_NONE;
    }));
}

std::shared_ptr<PetData> GameManager::GetFirstUnhappyPet() const {
    for (const auto& p : data.pets) {
        if (p && p->isUnlocked && p->state != Constants::PET_STATE_NONE) return p;
    }
    return nullptr;
}

std::shared_ptr<PetAccessoriesData> GameManager::GetPetAccessories(int32_t petId) {
    for (const auto& entry : data.petAccessories) {
        if (entry && entry->petId == petId) return entry;
    }
    auto created = std::make_shared<PetAccessoriesData>();
    created->petId = petId;
    data.petAccessories.push_back(created);
    // Marks only the new, empty entry. A caller that edits the returned live entry has to mark the
    // record dirty itself or go through UpdatePetAccessories.
    shouldCommit = true;
    return created;
}

void GameManager::UpdatePetAccessories(std::shared_ptr<PetAccessoriesData> newInfo) {
    if (!newInfo) return;
    shouldCommit = true;
    for (auto& entry : data.petAccessories) {
        if (entry && entry->petId == newInfo->petId) {
            // Replaces the stored pointer, unlike the other updates, so a pointer handed out
            // earlier no longer refers to the record. The return must follow at once, because
            // `newInfo` is empty after the move and the loop reads it.
            entry = std::move(newInfo);
            return;
        }
    }
    data.petAccessories.push_back(std::move(newInfo));
}

}  // namespace zb
