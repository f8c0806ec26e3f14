#include "level/MenuScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameFlowServices.h"
#include "gui/BlurCamera2Script.h"
#include "gui/BuyCrackersWindow.h"
#include "gui/BuyLivesWindow.h"
#include "gui/BuyPowerupWindow.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIWindowContainer.h"
#include "gui/GameGUIServices.h"
#include "gui/LoadingTextScript.h"
#include "gui/RateWindow.h"
#include "gui/RewardedVideoScreen.h"
#include "level/ConnectionStateScript.h"
#include "level/EndGameWindow.h"
#include "level/FacebookConnectDialog.h"
#include "level/GCMMgr.h"
#include "level/GameUI.h"
#include "level/InitFacebookScript.h"
#include "level/LevelFlow.h"
#include "level/OutOfMovesWindow.h"
#include "level/OutOfSyncWindow.h"
#include "level/PauseWindow.h"
#include "level/SettingsWindow.h"
#include "level/StartGameWindow.h"
#include "level/SupportWindow.h"
#include "level/TransitionScript.h"
#include "level/WheelWindow.h"

namespace zb {

GameObject* MenuScene::Build() {
    GUIBuilder::RegisterArt();
    LevelFlow::RegisterTemplates();
    GameGUIServices::Install();
    GUIManager* m = GUIManager::Instance();
    const float vw = m->VirtualWidth(), vh = m->VirtualHeight();

    Camera* cam = GUIBuilder::InterfaceCamera({0.2f, 0.35f, 0.25f, 1.0f});
    GameObject* gui = GameObject::Create("GUI");
    // The camera moves, not the root: the map's and the level's roots, in other scenes, share the interface's
    // coordinates (origin top-left).
    gui->AddComponent<GUIContainer>()->guiCam = Handle<GameObject>(cam->gameObject());
    GameObject* windows = GameObject::Create("GUIWindowContainer", gui);
    windows->AddComponent<GUIWindowContainer>();

    // The backdrop behind a level, over the map.
    GameObject* blur = GameObject::Create("BlurCamera", gui);
    blur->setLocalPosition({vw / 2, -vh / 2, 300});
    auto* s = blur->AddComponent<Sprite>();
    s->SetSprite(GUIBuilder::kCollection, "background1");
    s->setScale({vw / 64.0f, vh / 64.0f, 1});
    blur->AddComponent<BlurCamera2Script>()->sprite = Handle<Sprite>(s);

    GameUI::Build(gui);
    GUIWindowBg* dim = GUIBuilder::WindowBg(gui);
    StartGameWindow::Build(windows, dim);
    BuyLivesWindow::Build(windows, dim);
    BuyPowerupWindow::Build(windows, dim);
    BuyCrackersWindow::Build(windows, dim);
    PauseWindow::Build(windows, dim);
    OutOfMovesWindow::Build(windows, dim);
    EndGameWindow::Build(windows, dim);
    WheelWindow::Build(windows, dim);
    SettingsWindow::Build(windows, dim);
    RateWindow::Build(windows, dim);
    SupportWindow::Build(windows, dim);
    ConnectFacebookWindow::Build(windows, dim);
    FacebookConnectDialog::Build(windows, dim);
    // The social login and the push manager live with the interface, for the whole run.
    InitFacebookScript::Build(gui);
    GameObject::Create(GCMMgr::kName, gui)->AddComponent<GCMMgr>();
    OutOfSyncWindow::Build(windows, dim);
    // The stand-in's rewarded video plays on a screen of the interface.
    GameFlowServices::Instance().videoScreen = RewardedVideoScreen::Play;
    TransitionScript::Build(gui);
    GUITutorialCont::Build(gui);        // the tutorials' bubbles, highlights and hand
    ConnectionStateScript::Build(gui);  // the server connection's badge

    // Shown while a window waits for the map to load; in front of everything.
    GameObject* loading = GameObject::Create("LoadingText", gui);
    loading->setLocalPosition({vw / 2, -vh / 2, -910});
    auto* text = loading->AddComponent<TextMesh>();
    text->fontSize = 72.0f;
    loading->AddComponent<LoadingTextScript>()->loadingText = Handle<TextMesh>(text);
    return gui;
}

void MenuScene::Register() {
    GUIBuilder::RegisterArt();
    LevelFlow::RegisterTemplates();
    SceneManager::Register(kSceneName, [] { Build(); });
}

}  // namespace zb
