// Analytics from the whole game against the loopback game server: a new player's first sessions, played while the
// server refuses every connection, are stored on the device (the badge shows the lost connection meanwhile); once
// the server answers again the player synchronises and the server has applied every stored session event exactly
// once, and the badge shows the connection back. The whole run's log holds no auth hash, token or e-mail.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "engine/base/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "game/ActionData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "level/ConnectionStateScript.h"
#include "net/ConnectionManager.h"
#include "platform/AnalyticsManager.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/LevelScene.h"
#include "tests/support/PlainLevel.h"
#include "tests/support/loopback/GameServer.h"

namespace zb {
namespace {

int64_t realUnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class AnalyticsEndToEndTest : public test::ScreenTestOn<test::GameTablesTest> {
  protected:
    void SetUp() override {
        ScreenTestOn<GameTablesTest>::SetUp();
        ForScreen(1080, 1920);
        CopyShippedTables();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id : {1, 2}) {
            auto level = MakeLevel(id, 1, id - 1);
            if (id == 1)
                test::FillLevelFromRows(*level, test::kLevelOneRows);
            else
                test::FillPlainLevel(*level);
            levels.push_back(level);
        }
        WriteMaps({MakeMap(1, levels)});
        WritePowerups();
        WritePets({});
        // The device's clock, which the test moves on to end a session: real time plus a jump.
        Time::SetUnixClockOverride([this] { return realUnixMillis() + jump * 1000; });
    }
    void TearDown() override {
        test::ForgetRunStatics();
        GameFlowServices::LinkServer({});
        ConnectionManager::UseServer("", "");
        AnalyticsManager::Install(nullptr);
        Time::SetUnixClockOverride({});
        ScreenTestOn<GameTablesTest>::TearDown();
    }

    // Frames with a little real time for the network between them.
    bool WaitFor(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            WebRequest::WaitForActivity(5);
            Frames(1);
        }
        return done();
    }
    static std::vector<std::shared_ptr<ActionData>> StoredSessions() {
        std::vector<std::shared_ptr<ActionData>> out;
        for (const auto& a : MobilePrefs::Instance().LocalHistory())
            if (a && a->action == Constants::ACTION_ANALYTICS_EVENT && a->stringParam1 == "SessionStart")
                out.push_back(a);
        return out;
    }
    static ConnectionStateScript* Badge() {
        GameObject* g = GameObject::FindGlobal("/GUI/ConnectionState");
        return g ? g->GetComponent<ConnectionStateScript>() : nullptr;
    }

    test::DebugLogOn debugLog;  // the whole run's log is scanned, debug lines included, in every build type
    int64_t jump = 0;           // seconds the device's clock is ahead of real time
};

TEST_F(AnalyticsEndToEndTest, SessionsPlayedOfflineReachTheServerOnceItIsBack) {
    test::GameServer::Options options;
    std::string problem;
    options.rules = test::RecordRules::FromTables(ZB_SOURCE_DIR "/data/tables", problem);
    options.faults.rate = 1.0;
    options.faults.kinds = {test::ServerFault::Refuse};
    test::GameServer server(options);
    ASSERT_TRUE(server.running());
    ConnectionManager::UseServer(server.Url(), server.caFile());
    ConnectionManager::LinkGameFlow();

    // Offline: the first session opens with the game, the second after more than 900 s of silence.
    test::LaunchGame(folder / "saves");
    ASSERT_TRUE(runner->RunUntil([] { return GameObject::FindGlobal("InitScript") == nullptr; }, 600));
    AnalyticsManager::Instance().Nop();
    ASSERT_TRUE(WaitFor([] { return Badge() && Badge()->isShown && !Badge()->isConnected; }, 600))
        << "the badge shows the lost connection";
    jump += 901;
    Frames(2);
    const auto offline = StoredSessions();
    ASSERT_EQ(offline.size(), 2u);
    EXPECT_NE(offline[0]->stringParam3, offline[1]->stringParam3) << "two sessions";
    EXPECT_EQ(GameManager::Instance()->Stats()->sessions, 2);
    EXPECT_TRUE(server.AppliedLog().empty()) << "nothing reached the server while it refused";
    EXPECT_FALSE(MobilePrefs::Instance().IsUserRegistered());

    // The server answers again: the player registers, and the stored sessions are applied, each once.
    server.faults().Reset({});
    ASSERT_TRUE(WaitFor([] {
        ConnectionManager* cm = ConnectionManager::Existing();
        return cm && cm->IsSynchronized() && StoredSessions().empty();
    })) << "the stored sessions never left";
    ASSERT_TRUE(MobilePrefs::Instance().IsUserRegistered());
    const std::string device = MobilePrefs::Instance().DeviceHash();
    for (const auto& s : offline)
        EXPECT_EQ(server.AppliedCount(device, s->id), 1) << "session " << s->stringParam3 << " (id " << s->id << ")";
    EXPECT_EQ(GameManager::Instance()->Stats()->sessions, 2) << "the server's record keeps both sessions";
    const auto record = server.Record(MobilePrefs::Instance().UserId());
    ASSERT_TRUE(record && record->IsObject());
    const JsonValue* stats = record->AsObject().Find("stats");
    ASSERT_TRUE(stats && stats->IsObject());
    EXPECT_EQ(test::IntOf(stats->AsObject(), "sessions"), 2);
    EXPECT_TRUE(WaitFor([] { return Badge() && Badge()->isConnected; }, 600));
    EXPECT_EQ(Badge()->stateIcon->spriteName(), ConnectionStateScript::kIconOn);

    // The whole run's log: no credential, session token or e-mail.
    const std::string hash = MobilePrefs::Instance().AuthHash();
    ASSERT_FALSE(hash.empty());
    std::set<std::string> secrets{hash};
    if (ConnectionManager* cm = ConnectionManager::Existing())
        if (!cm->SessionId().empty()) secrets.insert(cm->SessionId());
    const std::string mail = GameManager::Instance()->data.email;
    if (!mail.empty()) secrets.insert(mail);
    for (const std::string& line : logLines)
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
}

}  // namespace
}  // namespace zb
