// The phone's notification service as NotificationMgr sees it: schedule one notification (seconds from now, title,
// Base64 of the UTF-8 text, id) and cancel all of the game's. The base is the null service of every platform without
// one: both calls do nothing. LocalNotifications is the developer's stand-in: it keeps the planned set in
// "notifications.json" of the data folder, [{"time": <Unix s>, "title", "text" (decoded), "id"}], written as each
// one is scheduled, and empties it on cancel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zb {

class NotificationsAndroid {
  public:
    virtual ~NotificationsAndroid() = default;
    virtual void ScheduleLocalNotification(int32_t /*delay*/, const std::string& /*title*/,
                                           const std::string& /*base64Text*/, int32_t /*id*/) {}
    virtual void ClearAllNotifications() {}
};

class LocalNotifications : public NotificationsAndroid {
  public:
    static constexpr const char* kFileName = "notifications.json";
    struct Entry {
        int32_t time = 0;
        std::string title;
        std::string text;
        int32_t id = 0;
    };

    explicit LocalNotifications(std::filesystem::path folder) : path_(std::move(folder) / kFileName) {}
    void ScheduleLocalNotification(int32_t delay, const std::string& title, const std::string& base64Text,
                                   int32_t id) override;
    void ClearAllNotifications() override;

    const std::vector<Entry>& planned() const { return planned_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    void write() const;
    std::filesystem::path path_;
    std::vector<Entry> planned_;
};

}  // namespace zb
