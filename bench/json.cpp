// JSON parse and write throughput on three generated documents (a ~3 KB player record, a ~100 KB server reply and
// a ~1 MB array of records), beside two widely used C++ JSON libraries on the same bytes.
//
// Every benchmark reports MB/s. Ours also carry "ratio" (over RapidJSON, the reference), "vs_nlohmann" and
// "vs_faster" (over the faster of the two): our throughput over the library's (above 1 is faster), measured side by
// side inside the same benchmark after its timed loop, in thread processor time, in rounds that take turns.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "bench/Reference.h"
#include "core/Json.h"

namespace {

// [SECTION] Documents

struct Gen {
    // The seed is fixed, so repeated runs of one build measure the same documents. Each draw
    // advances this state, so adding or removing one changes the text generated after it.
    std::mt19937 rng{12345};
    // Both bounds are included: Int(0, 25) can reach each of the 26 letters.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    std::string Word(int len) {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
        std::string w;
        for (int i = 0; i < len; ++i) w += letters[Int(0, 25)];
        return w;
    }
    std::string Text() {
        std::string t = Word(Int(3, 9));
        for (int i = Int(0, 4); i > 0; --i) {
            t += ' ';
            t += Word(Int(2, 8));
        }
        if (Int(0, 9) == 0) t += " caf\\u00e9";
        if (Int(0, 19) == 0) t += " \\\"quoted\\\"";
        return t;
    }
    // Six characters hold at most three integer digits, the point and at least two decimals, so
    // the cut never ends on the point and the result stays a valid JSON number. A draw of 5 gives
    // 0.05, printed as 0.050000 and cut to 0.0500.
    std::string Float() { return std::to_string(Int(0, 99999) / 100.0f).substr(0, 6); }
};

// A player record: counters, per-level results, pets with accessories, settings and flags.
std::string PlayerRecord(Gen& g, int levels) {
    std::string s = "{\"id\":" + std::to_string(g.Int(1, 1 << 30)) + ",\"name\":\"" + g.Text() +
                    "\",\"coins\":" + std::to_string(g.Int(0, 100000)) + ",\"lives\":5,\"lastLife\":1735600000," +
                    "\"crackers\":" + std::to_string(g.Int(0, 500)) + ",\"levels\":[";
    for (int i = 0; i < levels; ++i) {
        if (i) s += ",";
        s += "{\"id\":" + std::to_string(100000 + i) + ",\"stars\":" + std::to_string(g.Int(0, 3)) +
             ",\"score\":" + std::to_string(g.Int(1000, 90000)) + ",\"tries\":" + std::to_string(g.Int(1, 20)) + "}";
    }
    s += "],\"pets\":[";
    for (int i = 0; i < 4; ++i) {
        if (i) s += ",";
        // The drawn digits are glued to the prefix, not added: 457 gives 1735600457. Drawing from
        // 100 to 999 keeps the number at ten digits.
        s += "{\"id\":" + std::to_string(i + 1) + ",\"mood\":" + g.Float() + ",\"fed\":1735600" +
             std::to_string(g.Int(100, 999)) + ",\"acc\":[" + std::to_string(g.Int(1, 40)) + "," +
             std::to_string(g.Int(1, 40)) + "],\"name\":\"" + g.Text() + "\"}";
    }
    s += "],\"settings\":{\"sound\":true,\"music\":false,\"notifications\":true,\"language\":\"en\"},"
         "\"powerups\":{\"1\":3,\"2\":0,\"3\":7,\"4\":1,\"5\":2,\"6\":0,\"7\":4,\"10\":1},"
         "\"tutorials\":[1,2,3,5,8,13,21],\"tokens\":[\"" +
         g.Word(40) + "\"]}";
    return s;
}

std::string ServerReply(Gen& g) {
    std::string s = "{\"result\":0,\"sid\":\"" + g.Word(32) + "\",\"time\":1735600000,\"levels\":[";
    // Size is tested before each record, so the text passes 90000 bytes by less than one record,
    // plus the closing messages.
    for (int i = 0; s.size() < 90000; ++i) {
        if (i) s += ",";
        s += "{\"id\":" + std::to_string(i) + ",\"version\":" + std::to_string(g.Int(1, 9)) +
             ",\"moves\":" + std::to_string(g.Int(10, 40)) + ",\"scores\":[" + std::to_string(g.Int(1000, 5000)) + "," +
             std::to_string(g.Int(5000, 9000)) + "," + std::to_string(g.Int(9000, 20000)) + "],\"weights\":[" +
             g.Float() + "," + g.Float() + "," + g.Float() + "],\"note\":\"" + g.Text() +
             "\",\"enabled\":" + (g.Int(0, 1) ? "true" : "false") + "}";
    }
    s += "],\"messages\":[\"" + g.Text() + "\",\"" + g.Text() + "\"]}";
    return s;
}

std::string RecordArray(Gen& g) {
    std::string s = "[";
    for (int i = 0; s.size() < 1000000; ++i) {
        if (i) s += ",";
        s += PlayerRecord(g, 3);
    }
    return s + "]";
}

// Built once, on the first call, and kept for the whole run, so the returned reference stays
// valid. One generator feeds all three in order, so a change to the draws of the first document
// also alters the other two. The index must be 0 to 2, as it is not checked.
const std::string& Document(int which) {
    static const std::array<std::string, 3> docs = [] {
        Gen g;
        std::array<std::string, 3> d;
        d[0] = PlayerRecord(g, 30);
        d[1] = ServerReply(g);
        d[2] = RecordArray(g);
        return d;
    }();
    return docs[static_cast<size_t>(which)];
}

// [SECTION] The three readers and writers

void ParseZb(const std::string& text) {
    benchmark::DoNotOptimize(zb::Json::Deserialize(text));
}
void ParseRapid(const std::string& text) {
    // A new document on every call means that its allocations and their release are part of the
    // measured cost. This form of Parse leaves the input untouched, so the same text can be read
    // again.
    rapidjson::Document d;
    d.Parse(text.data(), text.size());
    // The answer is false for the array document and nobody checks it; reading it only keeps the
    // parse from being optimised away.
    benchmark::DoNotOptimize(d.IsObject());
}
void ParseNlohmann(const std::string& text) {
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

struct Trees {
    zb::JsonValue zb;
    rapidjson::Document rapid;
    nlohmann::json nl;
};

// Parses a document with all three libraries on its first request and keeps the trees for the
// write benchmarks. The flag is set last, so a parse that throws leaves the entry to be made
// again. There is no lock, so calls must come from one thread.
Trees& TreesOf(int which) {
    static Trees trees[3];
    static bool made[3] = {};
    if (!made[which]) {
        const std::string& text = Document(which);
        trees[which].zb = zb::Json::Deserialize(text);
        trees[which].rapid.Parse(text.data(), text.size());
        trees[which].nl = nlohmann::json::parse(text);
        made[which] = true;
    }
    return trees[which];
}

size_t WriteZb(int which) {
    return zb::Json::Serialize(TreesOf(which).zb).size();
}
size_t WriteRapid(int which) {
    // The buffer starts empty on each call, so its growth is counted, as it is for the writers
    // that return a new string.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    TreesOf(which).rapid.Accept(writer);
    return buffer.GetSize();
}
size_t WriteNlohmann(int which) {
    return TreesOf(which).nl.dump().size();
}

using zb::bench::ThreadSeconds;

// Thread seconds per call of one round of `run`.
double SecondsPerCall(const std::function<void()>& run, int calls) {
    const double start = ThreadSeconds();
    for (int i = 0; i < calls; ++i) run();
    return (ThreadSeconds() - start) / calls;
}

// Fewer calls for larger documents keep a round long enough to time without letting it drag: about
// 400 x 3 KB = 1.2 MB, 20 x 100 KB = 2 MB and 3 x 1 MB = 3 MB.
int CallsFor(int which) {
    return which == 0 ? 400 : which == 1 ? 20 : 3;
}

// The three are timed in turn, round after round, and each keeps its best round: a change in the machine's load
// then falls on all three alike.
void SetRatios(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& rapid,
               const std::function<void()>& nl, int which) {
    const int calls = CallsFor(which);
    // Larger than any real time, so the first round always replaces these.
    double tOurs = 1e30, tRapid = 1e30, tNl = 1e30;
    for (int round = 0; round < 9; ++round) {
        tOurs = std::min(tOurs, SecondsPerCall(ours, calls));
        tRapid = std::min(tRapid, SecondsPerCall(rapid, calls));
        tNl = std::min(tNl, SecondsPerCall(nl, calls));
    }
    // These are times, so the library's goes on top to give a throughput ratio. With ours at 2 ms,
    // RapidJSON at 3 and nlohmann at 8, the counters read 1.5, 4 and 1.5.
    state.counters["ratio"] = tRapid / tOurs;
    state.counters["vs_nlohmann"] = tNl / tOurs;
    state.counters["vs_faster"] = std::min(tRapid, tNl) / tOurs;
}

// [SECTION] Benchmarks

void BM_Parse_Zembrolia(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    // Fetched ahead of the loop so that generating the documents is not timed.
    const std::string& text = Document(which);
    for (auto _ : state) ParseZb(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    SetRatios(
        state, [&] { ParseZb(text); }, [&] { ParseRapid(text); }, [&] { ParseNlohmann(text); }, which);
}

void BM_Parse_RapidJson(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) ParseRapid(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Parse_Nlohmann(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) ParseNlohmann(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Write_Zembrolia(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    size_t bytes = 0;
    // Every pass writes the same tree, so the last size stands for all of them. The MB/s figure
    // counts the bytes this writer produced, while the ratios compare time per document, whatever
    // length each library writes.
    for (auto _ : state) benchmark::DoNotOptimize(bytes = WriteZb(which));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    // Runs after the timed loop, which has already made the trees, so these rounds measure writing
    // alone.
    SetRatios(
        state, [&] { benchmark::DoNotOptimize(WriteZb(which)); }, [&] { benchmark::DoNotOptimize(WriteRapid(which)); },
        [&] { benchmark::DoNotOptimize(WriteNlohmann(which)); }, which);
}

void BM_Write_RapidJson(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = WriteRapid(which));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Write_Nlohmann(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = WriteNlohmann(which));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Passed to Apply, it gives each benchmark one run per document, with the index arriving as
// state.range(0). A fourth document would need an Arg here, a larger array in Document and
// TreesOf, and a look at CallsFor, which treats every index above 1 as the largest.
void Documents(benchmark::internal::Benchmark* b) {
    b->ArgName("doc")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
}

}  // namespace

// doc/0: player record (~3 KB), doc/1: server reply (~100 KB), doc/2: array of records (~1 MB).
BENCHMARK(BM_Parse_Zembrolia)->Apply(Documents);
BENCHMARK(BM_Parse_RapidJson)->Apply(Documents);
BENCHMARK(BM_Parse_Nlohmann)->Apply(Documents);
BENCHMARK(BM_Write_Zembrolia)->Apply(Documents);
BENCHMARK(BM_Write_RapidJson)->Apply(Documents);
BENCHMARK(BM_Write_Nlohmann)->Apply(Documents);

BENCHMARK_MAIN();
