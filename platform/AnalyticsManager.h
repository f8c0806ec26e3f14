// Analytics: the player's sessions and game events, each turned into one server action (code 80) that joins the
// server's action queue, which stores it until the server confirms it. It has no network code of its own.
//
// A session ends after 900 s without any event, counted on the Unix clock (so the time in the background counts
// too): the first frame after that opens the next one, and an event sent before that frame opens it first. Every
// session start raises the player's session count by one.
//
// The player's record and the server's queue live on floors above this one: the game installs an
// AnalyticsConnection (level/GameAnalytics) that reaches them. Without one (the tests of the lower floors, the tools)
// the events are only logged and kept in calls(), and no session starts. It is a service object, never missing; its
// per-frame step runs on the root object "AnalyticsManager", which survives scene loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "platform/PlatformStandIn.h"

namespace zb {

class GameObject;

// One event as it goes onto the server's queue: the texts of the action record.
struct AnalyticsEvent {
    std::string name;        // stringParam1
    std::string parameters;  // stringParam2: a JSON object of texts, in the order they were added
    std::string sessionId;   // stringParam3
    std::string context;     // stringParam4: {"variant":..,"platform":..,"daysAfterRegistration":..}
};

// What the events read of the player.
struct AnalyticsPlayer {
    int32_t coins = 0;
    int32_t crackers = 0;
    int32_t variant = 0;                  // the player's test variant, 0 or 1
    int32_t platform = 0;                 // the store's platform code
    int32_t secondsFromRegistration = 0;  // 0 when unknown or more than a year
};

class AnalyticsConnection {
  public:
    virtual ~AnalyticsConnection() = default;
    // Puts the event on the server's action queue.
    virtual void QueueEvent(const AnalyticsEvent& event) = 0;
    // Adds one to the player's session count and stores the statistics; the new count.
    virtual int32_t AddSession() = 0;
    virtual AnalyticsPlayer Player() = 0;
    // A new random session id.
    virtual std::string NewSessionId() = 0;
};

class AnalyticsManager : public PlatformStandIn {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kObjectName = "AnalyticsManager";
    static constexpr int32_t ANALYTICS_SESSION_MAX_TIME = 900;
    static constexpr int32_t kSecondsPerDay = 86400;

    // The manager, its step object made when missing; the first call with a connection starts the first session.
    static AnalyticsManager& Instance();
    // A fresh manager (no session yet, no calls kept) over `connection`; null: events are only logged.
    static void Install(std::shared_ptr<AnalyticsConnection> connection);

    // The first session, once, when a connection is there.
    void init();
    // Nothing; callers make sure the manager (and its first session) exists.
    void Nop() {}
    void startSession(bool isFirst);
    // The per-frame step: the next session once the current one has been silent too long.
    void Update();

    // ---- the events
    void SessionStart(bool isFirst);
    void CoinsSpent(std::string_view type, int32_t amount);
    void PowerupBought(std::string_view powerupId, int32_t mapId, int32_t levelId);
    void AccessoryBought(int32_t petId, int32_t accessoryId, std::string_view name);
    void PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId);
    void CrackersBought(std::string_view referrer);
    void LevelDone(const Parameters& parameters);
    void LevelFailed(int32_t mapId, int32_t levelId, std::string_view reason, int32_t movesLeft, int32_t version,
                     int32_t tryNo, bool isUnlocked);
    void LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNo, bool isUnlocked);
    void WheelShown(std::string_view referrer);
    void WheelSpin(std::string_view referrer);
    void PetUnlocked(int32_t petId, int32_t highestLevel);
    void TutorialDone(int32_t id);
    // A finished step of a tutorial that tracks its steps; sent as "TutorialProgress".
    void TutorialStep(int32_t id, int32_t step);
    // Sent as "Loaded" followed by `name`.
    void Loaded(std::string_view name, int32_t length);
    void SendEvent(std::string_view name);
    void SendEventReferrer(std::string_view name, std::string_view referrer);
    void SendEventParameter(std::string_view name, int32_t param);

    // The one sending step; null parameters count as none.
    void sendEventImpl(const std::string& name, const Parameters* parameters);

    // The parameters as a JSON object whose values are all texts, in order (a repeated key keeps its first place
    // and takes the last value).
    static std::string ParametersJson(const Parameters& parameters);

    bool initialized = false;
    int32_t lastAction = 0;  // Unix s: the session's start or its last event
    std::string sessionId;

  private:
    AnalyticsManager() : PlatformStandIn("AnalyticsManager") {}
    static AnalyticsManager& shared();
    // The step object; a new engine (the old object gone) starts the manager afresh, without its connection.
    void ensureStep();
    bool sessionExpired(int32_t now) const;
    void reset();

    std::shared_ptr<AnalyticsConnection> connection_;
    Handle<GameObject> step_;
    bool hadStep_ = false;
};

}  // namespace zb
