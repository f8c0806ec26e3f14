/*
 * Registers the scene "game" and runs its board. The scene's factory builds the containers and a
 * switched-off holder; switching the holder on leads to setUp, which scales and centres the board,
 * creates it with its helpers and leaves a timer callback to initialise it. From then on the frame
 * methods pass their calls on, and the event handler turns action strings into board calls.
 * gameBoard may be null throughout, when no level fits or after destruction, so its users check it
 * first.
 */
#include "level/BoardInitializer.h"

#include <algorithm>
#include <cmath>

#include "board/BoardMoveFarType.h"
#include "board/BoardTileObject.h"
#include "board/BoardTutorial.h"
#include "board/GameBoardImporter.h"
#include "board/PetBgGenerator.h"
#include "config/Level.h"
#include "config/LevelSet.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIManager.h"
#include "gui/GUITutorialCont.h"
#include "level/GameLevelServices.h"
#include "level/PetTileInitializer.h"
#include "tiles/MatchableABehavior.h"
#include "tiles/MatchableBehavior.h"

namespace zb {

namespace {
// The interface's share of the screen height, above and below the board.
constexpr float kInterfaceHeight = 460;
}  // namespace

// The tighter axis decides, so the board fits both ways, and 0.96 leaves a small margin. On a 1080
// x 1920 screen, a 9 x 9 board of 100-unit tiles gives 1080 / 900 = 1.2 across and 1460 / 900 =
// 1.62 down, hence 1.2 * 0.96 = 1.152.
float BoardInitializer::BoardScale(float vw, float vh, int32_t maxWidth, int32_t maxHeight, float tileSize) {
    // A level set without a size scales as a one-square board would rather than dividing by zero.
    const float w = static_cast<float>(std::max(maxWidth, 1)) * tileSize;
    const float h = static_cast<float>(std::max(maxHeight, 1)) * tileSize;
    return std::min(vw / w, (vh - kInterfaceHeight) / h) * 0.96f;
}

// A negative flowTry means none was given and yields the target itself, untouched by history;
// without a positive target, flowTry passes through unadjusted. Otherwise the rounded history
// shifts it, never below 0: try 3 with target 5 and history -1.5 rounds to -2 and gives 1.
int32_t BoardInitializer::CurrentTry(int32_t flowTry, int32_t targetTries, float historyTimesCoef) {
    const int32_t adjust = static_cast<int32_t>(std::nearbyint(historyTimesCoef));  // halves to even
    if (flowTry < 0) return targetTries;
    if (targetTries <= 0) return flowTry;
    int32_t t = std::max(0, flowTry + adjust);
    // With a target of a single try, 0 is lifted to 1, so the result then equals the target.
    if (t == 0 && targetTries == 1) t = 1;
    return t;
}

void BoardInitializer::Awake() {
    setUp();
}

void BoardInitializer::setUp() {
    // The list is positional: a container added or moved here must keep the order BoardConts
    // expects. The handles are copied now, so they have to be filled before Awake.
    conts_ = {boardCont,    shakeCont,    boardBgCont, highlightCont, bg2TileCont, bgTileCont,
              teleportCont, mainTileCont, fgTileCont,  selectCont,    effectsCont, tutorialCont};
    settings_ = BoardSettings::Played();
    // Listening starts ahead of the level checks, so "Destroy" still works in a scene that ends up
    // without a board.
    if (EventManager* m = EventManager::Instance()) m->AddListener(this, "BoardEvent");
    if (!LEVEL_SET || !LEVEL) {
        LogInfo("BoardInitializer: no level chosen; the scene runs without a board");
        return;
    }
    GUIManager* gui = GUIManager::Instance();
    const float vw = gui ? gui->VirtualWidth() : 1080.0f;
    const float vh = gui ? gui->VirtualHeight() : 1920.0f;
    const float ts = settings_.TILE_SIZE;
    // The scale comes from the largest board of the set, not from this level, so tiles keep one
    // size across the set's levels.
    const float scale = BoardScale(vw, vh, LEVEL_SET->maxWidth, LEVEL_SET->maxHeight, ts);
    const float lw = static_cast<float>(LEVEL->width), lh = static_cast<float>(LEVEL->height);
    Utils::DebugLog("scale: %f,%f,%f,%f,%f: %f,%f", scale, vw, lw * ts, vh - kInterfaceHeight, lh * ts,
                    lw > 0 ? ts * (vw / lw) : 0.0f, lh > 0 ? ts * ((vh - kInterfaceHeight) / lh) : 0.0f);
    // Has to be stored before the timer callback hands settings_ to the board.
    settings_.SCALE = scale;
    // Centres this level's own size by splitting the free space in half; y is negative because the
    // origin is top-left with y up. A level 7 tiles wide, at tile size 100 and scale 1.152, spans
    // 806.4 of 1080 and starts at x = 136.8.
    if (GameObject* c = boardCont.get())
        c->setLocalPosition({(vw - lw * ts * scale) * 0.5f, -(vh - lh * ts * scale) * 0.5f, 0});

    // Both accepted types continue to the same board and the same BoardMoveFarType; any other
    // leaves gameBoard null.
    if (LEVEL_SET->boardType != Constants::BOARD_TYPE_MOVE_NEXT &&
        LEVEL_SET->boardType != Constants::BOARD_TYPE_MOVE_FAR) {
        LogWarning("BoardInitializer: board type " + std::to_string(LEVEL_SET->boardType) + " has no board");
        return;
    }
    gameBoard = std::make_unique<PetBoard>();
    // Held by a shared pointer so that the timer's lambda can capture it by copy and keep it alive
    // after setUp returns.
    std::shared_ptr<BoardInitialState> state(
        GameBoardImporter::GetBoardInitialState(*LEVEL, gameBoard.get(), GameUtils::GetVariant() == 0));
    GameManager* gm = GameManager::Instance();
    const float history = (gm ? gm->DifficultyHistory() : 0.0f) * Constants::DIFFICULTY_HISTORY_COEF;
    const int32_t target = state ? state->targetTries : 0;
    // Without an imported state the target is 0, so CurrentTry returns the flow's try as it is, or
    // 0 when that is negative.
    const int32_t currentTry = CurrentTry(CURRENT_TRY, target, history);
    Utils::DebugLog("CURRENT TRY %d (%.1f history) = %d, target tries %d", CURRENT_TRY < 0 ? target : CURRENT_TRY,
                    history, currentTry, target);
    // The helpers go in now, ahead of the delayed Initialize. The difficulty help receives a raw
    // pointer to the board, so the board must exist first.
    gameBoard->SetHelpers(GameBoardImporter::GetGoals(LEVEL->goalType, LEVEL->goalParams),
                          std::make_unique<DynamicDifficulty>(gameBoard.get(), currentTry, target, false),
                          LEVEL_SET->effectsType, std::make_shared<GameLevelServices>());

    // The board initialises a tick later, never in the scene's first frame.
    Handle<BoardInitializer> self(this);
    // The scene can be torn down before the timer fires. The lambda therefore goes through a
    // handle, and gives up if the component is gone, the board was released or no state was
    // imported.
    ThreadsafeTimer::Add(gameObject())->Later(0.01f, Callback(this, [self, state]() {
                                                  BoardInitializer* me = self.get();
                                                  if (!me || !me->gameBoard || !state) return;
                                                  // Moving empties the shared state, so this callback
                                                  // can serve only one run.
                                                  auto owned = std::make_unique<BoardInitialState>(std::move(*state));
                                                  // LEVEL_SET is read again at this point, not
                                                  // remembered from setUp, so the game flow must leave
                                                  // it in place until the timer has fired.
                                                  me->gameBoard->Initialize(
                                                      std::move(owned), me->conts_, std::make_unique<PetBgGenerator>(),
                                                      std::make_unique<BoardMoveFarType>(),
                                                      std::make_unique<PetTileInitializer>(me->LEVEL_SET->effectsType),
                                                      {}, me->settings_, Camera::main());
                                              }));
}

// Frames can arrive between Awake and the timer callback, so the board may be updated before it is
// initialised.
void BoardInitializer::Update() {
    if (gameBoard) gameBoard->Update();
}

void BoardInitializer::FixedUpdate() {
    if (gameBoard) gameBoard->FixedUpdate();
}

// Releasing the board here turns later frames, board commands and a pending timer callback into
// no-ops through their null checks.
void BoardInitializer::safeDestroyInner() {
    gameBoard.reset();
}

// Actions are matched by exact string, and an unknown one is ignored without a log line.
// Everything except "Destroy" needs a board.
void BoardInitializer::HandleEvent(const IEvent& evt) {
    const auto* e = dynamic_cast<const BoardEvent*>(&evt);
    if (!e) return;
    const std::string& a = e->action;
    if (a == "Destroy") {
        // In the registered scene the parent is the root "Game", so the containers go along with
        // this component; an object without a parent destroys just itself.
        GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
        Destroy(parent ? parent : gameObject());
        return;
    }
    PetBoard* b = gameBoard.get();
    if (!b) return;
    if (a == "Start") {
        b->Start(BOOSTERS);
    } else if (a == "ActivatePowerup") {
        const bool ok = b->ActivatePowerup(e->param);
        if (e->callback) e->callback(ok);
    } else if (a == "DeactivatePowerup") {
        b->DeactivatePowerup();
    } else if (a == "Pause") {
        // The window is queued only if the board agreed to pause; a refused pause shows nothing.
        if (b->Pause()) {
            WindowEvent w("PauseWindow", "Show", GameUtils::ActiveGameMapId(), GameUtils::ActiveGameId(),
                          b->MovesLeft(), 0);
            if (EventManager* m = EventManager::Instance()) m->QueueEvent(std::move(w));
        }
    } else if (a == "BuyPowerup") {
        // The callback runs only after a successful pause and is never told false, unlike the one
        // for "ActivatePowerup", which receives either result.
        if (b->Pause() && e->callback) e->callback(true);
    } else if (a == "Resume") {
        b->Resume();
    } else if (a == "Plus5Moves") {
        b->AddMoves(5);
    } else if (a == "PlusXMoves") {
        b->AddMoves(e->param);
    } else if (a == "DisableEffects") {
        b->DisableEffects();
    } else if (a == "DisableFinalSplash") {
        b->DisableFinalSplash();
    } else if (a == "DisableMatching") {
        b->MatchingEnabled(false);
    } else if (a == "EnableMatching") {
        b->MatchingEnabled(true);
    } else if (a == "SetTutorialPowerup") {
        b->SetTutorialPowerup(e->param, e->param2);
    } else if (a == "GetBoardTutorialData") {
        b->GetBoardTutorialData(e->position.x, e->position.y, e->scale.x, e->scale.y, e->tutorialCallback);
    } else if (a == "SetHintDelay") {
        b->SetHintDelay(e->param);
    } else if (a == "SetTutorialTurn") {
        // Tutorial: the turn travels as a pointer to the tutorial's own record, which outlives the event.
        if (const auto* turn = std::any_cast<const TutorialTurnSquares*>(&e->tutorialTurn); turn && *turn)
            b->SetTutorialTurn(**turn);
        else
            LogWarning("BoardInitializer: SetTutorialTurn without a turn");
    } else if (a == "SetPearlGenerate") {
        SetPearlGenerate(*b, e->param, e->param2);
    }
}

void BoardInitializer::SetPearlGenerate(PetBoard& board, int32_t x, int32_t y) {
    // The bounds check comes before the tile lookup, so coordinates off the board end quietly, as
    // do squares whose tile has no object or behaviour.
    BoardTile* t = board.IsOnBoard(x, y) ? board.GetMainTile(x, y) : nullptr;
    BoardTileBehavior* behavior = t && t->Object() ? t->Object()->Behavior() : nullptr;
    if (!behavior) return;
    Utils::DebugLog("Generating pearl at: [%d,%d] param %d", x, y, t->param);
    // The two behaviours are tried in turn, each with its own flag; a tile of another kind stays
    // unchanged.
    if (auto* a = dynamic_cast<MatchableABehavior*>(behavior))
        a->generatePearl = true;
    else if (auto* m = dynamic_cast<MatchableBehavior*>(behavior))
        m->generatePearl = true;
}

Camera* CreateBoardCamera(const char* name) {
    GameObject* camObj = GameObject::Create(name);
    camObj->setTag("MainCamera");
    // The centre of the design screen. With an orthographic size of 960, which is half the height,
    // the view runs from y = 0 down to -1920.
    camObj->setLocalPosition({540, -960, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 960;
    return cam;
}

void RegisterBoardScene() {
    RegisterBoardBackgroundTemplates();
    GUITutorialCont::RegisterTemplates();  // the board's tutorial hands
    SceneManager::Register("game", [] {
        GameObject* root = GameObject::Create("Game");
        // The other containers are children of this one, so the single position set in setUp moves
        // the whole board.
        GameObject* board = GameObject::Create("BoardCont", root);
        auto cont = [&](const char* name) { return Handle<GameObject>(GameObject::Create(name, board)); };
        GameObject* holder = GameObject::Create("BoardInitializer", root);
        holder->SetActive(false);  // wakes once the containers are in place
        BoardInitializer* init = holder->AddComponent<BoardInitializer>();
        init->boardCont = Handle<GameObject>(board);
        init->shakeCont = cont("ShakeCont");
        init->boardBgCont = cont("BoardBgCont");
        init->highlightCont = cont("HighlightCont");
        init->bg2TileCont = cont("Bg2TileCont");
        init->bgTileCont = cont("BgTileCont");
        init->teleportCont = cont("TeleportCont");
        init->mainTileCont = cont("MainTileCont");
        init->fgTileCont = cont("FgTileCont");
        init->selectCont = cont("SelectCont");
        init->effectsCont = cont("EffectsCont");
        init->tutorialCont = cont("TutorialCont");
        // The praise and notice texts over the board ("sweet", "shuffling", "nomoves").
        if (Template::Find("MatchText")) Instantiate("MatchText", board);
        // Awake, and with it setUp, waits for this call because the holder was inactive when the
        // component was added. Assigning a container after it would leave an empty handle in the
        // board's copy.
        holder->SetActive(true);
    });
}

}  // namespace zb
