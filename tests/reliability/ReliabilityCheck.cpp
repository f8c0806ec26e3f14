// The connection manager's reliability check: seeded schedules of a player's actions of every kind (kept and not
// kept, queued and sent with callbacks), restarts as after a kill and server faults, each followed by a clean run
// until synchronised. After each: every kept action was applied by the server exactly once, every other one at most
// once (exactly once unless a restart came after it was queued), no sender heard two outcomes, and the server's
// record and the player's agree on coins, crackers, lives and level results, as the actions' own rules give them.
//
// ZB_RELIABILITY_SCHEDULES=FIRST-LAST picks the schedules (ctest runs the range in shards, in parallel); without
// it the first 20 run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/ConnectionFixture.h"

namespace zb {
namespace {

using test::ServerFault;

test::GameServer::Options ReliabilityServer() {
    test::GameServer::Options o = test::ServerWithTables();
    o.lifetimeSeconds = 3600;
    o.stallSeconds = 1;  // in real time: past the client's limit, which counts frames
    return o;
}

// What the player's record should hold, by the server's rules, after the kept actions in the order queued.
struct Expected {
    int32_t coins = 0, crackers = 0, lives = 0;
    std::map<int32_t, std::pair<int32_t, int32_t>> levels;  // level id -> stars, score
};

class ConnectionManagerReliability : public test::ConnectionFixture {
  protected:
    ConnectionManagerReliability() : ConnectionFixture(ReliabilityServer()) {}

    struct Queued {
        int64_t id = 0;
        int32_t action = 0;
        bool kept = false;
        bool withCallbacks = false;
        bool restartAfter = false;  // a restart came after it was queued
        int outcomes = 0;
    };

    static std::vector<ServerFault> Faults() {
        // Every fault but the account switch.
        return {ServerFault::Refuse,     ServerFault::Stall,      ServerFault::ServerError, ServerFault::EmptyBody,
                ServerFault::Truncated,  ServerFault::Malformed,  ServerFault::OtherResult, ServerFault::NoResponses,
                ServerFault::PartialAck, ServerFault::Duplicated, ServerFault::Replayed,    ServerFault::InvalidData};
    }

    // A fresh device and player, registered while the server behaves.
    void NewPlayer() {
        DestroyImmediate(cm->gameObject());
        if (HttpManager* http = HttpManager::Instance()) DestroyImmediate(http->gameObject());
        if (GameManager* gm = GameManager::Existing()) DestroyImmediate(gm->gameObject());
        Frame(0.01f);
        manager = HttpManager::Instance();
        manager->security = {server.caFile(), false};
        Prefs::OpenInMemory();
        MobilePrefs::ForgetInstance();
        GameData start = GameData::Default();
        start.coins = 1000000;  // no rule's floor is ever reached
        GameManager::Instance()->Init(std::move(start));
        GameManager::Instance()->Commit();
        GameManager::Instance()->SaveNow();
        server.faults().Reset({});
        cm = ConnectionManager::Instance();
        ASSERT_TRUE(Eventually([this] {
            return cm->IsSynchronized() && !cm->actionIsBeingSent && WebRequest::RunningCount() == 0;
        })) << "the registration";
        expected = {};
        const GameData& d = GameManager::Instance()->data;
        expected.coins = d.coins;
        expected.crackers = d.crackers;
        expected.lives = d.lives;
        queued.clear();
    }

    // One of the player's actions: the local change first, then the queue (which stores both in one write).
    void PlayerAction(std::mt19937& rng) {
        GameManager* gm = GameManager::Instance();
        std::shared_ptr<ActionData> a;
        switch (rng() % 9) {
            case 0: {
                a = Action(Constants::ACTION_CRACKERS_BOUGHT);
                gm->SetCoins(gm->Coins() - 290);
                gm->SetCrackers(gm->Crackers() + 100);
                break;
            }
            case 1: {
                a = Action(Constants::ACTION_LIVES_BOUGHT);
                gm->SetCoins(gm->Coins() - Constants::BUY_LIVES_COST);
                gm->SetLives(Constants::MAX_LIVES);
                break;
            }
            case 2: {
                a = Action(Constants::ACTION_LEVEL_STARTED, Constants::MAP_MAIN, 1);
                if (gm->Lives() >= Constants::MAX_LIVES) gm->SetLastLifeTime(Utils::GetUnixTimestamp());
                if (gm->Lives() > 0) gm->SetLives(gm->Lives() - 1);
                break;
            }
            case 3: {
                const int32_t level = 1 + static_cast<int32_t>(rng() % 5), stars = 1 + static_cast<int32_t>(rng() % 3);
                const int32_t score = 1000 * stars + static_cast<int32_t>(rng() % 999);
                a = Action(Constants::ACTION_LEVEL_COMPLETED, Constants::MAP_MAIN, level);
                a->intParam3 = stars;
                a->intParam4 = score;
                auto stored = gm->GetLevel(Constants::MAP_MAIN, level);
                stored->stars = std::max(stored->stars, stars);
                stored->score = std::max(stored->score, score);
                gm->UpdateLevel(stored);
                break;
            }
            case 4:
                a = Analytics("event_" + std::to_string(rng() % 100));
                break;
            case 5:
                a = Action(Constants::ACTION_GET_WHEEL);
                break;
            case 6:
                a = Action(Constants::ACTION_NOP);
                break;
            case 7:
                a = Action(Constants::ACTION_FACEBOOK_UPDATE);
                a->stringParam1 = "social-token-of-this-player";
                break;
            default:
                a = Action(Constants::ACTION_TUTORIAL_DONE, 1 + static_cast<int32_t>(rng() % 20));
                break;
        }
        Queued q;
        q.action = a->action;
        q.kept = ActionQueue::IsKeptInHistory(a->action);
        q.withCallbacks = rng() % 2 == 0;
        const size_t index = queued.size();
        queued.push_back(q);
        if (q.withCallbacks) {
            queued[index].id = cm->SendAction(
                a, [this, index](const ActionResponse&) { ++queued[index].outcomes; },
                [this, index] { ++queued[index].outcomes; });
        } else {
            queued[index].id = cm->QueueAction(a);
        }
        Remember(*a);
    }

    // The server's rules for the values compared, applied in the order queued (the order the server applies).
    void Remember(const ActionData& a) {
        switch (a.action) {
            case Constants::ACTION_CRACKERS_BOUGHT:
                expected.coins -= 290;
                expected.crackers += 100;
                break;
            case Constants::ACTION_LIVES_BOUGHT:
                expected.coins -= Constants::BUY_LIVES_COST;
                expected.lives = Constants::MAX_LIVES;
                break;
            case Constants::ACTION_LEVEL_STARTED:
                if (expected.lives > 0) --expected.lives;
                break;
            case Constants::ACTION_LEVEL_COMPLETED: {
                auto& [stars, score] = expected.levels[a.intParam2];
                stars = std::max(stars, a.intParam3);
                score = std::max(score, a.intParam4);
                break;
            }
            default:
                break;
        }
    }

    void RunSchedule(uint32_t seed) {
        SCOPED_TRACE("schedule " + std::to_string(seed));
        NewPlayer();
        if (HasFatalFailure()) return;
        const int64_t userId = UserId();
        std::mt19937 rng(seed);
        test::FaultSchedule::Options faults;
        faults.seed = seed;
        faults.rate = 0.4;
        faults.kinds = Faults();
        server.faults().Reset(faults);
        const int steps = 10 + static_cast<int>(rng() % 20);
        for (int step = 0; step < steps; ++step) {
            const uint32_t what = rng() % 20;
            if (what < 12) {
                PlayerAction(rng);
            } else if (what < 13) {
                for (Queued& q : queued) q.restartAfter = true;
                Restart();
            } else if (what < 14) {
                cm->Synchronize();
            } else if (what < 15) {
                cm->Refresh();
            } else {
                const float seconds = 0.5f + static_cast<float>(rng() % 80) / 10.0f;
                Run(seconds, 0.5f);
            }
        }
        // The clean run: no more faults, until everything is acknowledged.
        for (ServerFault f : server.faults().Given()) faultCount += f == ServerFault::None ? 0 : 1;
        server.faults().Reset({});
        const bool clean = Eventually([this] {
            return cm->IsSynchronized() && cm->actionQueue.empty() && !cm->actionIsBeingSent &&
                   MobilePrefs::Instance().LocalHistory().empty() && WebRequest::RunningCount() == 0;
        });
        ASSERT_TRUE(clean)
            << "never synchronised with everything acknowledged: synchronised " << cm->IsSynchronized() << ", queued "
            << cm->actionQueue.size() << ", stored " << MobilePrefs::Instance().LocalHistory().size() << ", batch out "
            << cm->actionIsBeingSent << ", sync out " << cm->synchronizationInProgress << ", requests "
            << WebRequest::RunningCount() << ", backoff " << cm->syncBackoff() << "/" << cm->batchBackoff()
            << ", next sync " << cm->nextSyncDelay << ", manager requests " << HttpManager::Instance()->requests.size()
            << " (time left "
            << (HttpManager::Instance()->requests.empty() ? -1.0f : HttpManager::Instance()->requests[0]->timeLeft)
            << "), same manager " << (manager == HttpManager::Instance()) << ", server on " << server.running() << "\n"
            << LastLog(12);
        Check(userId);
        actions += queued.size();
    }

    void Check(int64_t userId) {
        const std::string device = Device();
        for (const Queued& q : queued) {
            const int applied = server.AppliedCount(device, q.id);
            if (q.kept) {
                EXPECT_EQ(applied, 1) << "kept action " << q.id << " (code " << q.action << ")";
            } else {
                EXPECT_LE(applied, 1) << "action " << q.id << " (code " << q.action << ")";
                if (!q.restartAfter) {
                    EXPECT_EQ(applied, 1) << "action " << q.id << " (code " << q.action << ") was lost";
                }
            }
            EXPECT_LE(q.outcomes, 1) << "the sender of action " << q.id << " heard two outcomes";
        }
        EXPECT_EQ(UserId(), userId);
        const auto record = server.Record(userId);
        ASSERT_TRUE(record.has_value());
        const JsonObject& kept = record->AsObject();
        const GameData& client = GameManager::Instance()->data;
        EXPECT_EQ(test::IntOf(kept, "coins"), client.coins);
        EXPECT_EQ(test::IntOf(kept, "crackers"), client.crackers);
        EXPECT_EQ(test::IntOf(kept, "lives"), client.lives);
        EXPECT_EQ(client.coins, expected.coins);
        EXPECT_EQ(client.crackers, expected.crackers);
        EXPECT_EQ(client.lives, expected.lives);
        for (const auto& [level, result] : expected.levels) {
            auto stored = GameManager::Instance()->GetLevel(Constants::MAP_MAIN, level);
            EXPECT_EQ(stored->stars, result.first) << "level " << level;
            EXPECT_EQ(stored->score, result.second) << "level " << level;
            int32_t serverStars = -1;
            const JsonValue* maps = kept.Find("maps");
            const JsonValue* main = maps && maps->IsObject() ? maps->AsObject().Find("1") : nullptr;
            if (main && main->IsArray())
                for (const JsonValue& l : main->AsArray())
                    if (l.IsObject() && test::IntOf(l.AsObject(), "id") == level)
                        serverStars = test::IntOf(l.AsObject(), "stars");
            EXPECT_EQ(serverStars, result.first) << "level " << level << " on the server";
        }
    }

    // Frames of a second until `done` (at most 15 minutes of frame time), each given a little real time too: a port
    // the server refused comes back in real time.
    bool Eventually(const std::function<bool()>& done) {
        for (int frame = 0; frame < 900; ++frame) {
            if (done()) return true;
            WebRequest::WaitForActivity(WebRequest::RunningCount() > 0 ? 50 : 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame(1.0f);
        }
        return done();
    }

    std::string LastLog(size_t n) const {
        std::string text;
        for (size_t i = logLines.size() > n ? logLines.size() - n : 0; i < logLines.size(); ++i)
            text += logLines[i] + "\n";
        return text;
    }

    Expected expected;
    std::vector<Queued> queued;
    size_t actions = 0, faultCount = 0;
};

std::pair<uint32_t, uint32_t> Range() {
    const char* env = std::getenv("ZB_RELIABILITY_SCHEDULES");
    uint32_t first = 1, last = 20;
    if (env) {
        std::istringstream in(env);
        char dash = 0;
        in >> first >> dash >> last;
    }
    return {first, last};
}

TEST_F(ConnectionManagerReliability, SeededSchedules) {
    const auto [first, last] = Range();
    for (uint32_t seed = first; seed <= last; ++seed) {
        RunSchedule(seed);
        if (HasFailure()) {
            ADD_FAILURE() << "first failing schedule: " << seed;
            return;
        }
    }
    std::printf("schedules %u to %u: %zu actions, %zu faults, %zu batches\n", first, last, actions, faultCount,
                Batches().size());
}

}  // namespace
}  // namespace zb
