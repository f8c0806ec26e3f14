// Every tutorial of the game is a TutorialBase: the container forwards the game's moments to its public gates, each
// of which asks the registry anew whether the tutorial is active and only then runs the matching hook. A tutorial
// marks itself done in the player's record; from then on no hook of it runs again.
#pragma once

#include <cstdint>
#include <string>

#include "gui/LevelDoneInfo.h"

namespace zb {

class PetBoard;
struct TutorialData;

class TutorialBase {
  public:
    using LevelDoneInfo = zb::LevelDoneInfo;

    virtual ~TutorialBase() = default;

    int32_t tutorialId = 0;
    // The registry's record of this tutorial, set by the registry.
    TutorialData* tutorialData = nullptr;

    bool isTutorialActive() const;

    // ---- gates: the container calls only these
    void OnGameInit(int32_t mapId, int32_t levelId) {
        if (isTutorialActive()) onGameInit(mapId, levelId);
    }
    void OnGameMatchStart(PetBoard* board) {
        if (isTutorialActive()) onGameMatchStart(board);
    }
    void OnGameMatchEnd(PetBoard* board) {
        if (isTutorialActive()) onGameMatchEnd(board);
    }
    virtual void OnGameEnded(const LevelDoneInfo& res) {
        if (isTutorialActive()) onGameEnded(res);
    }
    void OnWindowOpen(const std::string& name, int32_t param) {
        if (isTutorialActive()) onWindowOpen(name, param);
    }
    // The window opened with `param` is going (closed, or left for what it opened).
    void OnWindowClose(const std::string& name, int32_t param) {
        if (isTutorialActive()) onWindowClose(name, param);
    }
    void OnButtonClick(const std::string& name, int32_t param) {
        if (isTutorialActive()) onButtonClick(name, param);
    }

    // Queues the server action of a tutorial step (the cafe tutorials send it).
    void setTutorialActionServer() const;

  protected:
    virtual void onGameInit(int32_t /*mapId*/, int32_t /*levelId*/) {}
    virtual void onGameMatchStart(PetBoard* /*board*/) {}
    virtual void onGameMatchEnd(PetBoard* /*board*/) {}
    virtual void onGameEnded(const LevelDoneInfo& /*res*/) {}
    virtual void onWindowOpen(const std::string& /*name*/, int32_t /*param*/) {}
    virtual void onWindowClose(const std::string& /*name*/, int32_t /*param*/) {}
    virtual void onButtonClick(const std::string& /*name*/, int32_t /*param*/) {}

    // Marks this tutorial done in the player's record (once; later calls do nothing).
    void setDone() const;
    // The unlock level the registry gave this tutorial (0 without a record).
    int32_t fromLevel() const;
};

}  // namespace zb
