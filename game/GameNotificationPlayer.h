// The player's state and the device's settings as the local notifications' planner reads them: the unlocked pets
// of the pet table, the power-ups held, the main map's progress, the edition's texts, and the planned set and the
// shown facts kept in MobilePrefs.
#pragma once

#include "platform/NotificationMgr.h"

namespace zb {

class GameNotificationPlayer : public NotificationPlayer {
  public:
    bool NotificationsOn() const override;
    std::string Title() const override;
    std::vector<Pet> UnlockedPets() const override;
    std::vector<std::string> AvailablePowerupNames() const override;
    int32_t HighestUnlockedLevel() const override;
    int32_t LastLevel() const override;
    int32_t Sessions() const override;
    bool HasEnglishName() const override;
    std::vector<std::string> NotificationMessages() const override;
    std::vector<std::string> NotificationMessagesName() const override;
    std::vector<std::string> RandomFacts() const override;
    std::vector<NotificationInfo> StoredNotifications() const override;
    void StoreNotifications(std::vector<NotificationInfo> list) override;
    std::vector<int32_t> RandomFactIds() const override;
    void StoreRandomFactIds(std::vector<int32_t> ids) override;
};

}  // namespace zb
