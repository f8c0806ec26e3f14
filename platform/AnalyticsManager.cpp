/*
 * Turns the game's events into queued analytics records, grouped into sessions that end after a
 * time without events. Instance() sees to the per-frame step and starts the first session once a
 * connection is installed. Each event method records its call and ends in sendEventImpl, which
 * renews an expired session, adds the session id and the player's context and hands the record to
 * the connection. lastAction is the shared clock: starting a session and queuing an event both set
 * it, and both the frame step and the send test it.
 */
#include "platform/AnalyticsManager.h"

#include <string>

#include "core/Json.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

// Runs the manager's per-frame step on the "AnalyticsManager" object.
class AnalyticsManagerStep : public Component {
  public:
    // Goes through Instance(), so the first session starts on a frame after Install even when no
    // event is sent.
    void Update() override { AnalyticsManager::Instance().Update(); }
};

// std::to_string would give 1 or 0 for a bool; the events carry the words.
const char* flag(bool b) {
    return b ? "true" : "false";
}

std::string text(int32_t v) {
    return std::to_string(v);
}

}  // namespace

// =========================================================================================================
// The manager and its sessions
// =========================================================================================================

AnalyticsManager& AnalyticsManager::shared() {
    static AnalyticsManager manager;
    return manager;
}

AnalyticsManager& AnalyticsManager::Instance() {
    AnalyticsManager& m = shared();
    m.ensureStep();
    if (!m.initialized) m.init();
    return m;
}

// Works on shared(), not Instance(), so that no session starts for the connection being replaced.
// The new connection's first session waits for the next Instance() call.
void AnalyticsManager::Install(std::shared_ptr<AnalyticsConnection> connection) {
    AnalyticsManager& m = shared();
    m.reset();
    m.clearCalls();
    m.connection_ = std::move(connection);
    m.ensureStep();
}

// Forgets the connection as well as the session, so until the next Install events are recorded but
// not sent.
void AnalyticsManager::reset() {
    initialized = false;
    lastAction = 0;
    sessionId.clear();
    connection_.reset();
    if (GameObject* g = step_.get()) Destroy(g);
    step_ = nullptr;
    hadStep_ = false;
}

void AnalyticsManager::ensureStep() {
    if (step_) return;
    // An empty handle alone could also mean the first call; hadStep_ tells a lost object from one
    // never made.
    if (hadStep_) {
        // The engine was started afresh: the run the connection served is over.
        reset();
    }
    Engine& engine = Engine::Get();
    if (engine.isQuitting()) return;
    GameObject* go = GameObject::FindGlobal(std::string("/") + kObjectName);
    if (go == nullptr) go = GameObject::Create(kObjectName);
    engine.DontDestroyOnLoad(go);
    if (go->GetComponent<AnalyticsManagerStep>() == nullptr) go->AddComponent<AnalyticsManagerStep>();
    step_ = Handle<GameObject>(go);
    hadStep_ = true;
}

void AnalyticsManager::init() {
    // Without a connection initialized stays false, so each Instance() call tries again until one
    // is installed.
    if (initialized || !connection_) return;
    // Set before startSession, whose calls into the connection could otherwise come back through
    // Instance() and start a second first session.
    initialized = true;
    startSession(true);
}

void AnalyticsManager::startSession(bool isFirst) {
    Utils::DebugLog("Starting session");
    // Has to come before SessionStart, which ends in sendEventImpl, where the clock is tested.
    // With the old value, 0 on the first run, the new session would count as expired and start
    // itself again without end.
    lastAction = Utils::GetUnixTimestamp();
    // Taken before SessionStart, so that event already carries the new id.
    sessionId = connection_ ? connection_->NewSessionId() : std::string();
    SessionStart(isFirst);
}

// A silence of exactly the limit is still inside the session; one second more ends it. Both times
// are widened first, so the difference cannot overflow. Before init nothing expires.
bool AnalyticsManager::sessionExpired(int32_t now) const {
    return initialized && connection_ &&
           static_cast<int64_t>(now) - static_cast<int64_t>(lastAction) > ANALYTICS_SESSION_MAX_TIME;
}

void AnalyticsManager::Update() {
    // An idle game therefore begins a new session each time the limit passes, as startSession sets
    // the clock again.
    if (sessionExpired(Utils::GetUnixTimestamp())) startSession(false);
}

// =========================================================================================================
// Sending
// =========================================================================================================

std::string AnalyticsManager::ParametersJson(const Parameters& parameters) {
    JsonObject o;
    // Values are stored as strings, so an amount of 5 goes out as "5", not as a number.
    for (const auto& [key, value] : parameters) o.Set(key, JsonValue(value));
    return Json::Serialize(JsonValue(std::move(o)));
}

void AnalyticsManager::sendEventImpl(const std::string& name, const Parameters* parameters) {
    Utils::DebugLog("AnalyticsEvent: %s", name);
    if (!connection_) return;
    // A session silent for too long ends before this event, which then opens the next one's record.
    if (sessionExpired(Utils::GetUnixTimestamp())) startSession(false);
    const AnalyticsPlayer player = connection_->Player();
    AnalyticsEvent e;
    e.name = name;
    // A null parameters pointer, as from SendEvent, is sent as an empty object.
    e.parameters = ParametersJson(parameters ? *parameters : Parameters{});
    e.sessionId = sessionId;
    // text takes an int32_t, so the days are whole: a day and a half gives "1".
    e.context = ParametersJson({{"variant", text(player.variant)},
                                {"platform", text(player.platform)},
                                {"daysAfterRegistration", text(player.secondsFromRegistration / kSecondsPerDay)}});
    connection_->QueueEvent(e);
    // Each queued event pushes the session's end back.
    lastAction = Utils::GetUnixTimestamp();
}

// =========================================================================================================
// The events
// =========================================================================================================

void AnalyticsManager::SessionStart(bool isFirst) {
    Utils::DebugLog("SessionStart");
    Record(Sprintf::s("SessionStart(%s)", flag(isFirst)));
    if (!connection_) return;
    const int32_t sessions = connection_->AddSession();
    const AnalyticsPlayer player = connection_->Player();
    const Parameters p{{"isFirst", flag(isFirst)},
                       {"platform", text(player.platform)},
                       {"session", text(sessions)},
                       {"coins", text(player.coins)},
                       {"crackers", text(player.crackers)}};
    sendEventImpl("SessionStart", &p);
}

// The call is recorded before sending. When the session has expired, the record therefore shows
// CoinsSpent ahead of SessionStart, while the connection is handed SessionStart first. The other
// events work in the same order.
void AnalyticsManager::CoinsSpent(std::string_view type, int32_t amount) {
    Record(Sprintf::s("CoinsSpent(%s,%d)", std::string(type), amount));
    const Parameters p{{"type", std::string(type)}, {"amount", text(amount)}};
    sendEventImpl("CoinsSpent", &p);
}

// powerupId is text here and goes out as "id"; PowerupUsed takes a number and sends it as
// "powerupId".
void AnalyticsManager::PowerupBought(std::string_view powerupId, int32_t mapId, int32_t levelId) {
    Record(Sprintf::s("PowerupBought(%s,%d,%d)", std::string(powerupId), mapId, levelId));
    const Parameters p{{"id", std::string(powerupId)}, {"mapId", text(mapId)}, {"levelId", text(levelId)}};
    sendEventImpl("PowerupBought", &p);
}

void AnalyticsManager::AccessoryBought(int32_t petId, int32_t accessoryId, std::string_view name) {
    Record(Sprintf::s("AccessoryBought(%d,%d,%s)", petId, accessoryId, std::string(name)));
    const Parameters p{{"petId", text(petId)}, {"accessoryId", text(accessoryId)}, {"name", std::string(name)}};
    sendEventImpl("AccessoryBought", &p);
}

void AnalyticsManager::PowerupUsed(int32_t powerupId, int32_t mapId, int32_t levelId) {
    Record(Sprintf::s("PowerupUsed(%d,%d,%d)", powerupId, mapId, levelId));
    const Parameters p{{"powerupId", text(powerupId)}, {"mapId", text(mapId)}, {"levelId", text(levelId)}};
    sendEventImpl("PowerupUsed", &p);
}

void AnalyticsManager::CrackersBought(std::string_view referrer) {
    Record(Sprintf::s("CrackersBought(%s)", std::string(referrer)));
    const Parameters p{{"ref", std::string(referrer)}};
    sendEventImpl("CrackersBought", &p);
}

// The caller chooses the parameters, which are passed on as they are. The record lists them in
// order, for example LevelDone(mapId=1,levelId=2), or LevelDone() when there are none.
void AnalyticsManager::LevelDone(const Parameters& parameters) {
    std::string call = "LevelDone(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) call += ',';
        call += parameters[i].first;
        call += '=';
        call += parameters[i].second;
    }
    call += ')';
    Record(std::move(call));
    sendEventImpl("LevelDone", &parameters);
}

void AnalyticsManager::LevelFailed(int32_t mapId, int32_t levelId, std::string_view reason, int32_t movesLeft,
                                   int32_t version, int32_t tryNo, bool isUnlocked) {
    Record(Sprintf::s("LevelFailed(%d,%d,%s,%d,%d,%d,%s)", mapId, levelId, std::string(reason), movesLeft, version,
                      tryNo, flag(isUnlocked)));
    // The record above follows the argument order, this list does not; tryNo goes out as "try".
    const Parameters p{{"mapId", text(mapId)},          {"levelId", text(levelId)},
                       {"version", text(version)},      {"try", text(tryNo)},
                       {"reason", std::string(reason)}, {"movesLeft", text(movesLeft)},
                       {"isUnlocked", flag(isUnlocked)}};
    sendEventImpl("LevelFailed", &p);
}

void AnalyticsManager::LevelStarted(int32_t mapId, int32_t levelId, int32_t version, int32_t tryNo, bool isUnlocked) {
    Record(Sprintf::s("LevelStarted(%d,%d,%d,%d,%s)", mapId, levelId, version, tryNo, flag(isUnlocked)));
    const Parameters p{{"mapId", text(mapId)},
                       {"levelId", text(levelId)},
                       {"version", text(version)},
                       {"try", text(tryNo)},
                       {"isUnlocked", flag(isUnlocked)}};
    sendEventImpl("LevelStarted", &p);
}

void AnalyticsManager::WheelShown(std::string_view referrer) {
    Record(Sprintf::s("WheelShown(%s)", std::string(referrer)));
    const Parameters p{{"ref", std::string(referrer)}};
    sendEventImpl("WheelShown", &p);
}

void AnalyticsManager::WheelSpin(std::string_view referrer) {
    Record(Sprintf::s("WheelSpin(%s)", std::string(referrer)));
    const Parameters p{{"ref", std::string(referrer)}};
    sendEventImpl("WheelSpin", &p);
}

void AnalyticsManager::PetUnlocked(int32_t petId, int32_t highestLevel) {
    Record(Sprintf::s("PetUnlocked(%d,%d)", petId, highestLevel));
    const Parameters p{{"petId", text(petId)}, {"highestLevel", text(highestLevel)}};
    sendEventImpl("PetUnlocked", &p);
}

void AnalyticsManager::TutorialDone(int32_t id) {
    Record(Sprintf::s("TutorialDone(%d)", id));
    const Parameters p{{"id", text(id)}};
    sendEventImpl("TutorialDone", &p);
}

// Recorded as TutorialStep but sent under the event name TutorialProgress.
void AnalyticsManager::TutorialStep(int32_t id, int32_t step) {
    Record(Sprintf::s("TutorialStep(%d,%d)", id, step));
    const Parameters p{{"id", text(id)}, {"step", text(step)}};
    sendEventImpl("TutorialProgress", &p);
}

// The name becomes part of the event's own name: Loaded("Map", 3) sends "LoadedMap" with length as
// its one parameter.
void AnalyticsManager::Loaded(std::string_view name, int32_t length) {
    Record(Sprintf::s("Loaded(%s,%d)", std::string(name), length));
    const Parameters p{{"length", text(length)}};
    std::string event = "Loaded";
    event += name;
    sendEventImpl(event, &p);
}

void AnalyticsManager::SendEvent(std::string_view name) {
    Record(Sprintf::s("SendEvent(%s)", std::string(name)));
    sendEventImpl(std::string(name), nullptr);
}

void AnalyticsManager::SendEventReferrer(std::string_view name, std::string_view referrer) {
    Record(Sprintf::s("SendEventReferrer(%s,%s)", std::string(name), std::string(referrer)));
    const Parameters p{{"ref", std::string(referrer)}};
    sendEventImpl(std::string(name), &p);
}

// The number goes out as text under the fixed key "param", whatever the event's name.
void AnalyticsManager::SendEventParameter(std::string_view name, int32_t param) {
    Record(Sprintf::s("SendEventParameter(%s,%d)", std::string(name), param));
    const Parameters p{{"param", text(param)}};
    sendEventImpl(std::string(name), &p);
}

}  // namespace zb
