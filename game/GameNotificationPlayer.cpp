/*
 * Answers what local notifications need to know about the player and the game, and keeps the
 * planned ones. Player values come from GameManager, texts and limits from the configuration
 * tables, and the stored lists from MobilePrefs. The methods are const, yet a question about a
 * pet, a power-up or a level can add a missing entry to the player's record and so cause a save.
 */
#include "game/GameNotificationPlayer.h"

#include "config/Config.h"
#include "config/Constants.h"
#include "config/Level.h"
#include "config/PetInfo.h"
#include "config/PowerupItem.h"
#include "config/TutorialTexts.h"
#include "core/T.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"

namespace zb {

bool GameNotificationPlayer::NotificationsOn() const {
    const auto& settings = GameManager::Instance()->Settings();
    // A record without settings counts as notifications switched on.
    return !settings || settings->notifications;
}

std::string GameNotificationPlayer::Title() const {
    return std::string(Config::GAME_NAME);
}

std::vector<NotificationPlayer::Pet> GameNotificationPlayer::UnlockedPets() const {
    std::vector<Pet> pets;
    const auto list = Constants::getPETSList();
    if (!list) return pets;
    for (const auto& info : *list) {
        if (!info) continue;
        const std::shared_ptr<PetData> pet = GameManager::Instance()->GetPet(info->id);
        // A pet without a name in the table is still listed, with an empty name, because its
        // collect time matters as well.
        if (pet && pet->isUnlocked) pets.push_back({info->name.value_or(""), pet->nextCollectTime});
    }
    return pets;
}

std::vector<std::string> GameNotificationPlayer::AvailablePowerupNames() const {
    std::vector<std::string> names;
    const auto list = Constants::getPOWERUPSList();
    if (!list) return names;
    const int32_t level = HighestUnlockedLevel();
    for (const auto& item : *list) {
        if (!item) continue;
        const auto held = GameManager::Instance()->GetPowerup(item->id);
        // Needs at least one piece in stock and a level that is reached; the limit is inclusive,
        // so unlockLevel 5 passes when the highest unlocked level is 5.
        if (!held || held->amount <= 0 || item->unlockLevel > level) continue;
        // A power-up without a display name would leave a hole in the tip's text.
        if (std::string name = GameUtils::GetPowerupName(item->id); !name.empty()) names.push_back(std::move(name));
    }
    return names;
}

int32_t GameNotificationPlayer::HighestUnlockedLevel() const {
    return GameManager::Instance()->GetHighestUnlockedLevelId(Constants::MAP_MAIN);
}

int32_t GameNotificationPlayer::LastLevel() const {
    const auto last = GameUtils::GetHighestLevel(Constants::MAP_MAIN);
    // A main map without levels gives 0, the same value that HighestUnlockedLevel gives then.
    return last ? last->id : 0;
}

int32_t GameNotificationPlayer::Sessions() const {
    const auto& stats = GameManager::Instance()->Stats();
    return stats ? stats->sessions : 0;
}

bool GameNotificationPlayer::HasEnglishName() const {
    const GameManager* gm = GameManager::Instance();
    // All conditions must hold: English as the language, a social id longer than one character,
    // and a first name that is neither empty nor the translated "You", which would not address the
    // player by name.
    return T::CurrentLanguage() == Constants::LANGUAGE_ENGLISH && gm->Fbuid().size() > 1 && !gm->FirstName().empty() &&
           gm->FirstName() != T::_("You");
}

std::vector<std::string> GameNotificationPlayer::NotificationMessages() const {
    return TutorialTexts::GetNotificationMessages();
}

std::vector<std::string> GameNotificationPlayer::NotificationMessagesName() const {
    return TutorialTexts::GetNotificationMessagesName(GameManager::Instance()->FirstName());
}

std::vector<std::string> GameNotificationPlayer::RandomFacts() const {
    return TutorialTexts::GetRandomFacts();
}

std::vector<NotificationInfo> GameNotificationPlayer::StoredNotifications() const {
    std::vector<NotificationInfo> list;
    // Copies the entries out as plain values, so a change to the returned list takes effect only
    // through StoreNotifications.
    for (const auto& n : MobilePrefs::Instance().LocalNotifications())
        if (n) list.push_back({n->time, n->body, n->id});
    return list;
}

void GameNotificationPlayer::StoreNotifications(std::vector<NotificationInfo> list) {
    MobilePrefs::Notifications stored;
    for (NotificationInfo& n : list) {
        auto info = std::make_shared<MobilePrefs::LocalNotificationInfo>();
        info->time = n.time;
        info->body = std::move(n.body);
        info->id = n.id;
        stored.push_back(std::move(info));
    }
    // Replaces the whole stored list; an empty `list` therefore clears it, and a caller that wants
    // to keep earlier entries must pass them again.
    MobilePrefs::Instance().SetLocalNotifications(std::move(stored));
}

std::vector<int32_t> GameNotificationPlayer::RandomFactIds() const {
    return MobilePrefs::Instance().RandomFactIds();
}

void GameNotificationPlayer::StoreRandomFactIds(std::vector<int32_t> ids) {
    MobilePrefs::Instance().SetRandomFactIds(std::move(ids));
}

}  // namespace zb
