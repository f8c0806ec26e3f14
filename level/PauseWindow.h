// The window the board opens when the level is paused ("PauseWindow", with the map id, the level id and the moves
// left): "Resume" lets the board play on; "Leave level" gives the level up as running out of moves does (back to
// the map and the level's start window; the life spent at the start is not given back). Its close button and the
// back key resume, so that the board is never left paused under a closed window.
#pragma once

#include <cstdint>

#include "core/SafeEventListener.h"
#include "engine/scene/Object.h"

namespace zb {

class GameObject;
class GUIWindowBg;
class TextMesh;

class PauseWindow : public SafeEventListener {
  public:
    Handle<TextMesh> titleText, movesText;
    int32_t mapId = 0;
    int32_t levelId = 0;
    int32_t movesLeft = 0;

    static PauseWindow* Build(GameObject* parent, GUIWindowBg* bg);

    void Awake() override;
    void HandleEvent(const IEvent& evt) override;
    void Resume();
    void Leave();

    ZB_MESSAGES(PauseWindow, Component, ZB_MESSAGE(PauseWindow, Resume), ZB_MESSAGE(PauseWindow, Leave))

  private:
    bool open_ = false;
};

}  // namespace zb
