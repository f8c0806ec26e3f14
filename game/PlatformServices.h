// The start-up's choice of the platform services: the notification planner, the store's game services and the
// adverts, each over its null service unless the developer asked for the local stand-in, which writes into the data
// folder. Called once the stored settings are open and the player's record is restored.
#pragma once

#include <filesystem>
#include <string>

namespace zb {

struct PlatformChoices {
    bool localNotifications = false;
    bool localAchievements = false;
    // "ok" or "fail": the local advert network, watched to the end or broken off; "none" or empty: no advert ever.
    std::string video;
    std::filesystem::path dataFolder;
};

class PlatformServices {
  public:
    static void Install(const PlatformChoices& choices);
};

}  // namespace zb
