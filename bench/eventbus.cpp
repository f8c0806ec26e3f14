// Queued events delivered by the bus to 100 listeners, beside a plain loop over 100 std::function objects that does
// the same work per delivery. "ratio" is the plain loop's time over the bus's: 1.0 would mean no overhead, below 1
// slower.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Reference.h"
#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/ValueUpdateEvent.h"
#include "engine/scene/Engine.h"

namespace zb {
namespace {

constexpr int kListeners = 100;
constexpr int kEventsPerFrame = 1000;

// What a value-update listener does: a type test, then an equality test on the value.
class CoinListener : public IEventListener {
  public:
    void HandleEvent(const IEvent& evt) override {
        if (auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt))
            if (v->type == ValueUpdateEvent::COINS || v->type == ValueUpdateEvent::ALL) ++redraws;
    }
    int64_t redraws = 0;
};

// The plain way: the same listener work called straight through a std::function per listener, for one frame's
// events.
class FunctionVector {
  public:
    FunctionVector() : sinks_(kListeners) {
        for (CoinListener& s : sinks_) calls_.emplace_back([&s](const IEvent& e) { s.HandleEvent(e); });
    }
    void Frame() {
        for (int e = 0; e < kEventsPerFrame; ++e) {
            benchmark::DoNotOptimize(&evt_);
            for (auto& f : calls_) f(evt_);
        }
        benchmark::DoNotOptimize(sinks_.front().redraws);
    }

  private:
    std::vector<CoinListener> sinks_;
    std::vector<std::function<void(const IEvent&)>> calls_;
    const ValueUpdateEvent evt_{ValueUpdateEvent::COINS, false, 0, 0};
};

constexpr double kDeliveriesPerFrame = double{kEventsPerFrame} * kListeners;

void BM_Reference_FunctionVector(benchmark::State& state) {
    FunctionVector plain;
    for (auto _ : state) plain.Frame();
    state.SetItemsProcessed(state.iterations() * int64_t{kEventsPerFrame} * kListeners);
}
BENCHMARK(BM_Reference_FunctionVector);

// 100 listeners of one event; `frame` delivers one frame's events to them. Reports ns per delivery (thread time)
// beside the plain std::function loop's, measured in blocks alternating with it.
template <class Frame>
void RunBus(benchmark::State& state, Frame&& frame) {
    Engine::Reset();
    EventManager* bus = EventManager::Instance();
    std::vector<std::unique_ptr<CoinListener>> listeners;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(std::make_unique<CoinListener>());
        bus->AddListener(listeners.back().get(), "ValueUpdateEvent");
    }
    auto ours = [&] { frame(*bus); };
    for (auto _ : state) ours();
    state.SetItemsProcessed(state.iterations() * int64_t{kEventsPerFrame} * kListeners);
    FunctionVector plain;
    const bench::Paired p = bench::PairedPerCall(ours, [&] { plain.Frame(); });
    state.counters["ns_per_delivery"] = p.ours * 1e9 / kDeliveriesPerFrame;
    state.counters["ref_ns_per_delivery"] = p.reference * 1e9 / kDeliveriesPerFrame;
    state.counters["ratio"] = p.Ratio();
    benchmark::DoNotOptimize(listeners.front()->redraws);
    for (auto& l : listeners) bus->RemoveAllListeners(l.get());
    Engine::Reset();
}

void BM_Bus_QueueAndDrain(benchmark::State& state) {
    RunBus(state, [](EventManager& bus) {
        for (int e = 0; e < kEventsPerFrame; ++e)
            bus.QueueEvent(ValueUpdateEvent(ValueUpdateEvent::COINS, false, 0, 0));
        bus.Update();  // one frame's drain
    });
}
BENCHMARK(BM_Bus_QueueAndDrain);

void BM_Bus_Trigger(benchmark::State& state) {
    const ValueUpdateEvent evt(ValueUpdateEvent::COINS, false, 0, 0);
    RunBus(state, [&evt](EventManager& bus) {
        for (int e = 0; e < kEventsPerFrame; ++e) bus.TriggerEvent(evt);
    });
}
BENCHMARK(BM_Bus_Trigger);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
