/*
 * Keeps the planned notifications in a list and mirrors that list to a JSON file. Scheduling
 * appends an entry and clearing empties the list; both then rewrite the whole file. Nothing here
 * reads the file back, so a new object starts empty and its first successful call replaces what an
 * earlier run left.
 */
#include "platform/NotificationsAndroid.h"

#include "core/Base64.h"
#include "core/Json.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "platform/LocalFile.h"

namespace zb {

void LocalNotifications::ScheduleLocalNotification(int32_t delay, const std::string& title,
                                                   const std::string& base64Text, int32_t id) {
    std::optional<std::string> text = Base64::Decode(base64Text);
    if (!text) {
        LogLine(LogLevel::Warning, "LocalNotifications: the text is not Base64; notification left out");
        return;
    }
    // The file holds absolute times: a delay of 3600 scheduled at Unix second 1000 is kept as
    // 4600.
    planned_.push_back({Utils::GetUnixTimestamp() + delay, title, std::move(*text), id});
    write();
}

void LocalNotifications::ClearAllNotifications() {
    planned_.clear();
    write();
}

void LocalNotifications::write() const {
    std::string json = "[";
    for (size_t i = 0; i < planned_.size(); ++i) {
        const Entry& e = planned_[i];
        if (i) json += ",";
        json += "{\"time\":";
        json += std::to_string(e.time);
        json += ",\"title\":";
        json += Json::Serialize(e.title);
        json += ",\"text\":";
        json += Json::Serialize(e.text);
        json += ",\"id\":";
        json += std::to_string(e.id);
        json += "}";
    }
    json += "]";
    LocalFile::Write(path_, json);
}

}  // namespace zb
