#include "game/PlatformServices.h"

#include <memory>

#include "config/Config.h"
#include "game/AdsFlowServices.h"
#include "game/AnalyticsFlowServices.h"
#include "game/GameNotificationPlayer.h"
#include "game/MobilePrefs.h"
#include "platform/AchievementsMgr.h"
#include "platform/GPSMgr.h"
#include "platform/GameCircleMgr.h"
#include "platform/NotificationMgr.h"
#include "platform/StoreServices.h"

namespace zb {
namespace {

// Both functions go to MobilePrefs at the time they are called, so the setting is not a copy taken
// at start-up.
GPSMgr::EnabledSetting storedGpsSetting() {
    return {[] { return MobilePrefs::Instance().GpsEnabled(); },
            [](bool on) { MobilePrefs::Instance().SetGpsEnabled(on); }};
}

void installAchievements(const PlatformChoices& c) {
    AchievementsMgr::gameId = Config::GAME_ID;
    if (!c.localAchievements) {
        GPSMgr::Install(nullptr, storedGpsSetting());
        GameCircleMgr::Install(nullptr);
        return;
    }
    auto file = std::make_shared<LocalGameServicesFile>(c.dataFolder);
    GPSMgr::Install(std::make_unique<LocalPhoneStoreServices>(file), storedGpsSetting());
    GameCircleMgr::Install(std::make_unique<LocalSecondStoreServices>(file));
    AchievementsMgr& mgr = AchievementsMgr::Instance();
    // The developer who asks for the stand-in wants to see the reports, which a developer build keeps back.
    mgr.isDebug = false;
    mgr.SetMappings(AchievementsMapping::LocalMappings());
    // Last, so that the log-in finds the services and the achievement mappings already in place.
    GPSMgr::Instance().LogIn();
}

// The match is exact: "ok" and "fail" give a network, while "none", an empty string or "OK" give
// null.
std::unique_ptr<AdNetwork> adNetwork(const std::string& video) {
    if (video == "ok") return AdsFlowServices::LocalNetwork(LocalAdNetwork::Ending::Watched);
    if (video == "fail") return AdsFlowServices::LocalNetwork(LocalAdNetwork::Ending::BrokenOff);
    return nullptr;
}

}  // namespace

void PlatformServices::Install(const PlatformChoices& choices) {
    installAchievements(choices);
    std::shared_ptr<NotificationsAndroid> notifications;
    if (choices.localNotifications) notifications = std::make_shared<LocalNotifications>(choices.dataFolder);
    // An existing planner is kept, so a second call leaves the first one's notifications in force;
    // the flow services below are installed on each call.
    if (!NotificationMgr::Instance())
        NotificationMgr::Create(std::make_shared<GameNotificationPlayer>(), std::move(notifications));
    // The adverts' provider, with the level flow's analytics reports sent as analytics events.
    GameFlowServices::Install(std::make_unique<AnalyticsFlowServices<AdsFlowServices>>(adNetwork(choices.video)));
}

}  // namespace zb
