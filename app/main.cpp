// The game executable: reads the options, sets up the engine services, builds the first scene and runs the frame loop
// on the headless or the SDL2 backend.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

constexpr const char* kFirstScene = "boot";

void registerScenes() {
    // The first scene; the game's start-up component comes here with the game-flow subsystem.
    zb::SceneManager::Register(kFirstScene, [] { zb::GameObject::Create("Boot"); });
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
    zb::SceneManager::LoadScene(kFirstScene);
    int32_t ran = runner.Run();
    zb::Engine::Get().Shutdown();
    zb::LogInfo("zembrolia: ran " + std::to_string(ran) + " frames headless");
    return 0;
}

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
    registerScenes();
    int rc = runHeadless(o);
    zb::Prefs::Close();
    return rc;
}
