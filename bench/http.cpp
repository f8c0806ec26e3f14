// Web request round trips per second against the HTTPS loopback (TLS on 127.0.0.1, a throwaway authority): a form
// POST with the game server's fields on a kept connection, the same POST on a fresh connection each time (a full
// TLS handshake every request), and a bare GET on a kept connection.
//
// The figures are wall-clock rates (a round trip waits on the network and on the server's threads, not on this
// thread's processor). The POST benchmarks also carry "ratio": their rate over the bare GET's, measured in the same
// run right after their own loop, so above 1 is faster than a bare GET.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "tests/support/loopback/HttpsLoopback.h"

namespace {

using zb::WebFormField;
using zb::WebRequest;

zb::test::HttpsLoopback& Server() {
    static zb::test::HttpsLoopback server({.lifetimeSeconds = 600});
    static const bool scripted = [] {
        server.Script("/synchronize.php", {.body = R"({"result":1,"actions":[],"time":1767225600})"});
        server.Script("/ping", {.body = "ok"});
        return true;
    }();
    (void)scripted;
    return server;
}

const std::vector<WebFormField>& GameFields() {
    static const std::vector<WebFormField> fields = {
        {"action", "synchronize"},
        {"uid", "1234567"},
        {"hash", "0123456789abcdef0123456789abcdef"},
        {"actions", R"([{"id":41,"type":19,"time":1767225600,"param":2,"param2":3,"sparam":""}])"},
        {"levels", R"({"1":[[1,3],[2,1],[3,1]]})"}};
    return fields;
}

// One request from start to reply, polled as a frame loop would but without frames in between. False on failure.
bool RoundTrip(bool post, bool reuse) {
    auto& server = Server();
    auto r =
        post ? WebRequest::Post(server.Url("/synchronize.php"), GameFields()) : WebRequest::Get(server.Url("/ping"));
    r->security.caFile = server.caFile();
    r->reuseConnection = reuse;
    r->Send();
    while (!r->isDone()) {
        WebRequest::WaitForActivity(50);
        WebRequest::PollAll();
    }
    return r->succeeded();
}

double RatePerSecond(int n, bool post, bool reuse) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) RoundTrip(post, reuse);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return s > 0 ? n / s : 0;
}

void Run(benchmark::State& state, bool post, bool reuse, bool withRatio) {
    if (!Server().running()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    RoundTrip(post, reuse);  // the first connection and handshake stay out of the figures
    int64_t failures = 0;
    for (auto _ : state)
        if (!RoundTrip(post, reuse)) ++failures;
    state.counters["round_trips/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failures"] = static_cast<double>(failures);
    if (withRatio) {
        const double ours = RatePerSecond(20, post, reuse);
        const double get = RatePerSecond(20, false, true);
        state.counters["ratio"] = get > 0 ? ours / get : 0;
    }
}

void BM_FormPostKeptConnection(benchmark::State& state) {
    Run(state, true, true, true);
}
void BM_FormPostFreshConnection(benchmark::State& state) {
    Run(state, true, false, true);
}
void BM_BareGetKeptConnection(benchmark::State& state) {
    Run(state, false, true, false);
}

BENCHMARK(BM_FormPostKeptConnection)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormPostFreshConnection)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGetKeptConnection)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
