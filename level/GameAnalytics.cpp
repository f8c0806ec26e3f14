#include "level/GameAnalytics.h"

#include <memory>

#include "config/Constants.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "net/ConnectionManager.h"

namespace zb {

static_assert(AnalyticsManager::ANALYTICS_SESSION_MAX_TIME == Constants::ANALYTICS_SESSION_MAX_TIME);

void GameAnalytics::Install() {
    AnalyticsManager::Install(std::make_shared<GameAnalytics>());
}

void GameAnalytics::QueueEvent(const AnalyticsEvent& event) {
    auto action = std::make_shared<ActionData>(Constants::ACTION_ANALYTICS_EVENT);
    action->stringParam1 = event.name;
    action->stringParam2 = event.parameters;
    action->stringParam3 = event.sessionId;
    action->stringParam4 = event.context;
    if (ConnectionManager* connection = ConnectionManager::Instance())
        connection->QueueAction(std::move(action));
    else
        ActionQueue::QueueAction(std::move(action));  // while the game quits: stored for the next run
}

int32_t GameAnalytics::AddSession() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return 0;
    const auto& current = gm->Stats();
    auto stats = current ? std::make_shared<GameDataStats>(*current) : std::make_shared<GameDataStats>();
    stats->sessions += 1;
    const int32_t sessions = stats->sessions;
    gm->SetStats(std::move(stats));
    // Also reported as a stored action: a record the server sends back for a request made before this session
    // began would otherwise take the count back.
    gm->UpdateStats();
    return sessions;
}

AnalyticsPlayer GameAnalytics::Player() {
    const GameManager* gm = GameManager::Instance();
    AnalyticsPlayer p;
    if (gm == nullptr) return p;
    p.coins = gm->Coins();
    p.crackers = gm->Crackers();
    p.variant = GameUtils::GetVariant();
    p.platform = GameUtils::GetPlatform();
    p.secondsFromRegistration = gm->TimeFromRegistration();
    return p;
}

std::string GameAnalytics::NewSessionId() {
    return GameUtils::GenerateHash();
}

}  // namespace zb
