// The board scene's component: it reads the level the game flow chose (the static fields), sizes and places the
// board for the level set, builds the level board with its goals, difficulty help and score, lets it initialise one
// timer tick later, forwards the engine's frames to it and carries out the "BoardEvent" commands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardConts.h"
#include "board/BoardSettings.h"
#include "board/PetBoard.h"
#include "config/Constants.h"
#include "core/SafeEventListener.h"
#include "game/LevelStartValues.h"

namespace zb {

class Camera;

class BoardInitializer : public SafeEventListener {
  public:
    // Written by the game flow before it loads the scene "game". They are the start window's `LevelStartValues`
    // under the board's names: the game library sits below this one, so the values live there and one write serves
    // both.
    static inline std::shared_ptr<Constants::LevelSet>& LEVEL_SET = LevelStartValues::LEVEL_SET;
    static inline std::shared_ptr<Constants::Level>& LEVEL = LevelStartValues::LEVEL;
    static inline int32_t& CURRENT_TRY = LevelStartValues::CURRENT_TRY;
    static inline std::vector<int32_t>& BOOSTERS = LevelStartValues::BOOSTERS;

    Handle<GameObject> boardCont, shakeCont, boardBgCont, highlightCont, bg2TileCont, bgTileCont, teleportCont,
        mainTileCont, fgTileCont, selectCont, effectsCont, tutorialCont;
    std::unique_ptr<PetBoard> gameBoard;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void HandleEvent(const IEvent& evt) override;
    void safeDestroyInner() override;

    // The board's scale for a level set's largest board on a virtual screen of vw x vh.
    static float BoardScale(float vw, float vh, int32_t maxWidth, int32_t maxHeight, float tileSize);
    // The try the difficulty help plays for, from the game flow's try, the level's target and the player's history.
    static int32_t CurrentTry(int32_t flowTry, int32_t targetTries, float historyTimesCoef);
    // The piece on (x, y), when matched, leaves a piece of the transformed kind behind instead of clearing.
    static void SetPearlGenerate(PetBoard& board, int32_t x, int32_t y);

  private:
    void setUp();
    BoardConts conts_;
    BoardSettings settings_;
};

// Registers the scene "game": the board's twelve containers under one root, and the component.
void RegisterBoardScene();
// A camera tagged "MainCamera" over the design screen (1080 x 1920, origin top-left, y up), for a board scene that
// runs without the interface's camera (the automatic player, the content checks).
Camera* CreateBoardCamera(const char* name);

}  // namespace zb
