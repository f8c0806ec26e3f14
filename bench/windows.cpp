// Opening a dialog headless: instantiated from its template, shown, its first frame drawn, then closed and removed,
// beside an idle frame of the same interface (the floor any frame pays).
#include <benchmark/benchmark.h>

#include <cstdio>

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
    for (auto _ : state) {
        zb::GameObject* holder = dialog->Instantiate(gui);
        bus->TriggerEvent(zb::WindowEvent("PopupWindow", "Show", 0.0f));
        zb::Engine::Get().RunFrame(kDt);  // the first frame with the dialog, drawn
        zb::WindowEvent hide("PopupWindow", "Hide", 0.0f);
        hide.animate = false;
        bus->TriggerEvent(hide);
        zb::Destroy(holder);
        zb::Engine::Get().RunFrame(kDt);  // the frame that removes it
    }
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

// Reports the open-and-close time beside two idle frames (the open and the close each take one frame), as a ratio.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        double dialog = 0, idle = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                if (r.benchmark_name().find("BM_OpenAndCloseDialog") == 0) dialog = r.GetAdjustedRealTime();
                if (r.benchmark_name().find("BM_IdleFrame") == 0) idle = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.idle > 0)
        std::printf("dialog open + first frame + close: %.1f us; two idle frames: %.1f us; ratio %.2f\n",
                    reporter.dialog, 2 * reporter.idle, reporter.dialog / (2 * reporter.idle));
    benchmark::Shutdown();
    return 0;
}
