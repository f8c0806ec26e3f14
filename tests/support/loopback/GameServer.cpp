// The loopback game server. [SECTION] set-up and listening; [SECTION] one request; [SECTION] synchronize.php;
// [SECTION] actions.php; [SECTION] the support desk; [SECTION] the state folder.
#include "tests/support/loopback/GameServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Json.h"
#include "tests/support/loopback/HttpsLoopback.h"

namespace zb::test {

namespace {

// [SECTION] helpers

const std::string* Field(const std::vector<std::pair<std::string, std::string>>& form, const char* key) {
    // Gives the first value when a key is repeated. The pointer leads into the form, so it is good
    // only while the form lives; null means the field is absent, while an empty value is still
    // found.
    for (const auto& [k, v] : form)
        if (k == key) return &v;
    return nullptr;
}

// Served under any base path ("/m3s/actions.php"), as the game's server address may carry one.
bool EndsWith(const std::string& path, const char* tail) {
    const size_t n = std::strlen(tail);
    // The size test comes first because a path shorter than the tail would make the subtraction
    // wrap around.
    return path.size() >= n && path.compare(path.size() - n, n, tail) == 0;
}

// Wall-clock seconds, for times that go into players' records. Session ages use SteadySeconds
// instead, which a change of the system clock does not move.
int32_t Now() {
    return static_cast<int32_t>(std::time(nullptr));
}

int64_t SteadySeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsDeviceHash(const std::string& hash) {
    // Lower-case digits are refused, so one device cannot appear under two spellings in the maps
    // keyed by this hash.
    if (hash.size() != 32) return false;
    for (char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// The raw SHA-256 bytes, 32 of them and not hexadecimal text: fit for comparing and for making
// numbers, not for printing or JSON.
std::string Digest(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), md, &n, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<const char*>(md), n);
}

// The social network's id of the account a token belongs to: decimal digits, the same for the same token.
std::string SocialId(const std::string& token) {
    const std::string d = Digest("social:" + token);
    uint64_t n = 0;
    // Seven bytes give a 56-bit number. The remainder below 900000000000000 plus 100000000000000
    // always has exactly 15 digits, with no leading zero to lose.
    for (size_t i = 0; i < 7; ++i) n = (n << 8) | static_cast<unsigned char>(d[i]);
    return std::to_string(100000000000000ULL + n % 900000000000000ULL);
}

bool SameSecret(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp takes the same time wherever the first difference lies, but it needs equal
    // lengths, hence the size test before it.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ResultOnly(int32_t result, const std::string& message) {
    return JsonValue(JsonObject{{"result", result}, {"message", message}}).ToString();
}

// Relative times of the record and back. A relative time that comes out before 2001 is the record's "never" (0),
// which the client sends as minus its clock.
constexpr int32_t kNever = 1000000000;
void ShiftTime(JsonObject& o, const char* key, int32_t now, bool toAbsolute) {
    const JsonValue* v = o.Find(key);
    // A missing time, or one that is not an integer, is left as it is.
    if (!v || !v->IsInt()) return;
    const int64_t t = v->AsInt();
    if (toAbsolute) {
        // Summed in 64 bits so that a large relative time cannot overflow. With now = 1700000000,
        // a sent -60 becomes 1699999940, while a sent -1700000000 gives 0, below kNever, and is
        // stored as 0.
        const int64_t abs = t + now;
        o.Set(key, static_cast<int32_t>(abs < kNever ? 0 : abs));
    } else {
        // The way back keeps "never" intact: a stored 0 goes out as minus now, which the other
        // direction turns into 0 again.
        o.Set(key, static_cast<int32_t>(t - now));
    }
}
void ShiftTimes(JsonObject& record, int32_t now, bool toAbsolute) {
    // The three places where the record holds times are the pets' nextCollectTime, the happiness'
    // lastUpdateTime and the record's own nextPetCollectTime. Stored records hold absolute times
    // and the synchronize reply relative ones, so a new time field in the record needs its line
    // here, or it would be sent unshifted.
    if (JsonValue* pets = record.Find("pets"); pets && pets->IsArray()) {
        for (JsonValue& pet : *pets->GetArray())
            if (JsonObject* p = pet.GetObject()) ShiftTime(*p, "nextCollectTime", now, toAbsolute);
    }
    if (JsonValue* h = record.Find("petHappiness"); h && h->IsObject())
        ShiftTime(*h->GetObject(), "lastUpdateTime", now, toAbsolute);
    ShiftTime(record, "nextPetCollectTime", now, toAbsolute);
}

JsonValue ParseOr(const std::string& text, JsonValue fallback) {
    // Text from a request or from the state file may be anything, so a parse error becomes the
    // fallback. Callers pass a null value and then test for the object or array they need.
    try {
        return Json::Deserialize(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

// [SECTION] set-up and listening

GameServer::GameServer(Options options)
    : options_(std::move(options)), faults_(std::make_unique<FaultSchedule>(options_.faults)) {
    // A client may close its connection while an answer is being written; the default action of
    // SIGPIPE would end the whole test process. This setting holds for the process, not just for
    // this server.
    std::signal(SIGPIPE, SIG_IGN);
    // Without a state folder the server makes its own, which the destructor removes and Save
    // leaves without a state file. With one, the earlier state is loaded before any thread runs,
    // which is why Load takes no lock.
    if (options_.stateDir.empty()) {
        char pattern[] = "/tmp/zb-gameserver-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("game server: no temporary folder");
            return;
        }
        folder_ = pattern;
        removeFolder_ = true;
    } else {
        folder_ = options_.stateDir;
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        Load();
    }
    caFile_ = folder_ + "/ca.pem";
    authority_ = std::make_unique<LoopbackAuthority>(caFile_);
    if (!authority_->ok()) {
        std::fprintf(stderr, "game server: the throwaway authority could not be made in %s\n", folder_.c_str());
        return;
    }
    port_ = options_.port;
    Listen();
    // Listen leaves 0 in port_ when it fails. The watchdog is then not started, and the destructor
    // copes with a thread that is not joinable and a null server.
    if (port_ <= 0) return;
    // One thread owns the server's life after the start: it ends it at the lifetime's end or on
    // Stop, and takes the port away and brings it back for a Refuse fault. The end time is fixed
    // once, so refusals do not lengthen the lifetime.
    watchdog_ = std::thread([this] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options_.lifetimeSeconds);
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            changed_.wait_until(lock, end, [this] { return stopping_ || refusing_; });
            if (std::chrono::steady_clock::now() >= end) stopping_ = true;
            if (stopping_) break;
            if (refusing_) {
                // The port goes away for a while, so that connections in that time are refused, then comes back.
                lock.unlock();
                // Stopped and joined without the lock: request handlers take mutex_ themselves, so
                // holding it while waiting for them would be a deadlock.
                server_->stop();
                if (serving_.joinable()) serving_.join();
                lock.lock();
                // Stop cuts this pause short. The flag is cleared only afterwards, so further
                // Refuse faults set during the pause merge into this one.
                changed_.wait_for(lock, std::chrono::milliseconds(options_.refuseMs), [this] { return stopping_; });
                refusing_ = false;
                if (stopping_) break;
                lock.unlock();
                Listen();
                lock.lock();
            }
        }
        // Wakes Wait, and any stalled answer, also when the lifetime ran out and nobody called
        // Stop.
        changed_.notify_all();
        lock.unlock();
        if (server_) server_->stop();
    });
}

// Reads the "levels" array of a JSON file into out. On failure it returns false with the reason in
// problem, and out keeps what it held.
bool GameServer::ReadLevelUpdates(const std::string& path, JsonArray& out, std::string& problem) {
    std::ifstream in(path);
    if (!in) {
        problem = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    JsonValue file;
    try {
        file = Json::Deserialize(text.str());
    } catch (const std::exception& e) {
        problem = path + ": " + e.what();
        return false;
    }
    const JsonObject* o = file.GetObject();
    const JsonValue* levels = o ? o->Find("levels") : nullptr;
    if (!levels || !levels->IsArray()) {
        problem = path + ": no \"levels\" list";
        return false;
    }
    out = levels->AsArray();
    return true;
}

// Binds a new TLS server and starts its thread, at construction and again after each refusal. The
// previous serving_ thread must have been joined by then: assigning over a joinable std::thread
// ends the program, and replacing server_ destroys the object that thread runs on. A failure shows
// as port_ 0.
void GameServer::Listen() {
    auto server = std::make_unique<httplib::SSLServer>(authority_->serverCert(), authority_->serverKey());
    if (!server->is_valid()) {
        std::fprintf(stderr, "game server: the TLS server could not be set up\n");
        port_ = 0;
        return;
    }
    server->set_keep_alive_max_count(100000);
    server->set_keep_alive_timeout(1);
    server->set_tcp_nodelay(true);
    server->set_read_timeout(5, 0);
    server->set_write_timeout(5, 0);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Answer(&req, &res); };
    server->Get(".*", handler);
    // A POST's body is read whole here: the library's own reading refuses a form above 8 KB (413), and the record
    // of a player well into the map is larger.
    server->Post(".*",
                 [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& content) {
                     httplib::Request whole = req;
                     content([&whole](const char* data, size_t size) {
                         whole.body.append(data, size);
                         return true;
                     });
                     Answer(&whole, &res);
                 });
    // Port 0 asks the system for a free one. The chosen number is kept in port_, so a later Listen
    // binds the same port and the addresses given out by Url stay valid after a refusal.
    const int port =
        port_ > 0 ? (server->bind_to_port("127.0.0.1", port_) ? port_ : -1) : server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "game server: no port on 127.0.0.1\n");
        port_ = 0;
        return;
    }
    port_ = port;
    server_ = std::move(server);
    // The thread holds a plain pointer, so server_ has to outlive it: the destructor joins before
    // its reset, and the watchdog joins before it calls Listen.
    serving_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
}

GameServer::~GameServer() {
    // The watchdog is joined first because it may be inside Listen, replacing server_ and
    // serving_. Once it is gone, nothing else changes them and they can be stopped and joined
    // here.
    Stop();
    if (watchdog_.joinable()) watchdog_.join();
    if (server_) server_->stop();
    if (serving_.joinable()) serving_.join();
    server_.reset();
    if (removeFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

// Only raises the flag and wakes the waiters; the watchdog does the shutting down, so the port may
// still answer for a moment after this returns.
void GameServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

// Blocks until Stop is called or the lifetime ends.
void GameServer::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_; });
}

// Adds the slash itself: Url("actions.php") is recorded under "/actions.php", the form Received
// and Count expect.
std::string GameServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

// A copy of the requests for exactly this path, base path included, so "/m3s/actions.php" and
// "/actions.php" are separate lists. An unknown path gives an empty list.
std::vector<LoopbackRequest> GameServer::Received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = received_.find(path);
    return it == received_.end() ? std::vector<LoopbackRequest>{} : it->second;
}

size_t GameServer::Count(const std::string& path) const {
    return Received(path).size();
}

// Calls done without holding mutex_, because conditions are usually made of Count, Record and the
// like, which lock it themselves. It is tested before the clock, so even 0 ms gives it one chance.
bool GameServer::WaitUntil(const std::function<bool()>& done, int ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::unique_lock lock(mutex_);
        // Waits at most 10 ms at a time, since a request is announced before it is handled and the
        // state it changes later may come without a notification.
        changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
}

// How often an action took effect for a device, counted from the log of first applications. A
// repeat answered from applied_ adds nothing, so an action sent three times still counts 1.
int GameServer::AppliedCount(const std::string& deviceHash, int64_t id) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Applied& a : appliedLog_) n += a.deviceHash == deviceHash && a.id == id ? 1 : 0;
    return n;
}

std::vector<GameServer::Applied> GameServer::AppliedLog() const {
    std::lock_guard lock(mutex_);
    return appliedLog_;
}

std::vector<int64_t> GameServer::Users() const {
    std::lock_guard lock(mutex_);
    std::vector<int64_t> ids;
    for (const auto& [id, user] : users_) ids.push_back(id);
    return ids;
}

// A copy of the stored record, with its absolute times; no value for an unknown user.
std::optional<JsonValue> GameServer::Record(int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    if (it == users_.end()) return std::nullopt;
    return it->second.record;
}

std::set<std::string> GameServer::Devices(int64_t userId) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(userId);
    return it == users_.end() ? std::set<std::string>{} : it->second.devices;
}

void GameServer::ExpireSessions() {
    std::lock_guard lock(mutex_);
    // Moves each start back by one second more than the limit. Batch accepts an age up to and
    // including sessionSeconds, so with a limit of 600 every age becomes at least 601 and the
    // session is refused.
    for (auto& [token, session] : sessions_) session.issued -= options_.sessionSeconds + 1;
}

void GameServer::PostStaffReply(const std::string& gameId, const std::string& userId, const std::string& name,
                                const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        Conversation& c = support_[gameId + "/" + userId];
        // Message ids run from 1 within each conversation, shared by player and staff. Messages
        // are only appended, so the last one carries the highest id, which lastRead is compared
        // with.
        const int32_t id = c.messages.empty() ? 1 : c.messages.back().id + 1;
        c.messages.push_back({id, false, name, message});
        Save();
    }
    Log("support: a staff reply to user " + userId);
    changed_.notify_all();
}

int32_t GameServer::NextOtherResult() {
    // The codes the client treats like any failure: an error, an update of the user, a duplicate action, in turn.
    static constexpr int32_t codes[] = {RESULT_ERROR, 5, 6};
    // Atomic because Synchronize and Batch call this before they take mutex_. Successive calls
    // give the codes at index 0, 1, 2 and then 0 again.
    return codes[otherResults_.fetch_add(1) % 3];
}

// Some callers hold mutex_ while logging, so the log callback must not call back into methods that
// lock it, such as Count or Record: that would deadlock.
void GameServer::Log(const std::string& line) const {
    if (options_.log) options_.log(line);
}

// Sixteen random bytes as 32 lower-case hexadecimal digits, used for auth hashes and session
// tokens. Byte 0xAF becomes "af". It throws when the random source fails, so no predictable token
// is handed out.
std::string GameServer::NewToken() const {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token.push_back(hex[b >> 4]);
        token.push_back(hex[b & 15]);
    }
    return token;
}

// [SECTION] one request

void GameServer::Answer(const void* request, void* response) {
    // The parameters are untyped, so both callers have to pass exactly these two httplib types.
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    // A body of another content type leaves the form empty, and the script then reports its
    // missing fields.
    LoopbackRequest seen{req.method, req.path, req.body, {}, {}};
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        seen.form = DecodeForm(req.body);
    if (const size_t q = req.target.find('?'); q != std::string::npos) {
        for (const auto& [k, v] : DecodeForm(req.target.substr(q + 1))) seen.query.emplace(k, v);
    }
    {
        std::lock_guard lock(mutex_);
        auto& list = received_[req.path];
        // Recorded before the request is handled, so a test may see the count rise before the
        // effect. The list stops at 10000 per path, which bounds the memory of a long run and also
        // the value Count can reach.
        if (list.size() < 10000) list.push_back(seen);
    }
    changed_.notify_all();

    Reply reply;
    if (req.method != "POST") {
        reply = {405, ResultOnly(RESULT_ERROR, "only form POSTs are served")};
    } else if (EndsWith(req.path, "/synchronize.php")) {
        reply = Synchronize(seen.form);
    } else if (EndsWith(req.path, "/actions.php")) {
        reply = Batch(seen.form, seen.query);
    } else if (EndsWith(req.path, "/support/client.php")) {
        reply = Support(seen.form);
    } else if (EndsWith(req.path, "/support/staff.php")) {
        reply = Staff(seen.form);
    } else {
        reply = {404, ResultOnly(RESULT_ERROR, "no such script")};
    }

    // Only faults of the transfer itself are played here. Those that change the content, such as
    // PartialAck or InvalidData, have already shaped the body in the script's method and take the
    // default branch.
    switch (reply.fault) {
        case ServerFault::Refuse: {
            std::lock_guard lock(mutex_);
            // Hands the refusal to the watchdog. The port cannot be closed from here, as stopping
            // the server waits for its handlers, this one among them.
            refusing_ = true;
        }
            changed_.notify_all();
            // Headers, then the connection closes: the client sees a broken transfer.
            res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
            return;
        case ServerFault::Stall: {
            std::unique_lock lock(mutex_);
            // The request has been applied by now. The wait gives up mutex_, so other requests go
            // on meanwhile, and Stop ends it early so that the shutdown is not held up.
            changed_.wait_for(lock, std::chrono::seconds(options_.stallSeconds), [this] { return stopping_; });
            break;
        }
        case ServerFault::ServerError:
            reply.status = 500;
            reply.body = "internal server error";
            break;
        case ServerFault::EmptyBody:
            reply.body.clear();
            break;
        case ServerFault::Truncated:
            reply.body.resize(reply.body.size() / 2);
            break;
        case ServerFault::Malformed:
            reply.body = "<html><body>{\"result\":1,,]</body>";
            break;
        default:
            break;
    }
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
}

// [SECTION] synchronize.php

GameServer::Reply GameServer::Synchronize(const Form& form) {
    const std::string* action = Field(form, "action");
    // A ping needs no other field and touches no player, so it is answered before the form is
    // checked.
    if (action && *action == "ping") {
        const ServerFault fault = faults_->Next(RequestKind::Ping);
        Log(std::string("ping") + (fault == ServerFault::None ? "" : std::string(" [") + FaultName(fault) + "]"));
        return {200, ResultOnly(RESULT_OK, ""), fault};
    }
    const bool registering = action && *action == "register";
    // Drawn before any check of the form, so a malformed request uses up its place in the schedule
    // as a good one does.
    ServerFault fault = faults_->Next(registering ? RequestKind::Register : RequestKind::Synchronize);
    const std::string tag = fault == ServerFault::None ? "" : std::string(" [") + FaultName(fault) + "]";
    // Returned before anything is read or applied. Status and body are placeholders: Answer
    // replaces them with a 500 or a broken transfer.
    if (fault == ServerFault::Refuse || fault == ServerFault::ServerError) return {200, "", fault};
    if (fault == ServerFault::OtherResult) {
        Log("sync refused" + tag);
        return {200, ResultOnly(NextOtherResult(), "the server is busy"), fault};
    }
    static const char* const common[] = {"platform", "game",   "device_hash", "client_version",
                                         "history",  "levels", "language"};
    for (const char* key : common) {
        // Names the first missing field in the reply. The lines below rely on this check when they
        // dereference Field without testing it.
        if (!Field(form, key)) {
            Log(std::string("sync without the field ") + key);
            return {200, ResultOnly(RESULT_ERROR, std::string("missing field ") + key)};
        }
    }
    const std::string device = *Field(form, "device_hash");
    if (!IsDeviceHash(device)) {
        Log("sync with a device hash that is not 32 upper-case hexadecimal digits");
        return {200, ResultOnly(RESULT_ERROR, "bad device_hash")};
    }
    const int32_t now = Now();
    std::vector<int32_t> mainLevels;
    const JsonValue levels = ParseOr(*Field(form, "levels"), JsonValue());
    // Each entry under "1" is an array whose first element is a level id; for [[3,2],[4,1]] the
    // list becomes 3, 4. Anything unreadable leaves it empty.
    if (const JsonObject* o = levels.GetObject()) {
        if (const JsonValue* main = o->Find("1"); main && main->IsArray()) {
            for (const JsonValue& pair : main->AsArray())
                if (pair.IsArray() && !pair.AsArray().empty()) mainLevels.push_back(pair.AsArray()[0].AsInt());
        }
    }

    // Held to the end: user points into users_, and ApplyHistory, SyncReply and Save expect the
    // caller to have the lock.
    std::lock_guard lock(mutex_);
    User* user = nullptr;
    if (registering) {
        const std::string* data = Field(form, "data");
        JsonValue record = data ? ParseOr(*data, JsonValue()) : JsonValue();
        if (!record.IsObject()) {
            Log("register with a record that cannot be read");
            return {200, ResultOnly(RESULT_ERROR, "unreadable data"), fault};
        }
        // Identifies a repeated registration. When the first answer was lost and the device sends
        // the same record and history again, it gets the same user; a different record or history
        // from that device makes a new one.
        const std::string digest = Digest(*data + "\n" + *Field(form, "history"));
        if (auto again = registrations_.find(device);
            again != registrations_.end() && again->second.first == digest && users_.count(again->second.second)) {
            user = &users_[again->second.second];
            Log("register again: user " + std::to_string(user->id) + " on device " + device + tag);
            user->devices.insert(device);
            // Applies nothing twice: ApplyOnce recognises the ids from the first attempt, and they
            // are still acknowledged in the reply.
            const std::vector<int64_t> applied = ApplyHistory(*user, device, *Field(form, "history"), now);
            return {200, SyncReply(*user, device, applied, fault == ServerFault::InvalidData), fault};
        }
        User fresh;
        fresh.id = nextUserId_++;
        registrations_[device] = {digest, fresh.id};
        fresh.authHash = NewToken();
        JsonObject& r = *record.GetObject();
        // The server's own hash is kept beside the record in User, and SyncReply puts it into the
        // outgoing copy; one sent by the client must not stay in the stored record.
        r.Remove("authHash");
        r.Set("userId", fresh.id);
        if (IntOf(r, "registeredTime") == 0) r.Set("registeredTime", now);
        // From here on the stored record holds absolute times, as the rules and the batch replies
        // need them.
        ShiftTimes(r, now, true);
        fresh.record = std::move(record);
        user = &(users_[fresh.id] = std::move(fresh));
        Log("register: new user " + std::to_string(user->id) + " on device " + device + tag);
    } else if (action && *action == "synchronize") {
        const std::string* userId = Field(form, "user_id");
        const std::string* hash = Field(form, "hash");
        auto it = userId ? users_.find(std::atoll(userId->c_str())) : users_.end();
        if (it == users_.end() || !hash || !SameSecret(*hash, it->second.authHash)) {
            // An unknown user or a wrong hash alike: the client registers anew with its own record.
            Log("synchronize: unknown user or wrong hash" + tag);
            return {200, ResultOnly(RESULT_NOT_REGISTERED, "not registered"), fault};
        }
        user = &it->second;
        if (const std::string* stats = Field(form, "stats")) {
            JsonValue tree = ParseOr(*stats, JsonValue());
            // Only a readable object replaces the stored statistics; anything else leaves the old
            // ones.
            if (tree.IsObject()) user->record.GetObject()->Set("stats", std::move(tree));
        }
        Log("synchronize: user " + std::to_string(user->id) + " on device " + device + tag);
    } else {
        Log("synchronize.php with an unknown action");
        return {200, ResultOnly(RESULT_ERROR, "unknown action")};
    }
    user->devices.insert(device);
    // Set before the history is applied, because ApplyOnce passes these levels to the rules. An
    // empty list keeps what the user had.
    if (!mainLevels.empty()) user->mainLevels = mainLevels;
    const std::vector<int64_t> applied = ApplyHistory(*user, device, *Field(form, "history"), now);
    std::string body = SyncReply(*user, device, applied, fault == ServerFault::InvalidData);
    // Saved after SyncReply, which still changes the user: it raises the game session number and
    // brings the pets' needs up to date.
    Save();
    return {200, std::move(body), fault};
}

// Applies a list of actions in order and returns the ids to acknowledge. Ids that had been applied
// earlier are included, so the client learns that they arrived. The caller holds mutex_.
std::vector<int64_t> GameServer::ApplyHistory(User& user, const std::string& deviceHash, const std::string& history,
                                              int32_t now) {
    std::vector<int64_t> ids;
    const JsonValue list = ParseOr(history, JsonValue());
    if (!list.IsArray()) {
        Log("a history that is not a JSON array; nothing applied");
        return ids;
    }
    for (const JsonValue& item : list.AsArray()) {
        std::string error;
        const auto action = ServerAction::Read(item, error);
        if (!action) {
            Log("an unreadable action in the history: " + error);
            // Skipped without an id, so the reply does not acknowledge this action; the rest of
            // the history still counts.
            continue;
        }
        ApplyOnce(user, deviceHash, *action, now);
        ids.push_back(action->id);
    }
    return ids;
}

// Applies an action at most once per device and returns its response. Histories and batches both
// come through here, so an action first sent in a batch and later repeated in a history changes
// the record once. The caller holds mutex_.
JsonObject GameServer::ApplyOnce(User& user, const std::string& deviceHash, const ServerAction& action, int32_t now) {
    // Ids are counted per device, so the hash is part of the key: action 7 of two devices is two
    // actions.
    const std::string key = deviceHash + "#" + std::to_string(action.id);
    if (auto it = applied_.find(key); it != applied_.end()) return it->second.AsObject();
    JsonObject& record = *user.record.GetObject();
    JsonObject response;
    if (action.action == 91 || action.action == 93) {
        response = JsonObject{{"id", action.id}, {"intParam1", RESULT_OK}};
        const std::string& token = action.stringParam[0];
        // 93 removes the link. 91 with an empty token changes nothing and is answered with OK.
        if (action.action == 93) {
            user.socialToken.clear();
            record.Set("fbUid", "");
        } else if (!token.empty()) {
            // A social account already linked to another player switches this device to that player.
            for (auto& [id, other] : users_) {
                // The comparison skips the user's own entry, so linking the same token again is
                // not a switch. On a switch the reply carries the other player's id and auth hash,
                // and this user's record stays as it was.
                if (id != user.id && !other.socialToken.empty() && SameSecret(other.socialToken, token)) {
                    response.Set("intParam1", RESULT_RESYNCHRONIZE);
                    response.Set("longParam1", other.id);
                    response.Set("stringParam1", other.authHash);
                }
            }
            // Still OK means that no other player holds the token, so it may be linked to this
            // one.
            if (IntOf(response, "intParam1") == RESULT_OK) {
                // Linked: the record takes the account's social id (the network's, here one made from the token),
                // and the reply tells it to the client.
                user.socialToken = token;
                const std::string socialId = SocialId(token);
                record.Set("fbUid", socialId);
                response.Set("stringParam1", socialId);
            }
        }
    } else {
        // A copy for this call: the level list belongs to one user and must not stay in the shared
        // options.
        RecordRules rules = options_.rules;
        rules.mainLevels = user.mainLevels;
        ServerAction absolute = action;
        // Actions carry their time relative to the sending. With now = 1700000000, a timeParam1 of
        // -30 becomes 1699999970, on the same scale as the stored record.
        absolute.timeParam1 = action.timeParam1 + now;
        response = rules.Apply(record, absolute, now);
    }
    // The response is kept with the id, so a repeat gets the same answer as the first time, a
    // switch to another player included.
    applied_[key] = JsonValue(response);
    appliedLog_.push_back({deviceHash, action.id, action.action});
    return response;
}

// Opens a new session and builds the whole answer of a synchronize or register. It changes the
// user and sessions_, so the caller holds mutex_ and saves afterwards.
std::string GameServer::SyncReply(User& user, const std::string& deviceHash, const std::vector<int64_t>& applied,
                                  bool invalidData) {
    const int32_t now = Now();
    // Brings the stored record up to date first, so that the copy sent below and later batches
    // start from the same state.
    options_.rules.PetNeeds(*user.record.GetObject(), now);
    // A new token for this user and device: the older ones of the pair are stale from now on.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        it = it->second.userId == user.id && it->second.deviceHash == deviceHash ? sessions_.erase(it) : std::next(it);
    }
    const std::string token = NewToken();
    // The number goes out with the token, and a batch has to bring both back, as gd_sid and sid.
    ++user.gameSession;
    sessions_[token] = {user.id, deviceHash, user.gameSession, SteadySeconds()};

    // A copy, because the shift to relative times and the added auth hash are for the reply only;
    // done on the stored record, they would spoil its absolute times.
    JsonValue data = user.record;
    JsonObject& d = *data.GetObject();
    ShiftTimes(d, now, false);
    d.Set("userId", user.id);
    d.Set("authHash", user.authHash);
    JsonArray ids;
    for (int64_t id : applied) ids.push_back(id);
    // Stays 0 for a player without levels. The list need not be sorted, so the maximum is
    // searched.
    int32_t highest = 0;
    for (int32_t id : user.mainLevels) highest = std::max(highest, id);
    JsonObject reply{{"result", RESULT_OK},
                     {"sessionId", token},
                     {"gameSessionId", user.gameSession},
                     {"highestLevelId", highest},
                     {"livesFromUserId", 0},
                     {"data", invalidData ? JsonValue(JsonArray{JsonValue("not a record")}) : std::move(data)},
                     {"localHistory", std::move(ids)},
                     {"levels", options_.levelUpdates}};
    return JsonValue(std::move(reply)).ToString();
}

// [SECTION] actions.php

GameServer::Reply GameServer::Batch(const Form& form, const std::multimap<std::string, std::string>& query) {
    // The fault is drawn first here too. Refuse, ServerError and OtherResult return before the
    // actions are read, so the client can send the same ones again and they are then applied for
    // the first time.
    const ServerFault fault = faults_->Next(RequestKind::Batch);
    const std::string tag = fault == ServerFault::None ? "" : std::string(" [") + FaultName(fault) + "]";
    if (fault == ServerFault::Refuse || fault == ServerFault::ServerError) {
        Log("batch" + tag);
        return {200, "", fault};
    }
    if (fault == ServerFault::OtherResult) {
        Log("batch refused" + tag);
        return {
            200,
            JsonValue(JsonObject{
                          {"result", NextOtherResult()}, {"message", "the server is busy"}, {"responses", JsonArray()}})
                .ToString(),
            fault};
    }
    static const char* const fields[] = {"actions", "device_hash", "platform", "game", "client_version"};
    for (const char* key : fields) {
        if (!Field(form, key)) {
            Log(std::string("batch without the field ") + key);
            return {200, ResultOnly(RESULT_ERROR, std::string("missing field ") + key)};
        }
    }
    const std::string device = *Field(form, "device_hash");
    const auto sid = query.find("sid");
    const auto gdSid = query.find("gd_sid");
    const int32_t now = Now();
    std::lock_guard lock(mutex_);
    auto session = sid == query.end() ? sessions_.end() : sessions_.find(sid->second);
    // All of it must hold: a known token no older than the limit, issued to this device, with the
    // matching session number and a user that exists. After a second synchronize of the same user
    // and device the first token is gone from sessions_, so a batch still using it is refused.
    const bool live =
        session != sessions_.end() && SteadySeconds() - session->second.issued <= options_.sessionSeconds &&
        session->second.deviceHash == device && gdSid != query.end() &&
        gdSid->second == std::to_string(session->second.gameSession) && users_.count(session->second.userId) > 0;
    if (!live) {
        Log("batch with an unknown or stale session; refused" + tag);
        return {200, JsonValue(JsonObject{{"result", RESULT_ERROR},
                                          {"message", "unknown or stale session"},
                                          {"responses", JsonArray()}})
                         .ToString()};
    }
    // The check above has shown that the user exists, so the brackets find the entry and do not
    // create one.
    User& user = users_[session->second.userId];
    const JsonValue list = ParseOr(*Field(form, "actions"), JsonValue());
    if (!list.IsArray()) {
        Log("batch whose actions are not a JSON array");
        return {200, ResultOnly(RESULT_ERROR, "unreadable actions")};
    }
    JsonArray responses;
    bool hasSocial = false;
    size_t fresh = 0;
    for (const JsonValue& item : list.AsArray()) {
        std::string error;
        const auto action = ServerAction::Read(item, error);
        if (!action) {
            Log("an unreadable action in a batch: " + error);
            continue;
        }
        const size_t before = appliedLog_.size();
        JsonObject response = ApplyOnce(user, device, *action, now);
        // The log grows by one for a first application and not at all for a repeat. Three actions
        // of which one was known count as 3 actions, 2 new.
        fresh += appliedLog_.size() - before;
        // Changes only the answer sent now. ApplyOnce has already stored the regular response, so
        // a repeat of this action without the fault gets that one.
        if (action->action == 91 && fault == ServerFault::Resynchronize) {
            hasSocial = true;
            response.Set("intParam1", RESULT_RESYNCHRONIZE);
            response.Set("longParam1", user.id);
            response.Set("stringParam1", user.authHash);
        }
        responses.push_back(std::move(response));
    }
    options_.rules.PetNeeds(*user.record.GetObject(), now);
    // Saved before the content faults are played below: the actions count as applied however
    // damaged the answer is, and the client's repeat has to be recognised.
    Save();
    Log("batch: user " + std::to_string(user.id) + ", " + std::to_string(responses.size()) + " actions, " +
        std::to_string(fresh) + " new" + tag + (fault == ServerFault::Resynchronize && !hasSocial ? " (no 91)" : ""));

    if (fault == ServerFault::Replayed) {
        // Sends the device's previous answer word for word, though this batch has been applied.
        // For a device without one the normal answer below goes out.
        if (auto last = lastBatchReply_.find(device); last != lastBatchReply_.end()) return {200, last->second, fault};
    }
    JsonArray given;
    if (fault == ServerFault::PartialAck) {
        // Rounds down: of 5 responses the first 2 remain, and of a single one none.
        responses.resize(responses.size() / 2);
    } else if (fault == ServerFault::Duplicated) {
        // Each copy follows its original: responses 1, 2 become 1, 1, 2, 2.
        for (const JsonValue& r : responses) {
            given.push_back(r);
            given.push_back(r);
        }
        responses = std::move(given);
    }
    const JsonObject& record = user.record.AsObject();
    JsonObject reply{{"result", RESULT_OK}, {"message", ""}};
    if (fault != ServerFault::NoResponses) reply.Set("responses", std::move(responses));
    // Absolute times here: the client takes the batch's pets and happiness as they come.
    if (const JsonValue* pets = record.Find("pets")) reply.Set("pets", *pets);
    if (const JsonValue* happiness = record.Find("petHappiness")) reply.Set("petHappiness", *happiness);
    std::string body = JsonValue(std::move(reply)).ToString();
    // Kept per device for a later Replayed fault, as it was sent, so an answer already cut or
    // doubled is replayed in that form.
    lastBatchReply_[device] = body;
    return {200, std::move(body), fault};
}

// [SECTION] the support desk

GameServer::Reply GameServer::Support(const Form& form) {
    const ServerFault fault = faults_->Next(RequestKind::Support);
    if (fault == ServerFault::Refuse || fault == ServerFault::ServerError) return {200, "", fault};
    const std::string* action = Field(form, "action");
    const std::string* userId = Field(form, "userId");
    const std::string* gameId = Field(form, "gameId");
    if (!action || !userId || !gameId || userId->empty() || gameId->empty()) {
        Log("support: a request without action, userId or gameId");
        return {400, ResultOnly(RESULT_ERROR, "missing action, userId or gameId")};
    }
    std::lock_guard lock(mutex_);
    // The desk serves a conversation only to its player: the user id must come with that user's auth hash.
    const std::string* hash = Field(form, "hash");
    const auto user = users_.find(std::atoll(userId->c_str()));
    // atoll stops at the first character that is no digit, so "1001x" would find user 1001.
    // Comparing the text again admits only the plain spelling, which keeps one conversation key
    // per player.
    if (user == users_.end() || std::to_string(user->first) != *userId || !hash ||
        !SameSecret(*hash, user->second.authHash)) {
        Log("support: refused, unknown user or wrong hash for user " + *userId);
        return {403, ResultOnly(RESULT_ERROR, "unknown user or wrong hash")};
    }
    // The first request of a player creates the conversation, empty. The game's id is part of the
    // key, so each game has its own.
    Conversation& c = support_[*gameId + "/" + *userId];
    if (*action == "mark_as_read") {
        // Marks everything up to the newest message; 0 stands for an empty conversation.
        c.lastRead = c.messages.empty() ? 0 : c.messages.back().id;
        Save();
    } else if (*action == "send_message") {
        const std::string* message = Field(form, "message");
        if (!message || message->empty()) return {400, ResultOnly(RESULT_ERROR, "no message")};
        const std::string* name = Field(form, "name");
        const int32_t id = c.messages.empty() ? 1 : c.messages.back().id + 1;
        c.messages.push_back({id, true, name ? *name : "", *message});
        c.lastRead = id;  // the player has read what they wrote
        Save();
    } else if (*action != "get") {
        return {400, ResultOnly(RESULT_ERROR, "unknown action")};
    }
    Log("support: " + *action + " for user " + *userId);
    // All three actions are answered with the whole conversation, so the client sees the state
    // after its own change.
    JsonArray messages;
    for (const Message& m : c.messages) {
        messages.push_back(JsonObject{{"id", m.id}, {"isUser", m.isUser}, {"name", m.name}, {"message", m.message}});
    }
    return {200, JsonValue(JsonObject{{"lastReadMessageId", c.lastRead}, {"messages", std::move(messages)}}).ToString(),
            fault};
}

GameServer::Reply GameServer::Staff(const Form& form) {
    const std::string* userId = Field(form, "userId");
    const std::string* gameId = Field(form, "gameId");
    const std::string* message = Field(form, "message");
    const std::string* name = Field(form, "name");
    if (!userId || !gameId || !message || message->empty())
        return {400, ResultOnly(RESULT_ERROR, "a staff reply needs userId, gameId and message")};
    // Called without the lock, which PostStaffReply takes itself. An absent or empty name becomes
    // "Support". The desk's staff side draws no fault.
    PostStaffReply(*gameId, *userId, name && !name->empty() ? *name : "Support", *message);
    return {200, ResultOnly(RESULT_OK, "")};
}

// [SECTION] the state folder

void GameServer::Save() {
    if (removeFolder_) return;  // a temporary server keeps its state in memory only
    // Writes the whole state anew each time, with mutex_ held by the caller. Sessions are not part
    // of it, so after a restart a client has to synchronize before its batches are accepted.
    JsonArray users;
    for (const auto& [id, u] : users_) {
        JsonArray levels, devices;
        for (int32_t l : u.mainLevels) levels.push_back(l);
        for (const std::string& d : u.devices) devices.push_back(d);
        users.push_back(JsonObject{{"id", u.id},
                                   {"authHash", u.authHash},
                                   {"record", u.record},
                                   {"socialToken", u.socialToken},
                                   {"gameSession", u.gameSession},
                                   {"mainLevels", std::move(levels)},
                                   {"devices", std::move(devices)}});
    }
    JsonObject applied;
    // Without these responses a restarted server would apply a repeated action a second time.
    for (const auto& [key, response] : applied_) applied.Set(key, response);
    JsonObject support;
    for (const auto& [key, c] : support_) {
        JsonArray messages;
        for (const Message& m : c.messages)
            messages.push_back(
                JsonObject{{"id", m.id}, {"isUser", m.isUser}, {"name", m.name}, {"message", m.message}});
        support.Set(key, JsonObject{{"lastReadMessageId", c.lastRead}, {"messages", std::move(messages)}});
    }
    const std::string text = JsonValue(JsonObject{{"nextUserId", nextUserId_},
                                                  {"users", std::move(users)},
                                                  {"applied", std::move(applied)},
                                                  {"support", std::move(support)}})
                                 .ToString();
    // Through a temporary file and a rename, readable by its owner only: it holds the players' auth hashes.
    const std::string path = folder_ + "/state.json", temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "game server: cannot write %s\n", temp.c_str());
        return;
    }
    // A short write counts as a failure. In the next two lines the call stands before "&& ok", so
    // the file is still flushed and closed after an earlier error.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // After a failure the rename is skipped and the previous state.json stays whole. The flush
    // before it puts the new content on the disk before the name points to it.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0)
        std::fprintf(stderr, "game server: the state could not be saved in %s\n", path.c_str());
}

// Reads what Save wrote. A missing file is an ordinary first start and says nothing; an unreadable
// one is reported. Entries of the wrong type are skipped one by one, so the rest still loads.
void GameServer::Load() {
    std::ifstream in(folder_ + "/state.json");
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const JsonValue tree = ParseOr(text.str(), JsonValue());
    const JsonObject* o = tree.GetObject();
    if (!o) {
        std::fprintf(stderr, "game server: %s/state.json cannot be read; starting with no users\n", folder_.c_str());
        return;
    }
    // New users get ids from 1001 upwards, even if the file holds a smaller number.
    if (const JsonValue* next = o->Find("nextUserId")) nextUserId_ = std::max<int64_t>(next->AsLong(), 1001);
    if (const JsonValue* users = o->Find("users"); users && users->IsArray()) {
        for (const JsonValue& v : users->AsArray()) {
            const JsonObject* u = v.GetObject();
            const JsonValue* record = u ? u->Find("record") : nullptr;
            // A user without a record object is dropped, because the other methods dereference the
            // record as an object without asking.
            if (!u || !record || !record->IsObject()) continue;
            User user;
            user.id = u->Find("id") ? u->Find("id")->AsLong() : 0;
            if (user.id <= 0) continue;
            if (const JsonValue* h = u->Find("authHash"); h && h->IsString()) user.authHash = h->AsString();
            if (const JsonValue* t = u->Find("socialToken"); t && t->IsString()) user.socialToken = t->AsString();
            user.gameSession = IntOf(*u, "gameSession");
            user.record = *record;
            if (const JsonValue* l = u->Find("mainLevels"); l && l->IsArray())
                for (const JsonValue& id : l->AsArray()) user.mainLevels.push_back(id.AsInt());
            if (const JsonValue* d = u->Find("devices"); d && d->IsArray())
                for (const JsonValue& id : d->AsArray())
                    if (id.IsString()) user.devices.insert(id.AsString());
            // Also moves past each loaded user, so a counter that lags behind cannot give an id
            // out twice: with user 1007 loaded, the next is at least 1008.
            nextUserId_ = std::max(nextUserId_, user.id + 1);
            users_[user.id] = std::move(user);
        }
    }
    if (const JsonValue* applied = o->Find("applied"); applied && applied->IsObject()) {
        // Only objects are taken, as ApplyOnce returns them through AsObject.
        for (const auto& [key, response] : applied->AsObject())
            if (response.IsObject()) applied_[key] = response;
    }
    if (const JsonValue* support = o->Find("support"); support && support->IsObject()) {
        for (const auto& [key, conv] : support->AsObject()) {
            const JsonObject* c = conv.GetObject();
            if (!c) continue;
            Conversation& into = support_[key];
            into.lastRead = IntOf(*c, "lastReadMessageId");
            if (const JsonValue* list = c->Find("messages"); list && list->IsArray()) {
                for (const JsonValue& m : list->AsArray()) {
                    const JsonObject* mo = m.GetObject();
                    if (!mo) continue;
                    Message msg;
                    msg.id = IntOf(*mo, "id");
                    msg.isUser = mo->Find("isUser") && mo->Find("isUser")->AsBool();
                    if (const JsonValue* n = mo->Find("name"); n && n->IsString()) msg.name = n->AsString();
                    if (const JsonValue* t = mo->Find("message"); t && t->IsString()) msg.message = t->AsString();
                    into.messages.push_back(std::move(msg));
                }
            }
        }
    }
}

}  // namespace zb::test
