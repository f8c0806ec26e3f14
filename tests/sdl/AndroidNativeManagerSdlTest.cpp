// The quit question in a real window, through SDL's own key and mouse events: with no window open, Escape twice opens
// one question; "No" keeps the game running; "Yes" ends the frame loop, and the process that ran it ends with status
// 0 and the player's record, changed just before, saved in its data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/UIManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/DesktopNative.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIWindow.h"
#include "gui/InGameYesNoDialog.h"
#include "platform/AndroidNativeManager.h"
#include "tests/sdl/SdlTestWindow.h"
#include "tests/sdl/XvfbDisplay.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

constexpr int kW = 450, kH = 800;
constexpr int kEscape = 27;

// The game's interface as far as the back key needs it: the interface camera and root, and the dimming.
Camera* buildInterface() {
    GUIBuilder::RegisterArt();
    Camera* cam = GUIBuilder::InterfaceCamera({0.16f, 0.22f, 0.35f, 1.0f});
    GameObject* gui = GameObject::Create("GUI");
    gui->AddComponent<GUIContainer>();
    GUIBuilder::WindowBg(gui);
    return cam;
}

void frames(SdlBackend& backend, int n) {
    for (int i = 0; i < n; ++i) {
        backend.Poll();
        Engine::Get().RunFrame(1.0f / 60.0f);
    }
}

void pressEscape(SdlBackend& backend) {
    SdlBackend::PushKey(true, kEscape);
    frames(backend, 1);
    SdlBackend::PushKey(false, kEscape);
    frames(backend, 1);
}

GameObject* dialogButton(const char* name) {
    GameObject* d = GameObject::FindGlobal(InGameYesNoDialog::kName);
    GUIWindow* w = d ? d->GetComponent<GUIWindow>() : nullptr;
    return w ? w->windowCont->Find(name) : nullptr;
}

bool questionShown() {
    GameObject* d = GameObject::FindGlobal(InGameYesNoDialog::kName);
    GUIWindow* w = d ? d->GetComponent<GUIWindow>() : nullptr;
    return w && w->isShown;
}

// A left click through the window on what the camera shows of the object.
void click(SdlBackend& backend, const Camera* cam, const GameObject* g) {
    const Vector3 at = cam->WorldToScreenPoint(g->position());
    const int x = static_cast<int>(at.x / backend.pixelScale());
    const int y = kH - static_cast<int>(at.y / backend.pixelScale());
    SdlBackend::PushMouseMotion(x, y, false);
    SdlBackend::PushMouseButton(true, x, y);
    frames(backend, 2);
    SdlBackend::PushMouseButton(false, x, y);
    frames(backend, 2);
}

// The whole session, as the child process runs it; the exit status says how far it got (0: all as expected).
int session(const std::filesystem::path& saves) {
    Engine::Reset();
    ProceduralArt::Clear();
    SpriteCollection::ClearRegistry();
    UIManager::uiCameras().clear();
    std::unique_ptr<Backend> owner = test::OpenTestWindow(kW, kH, false);
    if (!owner) return 10;
    auto& backend = *static_cast<SdlBackend*>(owner.get());
    Engine::Get().setBackend(&backend);
    Prefs::Open(saves);
    MobilePrefs::ForgetInstance();
    GameManager::Instance()->Init(GameData::Default());
    DesktopNative::Install();
    GUIManager::Clear();
    Camera* cam = buildInterface();
    frames(backend, 5);

    // Two presses in quick succession: one question.
    pressEscape(backend);
    pressEscape(backend);
    frames(backend, 60);
    if (!questionShown() || !AndroidNativeManager::isShowingDialog) return 11;
    // The question as drawn, for a person to look at ($ZB_SHOTS).
    if (const char* shots = std::getenv("ZB_SHOTS")) {
        backend.RequestScreenshot();
        frames(backend, 1);
        backend.lastScreenshot().SavePng(std::string(shots) + "/quit-question.png");
    }
    GameObject* no = dialogButton("NoButton");
    if (no == nullptr) return 12;
    click(backend, cam, no);
    frames(backend, 60);
    if (questionShown() || AndroidNativeManager::isShowingDialog || Engine::Get().quitRequested()) return 13;

    // Again, and "Yes": the record changed in this very frame is saved, and the loop ends at once.
    pressEscape(backend);
    frames(backend, 60);
    GameObject* yes = dialogButton("YesButton");
    if (!questionShown() || yes == nullptr) return 14;
    GameManager::Instance()->SetCoins(7777);
    click(backend, cam, yes);
    if (!Engine::Get().quitRequested()) return 15;
    if (RunFrameLoop(backend, 300) > 1) return 16;
    // How the game's own main ends.
    Engine::Get().Shutdown();
    Engine::Get().setBackend(nullptr);
    Prefs::Close();
    return 0;
}

TEST(AndroidNativeManagerSdlTest, EscapeAsksNoStaysYesQuitsWithTheRecordSaved) {
    if (!test::XvfbDisplay::Ensure()) GTEST_SKIP() << test::XvfbDisplay::problem();
    const std::filesystem::path saves = test::FreshTempFolder("quit-question");
    // The child leaves by _Exit: the private X server and the parent's files are the parent's to clean up.
    EXPECT_EXIT(std::_Exit(session(saves)), ::testing::ExitedWithCode(0), "");

    Prefs::Open(saves);
    MobilePrefs::ForgetInstance();
    EXPECT_NE(MobilePrefs::Instance().GameDataString().find("7777"), std::string::npos)
        << "the record the process saved: " << MobilePrefs::Instance().GameDataString();
    MobilePrefs::ForgetInstance();
    Prefs::Close();
    std::filesystem::remove_all(saves);
}

}  // namespace
}  // namespace zb
