// Plans the phone's local notifications that call the player back (a pet hungry again, a level or power-up tip,
// general call-back texts and random facts over the next 90 days) whenever the game goes to the background or
// quits, and cancels them all whenever it starts or comes back. The component of the root object
// "NotificationMgr"; what it reads of the player, and where the planned set and the shown facts are kept, come
// through NotificationPlayer, which the game fills.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/NotificationsAndroid.h"

namespace zb {

struct NotificationInfo {
    int32_t time = 0;  // seconds from now while planned, Unix seconds once committed
    std::string body;
    int32_t id = 0;
};

// What the planner needs of the player's state and the device's settings.
class NotificationPlayer {
  public:
    struct Pet {
        std::string name;
        int32_t nextCollectTime = 0;  // Unix s
    };
    virtual ~NotificationPlayer() = default;
    virtual bool NotificationsOn() const = 0;
    virtual std::string Title() const = 0;
    // The unlocked pets, in the pet table's order.
    virtual std::vector<Pet> UnlockedPets() const = 0;
    // The names of the power-ups the player holds that are offered at the highest unlocked level.
    virtual std::vector<std::string> AvailablePowerupNames() const = 0;
    virtual int32_t HighestUnlockedLevel() const = 0;
    virtual int32_t LastLevel() const = 0;
    virtual int32_t Sessions() const = 0;
    // English, a social id, and a first name other than the translation of "You".
    virtual bool HasEnglishName() const = 0;
    virtual std::vector<std::string> NotificationMessages() const = 0;
    virtual std::vector<std::string> NotificationMessagesName() const = 0;
    virtual std::vector<std::string> RandomFacts() const = 0;

    virtual std::vector<NotificationInfo> StoredNotifications() const = 0;
    virtual void StoreNotifications(std::vector<NotificationInfo> list) = 0;
    virtual std::vector<int32_t> RandomFactIds() const = 0;
    virtual void StoreRandomFactIds(std::vector<int32_t> ids) = 0;
};

class NotificationMgr : public Component {
  public:
    static constexpr const char* kName = "NotificationMgr";
    static constexpr int32_t INTERVAL_DAY = 86400;
    static constexpr int32_t MIN_NOTIFICATION_DELAY = 3600;
    static constexpr int32_t kPetDelayFloor = 7200;

    // The component of the root object "/NotificationMgr" (marked to survive scene loads), or null without it.
    static NotificationMgr* Instance();
    // Makes the root object with the component over these (null service: the null one).
    static NotificationMgr* Create(std::shared_ptr<NotificationPlayer> player,
                                   std::shared_ptr<NotificationsAndroid> service);

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void ClearAllNotifications();
    void InitNotificationsFromSettings();

    void addNotification(int32_t time, std::string body, int32_t id);
    void addNotificationDayOnly(int32_t time, std::string body, int32_t id);
    // The delay moved out of the night: a target (now + delay, local time) from 23:00 goes to 09:00 the next day,
    // one before 09:00 to 09:00 the same day.
    static int32_t DayOnlyDelay(int32_t now, int32_t delay);
    // Optimal-string-alignment distance over UTF-16 code units.
    static int32_t editDistance(std::string_view a, std::string_view b);
    // The index of the fact equal to the text, else of the first within 4 edits of it, else -1.
    static int32_t getTrackingId(std::string_view text, const std::vector<std::string>& facts);

    std::vector<NotificationInfo> notificationList;
    std::shared_ptr<NotificationPlayer> player;
    std::shared_ptr<NotificationsAndroid> service = std::make_shared<NotificationsAndroid>();

  private:
    using List = std::shared_ptr<std::vector<std::string>>;
    int32_t getPetFeedTimes(int32_t id);
    List tips();
    List filterRandomFacts();
    List refreshMessagesStatic(const List& list);
    void getNextMessageNotification(int32_t day, const List& messages, const List& messagesLowPriority,
                                    int32_t notifId);
    void commitNotifications();
    void fireNotification(NotificationInfo& entry, int32_t now);
    void notifNameFired(std::string_view text);
};

}  // namespace zb
