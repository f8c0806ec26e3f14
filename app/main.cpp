// The game executable: reads the options, sets up the engine services, builds the first scene and runs the frame loop
// on the headless or the SDL2 backend.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/DirectLevel.h"
#include "app/Options.h"
#include "app/StartupChecks.h"
#include "app/ToolkitDemo.h"
#include "config/Config.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/ProceduralArt.h"
#include "game/GameData.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/PlatformServices.h"
#include "gui/DesktopNative.h"
#include "gui/WindowsDemo.h"
#include "level/AutoPlayer.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/CaptureCameras.h"
#include "level/CaptureMovie.h"
#include "level/InitScript.h"
#include "level/LevelFlow.h"
#include "level/MultipleScreenshots.h"
#include "level/SoundsScene.h"
#include "level/WheelWindow.h"
#include "meta/MapScene.h"
#include "meta/PetsScene.h"
#include "net/ConnectionManager.h"
#include "platform/AudioMgr.h"
#include "platform/PushPlugin.h"
#include "platform/SocialLoginPlugin.h"
#ifdef ZB_HAVE_SDL
#include "engine/sdl/SdlBackend.h"
#endif

namespace {

// A start-up failure: said on stderr, and the exit status.
int failStart(const std::string& message) {
    std::fprintf(stderr, "zembrolia: %s\n", message.c_str());
    return 1;
}

// The loading screen, which then loads the interface and the map or, for a new player, level 1.
constexpr const char* kFirstScene = zb::InitScript::kSceneName;

void registerScenes() {
    zb::RegisterToolkitDemoScene();
    zb::RegisterWindowsDemoScene();
    zb::RegisterBoardTemplates();
    zb::LevelFlow::RegisterDeveloperScene();
    zb::MapScene::Register();
    zb::RegisterBoardScene();
    zb::InitScript::RegisterScene();
    zb::SoundsScene::RegisterScene();
    zb::PetsScene::Register();
}

// The lucky wheel's data from a JSON file in the record's wheel form; null, with the reason, when it does not read.
std::shared_ptr<zb::GameDataWheel> readWheelFile(const std::string& path, std::string& problem) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    std::string text;
    try {
        if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        in.close();
    }
    if (!in.is_open() || in.bad()) {
        problem = "--wheel " + path + ": the file cannot be read";
        return nullptr;
    }
    auto wheel = zb::GameManager::ReadWheel(text);
    if (!wheel) problem = "--wheel " + path + ": not a JSON object in the record's wheel form";
    return wheel;
}

int runHeadless(const zb::AppOptions& o) {
    zb::HeadlessOptions ho;
    ho.frames = o.frames >= 0 ? o.frames : 600;
    ho.dt = o.dt;  // the seed is set once, at start-up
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
        zb::RunFrameLoop(*backend, o.frames - 1);
        sdl->RequestScreenshot();
        zb::RunFrameLoop(*backend, 1);
        rc = sdl->lastScreenshot().SavePng(o.screenshot) ? 0
                                                         : failStart("could not write the screenshot " + o.screenshot);
    } else {
        zb::RunFrameLoop(*backend, o.frames);
        rc = 0;
    }
    zb::Engine::Get().Shutdown();
    zb::Engine::Get().setBackend(nullptr);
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
    if (std::string problem = zb::CheckResourceFolder(); !problem.empty()) return failStart(problem);
    // Every backend paints an atlas as it first draws it: a headless run paints none, a window only what it shows.
    zb::ProceduralArt::SetPaintOnDemandByDefault(true);
    registerScenes();
    if (o.level) {
        if (std::string problem = zb::DirectLevel::Prepare(o.level->first, o.level->second); !problem.empty())
            return failStart(problem);
        o.scene = zb::DirectLevel::kSceneName;
    }
    if (!o.scene.empty() && !zb::SceneManager::IsRegistered(o.scene)) return failStart("no scene named " + o.scene);
    // A developer who picks how videos end wants to see them, not the developer build's spin without one.
    if (!o.video.empty()) zb::WheelWindow::SetDebugShortcuts(false);
    // The seeded wheel is read before the stored settings are opened: a file that does not read refuses the run.
    std::shared_ptr<zb::GameDataWheel> seededWheel;
    if (!o.wheelFile.empty()) {
        std::string problem;
        seededWheel = readWheelFile(o.wheelFile, problem);
        if (!seededWheel) {
            std::fprintf(stderr, "zembrolia: %s\n", problem.c_str());
            return 2;
        }
    }
    // The game server's authority file is read by every request: one that cannot be read refuses the run.
    if (std::error_code ec; !o.serverCa.empty() && !std::filesystem::is_regular_file(o.serverCa, ec)) {
        std::fprintf(stderr, "zembrolia: --server-ca %s is not a readable file\n", o.serverCa.c_str());
        return 2;
    }
    // The developer's capture folders, checked before anything runs: a run that cannot save its pictures is no run.
    for (const std::string* folder : {&o.captureDir, &o.movieDir})
        if (!folder->empty())
            if (std::string problem = zb::CaptureCameras::FolderProblem(*folder); !problem.empty())
                return failStart(problem);
    int rc = 0;
    if (o.autoplay) {
        // The automatic player plays on a record of its own in memory: the data folder is neither read nor written.
        zb::Prefs::OpenInMemory();
        zb::GameUtils::InstallTextSource();
        zb::GameManager::Instance()->Restore();
        rc = zb::RunAutoplay(o.autoplay->first, o.autoplay->second, o.runs, o.seed.value_or(1), stdout);
        zb::Engine::Get().Shutdown();
        zb::Prefs::Close();
        return rc;
    }
    // Nothing reads the stored settings before this: values read from the stand-in would be saved over them.
    zb::Prefs::Open();
    if (std::string problem = zb::CheckDataFolder(zb::Prefs::Store()); !problem.empty()) {
        zb::Prefs::Close();
        return failStart(problem);
    }
    // One game per data folder: a second copy would save over this one's progress. Held until the process ends.
    std::string lockProblem;
    const std::unique_ptr<zb::DataFolderLock> lock = zb::DataFolderLock::Take(zb::Prefs::Store().folder(), lockProblem);
    if (!lock) {
        zb::Prefs::Close();
        return failStart(lockProblem);
    }
    zb::InstallSaveProblemDialog();
    zb::GameUtils::InstallTextSource();
    // The player's record, through the one restore that never adopts an unreadable one.
    zb::GameManager::Instance()->Restore();
    if (seededWheel) {
        zb::GameManager::Instance()->SetWheel(seededWheel);
        zb::GameManager::Instance()->SaveNow();
    }
    // The sounds, the desktop's dialogs and the quit question on the back key; the capture tools when asked for.
    zb::AudioMgr::MakeClips();
    zb::DesktopNative::Install();
    // Notifications, game services and adverts: the null services, or the local stand-ins the developer asked for.
    zb::PlatformServices::Install(
        {o.notifications == "local", o.achievements == "local", o.video, zb::Prefs::Store().folder()});
    // The game server (the deployment's, or --server with its --server-ca), serving the level flow's
    // synchronisation and immediate sends.
    zb::ConnectionManager::UseServer(o.server.empty() ? zb::Config::APP_URL() : o.server, o.serverCa);
    zb::ConnectionManager::LinkGameFlow();
    if (o.social == "local") {
        zb::SocialLoginPlugin::Install(std::make_unique<zb::LocalSocialLogin>(zb::Prefs::Store().folder()));
        zb::PushPlugin::Install(std::make_unique<zb::LocalPushPlugin>(zb::Prefs::Store().folder()));
    }
    if (!o.captureDir.empty()) zb::MultipleScreenshots::Install(o.captureDir);
    if (!o.movieDir.empty()) zb::CaptureMovie::Install(o.movieDir);
#ifdef ZB_HAVE_SDL
    const bool windowed = !o.headless && runWindowed(o, rc);
#else
    const bool windowed = false;
#endif
    if (!windowed) {
        rc = o.screenshot.empty() ? runHeadless(o) : failStart("--screenshot needs a window and none could be opened");
    }
    zb::Prefs::Close();
    return rc;
}
