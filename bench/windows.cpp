// Opening a dialog headless: instantiated from its template, shown, its first frame drawn, then closed and removed,
// beside two idle frames of the same interface (the floor the open's frame and the close's frame pay anyway),
// measured in blocks alternating with it, in thread processor time. "ratio" is the two idle frames' time over the
// dialog's: the share of an open and close that the frames would cost without a dialog.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/Reference.h"
#include "bench/Summary.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The interface a dialog opens over: camera, root, dimming and a screenful of buttons.
zb::GameObject* buildInterface(zb::HeadlessBackend& backend) {
    zb::Engine::Reset();
    zb::Engine::Get().setBackend(&backend);
    zb::GameObject* camObj = zb::GameObject::Create("GUICamera");
    camObj->setLocalPosition({0, 0, -1000});
    auto* cam = camObj->AddComponent<zb::Camera>();
    cam->orthographicSize = 960.0f;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    zb::GameObject* gui = zb::GameObject::Create("GUI");
    gui->AddComponent<zb::GUIContainer>();
    zb::GUIBuilder::WindowBg(gui);
    for (int i = 0; i < 12; ++i)
        zb::GUIBuilder::Button(
            "B", "Button", gui,
            {270.0f + 540.0f * static_cast<float>(i % 2), -300.0f - 120.0f * static_cast<float>(i / 2), 400},
            {400, 100}, nullptr, nullptr);
    zb::GUIBuilder::RegisterWindowTemplates();
    for (int i = 0; i < 3; ++i) zb::Engine::Get().RunFrame(kDt);
    return gui;
}

void BM_OpenAndCloseDialog(benchmark::State& state) {
    zb::HeadlessBackend backend;
    zb::GameObject* gui = buildInterface(backend);
    const zb::Template* dialog = zb::Template::Find("PopupWindow");
    zb::EventManager* bus = zb::EventManager::Instance();
    auto ours = [&] {
        zb::GameObject* holder = dialog->Instantiate(gui);
        bus->TriggerEvent(zb::WindowEvent("PopupWindow", "Show", 0.0f));
        zb::Engine::Get().RunFrame(kDt);  // the first frame with the dialog, drawn
        zb::WindowEvent hide("PopupWindow", "Hide", 0.0f);
        hide.animate = false;
        bus->TriggerEvent(hide);
        zb::Destroy(holder);
        zb::Engine::Get().RunFrame(kDt);  // the frame that removes it
    };
    for (auto _ : state) ours();
    zb::bench::ReportPair(state, zb::bench::PairedPerCall(ours, [] {
                              zb::Engine::Get().RunFrame(kDt);
                              zb::Engine::Get().RunFrame(kDt);
                          }));
    if (zb::GUIWindow::WINDOWS_OPEN != 0) state.SkipWithError("a dialog stayed open");
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

void BM_IdleFrame(benchmark::State& state) {
    zb::HeadlessBackend backend;
    buildInterface(backend);
    for (auto _ : state) zb::Engine::Get().RunFrame(kDt);
    zb::Engine::Get().setBackend(nullptr);
    zb::Engine::Reset();
}

}  // namespace

BENCHMARK(BM_OpenAndCloseDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// Reports the open-and-close time beside two idle frames and their ratio (thread time; with repetitions, the
// medians).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zb::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* name = "BM_OpenAndCloseDialog";
    if (reporter.Has(name))
        std::fprintf(reporter.out(),
                     "dialog open + first frame + close: %.1f us; two idle frames: %.1f us; ratio %.2f\n",
                     reporter.Counter(name, "us"), reporter.Counter(name, "ref_us"), reporter.Counter(name, "ratio"));
    benchmark::Shutdown();
    return 0;
}
