// The texts that differ between the editions of the game: the fishbowl tutorial's hint, the reminder
// notifications and the short facts the notification scheduler sends. The edition is Config::GAME_ID; the
// overloads taking a game id give another edition's texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class TutorialTexts {
  public:
    TutorialTexts() = default;

    // Each call builds a new list; the order of the facts is stored data (the scheduler remembers positions).
    static std::string GetFishbowlText();
    static std::vector<std::string> GetNotificationMessages();
    static std::vector<std::string> GetNotificationMessagesName(std::string_view name);
    static std::vector<std::string> GetRandomFacts();

    static std::string GetFishbowlText(int32_t gameId);
    static std::vector<std::string> GetNotificationMessages(int32_t gameId);
    static std::vector<std::string> GetNotificationMessagesName(int32_t gameId, std::string_view name);
    static std::vector<std::string> GetRandomFacts(int32_t gameId);
};

}  // namespace zb
