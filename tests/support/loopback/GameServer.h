// The loopback game server: the game's server protocol over HTTPS on 127.0.0.1, for the network tests and for a
// person who wants to play with sync on (tools/zembrolia-server). It speaks "synchronize.php" (ping, register,
// synchronize), "actions.php" (batches of actions, under a session token) and the support desk at
// "support/client.php" (a conversation only for its player's auth hash), with "support/staff.php" for the staff's
// replies. It keeps users (an id, a random 128-bit auth hash, the record), applies each action once per (device
// hash, id) and acknowledges it at every resend, changes the record by the actions' rules and injects faults from a
// seeded schedule. It is bounded: it stops by itself after its lifetime, and it never answers with an empty body
// unless its schedule says so.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/JsonValue.h"
#include "tests/support/loopback/FaultSchedule.h"
#include "tests/support/loopback/HttpsLoopback.h"
#include "tests/support/loopback/LoopbackAuthority.h"
#include "tests/support/loopback/RecordRules.h"

namespace httplib {
class Server;
}

namespace zb::test {

class GameServer {
  public:
    struct Options {
        int lifetimeSeconds = 120;
        int port = 0;  // 0: a free one
        // Where the users, applied actions and conversations are kept across runs; empty: a temporary folder,
        // removed with the server. The authority's certificate is written there as ca.pem.
        std::string stateDir;
        int stallSeconds = 30;      // a stalled answer waits this long (or until the server stops)
        int refuseMs = 1500;        // how long the port refuses connections after a refusal
        int sessionSeconds = 3600;  // a session token older than this is stale
        RecordRules rules = RecordRules::Builtin();
        FaultSchedule::Options faults;
        // One line per request, with no auth hash, token, e-mail or message text.
        std::function<void(const std::string&)> log;
        // The level tunings every synchronisation hands out (level-update objects: id, mapId, version, moves and
        // star scores); none by default. ReadLevelUpdates reads a file of them, as level-updates.json beside this
        // header holds the ones the loopback server ships with.
        JsonArray levelUpdates;
    };
    // The "levels" list of a level-updates file; false, with `problem` saying why, for one it cannot read.
    static bool ReadLevelUpdates(const std::string& path, JsonArray& out, std::string& problem);
    static constexpr int32_t RESULT_OK = 1, RESULT_ERROR = 2, RESULT_RESYNCHRONIZE = 3, RESULT_NOT_REGISTERED = 4;

    GameServer() : GameServer(Options{}) {}
    explicit GameServer(Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "https://127.0.0.1:<port>/" + path.
    std::string Url(const std::string& path = "") const;
    const std::string& caFile() const { return caFile_; }
    FaultSchedule& faults() { return *faults_; }

    // What the server was sent on a path ("/synchronize.php"), and a wait for a condition on it.
    std::vector<LoopbackRequest> Received(const std::string& path) const;
    size_t Count(const std::string& path) const;
    bool WaitUntil(const std::function<bool()>& done, int ms) const;

    // How many times the action (device hash, id) was applied: 0 or 1.
    int AppliedCount(const std::string& deviceHash, int64_t id) const;
    // Every action applied, in order, as (device hash, id, action code).
    struct Applied {
        std::string deviceHash;
        int64_t id;
        int32_t action;
    };
    std::vector<Applied> AppliedLog() const;
    std::vector<int64_t> Users() const;
    // The user's record as the server keeps it (absolute times); null for an unknown user.
    std::optional<JsonValue> Record(int64_t userId) const;
    // The device hashes the user registered or synchronised from.
    std::set<std::string> Devices(int64_t userId) const;
    // Every session token given out so far becomes stale.
    void ExpireSessions();
    // A staff message in the player's conversation, unread until the player marks it read.
    void PostStaffReply(const std::string& gameId, const std::string& userId, const std::string& name,
                        const std::string& message);

    // Blocks until the server has stopped (its lifetime or Stop()).
    void Wait();
    void Stop();

  private:
    struct User {
        int64_t id = 0;
        std::string authHash;
        JsonValue record;  // absolute times
        std::string socialToken;
        int32_t gameSession = 0;
        std::vector<int32_t> mainLevels;
        std::set<std::string> devices;
    };
    struct Session {
        int64_t userId = 0;
        std::string deviceHash;
        int32_t gameSession = 0;
        int64_t issued = 0;  // steady seconds
    };
    struct Message {
        int32_t id = 0;
        bool isUser = false;
        std::string name, message;
    };
    struct Conversation {
        int32_t lastRead = 0;
        std::vector<Message> messages;
    };
    struct Reply {
        int status = 200;
        std::string body;
        ServerFault fault = ServerFault::None;
    };
    using Form = std::vector<std::pair<std::string, std::string>>;

    void Listen();
    void Answer(const void* request, void* response);
    Reply Synchronize(const Form& form);
    Reply Batch(const Form& form, const std::multimap<std::string, std::string>& query);
    Reply Support(const Form& form);
    Reply Staff(const Form& form);

    // Under the mutex.
    std::string SyncReply(User& user, const std::string& deviceHash, const std::vector<int64_t>& applied,
                          bool invalidData);
    JsonObject ApplyOnce(User& user, const std::string& deviceHash, const ServerAction& action, int32_t now);
    std::vector<int64_t> ApplyHistory(User& user, const std::string& deviceHash, const std::string& history,
                                      int32_t now);
    std::string NewToken() const;
    int32_t NextOtherResult();
    void Save();
    void Load();
    void Log(const std::string& line) const;

    Options options_;
    std::string folder_, caFile_;
    bool removeFolder_ = false;
    std::unique_ptr<LoopbackAuthority> authority_;
    std::unique_ptr<FaultSchedule> faults_;
    int port_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::thread serving_, watchdog_;
    bool refusing_ = false;
    std::atomic<uint32_t> otherResults_{0};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, std::vector<LoopbackRequest>> received_;
    int64_t nextUserId_ = 1001;
    std::map<int64_t, User> users_;
    std::map<std::string, Session> sessions_;   // token -> session
    std::map<std::string, JsonValue> applied_;  // "<device hash>#<id>" -> the response given
    std::vector<Applied> appliedLog_;
    std::map<std::string, std::string> lastBatchReply_;  // device hash -> the last batch answer
    std::map<std::string, Conversation> support_;        // "<game id>/<user id>" -> conversation
    // device hash -> (digest of its last registration's record and history, the user it made): a registration sent
    // again (an empty answer makes the client resend) gets the same user instead of a second one.
    std::map<std::string, std::pair<std::string, int64_t>> registrations_;
};

}  // namespace zb::test
