// The connection manager against the loopback game server (HTTPS on 127.0.0.1): a whole synchronisation of a
// registered player (request, the server's record back, the record adopted and stored) and a whole batch round trip
// (one action out, its acknowledgement in), each set beside a bare HTTPS form POST to the same server on the same
// kind of connection, measured in the same run; and QueueAction with 1,000 stored actions, which rewrites the
// stored list every time.
//
// The round trips are wall-clock milliseconds (they wait on the network and the server's threads); "ratio" is the
// bare POST's time over ours (above 1: faster than a bare POST, below 1: slower). QueueAction is thread processor
// time per call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/Reference.h"
#include "config/Constants.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "game/ActionData.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "net/ConnectionManager.h"
#include "net/HttpManager.h"
#include "tests/support/loopback/GameServer.h"

namespace {

using namespace zb;

test::GameServer& Server() {
    static test::GameServer server([] {
        test::GameServer::Options o;
        o.lifetimeSeconds = 900;
        return o;
    }());
    return server;
}

// A fresh engine, an in-memory store, a new player and the manager pointed at the server; false when the server
// is not there.
bool FreshGame() {
    Engine::Reset();
    SetLogSink([](LogLevel, std::string_view) {});
    Resources::SetFolder(ZB_RESOURCE_DIR);
    Prefs::OpenInMemory();
    MobilePrefs::ForgetInstance();
    Constants::clearResourceTableCaches();
    GameManager::Instance()->Init(GameData::Default());
    if (!Server().running()) return false;
    ConnectionManager::UseServer(Server().Url(), Server().caFile());
    HttpManager::Instance()->security = {Server().caFile(), false};
    ConnectionManager::Instance();
    return true;
}

// Frames of a sixtieth of a second until `done`, waiting on the network between them; false after 30 s of
// frames.
template <class F>
bool FramesUntil(F&& done) {
    for (int i = 0; i < 1800; ++i) {
        if (done()) return true;
        WebRequest::WaitForActivity(20);
        Engine::Get().RunFrame(1.0f / 60.0f);
    }
    return done();
}

bool Synchronised() {
    ConnectionManager* cm = ConnectionManager::Existing();
    return cm && cm->IsSynchronized() && !cm->actionIsBeingSent && !cm->synchronizationInProgress;
}

// The reference: a bare form POST (a ping) to the same server through the engine's web request, on a kept
// connection as the manager's requests are.
double BarePostSeconds() {
    auto r = WebRequest::Post(Server().Url("synchronize.php"), {{"action", "ping"}});
    r->security.caFile = Server().caFile();
    const auto start = std::chrono::steady_clock::now();
    r->Send();
    while (!r->isDone()) {
        WebRequest::WaitForActivity(20);
        WebRequest::PollAll();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double ours, double bare, int64_t failures) {
    state.counters["ms"] = ours * 1000.0;
    state.counters["bare_post_ms"] = bare * 1000.0;
    state.counters["ratio"] = ours > 0 ? bare / ours : 0;
    state.counters["failures"] = static_cast<double>(failures);
}

void BM_SyncRoundTrip(benchmark::State& state) {
    if (!FreshGame() || !FramesUntil(Synchronised)) {
        state.SkipWithError("the loopback game server did not register the player");
        return;
    }
    double ours = 0, bare = 0;
    int64_t failures = 0;
    for (auto _ : state) {
        const double s = Seconds([&] {
            ConnectionManager::Instance()->Synchronize();
            if (!FramesUntil(Synchronised)) ++failures;
        });
        state.SetIterationTime(s);
        state.PauseTiming();
        ours += s;
        bare += BarePostSeconds();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    Report(state, ours / n, bare / n, failures);
}

void BM_BatchRoundTrip(benchmark::State& state) {
    if (!FreshGame() || !FramesUntil(Synchronised)) {
        state.SkipWithError("the loopback game server did not register the player");
        return;
    }
    double ours = 0, bare = 0;
    int64_t failures = 0;
    int32_t tutorial = 0;
    for (auto _ : state) {
        const double s = Seconds([&] {
            auto action = std::make_shared<ActionData>(Constants::ACTION_TUTORIAL_DONE);
            action->intParam1 = ++tutorial;
            ConnectionManager::Instance()->SendAction(action, nullptr, nullptr);
            if (!FramesUntil([] { return Synchronised() && MobilePrefs::Instance().LocalHistory().empty(); }))
                ++failures;
        });
        state.SetIterationTime(s);
        state.PauseTiming();
        ours += s;
        bare += BarePostSeconds();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    Report(state, ours / n, bare / n, failures);
}

// 1,000 stored actions as a player long offline has them.
MobilePrefs::Actions StoredThousand() {
    MobilePrefs::Actions list;
    for (int i = 1; i <= 1000; ++i) {
        auto a = std::make_shared<ActionData>(Constants::ACTION_ANALYTICS_EVENT);
        a->id = i;
        a->timeParam1 = 1767225600 + i;
        a->stringParam1 = "level_started";
        a->stringParam2 = R"({"map":1,"level":12,"try":3})";
        list.push_back(a);
    }
    return list;
}

void BM_QueueActionWith1000Stored(benchmark::State& state) {
    FreshGame();  // no server needed: the manager is offline and keeps queuing
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetLocalHistory(StoredThousand());
    prefs.SetLastLocalHistoryId(1000);
    ConnectionManager* cm = ConnectionManager::Instance();
    cm->synchronizationInProgress = true;  // nothing leaves: the cost is the queue's and the store's
    double cpu = 0;
    for (auto _ : state) {
        auto action = std::make_shared<ActionData>(Constants::ACTION_TUTORIAL_DONE);
        const double before = bench::ThreadSeconds();
        cm->QueueAction(action);
        cpu += bench::ThreadSeconds() - before;
        state.PauseTiming();
        if (prefs.LocalHistory().size() > 1100) {
            prefs.SetLocalHistory(StoredThousand());
            cm->actionQueue.clear();
        }
        state.ResumeTiming();
    }
    state.counters["cpu_us"] = cpu * 1e6 / static_cast<double>(state.iterations());
    state.counters["commits"] = static_cast<double>(prefs.commitCount());
}

BENCHMARK(BM_SyncRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_BatchRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_QueueActionWith1000Stored)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
