// The game executable: reads the options, sets up the engine services, builds the first scene and runs the frame loop
// on the headless or the SDL2 backend.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/MapManagerStandIn.h"
#include "engine/ToolkitDemo.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/GameUtils.h"
#include "gui/WindowsDemo.h"
#ifdef ZB_HAVE_SDL
#include "engine/sdl/SdlBackend.h"
#endif

namespace {

// Until the game's own scenes exist, the first scene shows every kind of drawable of the toolkit.
constexpr const char* kFirstScene = "demo";

void registerScenes() {
    zb::RegisterToolkitDemoScene();
    zb::RegisterWindowsDemoScene();
    zb::RegisterMapStandInScene();
}

int runHeadless(const zb::AppOptions& o) {
    zb::HeadlessOptions ho;
    ho.frames = o.frames >= 0 ? o.frames : 600;
    ho.dt = o.dt;
    if (o.seed) {
        ho.seed = *o.seed;
        ho.seeded = true;
    }
    zb::HeadlessRunner runner(ho);
    zb::SceneManager::LoadScene(o.scene.empty() ? kFirstScene : o.scene);
    int32_t ran = runner.Run();
    zb::Engine::Get().Shutdown();
    zb::LogInfo("zembrolia: ran " + std::to_string(ran) + " frames headless");
    return 0;
}

#ifdef ZB_HAVE_SDL
// Runs in a window when a display is there; false when none could be opened (the caller falls back to headless).
bool runWindowed(const zb::AppOptions& o, int& rc) {
    if (!zb::SdlDisplayAvailable()) {
        zb::LogInfo("zembrolia: no display (DISPLAY / WAYLAND_DISPLAY unset): running headless");
        return false;
    }
    std::unique_ptr<zb::Backend> backend = zb::CreateSdlBackend(zb::SdlOptions{});
    if (!backend) return false;
    zb::Engine::Get().setBackend(backend.get());
    zb::SceneManager::LoadScene(o.scene.empty() ? kFirstScene : o.scene);
    if (!o.screenshot.empty() && o.frames > 0) {
        auto* sdl = static_cast<zb::SdlBackend*>(backend.get());
        zb::RunSdlLoop(*backend, o.frames - 1);
        sdl->RequestScreenshot();
        zb::RunSdlLoop(*backend, 1);
        if (!sdl->lastScreenshot().SavePng(o.screenshot)) zb::LogError("zembrolia: could not write " + o.screenshot);
    } else {
        zb::RunSdlLoop(*backend, o.frames);
    }
    zb::Engine::Get().Shutdown();
    zb::Engine::Get().setBackend(nullptr);
    rc = 0;
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    zb::AppOptions o = zb::ParseOptions(args);
    if (!o.error.empty()) {
        std::fprintf(stderr, "zembrolia: %s\n%s", o.error.c_str(), zb::UsageText());
        return 2;
    }
    if (o.help) {
        std::fputs(zb::UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("zembrolia %s\n", ZB_VERSION);
        return 0;
    }
    if (o.seed) zb::Random::InitState(*o.seed);
    if (!o.dataDir.empty()) zb::Platform::SetDataFolder(o.dataDir);
    if (!o.resourceDir.empty()) zb::Resources::SetFolder(o.resourceDir);
    zb::Prefs::Open();
    zb::GameUtils::InstallTextSource();
    // The player's record, through the one restore that never adopts an unreadable one.
    zb::GameManager::Instance()->Restore();
    registerScenes();
    int rc = 0;
#ifdef ZB_HAVE_SDL
    if (o.headless || !runWindowed(o, rc)) rc = runHeadless(o);
#else
    rc = runHeadless(o);
#endif
    zb::Prefs::Close();
    return rc;
}
