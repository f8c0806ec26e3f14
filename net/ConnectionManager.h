// The client side of the game-server protocol: the queue of player actions (stored ones are kept in the device
// settings by game/ActionQueue until the server names their id), their batches to "actions.php", the
// synchronisation of the player's record through "synchronize.php" (register, synchronize, ping) and the connection
// state on the bus. Driven every frame on the main thread; every delay counts frame time, the refresh counts Unix
// time.
//
// Beyond the protocol's plain rules it holds to these: a sender hears at most one outcome per action; an action the
// settings do not keep (social login, wheel, no-op) stays queued across a forced synchronisation and goes in the
// first batch once synchronised; stored actions go back into the queue with their own ids and times; only the
// latest synchronisation's reply is applied; rounds that make no progress back off; the credential and the session
// token travel only over verified TLS and never reach a log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "net/HttpRequestResult.h"
#include "net/SyncResult.h"

namespace zb {

class ConnectionManager : public SafeEventListener {
  public:
    using ActionCallback = std::function<void(const ActionResponse&)>;
    using ActionErrorCallback = std::function<void()>;

    static constexpr int32_t REFRESH_DELAY = 300;
    static constexpr float SYNC_DELAY = 30.0f;
    static constexpr float SYNC_DELAY_PING = 5.0f;
    static constexpr float SEND_DELAY = 5.0f;
    static constexpr float TIMEOUT = 25.0f;

    struct QueueItem {
        std::shared_ptr<ActionData> data;
        ActionCallback callback;
        ActionErrorCallback errorCallback;
    };

    // The reply of the batch request.
    struct ActionRawResult {
        int32_t result = 0;
        std::string message;
        std::vector<ActionResponse> responses;
        bool hasPets = false;
        std::vector<std::shared_ptr<PetData>> pets;
        std::shared_ptr<GameDataPetHappiness> petHappiness;

        // "responses" is required: without it (or when it is no array) the result reads as 0. A member of the
        // wrong kind ends the reading with what was read so far; `problem` says what.
        static ActionRawResult Deserialize(const JsonValue& reply, std::string& problem);
    };

    // Made on first use on an object "ConnectionManager" that survives scene loads; null while the game quits.
    static ConnectionManager* Instance();
    static ConnectionManager* Existing() { return instance_.get(); }

    // The game server's base address (a "/" is added when missing) and the PEM file of the authorities to trust for
    // it (empty: the deployment's). The game's start-up sets it (the deployment's address, or --server); until then,
    // and after UseServer("", ""), there is no server: the manager sends nothing, answers no state question and the
    // actions wait in the settings. So a test of something else never reaches a developer's server. Only an https
    // address is ever sent to.
    static void UseServer(std::string url, std::string caFile);
    static const std::string& ServerUrl();
    static bool HasServer();
    // Makes the level flow's Synchronize and SendAction (GameFlowServices) this manager's.
    static void LinkGameFlow();

    // The "levels" field of a synchronisation request: per map with levels (ascending id), the id and version of
    // each level in play order, as the level lookup gives it: {"1":[[1,3],[2,1]],"2":[[1,1]]}; {} without levels.
    std::string getLevelDataJson() const;

    // The action with the next local id and the time; kept in the settings unless its code is one that is sent but
    // never kept; sent 5 s after the last queued one (at once with 10 queued). Its local id.
    int64_t QueueAction(std::shared_ptr<ActionData> data);
    // Queues the action with its callbacks and sends at once when synchronised; its local id. The sender hears
    // one outcome at most: the reply, or the error when a synchronisation starts while the action is queued.
    int64_t SendAction(std::shared_ptr<ActionData> data, ActionCallback callback, ActionErrorCallback errorCallback);
    void SendActions();
    // Asks the server for news now (a no-op action).
    void Refresh();
    // A full synchronisation now (never a ping); the reply of one already in flight is then ignored.
    void Synchronize();
    // Forgets every unsent action (no callback is called); with `regenerateDeviceHash` a new device hash and the
    // local ids start again.
    void ClearHistory(bool regenerateDeviceHash);
    bool IsSynchronized() const { return isSynchronized; }
    void SetIsSynchronized(bool value) { updateSynchronization(value); }
    const std::string& SessionId() const { return sessionId; }
    void SetSessionId(std::string value) { sessionId = std::move(value); }
    int32_t GameDataSessionId() const { return gameDataSessionId; }
    void SetGameDataSessionId(int32_t value) { gameDataSessionId = value; }
    void Nop() {}

    // The handling of a read synchronisation reply (the HTTP reply's handler reads it and calls this).
    void syncCallback(const SyncResult& result);

    void Update() override;
    void HandleEvent(const IEvent& event) override;
    void OnDestroy() override;

    int32_t nextRefreshTime = 0;  // Unix s; 0: none
    std::vector<QueueItem> actionQueue;
    float actionSendTime = 0.0f;  // engine clock
    bool actionIsBeingSent = false;
    bool isSynchronized = false;
    bool hasSynchronizeFailed = false;
    bool synchronizationInProgress = false;
    float nextSyncDelay = -1.0f;
    int32_t gameDataSessionId = -1;
    std::string sessionId;
    std::vector<int64_t> unregisteredLocalQueue;

    // The longest wait between rounds that make no progress (a server that never acknowledges an action).
    static constexpr float MAX_BACKOFF = SYNC_DELAY;
    // The current back-off of synchronisations and of batches (0: none).
    float syncBackoff() const { return syncBackoff_; }
    float batchBackoff() const { return batchBackoff_; }

    // A query value percent-encoded (RFC 3986 unreserved characters kept).
    static std::string EncodeQueryValue(const std::string& value);

  private:
    // [SECTION] the queue
    void onQueued(const std::shared_ptr<ActionData>& action);
    QueueItem* findQueued(int64_t id);
    // Calls every queued action's error callback once and drops both of its callbacks.
    void failQueuedCallbacks();
    // Removes the ids from the stored list (one store) and from the queue; whether any of them was there.
    bool forgetActions(const std::vector<int64_t>& ids);
    // Puts the stored actions that are not queued back into the queue, with their own ids and times, in id order.
    void requeueStored();

    // [SECTION] the frame step
    void step(float dt);
    bool batchMayLeave() const;

    // [SECTION] synchronisation
    void synchronize();
    void sendSynchronization(const GameData& record);
    void syncCallbackHttp(const HttpRequestResult& result, int64_t generation);
    void syncCallbackPing(const HttpRequestResult& result, int64_t generation);
    void adoptRecord(GameData record, bool progress);
    void forceSync();
    void updateSynchronization(bool value);

    // [SECTION] batches
    void sendActions();
    void actionCallback(const HttpRequestResult& result, int64_t generation);

    bool post(const std::string& path, std::vector<HttpRequestParam> fields,
              std::function<void(const HttpRequestResult&)> done);
    static std::vector<HttpRequestParam> commonFields();
    static std::string historyJson(bool analyticsOnly, std::vector<int64_t>* withheld);

    static inline Handle<ConnectionManager> instance_;
    static inline std::string serverUrl_;
    static inline std::string serverCa_;

    int64_t syncGeneration_ = 0;
    int64_t batchGeneration_ = 0;
    std::vector<int64_t> inFlight_;  // ids of the batch in flight
    int64_t lastHeard_ = 0;          // the id the queue's listener last brought in
    float syncBackoff_ = 0.0f;
    float batchBackoff_ = 0.0f;
    float batchHeldUntil_ = 0.0f;  // engine clock; automatic sends wait for it
    bool warnedInsecure_ = false;
};

}  // namespace zb
