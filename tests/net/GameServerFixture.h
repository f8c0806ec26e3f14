// The network tests' game server and a real client for it: the HTTP request manager over HTTPS on the loopback,
// stepped frame by frame until its one result arrives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "engine/net/WebRequest.h"
#include "net/HttpManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/loopback/GameServer.h"

namespace zb::test {

using Fields = std::vector<HttpRequestParam>;

inline GameServer::Options ServerWithTables() {
    GameServer::Options o;
    std::string problem;
    o.rules = RecordRules::FromTables(ZB_SOURCE_DIR "/data/tables", problem);
    EXPECT_EQ(problem, "");
    return o;
}

class GameServerFixture : public EngineTest {
  protected:
    explicit GameServerFixture(GameServer::Options options = ServerWithTables()) : server(std::move(options)) {}

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.running());
        manager = HttpManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->security = {server.caFile(), false};
    }

    // One form POST to the server and its result; frames of a second, so a stall runs into the time limit.
    HttpRequestResult Post(const std::string& path, const Fields& fields, HttpRetry retry = HttpRetry::OnEmptyBody,
                           float timeout = 25.0f) {
        HttpRequestResult result;
        bool done = false;
        manager->SendRequest(
            target->Url(path),
            [&](const HttpRequestResult& r) {
                result = r;
                done = true;
            },
            timeout, fields, retry);
        for (int i = 0; i < 3000 && !done; ++i) {
            WebRequest::WaitForActivity(10);
            Frame(i < 2000 ? 1.0f / 60.0f : 1.0f);
        }
        EXPECT_TRUE(done) << path;
        return result;
    }
    // The reply's JSON object (an empty one when the reply is none).
    static JsonObject ReplyOf(const HttpRequestResult& r) {
        try {
            JsonValue v = Json::Deserialize(r.text);
            if (v.IsObject()) return v.AsObject();
        } catch (const std::exception&) {
        }
        return JsonObject();
    }

    static Fields Common(const std::string& device) {
        return {{"platform", "2"}, {"game", "3"}, {"device_hash", device}, {"client_version", "1"}};
    }
    // A registration with the record text `data`: the user id, auth hash, token and game session of the reply.
    struct Account {
        int64_t userId = 0;
        std::string authHash, sessionId, device;
        int32_t gameSession = 0;
    };
    Account Register(const std::string& device, const std::string& data, const std::string& history = "[]") {
        Fields f = Common(device);
        f.push_back({"action", "register"});
        f.push_back({"data", data});
        f.push_back({"history", history});
        f.push_back({"levels", "{\"1\":[[1,1],[2,1],[3,1],[4,1],[5,1],[6,1],[7,1]]}"});
        f.push_back({"language", "1"});
        const JsonObject reply = ReplyOf(Post("synchronize.php", f));
        Account a;
        a.device = device;
        const JsonValue* d = reply.Find("data");
        if (d && d->IsObject()) {
            a.userId = d->AsObject().Find("userId") ? d->AsObject().Find("userId")->AsLong() : 0;
            if (const JsonValue* h = d->AsObject().Find("authHash")) a.authHash = h->AsString();
        }
        if (const JsonValue* s = reply.Find("sessionId")) a.sessionId = s->AsString();
        a.gameSession = IntOf(reply, "gameSessionId");
        return a;
    }
    // A synchronisation of a registered player; the reply, and the account's session is renewed from it.
    JsonObject Synchronize(Account& a, const std::string& history = "[]") {
        Fields f = Common(a.device);
        f.push_back({"action", "synchronize"});
        f.push_back({"user_id", std::to_string(a.userId)});
        f.push_back({"hash", a.authHash});
        f.push_back({"history", history});
        f.push_back({"stats", "{}"});
        f.push_back({"levels", "{\"1\":[[1,1],[2,1],[3,1],[4,1],[5,1],[6,1],[7,1]]}"});
        f.push_back({"language", "1"});
        JsonObject reply = ReplyOf(Post("synchronize.php", f));
        if (const JsonValue* s = reply.Find("sessionId")) a.sessionId = s->AsString();
        a.gameSession = IntOf(reply, "gameSessionId");
        return reply;
    }
    HttpRequestResult SendBatch(const Account& a, const std::string& actions,
                                HttpRetry retry = HttpRetry::OnEmptyBody) {
        const Fields f = {
            {"actions", actions}, {"device_hash", a.device}, {"platform", "2"}, {"game", "3"}, {"client_version", "1"}};
        return Post("actions.php?sid=" + a.sessionId + "&gd_sid=" + std::to_string(a.gameSession), f, retry);
    }
    // The ids a batch or sync reply acknowledges, in order.
    static std::vector<int64_t> Acknowledged(const JsonObject& reply) {
        std::vector<int64_t> ids;
        if (const JsonValue* list = reply.Find("responses"); list && list->IsArray()) {
            for (const JsonValue& r : list->AsArray())
                if (r.IsObject() && r.AsObject().Find("id")) ids.push_back(r.AsObject().Find("id")->AsLong());
        }
        if (const JsonValue* list = reply.Find("localHistory"); list && list->IsArray()) {
            for (const JsonValue& id : list->AsArray()) ids.push_back(id.AsLong());
        }
        return ids;
    }

    GameServer server;
    GameServer* target = &server;  // where Post sends
    HttpManager* manager = nullptr;
};

inline const std::string kDevice = "0123456789ABCDEF0123456789ABCDEF";
inline const std::string kOtherDevice = "FEDCBA9876543210FEDCBA9876543210";

}  // namespace zb::test
