// The connection manager against the loopback game server: a new player in memory (the shipped tables), the
// manager pointed at the server, the Unix clock pinned to the engine clock (so the 300-second refresh is frame
// time too), and frame loops that wait on the network between frames while frame time runs at its own pace.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "core/Json.h"
#include "engine/base/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "net/ConnectionManager.h"
#include "tests/net/GameServerFixture.h"
#include "tests/support/DebugLogOn.h"

namespace zb::test {

class ConnectionFixture : public GameServerFixture {
  protected:
    explicit ConnectionFixture(GameServer::Options options = ServerWithTables())
        : GameServerFixture(std::move(options)) {}

    void SetUp() override {
        GameServerFixture::SetUp();
        Resources::SetFolder(ZB_RESOURCE_DIR);
        Prefs::OpenInMemory();
        MobilePrefs::ForgetInstance();
        Constants::clearResourceTableCaches();
        const int64_t base = Time::UnixMillis();
        Time::SetUnixClockOverride([base] { return base + static_cast<int64_t>(Time::time() * 1000.0); });
        GameManager::Instance()->Init(GameData::Default());
        ConnectionManager::UseServer(server.Url(), server.caFile());
        cm = ConnectionManager::Instance();
        ASSERT_NE(cm, nullptr);
    }
    void TearDown() override {
        ConnectionManager::UseServer("", "");
        GameFlowServices::LinkServer({});
        GameServerFixture::TearDown();
        Time::SetUnixClockOverride({});
        MobilePrefs::ForgetInstance();
        Prefs::Close();
        Constants::clearResourceTableCaches();
        Resources::SetFolder({});
    }

    // As after a kill: the requests in flight die, and the game manager, the settings and the connection manager
    // are made again from what the settings store holds.
    void Restart() {
        DestroyImmediate(cm->gameObject());
        if (HttpManager* http = HttpManager::Instance()) DestroyImmediate(http->gameObject());
        if (GameManager* gm = GameManager::Existing()) DestroyImmediate(gm->gameObject());
        Frame(0.01f);
        MobilePrefs::ForgetInstance();
        GameManager::Instance()->Restore();
        manager = HttpManager::Instance();
        manager->security = {caFile(), false};
        cm = ConnectionManager::Instance();
    }
    virtual std::string caFile() const { return server.caFile(); }

    // Frames of `dt` seconds until `done` holds or `seconds` of frame time have passed; between frames it waits a
    // little real time for the network while a request runs.
    bool RunUntil(const std::function<bool()>& done, float seconds, float dt = 0.1f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            if (done()) return true;
            if (WebRequest::RunningCount() > 0) WebRequest::WaitForActivity(50);
            Frame(dt);
        }
        return done();
    }
    // Frames of `dt` for `seconds` of frame time, waiting on the network as above.
    void Run(float seconds, float dt = 0.1f) {
        RunUntil([] { return false; }, seconds, dt);
    }
    // Until no request is running and the manager waits for nothing (at most a minute of frame time).
    bool Settle(float dt = 0.1f) {
        return RunUntil(
            [this] {
                return WebRequest::RunningCount() == 0 && !cm->synchronizationInProgress && !cm->actionIsBeingSent;
            },
            60.0f, dt);
    }
    bool SyncUp() {
        return RunUntil([this] { return cm->IsSynchronized() && !cm->actionIsBeingSent; }, 120.0f);
    }

    static std::shared_ptr<ActionData> Action(int32_t code, int32_t p1 = 0, int32_t p2 = 0) {
        auto a = std::make_shared<ActionData>(code);
        a->intParam1 = p1;
        a->intParam2 = p2;
        return a;
    }
    static std::shared_ptr<ActionData> Analytics(const std::string& name) {
        auto a = std::make_shared<ActionData>(Constants::ACTION_ANALYTICS_EVENT);
        a->stringParam1 = name;
        a->stringParam2 = "{}";
        return a;
    }

    // A form field of a request the server got ("" when missing).
    static std::string FieldOf(const LoopbackRequest& r, const std::string& key) {
        for (const auto& [k, v] : r.form)
            if (k == key) return v;
        return "";
    }
    // The ids and codes of the actions of a JSON array as sent.
    struct Sent {
        int64_t id;
        int32_t action;
        int32_t time;
    };
    static std::vector<Sent> ActionsOf(const std::string& json) {
        std::vector<Sent> out;
        const JsonValue list = Json::Deserialize(json);
        for (const JsonValue& v : list.AsArray()) {
            const JsonObject& o = v.AsObject();
            out.push_back({o.Find("id")->AsLong(), o.Find("action")->AsInt(),
                           o.Find("timeParam1") ? o.Find("timeParam1")->AsInt() : 0});
        }
        return out;
    }
    std::vector<LoopbackRequest> Syncs() const { return server.Received("/synchronize.php"); }
    std::vector<LoopbackRequest> Batches() const { return server.Received("/actions.php"); }
    std::vector<std::string> SyncKinds() const {
        std::vector<std::string> kinds;
        for (const auto& r : Syncs()) kinds.push_back(FieldOf(r, "action"));
        return kinds;
    }
    std::vector<int64_t> StoredIds() const {
        std::vector<int64_t> ids;
        for (const auto& a : MobilePrefs::Instance().LocalHistory()) ids.push_back(a->id);
        return ids;
    }
    std::string Device() const { return MobilePrefs::Instance().DeviceHash(); }
    int64_t UserId() const { return MobilePrefs::Instance().UserId(); }

    DebugLogOn debugLog;
    ConnectionManager* cm = nullptr;
};

}  // namespace zb::test
