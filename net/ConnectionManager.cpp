// The connection manager. [SECTION] making and the server's address; [SECTION] the queue; [SECTION] the frame step;
// [SECTION] synchronisation; [SECTION] batches; [SECTION] requests and fields.
#include "net/ConnectionManager.h"

#include <algorithm>
#include <exception>

#include "config/Config.h"
#include "config/LevelSetMap.h"
#include "config/LevelUpdate.h"
#include "core/ConnectionStateEvent.h"
#include "core/EventManager.h"
#include "core/Json.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/net/WebAddress.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ManagerInstance.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "net/HttpManager.h"

namespace zb {

namespace {

// Decides what forceSync may drop from the queue: an action kept in the history travels with the
// synchronisation, while one that is not exists only in the queue.
bool isStored(const ActionData& a) {
    return ActionQueue::IsKeptInHistory(a.action);
}

// A JSON array of clones of the actions, each with its time made relative to now.
template <class Range, class Get>
std::string relativeArray(const Range& items, Get get) {
    // The time is changed on a clone because the original stays queued or stored and may be sent
    // again later, when its relative time will be different. The comma depends on what has been
    // written so far, so skipped null items leave no stray one.
    std::string json = "[";
    for (const auto& item : items) {
        const std::shared_ptr<ActionData>& a = get(item);
        if (!a) continue;
        auto clone = a->Clone();
        clone->timeParam1 = Utils::TsToRelative(clone->timeParam1);
        if (json.size() > 1) json += ',';
        json += clone->Serialize();
    }
    json += ']';
    return json;
}

// The waits run 1, 2, 4, 8 seconds and so on until MAX_BACKOFF caps them; a backoff of 0 means
// that there was no wait before.
float grow(float backoff) {
    return std::min(ConnectionManager::MAX_BACKOFF, backoff <= 0.0f ? 1.0f : backoff * 2.0f);
}

}  // namespace

// =========================================================================================================
// [SECTION] making and the server's address
// =========================================================================================================

ConnectionManager* ConnectionManager::Instance() {
    // The first call makes the manager, subscribes it to connection events and hooks it into
    // ActionQueue, so that actions queued anywhere reach onQueued. The hook holds a Handle instead
    // of a pointer, so a call that comes after the manager is gone does nothing.
    return ManagerInstance(instance_, "ConnectionManager", {.survivesSceneLoad = true, .refusedWhileQuitting = true},
                           [](ConnectionManager* made) {
                               if (EventManager* bus = EventManager::Instance())
                                   bus->AddListener(made, "ConnectionStateEvent");
                               Handle<ConnectionManager> self(made);
                               ActionQueue::SetConnection([self](const std::shared_ptr<ActionData>& action) {
                                   if (ConnectionManager* cm = self.get()) cm->onQueued(action);
                               });
                           });
}

void ConnectionManager::OnDestroy() {
    // Only the registered instance takes the hook away; the end of any other one must not cut the
    // live manager off from the queue.
    if (instance_.get() == this) {
        instance_ = nullptr;
        ActionQueue::SetConnection({});
    }
    SafeEventListener::OnDestroy();
}

void ConnectionManager::UseServer(std::string url, std::string caFile) {
    // post joins the address and the path without a separator, so the slash has to be there. An
    // empty address stays empty, as that is what HasServer tests.
    if (!url.empty() && url.back() != '/') url += '/';
    serverUrl_ = std::move(url);
    // Tests the member, since url has been moved from by now. Without a server the certificate
    // file is dropped as well.
    serverCa_ = serverUrl_.empty() ? std::string() : std::move(caFile);
}

const std::string& ConnectionManager::ServerUrl() {
    return serverUrl_;
}

bool ConnectionManager::HasServer() {
    return !serverUrl_.empty();
}

// Gives the game flow its two ways to the server. If no manager can be had, as while quitting, the
// action still goes into ActionQueue instead of being lost.
void ConnectionManager::LinkGameFlow() {
    GameFlowServices::LinkServer({[] {
                                      if (ConnectionManager* cm = Instance()) cm->Synchronize();
                                  },
                                  [](std::shared_ptr<ActionData> action) {
                                      if (ConnectionManager* cm = Instance())
                                          cm->SendAction(std::move(action), nullptr, nullptr);
                                      else
                                          ActionQueue::QueueAction(std::move(action));
                                  }});
}

std::string ConnectionManager::getLevelDataJson() const {
    Constants::ListOf<Constants::LevelSetMap> maps;
    try {
        maps = Constants::getMAPSList();
    } catch (const std::exception&) {
        return "{}";  // the registry has logged the failed table; the server sees no levels
    }
    // Builds an object of map id to [level id, version] pairs, such as
    // {"1":[[1,3],[2,1]],"2":[[1,1]]}. Maps without levels are left out.
    std::string json = "{";
    for (const auto& map : *maps) {
        if (!map->levelsList || map->levelsList->empty()) continue;
        json += Sprintf::s("\"%d\":[", map->id);
        for (const auto& tableLevel : *map->levelsList) {
            auto level = GameUtils::GetLevel(map->id, tableLevel->id);
            // The version comes from GetLevel where it finds the level, and from the table
            // otherwise.
            json += Sprintf::s("[%d,%d],", tableLevel->id, (level ? level : tableLevel)->version);
        }
        // Overwrites the comma after the last pair. That comma is certain to be there, because
        // maps with no levels were skipped above.
        json.back() = ']';
        json += ',';
    }
    if (json.back() == ',') json.pop_back();
    json += '}';
    return json;
}

// =========================================================================================================
// [SECTION] the queue
// =========================================================================================================

void ConnectionManager::onQueued(const std::shared_ptr<ActionData>& action) {
    if (!action) return;
    // Leaves a mark for QueueAction and SendAction, which compare it with their new id to see
    // whether the hook has already brought the action here.
    lastHeard_ = action->id;
    actionQueue.push_back({action, nullptr, nullptr});
    // Every action queued pushes the send out again: a burst goes out 5 s after its last action.
    actionSendTime = Time::time() + SEND_DELAY;
}

// The pointer goes into actionQueue, so use it before anything adds to or erases from the queue.
ConnectionManager::QueueItem* ConnectionManager::findQueued(int64_t id) {
    for (QueueItem& item : actionQueue)
        if (item.data && item.data->id == id) return &item;
    return nullptr;
}

int64_t ConnectionManager::QueueAction(std::shared_ptr<ActionData> data) {
    if (!data) data = std::make_shared<ActionData>();
    // A second reference is kept because data is moved into ActionQueue, and onQueued may still
    // need the action afterwards.
    const std::shared_ptr<ActionData> action = data;
    // Cleared first, so that a mark left by an earlier action cannot be taken for this one's.
    lastHeard_ = 0;
    const int64_t id = ActionQueue::QueueAction(std::move(data));
    // Another listener (a test's) may have taken the queue's news: the action still joins this queue.
    if (lastHeard_ != id) onQueued(action);
    return id;
}

int64_t ConnectionManager::SendAction(std::shared_ptr<ActionData> data, ActionCallback callback,
                                      ActionErrorCallback errorCallback) {
    if (!data) data = std::make_shared<ActionData>();
    const std::shared_ptr<ActionData> action = data;
    lastHeard_ = 0;
    const int64_t id = ActionQueue::QueueAction(std::move(data));
    // Another listener (a test's) may have taken the queue's news: the action still joins this queue.
    if (lastHeard_ != id) onQueued(action);
    // The callbacks can be attached only now, since onQueued adds the item without them. They must
    // be in place before step, which may send the batch or start a synchronisation.
    if (QueueItem* item = findQueued(id)) {
        item->callback = std::move(callback);
        item->errorCallback = std::move(errorCallback);
    }
    // A time in the past makes the batch due at once, and clearing the hold lifts any back-off.
    // The action still waits while another batch is under way or the client is not synchronised.
    actionSendTime = Time::time() - 1.0f;
    batchHeldUntil_ = 0.0f;
    step(0.0f);
    return id;
}

void ConnectionManager::SendActions() {
    actionSendTime = Time::time() - 1.0f;
    batchHeldUntil_ = 0.0f;
    step(0.0f);
}

void ConnectionManager::Refresh() {
    // Zero means that no refresh is planned. It has to be cleared before the step below: step
    // calls Refresh when the time has passed, and the two would otherwise call each other without
    // end. A later reply sets a new time.
    nextRefreshTime = 0;
    // A no-op carries nothing: one that waits unsent already asks for the news.
    const bool waiting = std::any_of(actionQueue.begin(), actionQueue.end(), [this](const QueueItem& item) {
        return item.data && item.data->action == Constants::ACTION_NOP &&
               std::find(inFlight_.begin(), inFlight_.end(), item.data->id) == inFlight_.end();
    });
    if (!waiting) ActionQueue::QueueAction(std::make_shared<ActionData>(Constants::ACTION_NOP));
    actionSendTime = Time::time() - 1.0f;
    batchHeldUntil_ = 0.0f;
    step(0.0f);
}

void ConnectionManager::Synchronize() {
    Utils::DebugLog("ConnectionManager.Synchronize()");
    if (!HasServer()) {
        LogInfo("No game server is set for this run; the player's actions wait in the settings");
        return;
    }
    // forceSync also clears hasSynchronizeFailed, so the call after it sends the full request
    // rather than a ping.
    forceSync();
    synchronize();
}

void ConnectionManager::ClearHistory(bool regenerateDeviceHash) {
    Utils::DebugLog("ConnectionManager.ClearHistory()");
    MobilePrefs& prefs = MobilePrefs::Instance();
    {
        // The emptied history, the new device hash and the restarted id counter are written under
        // one batch, so that they belong together on the device.
        MobilePrefs::CommitBatch batch(prefs);
        prefs.SetLocalHistory({});
        if (regenerateDeviceHash) {
            prefs.GenerateDeviceHash();
            prefs.SetLastLocalHistoryId(1);
        }
    }
    actionQueue.clear();
}

// Tells the waiting senders that their outcome is a failure, but leaves the actions in the queue.
// An item that has only a success callback is passed over and can still hear its reply.
void ConnectionManager::failQueuedCallbacks() {
    // Over a snapshot: an error callback may queue or send again.
    std::vector<ActionErrorCallback> errors;
    for (QueueItem& item : actionQueue) {
        if (!item.errorCallback) continue;
        errors.push_back(std::move(item.errorCallback));
        item.errorCallback = nullptr;
        item.callback = nullptr;  // the sender has heard its outcome: the reply is not told again
    }
    for (auto& error : errors) error();
}

// Removes the named actions from both the stored history and the queue, along with any null
// entries. The result tells whether either list shrank, which the callers take as progress: with
// 4, 5 and 6 held, the ids 5 and 6 leave 4 and give true, and the same ids a second time give
// false.
bool ConnectionManager::forgetActions(const std::vector<int64_t>& ids) {
    if (ids.empty()) return false;
    auto named = [&](int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    MobilePrefs& prefs = MobilePrefs::Instance();
    MobilePrefs::Actions history = prefs.LocalHistory();
    const size_t before = history.size();
    std::erase_if(history, [&](const std::shared_ptr<ActionData>& a) { return !a || named(a->id); });
    const bool stored = history.size() != before;
    // The settings are written only when something was removed.
    if (stored) prefs.SetLocalHistory(std::move(history));
    const size_t queued = actionQueue.size();
    std::erase_if(actionQueue, [&](const QueueItem& item) { return !item.data || named(item.data->id); });
    return stored || queued != actionQueue.size();
}

// Puts stored actions that the queue lacks back into it, without callbacks. With 7 and 12 queued,
// a stored 9 goes in before the 12.
void ConnectionManager::requeueStored() {
    bool added = false;
    for (const auto& stored : MobilePrefs::Instance().LocalHistory()) {
        if (!stored || findQueued(stored->id)) continue;
        // In id order, which is the order they were queued in.
        auto at = std::find_if(actionQueue.begin(), actionQueue.end(),
                               [&](const QueueItem& item) { return item.data && item.data->id > stored->id; });
        actionQueue.insert(at, {stored, nullptr, nullptr});
        added = true;
    }
    // Takes the earlier of the two times, so a send that is already due is not put off, unlike in
    // onQueued, where each new action moves the time out.
    if (added) actionSendTime = std::min(actionSendTime, Time::time() + SEND_DELAY);
}

// =========================================================================================================
// [SECTION] the frame step
// =========================================================================================================

void ConnectionManager::Update() {
    step(Time::deltaTime());
}

// One batch is out at a time, and the back-off holds even a full queue. Past those two checks,
// either the send delay has run out or the queue has reached MAX_ACTIONS_QUEUE, which does not
// wait for the delay.
bool ConnectionManager::batchMayLeave() const {
    if (actionIsBeingSent || actionQueue.empty()) return false;
    if (Time::time() < batchHeldUntil_) return false;
    return Time::time() > actionSendTime || actionQueue.size() >= static_cast<size_t>(Constants::MAX_ACTIONS_QUEUE);
}

void ConnectionManager::step(float dt) {
    if (!HasServer()) return;  // no server in this run: the actions wait in the settings
    // Until the client is synchronised no batch and no refresh goes out. The delay keeps counting
    // down while a request is under way, but a new one starts only after that request has ended.
    if (!isSynchronized) {
        if (nextSyncDelay > 0.0f) nextSyncDelay -= dt;
        if (!synchronizationInProgress && nextSyncDelay <= 0.0f) synchronize();
        return;
    }
    bool sent = false;
    if (batchMayLeave()) {
        sendActions();
        sent = true;
    }
    // Skipped in a frame that sent a batch, as the reply to that batch may itself set a new
    // refresh time.
    if (!sent && nextRefreshTime > 0 && nextRefreshTime < Utils::GetUnixTimestamp()) {
        Utils::DebugLog("Refresh");
        Refresh();
    }
}

// =========================================================================================================
// [SECTION] synchronisation
// =========================================================================================================

void ConnectionManager::synchronize() {
    Utils::DebugTimeStart("synchronize()");
    synchronizationInProgress = true;
    // Each synchronisation gets a new number, which its callback carries along; a reply with an
    // older number is ignored, so only the latest request can change the state.
    const int64_t generation = ++syncGeneration_;
    failQueuedCallbacks();
    GameData record = GameManager::Instance()->GetSyncData();
    record.TimesToRelative();
    // Must be empty before sendSynchronization, which fills it again when registering; adoptRecord
    // later forgets exactly the ids in it.
    unregisteredLocalQueue.clear();
    // After a failure a small ping goes first. Its success clears the flag and the delay, and the
    // next step then sends the full request; until then only pings go out, SYNC_DELAY_PING apart
    // at the least.
    if (hasSynchronizeFailed) {
        nextSyncDelay = SYNC_DELAY_PING;
        const bool sent = post("synchronize.php", {{"action", "ping"}},
                               [self = Handle<ConnectionManager>(this), generation](const HttpRequestResult& r) {
                                   if (ConnectionManager* cm = self.get()) cm->syncCallbackPing(r, generation);
                               });
        // When post refuses, no callback will come, so the flag has to be cleared here or step
        // would never try again. The delay set above spaces out the next attempt.
        if (!sent) synchronizationInProgress = false;
        return;
    }
    nextSyncDelay = SYNC_DELAY;
    sendSynchronization(record);
    Utils::DebugTime("Sent");
}

void ConnectionManager::sendSynchronization(const GameData& record) {
    const int64_t generation = syncGeneration_;
    MobilePrefs& prefs = MobilePrefs::Instance();
    std::vector<HttpRequestParam> fields = commonFields();
    // A registered player proves who they are and sends the whole history and the statistics. An
    // unregistered one sends the full record, and in the history only analytics events, because
    // the record already holds what the other actions did.
    if (prefs.IsUserRegistered()) {
        fields.push_back({"action", "synchronize"});
        fields.push_back({"user_id", std::to_string(prefs.UserId())});
        fields.push_back({"hash", prefs.AuthHash()});
        fields.push_back({"history", historyJson(false, nullptr)});
        GameManager* gm = GameManager::Instance();
        fields.push_back({"stats", gm->Stats() ? gm->Stats()->Serialize() : GameDataStats().Serialize()});
    } else {
        fields.push_back({"action", "register"});
        fields.push_back({"data", record.Serialize()});
        fields.push_back({"history", historyJson(true, &unregisteredLocalQueue)});
    }
    fields.push_back({"levels", getLevelDataJson()});
    fields.push_back({"language", std::to_string(GameUtils::GetLanguage())});
    const bool sent = post("synchronize.php", std::move(fields),
                           [self = Handle<ConnectionManager>(this), generation](const HttpRequestResult& r) {
                               if (ConnectionManager* cm = self.get()) cm->syncCallbackHttp(r, generation);
                           });
    if (!sent) synchronizationInProgress = false;
}

// With analyticsOnly, every other action is left out and its id goes to withheld. A history of
// event 3, action 4 and event 5 sends 3 and 5 and withholds 4, which stays stored until the
// registration has succeeded.
std::string ConnectionManager::historyJson(bool analyticsOnly, std::vector<int64_t>* withheld) {
    std::vector<std::shared_ptr<ActionData>> sent;
    for (const auto& a : MobilePrefs::Instance().LocalHistory()) {
        if (!a) continue;
        if (analyticsOnly && a->action != Constants::ACTION_ANALYTICS_EVENT) {
            if (withheld) withheld->push_back(a->id);
            continue;
        }
        sent.push_back(a);
    }
    return relativeArray(sent,
                         [](const std::shared_ptr<ActionData>& a) -> const std::shared_ptr<ActionData>& { return a; });
}

void ConnectionManager::syncCallbackPing(const HttpRequestResult& result, int64_t generation) {
    if (generation != syncGeneration_) return;  // a newer synchronisation has started since
    synchronizationInProgress = false;
    // A good ping does not connect anything; it only lets the next step send the real request.
    // After a bad one the flag stays set, and another ping follows once the delay has run out.
    if (result.resultType == HttpRequestResultType::Ok) {
        hasSynchronizeFailed = false;
        nextSyncDelay = 0.0f;
    }
}

void ConnectionManager::syncCallbackHttp(const HttpRequestResult& result, int64_t generation) {
    if (generation != syncGeneration_) {
        LogInfo("An earlier synchronisation's reply came after a newer one was sent; it is ignored");
        return;
    }
    Utils::DebugTimeStart("Sync callback");
    synchronizationInProgress = false;
    if (result.resultType != HttpRequestResultType::Ok) {
        hasSynchronizeFailed = true;
        nextSyncDelay = SYNC_DELAY_PING;
        return;
    }
    SyncResult reply;
    try {
        reply = SyncResult::Deserialize(Json::Deserialize(result.text));
    } catch (const std::exception& e) {
        // An unreadable reply is not the end here: reply keeps its default values, and
        // syncCallback judges those.
        LogWarning(Sprintf::s("Synchronisation reply of %d bytes could not be read: %s",
                              static_cast<int32_t>(result.text.size()), e.what()));
    }
    Utils::DebugLog("Sync reply: result %d, %d bytes", reply.result, static_cast<int32_t>(result.text.size()));
    try {
        syncCallback(reply);
    } catch (const std::exception& e) {
        Utils::DebugException(e);
    }
    Utils::DebugTime("Sync callback done");
}

void ConnectionManager::syncCallback(const SyncResult& result) {
    sessionId = result.sessionId;
    gameDataSessionId = result.gameSessionId;
    // Done before the result code is looked at, so actions the server names as received are
    // forgotten even when the synchronisation itself is turned down.
    const bool acknowledged = forgetActions(result.localHistory);
    MobilePrefs& prefs = MobilePrefs::Instance();
    if (result.result != Constants::RESULT_OK) {
        if (result.result == Constants::RESULT_NOT_REGISTERED) {
            Utils::DebugLog("Not registered; register");
            // With this flag off, the synchronisation that forceSync schedules takes the register
            // branch of sendSynchronization.
            prefs.SetIsUserRegistered(false);
            forceSync();
            return;
        }
        LogWarning(Sprintf::s("Synchronisation failed: Invalid result code %d", result.result));
        // The client stays unsynchronised, and step tries again once the delay set by synchronize
        // has run out. The refusals further down end the same way.
        return;
    }
    for (const auto& update : result.levels) {
        if (!update) continue;
        Utils::DebugLog(Json::Serialize(*update));
        GameUtils::AddUpdatedLevel(update);
    }
    prefs.SetLivesFromUserId(result.livesFromUserId);
    auto highest = GameUtils::GetHighestLevel(Constants::MAP_MAIN);
    // The server's value is taken only when it differs from the stored one and lies above the id
    // of GetHighestLevel, which is asked after the loop has added the new levels.
    if (result.highestLevelId != prefs.HighestLevelId() && highest && result.highestLevelId > highest->id) {
        prefs.SetHighestLevelId(result.highestLevelId);
        if (EventManager* bus = EventManager::Instance())
            bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::MAP, true, 0, 0));
    }
    nextRefreshTime = Utils::GetUnixTimestamp() + REFRESH_DELAY;
    if (!result.data || !result.data->isValid || result.data->userId == Constants::USER_NONE) {
        LogWarning("The synchronisation reply holds no valid player record; the local record stays");
        return;
    }
    GameData& record = *result.data;
    // Read before adoptRecord, which turns the registered flag on.
    const bool registering = !prefs.IsUserRegistered();
    // Once registered, the player id is fixed: a record with another id is dropped before anything
    // of it is stored.
    if (!registering && record.userId != prefs.UserId()) {
        LogWarning("The synchronisation reply holds another player's record; it is refused");
        return;
    }
    if (registering && record.authHash.empty()) {
        LogWarning("The registration reply holds no credential; the player stays unregistered");
        return;
    }
    GameData adopted = record.Copy();
    // Set explicitly, because adoptRecord takes the credential from this copy when it registers
    // the player.
    adopted.authHash = record.authHash;
    adoptRecord(std::move(adopted), acknowledged);
}

void ConnectionManager::adoptRecord(GameData record, bool progress) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    bool again = false;
    {
        // The record, the credential and the list of unsent actions reach the device together.
        MobilePrefs::CommitBatch batch(prefs);
        record.TimesToAbsolute();
        // The credential and the player id are stored only at registration; later synchronisations
        // leave both as they are.
        if (!prefs.IsUserRegistered()) {
            prefs.SetAuthHash(record.authHash);
            prefs.SetUserId(record.userId);
            prefs.SetIsUserRegistered(true);
        }
        // The credential lives in the settings only; it is cleared before the record passes to
        // GameManager.
        record.authHash.clear();
        GameManager* gm = GameManager::Instance();
        gm->Init(std::move(record));
        gm->Commit();
        gm->SaveNow();
        nextSyncDelay = -1.0f;
        // The withheld actions are part of the registration's record.
        if (forgetActions(unregisteredLocalQueue)) progress = true;
        unregisteredLocalQueue.clear();
        // Anything but an analytics event still in the history has not been acknowledged, so the
        // adopted record may lack its effect and another round is needed before the client counts
        // as synchronised.
        for (const auto& a : prefs.LocalHistory())
            if (a && a->action != Constants::ACTION_ANALYTICS_EVENT) again = true;
    }
    if (again) {
        Utils::DebugLog("Syncing again");
        failQueuedCallbacks();
        // A server that takes the history without acknowledging it would have the client ask again every frame.
        syncBackoff_ = progress ? 0.0f : grow(syncBackoff_);
        // With progress the next step asks again at once; without it the rounds wait 1, 2, 4
        // seconds and so on.
        nextSyncDelay = progress ? -1.0f : syncBackoff_;
        return;
    }
    syncBackoff_ = 0.0f;
    Utils::DebugLog("Is synchronized");
    updateSynchronization(true);
    // Only analytics events can be left in the history here, since anything else would have led to
    // another round. They go out with the next batch.
    requeueStored();
}

void ConnectionManager::forceSync() {
    Utils::DebugLog("Forcing sync");
    // Has to come before the erase below, which would destroy the error callbacks unheard.
    failQueuedCallbacks();
    // The stored actions travel in the synchronisation's history; the others wait for the first batch after it.
    std::erase_if(actionQueue, [](const QueueItem& item) { return !item.data || isStored(*item.data); });
    actionIsBeingSent = false;
    inFlight_.clear();
    // Makes the reply to a batch still under way an old one: actionCallback will still read which
    // actions it names, but will not let it touch the connection's state.
    ++batchGeneration_;
    updateSynchronization(false);
    hasSynchronizeFailed = false;
    // The next step starts the synchronisation, unless one is already under way.
    nextSyncDelay = 0.0f;
}

// Sends the event even when the value has not changed; HandleEvent relies on this to answer a
// question about the state.
void ConnectionManager::updateSynchronization(bool value) {
    Utils::DebugLog("isSynchronized %s", value ? "True" : "False");
    isSynchronized = value;
    if (EventManager* bus = EventManager::Instance())
        bus->QueueEvent(ConnectionStateEvent(value ? ConnectionStateEvent::STATE_CONNECTED
                                                   : ConnectionStateEvent::STATE_CONNECTING));
}

void ConnectionManager::HandleEvent(const IEvent& event) {
    // The manager also hears the state events it sends itself. Only GET_STATE is answered, so they
    // cause no further ones.
    const auto* state = dynamic_cast<const ConnectionStateEvent*>(&event);
    // Without a server there is no connection to tell of.
    if (state && state->type == ConnectionStateEvent::GET_STATE && HasServer()) updateSynchronization(isSynchronized);
}

// =========================================================================================================
// [SECTION] batches
// =========================================================================================================

void ConnectionManager::sendActions() {
    if (actionIsBeingSent) return;
    // Sending takes nothing out of the queue. An action leaves it when a reply names its id or, if
    // it is stored, in forceSync, so a lost reply does not lose the action.
    const std::string actions = relativeArray(
        actionQueue, [](const QueueItem& item) -> const auto& { return item.data; });
    std::vector<HttpRequestParam> fields = {{"actions", actions}};
    for (auto& f : commonFields()) {
        // The batch lists device_hash first, then platform, game and client version.
        if (f.key == "device_hash")
            fields.insert(fields.begin() + 1, f);
        else
            fields.push_back(f);
    }
    // Notes what this batch carries: Refresh uses it to tell a waiting no-op from one already
    // sent, and actionCallback to see whether the reply made progress.
    inFlight_.clear();
    for (const QueueItem& item : actionQueue)
        if (item.data) inFlight_.push_back(item.data->id);
    const int64_t generation = ++batchGeneration_;
    actionIsBeingSent = true;
    const std::string path =
        "actions.php?sid=" + EncodeQueryValue(sessionId) + "&gd_sid=" + std::to_string(gameDataSessionId);
    if (!post(path, std::move(fields),
              [self = Handle<ConnectionManager>(this), generation](const HttpRequestResult& r) {
                  if (ConnectionManager* cm = self.get()) cm->actionCallback(r, generation);
              })) {
        // No reply will come, so the batch counts as unsent and may leave again.
        actionIsBeingSent = false;
        inFlight_.clear();
    }
}

ConnectionManager::ActionRawResult ConnectionManager::ActionRawResult::Deserialize(const JsonValue& reply,
                                                                                   std::string& problem) {
    ActionRawResult r;
    // On a problem the function returns what it has read so far. The responses are read before the
    // pets, so a malformed pet list still lets the caller settle the actions the reply names.
    const JsonObject* obj = reply.GetObject();
    if (!obj) {
        problem = "the reply is not a JSON object";
        return r;
    }
    using D = Json::Deserializer;
    const JsonValue* responses = obj->Find("responses");
    if (!responses || !responses->IsArray()) {
        problem = "the reply has no \"responses\" array";
        return r;
    }
    r.result = D::SafeInt(obj, "result", r.result);
    r.message = D::SafeString(obj, "message", r.message);
    for (const JsonValue& response : responses->AsArray()) {
        if (auto read = ActionResponse::Deserialize(response)) r.responses.push_back(*read);
    }
    if (const JsonValue* pets = obj->Find("pets")) {
        if (!pets->IsArray()) {
            problem = "\"pets\" is not an array";
            return r;
        }
        // Tells an empty list from a missing one: both leave pets empty, but only a list that is
        // present raises the PETS event.
        r.hasPets = true;
        for (const JsonValue& pet : pets->AsArray())
            if (auto read = PetData::Deserialize(pet)) r.pets.push_back(read);
    }
    if (const JsonValue* happiness = obj->Find("petHappiness")) {
        if (!happiness->IsObject()) {
            problem = "\"petHappiness\" is not an object";
            return r;
        }
        r.petHappiness = GameDataPetHappiness::Deserialize(*happiness);
    }
    return r;
}

void ConnectionManager::actionCallback(const HttpRequestResult& result, int64_t generation) {
    // A batch sent before a forced synchronisation still tells which actions the server applied, but no longer
    // speaks for the state of the connection.
    const bool current = generation == batchGeneration_;
    if (current) actionIsBeingSent = false;
    // Copied before inFlight_ is cleared, as the progress check below needs the ids.
    const std::vector<int64_t> sent = current ? inFlight_ : std::vector<int64_t>{};
    if (current) inFlight_.clear();
    if (result.resultType != HttpRequestResultType::Ok) {
        Utils::DebugLog("actionCallback: ERROR");
        // It is unknown whether the server applied the batch, so the stored actions go again in
        // the history of a new synchronisation.
        if (current) forceSync();
        return;
    }
    Utils::DebugLog("actionCallback: %d bytes", static_cast<int32_t>(result.text.size()));
    ActionRawResult raw;
    std::string problem;
    try {
        raw = ActionRawResult::Deserialize(Json::Deserialize(result.text), problem);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty())
        LogWarning(Sprintf::s("Batch reply of %d bytes: %s", static_cast<int32_t>(result.text.size()), problem));

    // Queue and stored list first; the callbacks afterwards, over a snapshot, as one of them may replace the queue.
    std::vector<std::pair<ActionCallback, ActionResponse>> heard;
    std::vector<int64_t> ids;
    bool progress = false;
    for (const ActionResponse& response : raw.responses) {
        ids.push_back(response.id);
        // Naming an action of this batch counts as progress. After sending 5 and 6, a reply naming
        // 5 does, while one naming only 4 does not.
        if (std::find(sent.begin(), sent.end(), response.id) != sent.end()) progress = true;
        if (QueueItem* item = findQueued(response.id); item && item->callback) {
            // Moved out because forgetActions is about to erase the item. Clearing both callbacks
            // also keeps forceSync from reporting a failure to a sender whose response has
            // arrived.
            heard.emplace_back(std::move(item->callback), response);
            item->callback = nullptr;
            item->errorCallback = nullptr;
        }
    }
    forgetActions(ids);

    bool failed = false;
    if (raw.result != Constants::RESULT_OK) {
        LogWarning(Sprintf::s("Catching exception in actionCallback: Invalid result %d", raw.result));
        failed = true;
    }
    if (failed) {
        if (current) forceSync();
    } else if (current) {
        // A reply that settles nothing while actions still wait would have the same batch sent
        // again at once, so the wait grows from 1 second upwards; progress or an empty queue
        // resets it.
        batchBackoff_ = progress || actionQueue.empty() ? 0.0f : grow(batchBackoff_);
        batchHeldUntil_ = batchBackoff_ > 0.0f ? Time::time() + batchBackoff_ : 0.0f;
        // The pets' state is taken over only when nothing is waiting, because the server does not
        // yet know of actions still in the queue and its answer would undo them on screen.
        if (isSynchronized && actionQueue.empty()) {
            GameManager* gm = GameManager::Instance();
            for (const auto& pet : raw.pets) gm->UpdatePet(pet);
            if (raw.hasPets)
                if (EventManager* bus = EventManager::Instance())
                    bus->QueueEvent(ValueUpdateEvent(ValueUpdateEvent::PETS, true, 0, 0));
            if (raw.petHappiness) gm->SetPetHappiness(raw.petHappiness);
            nextRefreshTime = Utils::GetUnixTimestamp() + REFRESH_DELAY;
        }
    }
    // Last of all, when queue, hold time and connection state are settled, since a callback may
    // send again. They run even if the result code was bad.
    for (auto& [callback, response] : heard) callback(response);
}

// =========================================================================================================
// [SECTION] requests and fields
// =========================================================================================================

std::vector<HttpRequestParam> ConnectionManager::commonFields() {
    MobilePrefs& prefs = MobilePrefs::Instance();
    return {{"platform", std::to_string(GameUtils::GetPlatform())},
            {"game", std::to_string(Config::GAME_ID)},
            {"device_hash", prefs.DeviceHash()},
            {"client_version", std::to_string(GameUtils::GetAndroidVersion())}};
}

bool ConnectionManager::post(const std::string& path, std::vector<HttpRequestParam> fields,
                             std::function<void(const HttpRequestResult&)> done) {
    // True means that the request was handed on; false means that done will never be called, so
    // each caller has to reset its own progress flag.
    const std::string base = ServerUrl();
    // The credential, the session token and the player's record travel only over verified TLS.
    if (!WebAddress::IsHttps(base)) {
        if (!warnedInsecure_)
            LogWarning("The game server's address is not HTTPS; the game plays offline and sends nothing");
        warnedInsecure_ = true;
        return false;
    }
    HttpManager* http = HttpManager::Instance();
    if (!http) return false;
    // Set anew for each request; an empty path leaves the HttpManager's own setting alone.
    if (!serverCa_.empty()) http->security.caFile = serverCa_;
    http->SendRequest(base + path, std::move(done), TIMEOUT, std::move(fields), HttpRetry::OnEmptyBody);
    return true;
}

std::string ConnectionManager::EncodeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because c >> 4 serves as an index, and a negative char would
    // reach outside the digits. A space becomes %20, and the byte 0xC3 becomes %C3.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace zb
