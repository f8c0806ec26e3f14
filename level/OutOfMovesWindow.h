// The window the board opens when the moves run out and goals are still open: the open goals, five more moves for
// coins, the lucky wheel's offer (while the wheel is on) and giving up, which goes back to the map and the level's
// start window. Extra moves reach the board only by board commands, 0.2 s after the window starts to hide.
#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"
#include "level/OncePerShow.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class OutOfMovesWindow : public SafeEventListener {
  public:
    static constexpr const char* kName = "OutOfMovesWindow";
    static constexpr float kPlus5YWithWheel = -243.0f;
    static constexpr float kPlus5YAlone = -321.0f;

    Handle<TextMesh> line1Text, line2Text, plus5Text, plusXText, plus5Cost;
    Handle<GameObject> wheelButton;
    Handle<GameObject> plus5Button, plusxButton;
    // Where the goals still open are drawn.
    Handle<GameObject> goals;
    int32_t currentMapId = 0;
    int32_t currentLevelId = 0;

    // Draws the board's goal list (the "Show" command's object) into the goals container in place of the
    // window's own counters (tests).
    static inline std::function<void(GameObject* goalsCont, const std::any& boardGoals)> showGoals;

    void Awake() override;
    // The fixed texts in the player's language.
    void setTexts();
    void HandleEvent(const IEvent& evt) override;

    // ---- buttons
    void Plus5();
    void WheelStart();
    void Close();
    // Gives a level up (out of moves, or left from the pause window): back to the map and the level's start
    // window, once the map is there; the life stays spent.
    static void GiveUp(int32_t mapId, int32_t levelId, const char* reason);

    ZB_MESSAGES(OutOfMovesWindow, Component, ZB_MESSAGE(OutOfMovesWindow, Plus5),
                ZB_MESSAGE(OutOfMovesWindow, WheelStart), ZB_MESSAGE(OutOfMovesWindow, Close))

    // The window as the level scene holds it: a popup named "OutOfMovesWindow" under `parent`, dimmed by `bg`.
    static OutOfMovesWindow* Build(GameObject* parent, GUIWindowBg* bg);
    // The same on an object that exists (a template's root).
    static OutOfMovesWindow* BuildOn(GameObject& root, GUIWindowBg* bg);
    // The template of the same name, dimmed by the scene's "WindowBg" when there is one.
    static void RegisterTemplate();

  private:
    void updateCont(const std::any& boardGoals);
    void addWheelMoves(int32_t n);
    // The buy bars back, the window's hide queued; the board gets `boardAction` (with `moves`) 0.2 s later.
    void leaveForMoves(const char* boardAction, int32_t moves);
    void hideWindow();
    // The board's goal list (a BoardGoals, or a shared one) in the window's own counters.
    void drawGoals(const std::any& boardGoals);
    static constexpr int32_t kGoalSlots = 4;

    // Set once a button has acted, until the next show: a second tap cannot pay or leave twice.
    OncePerShow acted_;
};

}  // namespace zb
