/*
 * Registers the templates for the windows that end a level, and a developer scene that opens those
 * windows with made-up results. In that scene a button calls a driver method by name, the driver
 * queues a window event on the bus, and a small substitute for the map answers the map commands.
 */
#include "level/LevelFlow.h"

#include "core/EventManager.h"
#include "core/SafeEventListener.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gui/BigWindowStar.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIWindowBg.h"
#include "gui/RewardContScript.h"
#include "gui/WindowCommand.h"
#include "gui/WindowsDemo.h"
#include "level/EndGameWindow.h"
#include "level/OutOfMovesWindow.h"

namespace zb {
namespace {

void queueWindow(WindowEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

// The developer scene's map: it is always loaded, and unlocking with show-next opens that level's start window.
class DeveloperMap : public SafeEventListener {
  public:
    void Awake() override { EventManager::Instance()->AddListener(this, "WindowEvent"); }
    void HandleEvent(const IEvent& evt) override {
        const WindowEvent* e = WindowCommandFor(evt, *this);
        if (e == nullptr) return;
        // The answer must be a bool: InitScript reads it with any_cast<bool> and takes any other
        // type as "not loaded".
        if (e->action == "IsMapLoaded" && e->callback) e->callback(true);
        // The two commands carry their values in different places. UnlockLevel has the level in
        // `param` and show-next in `param2`, UnlockPet in `param2` and `param4`. UnlockLevel with
        // 5 and 1 opens the window for level 5.
        if ((e->action == "UnlockLevel" && e->param2 != 0) || (e->action == "UnlockPet" && e->param4 != 0))
            queueWindow(WindowEvent("StartGameWindow", "Show", true, 1,
                                    e->action == "UnlockLevel" ? e->param : e->param2, Callback()));
    }
};

// The buttons' receiver: made-up results for the two windows.
class LevelEndDeveloperDriver : public Component {
  public:
    void Start() override {
        // The windows scene greets with a popup; this scene greets with nothing.
        WindowEvent hide("DemoPopupWindow", "Hide", 0.0f);
        hide.animate = false;
        queueWindow(hide);
    }
    // The arguments are stars, score, crackers and band aids, here one star with 1400 points, 10
    // crackers and no band aid.
    void WinOneStar() { win(1, 1400, 10, 0); }
    void WinThreeStars() { win(3, 5200, 45, 3); }
    void OutOfMoves() { queueWindow(WindowEvent(OutOfMovesWindow::kName, "Show", true, 1, 2, Callback())); }

    // Makes the methods callable by name. The names must match the second column of the button
    // table in buildDeveloperScene.
    ZB_MESSAGES(LevelEndDeveloperDriver, Component, ZB_MESSAGE(LevelEndDeveloperDriver, WinOneStar),
                ZB_MESSAGE(LevelEndDeveloperDriver, WinThreeStars), ZB_MESSAGE(LevelEndDeveloperDriver, OutOfMoves))

  private:
    static void win(int32_t stars, int32_t score, int32_t crackers, int32_t bandAid) {
        EndGameWindow::LevelDoneInfo info;
        info.mapId = 1;
        info.levelId = 1;
        info.tryNo = 1;
        info.stars = stars;
        info.score = score;
        info.crackers = crackers;
        info.bandAid = bandAid;
        WindowEvent show(EndGameWindow::kName, "Show", 0.0f);
        show.obj = info;
        queueWindow(std::move(show));
    }
};

void buildDeveloperScene() {
    GameObject* gui = BuildWindowsDemo();
    // The object's name is its address on the bus: InitScript sends "IsMapLoaded" to "MapManager".
    GameObject::Create("MapManager")->AddComponent<DeveloperMap>();
    GameObject* dimObj = gui->Find("WindowBg");
    GUIWindowBg* dim = dimObj ? dimObj->GetComponent<GUIWindowBg>() : nullptr;
    GameObject* windows = gui->Find("GUIWindowContainer");
    // Falls back to the interface's root when the container is missing; `dim` may likewise be null
    // here.
    GameObject* parent = windows ? windows : gui;
    EndGameWindow::Build(parent, dim);
    OutOfMovesWindow::Build(parent, dim);
    GameObject* driver = GameObject::Create("LevelEndDriver", gui);
    driver->AddComponent<LevelEndDeveloperDriver>();
    // Each row holds the label, then the method name, which also names the button object. The
    // buttons sit at x 190, 540 and 890, and at 320 wide they leave gaps of 30.
    const char* buttons[][2] = {
        {"Win 1 star", "WinOneStar"}, {"Win 3 stars", "WinThreeStars"}, {"No moves", "OutOfMoves"}};
    // In front of the dimming's resting place (90 behind the nearest window there has been), behind the windows.
    for (int32_t i = 0; i < 3; ++i)
        GUIBuilder::Button(buttons[i][1], buttons[i][0], parent, {190.0f + 350.0f * static_cast<float>(i), -1580, -50},
                           {320, 100}, driver, buttons[i][1], {0.35f, 0.6f, 0.35f, 1.0f});
}

}  // namespace

void LevelFlow::RegisterTemplates() {
    EndGameWindow::RegisterTemplate();
    OutOfMovesWindow::RegisterTemplate();
    RewardContScript::RegisterTemplates();
    BigWindowStar::RegisterTemplates();
}

// The templates are registered at once, while the scene's builder runs only when "levelend" is
// loaded, so they are in place by then.
void LevelFlow::RegisterDeveloperScene() {
    RegisterTemplates();
    RegisterWindowsDemoScene();
    SceneManager::Register("levelend", [] { buildDeveloperScene(); });
}

}  // namespace zb
