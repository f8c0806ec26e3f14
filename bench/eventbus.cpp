// Queued events delivered by the bus to 100 listeners, beside a plain loop over 100 std::function objects that does
// the same work per delivery. The bus figures carry their ratio to that reference (1.0 would mean no overhead).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

// Nanoseconds per delivery of the reference, measured first in the same run.
double g_referenceNsPerDelivery = 0.0;

void BM_Reference_FunctionVector(benchmark::State& state) {
    std::vector<CoinListener> sinks(kListeners);
    // The same listener work as the bus's deliveries, called straight through a std::function.
    std::vector<std::function<void(const IEvent&)>> calls;
    for (CoinListener& s : sinks) calls.emplace_back([&s](const IEvent& e) { s.HandleEvent(e); });
    const ValueUpdateEvent evt(ValueUpdateEvent::COINS, false, 0, 0);
    int64_t deliveries = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int e = 0; e < kEventsPerFrame; ++e) {
            benchmark::DoNotOptimize(&evt);
            for (auto& f : calls) f(evt);
        }
        deliveries += int64_t{kEventsPerFrame} * kListeners;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    g_referenceNsPerDelivery = ns / static_cast<double>(deliveries);
    benchmark::DoNotOptimize(sinks.front().redraws);
    state.SetItemsProcessed(deliveries);
    state.counters["ns_per_delivery"] = g_referenceNsPerDelivery;
}
BENCHMARK(BM_Reference_FunctionVector);

// 100 listeners of one event; `frame` delivers one frame's events to them. Reports ns per delivery beside the
// plain std::function loop.
template <class Frame>
void RunBus(benchmark::State& state, Frame&& frame) {
    Engine::Reset();
    EventManager* bus = EventManager::Instance();
    std::vector<std::unique_ptr<CoinListener>> listeners;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(std::make_unique<CoinListener>());
        bus->AddListener(listeners.back().get(), "ValueUpdateEvent");
    }
    int64_t deliveries = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame(*bus);
        deliveries += int64_t{kEventsPerFrame} * kListeners;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(deliveries);
    state.counters["ns_per_delivery"] = ns / static_cast<double>(deliveries);
    if (g_referenceNsPerDelivery > 0.0)
        state.counters["ratio_to_reference"] = ns / static_cast<double>(deliveries) / g_referenceNsPerDelivery;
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
