// What the level flow (start-up, the start window, the transition, the board interface, the shops, the pause,
// out-of-moves and end-of-level windows) asks of subsystems that are not here yet: the server's synchronisation and
// immediate sends, analytics, rewarded and interstitial video, the social login and the attribution service, and the
// board's start values. One shared provider; the subsystems that come to own these install their own (Install) and
// override what they serve. The default logs each call (tests read them through calls()), sends actions through the
// stored action queue and writes the board's start values where the level scene's board reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Level.h"
#include "platform/PlatformStandIn.h"

namespace zb {

class ActionData;

class GameFlowServices : public PlatformStandIn {
  public:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    GameFlowServices() : PlatformStandIn("GameFlowServices") {}
    virtual ~GameFlowServices() = default;

    static GameFlowServices& Instance();
    // Null goes back to the default.
    static void Install(std::unique_ptr<GameFlowServices> services);

    // ---- the server
    virtual void Synchronize();
    // Sends at once; until the connection sends, the action joins the stored queue like any other.
    virtual void SendAction(std::shared_ptr<ActionData> action);
    // The server connection (net/, a floor above) serves the two calls above for every provider, whichever is
    // installed (the adverts', the analytics', the social login's): the game's start-up links it once. Without a
    // link the calls are recorded and the action joins the stored queue.
    struct ServerLink {
        std::function<void()> synchronize;
        std::function<void(std::shared_ptr<ActionData>)> sendAction;
    };
    static void LinkServer(ServerLink link);

    // ---- analytics
    virtual void LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNo, bool cleared);
    virtual void LevelFailed(int32_t mapId, int32_t levelId, std::string_view reason, int32_t value, int32_t version,
                             int32_t tryNo, bool cleared);
    virtual void LevelDone(const Texts& table);
    virtual void CoinsSpent(std::string_view item, int32_t amount);
    virtual void AccessoryBought(int32_t petId, int32_t accessoryId, std::string_view name);
    virtual void PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId);
    virtual void PowerupBought(std::string_view internalName, int32_t mapId, int32_t levelId);
    virtual void CrackersBought(std::string_view referrer);
    virtual void Nop();
    virtual void Loaded(std::string_view name, int32_t seconds);

    virtual void WheelShown(std::string_view referrer);
    virtual void WheelSpin(std::string_view referrer);

    // ---- advertising, social login, attribution
    // How the default's rewarded video ends: watched to the end, broken off, or none ready. The game itself
    // installs AdsFlowServices (the adverts of AdsMgr; --video picks its local network).
    enum class VideoMode { Complete, Fail, None };
    // Prepares a rewarded video.
    virtual void InitRewardedVideo();
    virtual bool IsRewardedVideoAvailable() const { return videoMode != VideoMode::None; }
    // Shows a rewarded video and, once it ends, calls `done` once with whether it was watched to the end. With none
    // ready it prepares one, returns false and never calls `done`. The stand-in plays its video on `videoScreen` for
    // kVideoSeconds (without a screen it only takes the time).
    virtual bool ShowRewardedVideo(std::function<void(bool)> done, bool isGameEnd);
    virtual void ShowVideoAd();
    // The social login's answer for every provider: the installed login plug-in (SocialLoginPlugin, the null one
    // unless --social local or a test installs another) has a valid session and the record a social id.
    virtual bool IsFacebookEnabled() const;
    // Initialises the social plug-ins and sends the app-activation event (SocialPlugin).
    virtual void InitSocial();
    // Sets the attribution plug-in's key and app id and initialises it (AttributionPlugin). The key is a secret of
    // the deployment: it is handed on, never logged.
    virtual void InitAttribution(const std::string& key, const std::string& appId);

    // ---- the board
    // The values the board reads when the level scene builds it (LevelStartValues): the game's level set, the
    // level, the try (-1: the level's own target) and the boosters to place.
    virtual void SetBoardStart(std::shared_ptr<Constants::Level> level, int32_t currentTry,
                               std::vector<int32_t> boosters);
    // The map's scene name on this platform.
    virtual std::string MapSceneName() const { return "map_export"; }

    // The default's attribution state: whether it was given a non-empty key.
    bool attributionStarted = false;
    VideoMode videoMode = VideoMode::Complete;
    static constexpr float kVideoSeconds = 2.0f;
    // Shows the stand-in's video for `seconds`, then calls `finished` (the interface installs one).
    std::function<void(float seconds, std::function<void(bool watchedToTheEnd)> finished)> videoScreen;
};

}  // namespace zb
