// What the level flow (start-up, the out-of-moves and end-of-level windows) asks of subsystems that are not here
// yet: the server's synchronisation and immediate sends, analytics, interstitial ads, the social login and the
// attribution service, the board's start values and the level transition's pool. One shared provider; the
// subsystems that come to own these install their own (Install) and override what they serve. The default logs each
// call (tests read them through calls()), sends actions through the stored action queue and keeps the board's start
// values for whoever builds the board.
#pragma once

#include <cstdint>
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

    // ---- analytics
    virtual void LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNo, bool cleared);
    virtual void LevelFailed(int32_t mapId, int32_t levelId, std::string_view reason, int32_t value, int32_t version,
                             int32_t tryNo, bool cleared);
    virtual void LevelDone(const Texts& table);
    virtual void CoinsSpent(std::string_view item, int32_t amount);
    virtual void Nop();
    virtual void Loaded(std::string_view name, int32_t seconds);

    // ---- advertising, social login, attribution
    virtual void ShowVideoAd();
    virtual bool IsFacebookEnabled() const { return false; }
    virtual void InitSocial();
    // The key is a secret of the deployment: it is handed on, never logged.
    virtual void InitAttribution(const std::string& key, const std::string& appId);

    // ---- the board and the level transition
    // The values the board reads when the level scene builds it.
    virtual void SetBoardStart(std::shared_ptr<Constants::Level> level, int32_t currentTry,
                               std::vector<int32_t> boosters);
    virtual void PreinitObjectPool();
    // The map's scene name on this platform.
    virtual std::string MapSceneName() const { return "map_export"; }

    // The last board start values set (the default keeps them).
    std::shared_ptr<Constants::Level> boardLevel;
    int32_t boardTry = -1;
    std::vector<int32_t> boardBoosters;
    // The default's attribution state: whether it was given a non-empty key.
    bool attributionStarted = false;
};

}  // namespace zb
