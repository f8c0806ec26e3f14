/*
 * Connects the board, the power-up buttons and the shop window, and builds the interface's object
 * tree. The board's direct calls are passed on to the goals, the score meter and the labels. A
 * button press travels the other way: it becomes a queued board command that carries a callback,
 * and the button changes only when the board answers true. currentPowerupId and pendingSince_
 * record which request is the latest and whether it still waits, which lets a late answer be told
 * from a current one. Child handles are checked before use, so an interface without some of its
 * parts still works.
 */
#include "level/GameUI.h"

#include <memory>
#include <utility>

#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "core/qTween.h"
#include "core/qTweenParams.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "gui/SidePanelScript.h"
#include "gui/UIButtonTween.h"
#include "level/GameGoals.h"
#include "level/GamePowerup.h"
#include "level/GameScore.h"
#include "level/LevelArt.h"
#include "level/TutorialHooks.h"

namespace zb {
namespace {

// Without an event manager the command is dropped, and a callback inside it is then never called.
void queueBoard(BoardEvent e) {
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(std::move(e));
}

void setZ(GameObject* g, float z) {
    const Vector3 p = g->localPosition();
    g->setLocalPosition({p.x, p.y, z});
}

}  // namespace

void GameUI::Awake() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, "ValueUpdateEvent");
}

void GameUI::Start() {
    if (!editionChecked_) {
        editionChecked_ = true;
        // The scene holds both interfaces; the edition keeps one.
        if ((isReskin && gameId == 1) || (!isReskin && gameId > 1)) {
            // Destroys the object this component belongs to, so no member may be touched
            // afterwards; hence the return.
            DestroyImmediate(gameObject());
            return;
        }
    }
}

void GameUI::HandleEvent(const IEvent& evt) {
    const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt);
    // Other value updates leave the buttons as they are, since they show nothing but power-up
    // stock.
    if (v && (v->type == ValueUpdateEvent::POWERUPS || v->type == ValueUpdateEvent::ALL)) updatePowerupAmounts();
}

// ============================================================================================================
// [SECTION] Called by the board
// ============================================================================================================

void GameUI::Init(const UIGoals& questGoals, std::vector<int32_t> starScores) {
    if (GameGoals* g = goals.get()) g->Init(questGoals);
    if (GameScore* s = score.get()) s->Init(std::move(starScores));
    if (TextMesh* t = movesText.get()) t->setText(T::_("Moves"));
    // Each button's Init also disarms it, which goes together with the cleared id and the hidden
    // shadow below: a new level starts with nothing armed.
    for (auto& h : powerups)
        if (GamePowerup* p = h.get()) p->Init();
    currentPowerupId = 0;
    if (Sprite* s = powerupsShadow.get()) {
        s->setEnabled(false);
        s->setAlpha(0.0f);
    }
}

void GameUI::Init(const BoardGoals& boardGoals, BoardTileInitializer*, const std::vector<int32_t>& starScores) {
    // The goal pictures come from the tile names the interface knows itself, so the tile factory is not needed.
    Init(UIGoals::FromBoard(boardGoals), starScores);
}

void GameUI::SetGoalValue(const BoardGoals::GoalItem& goal) {
    SetGoalValue(UIGoals::Item{goal.id, goal.type, goal.left, goal.max});
}

GameObject* GameUI::GetGoalPosition(int32_t id, int32_t type) {
    // The cast to const selects the other overload. Without it this method would call itself
    // without end.
    return std::as_const(*this).GetGoalPosition(id, type);
}

void GameUI::SetMoves(int32_t moves) {
    if (TextMesh* t = movesLeft.get()) t->setText(Sprintf::s("%d", moves));
}

void GameUI::SetScore(int32_t value) {
    if (GameScore* s = score.get()) s->SetScore(value);
}

void GameUI::SetGoalValue(const UIGoals::Item& goal) {
    if (GameGoals* g = goals.get()) g->SetValue(goal);
}

GameObject* GameUI::GetGoalPosition(int32_t id, int32_t type) const {
    const GameGoals* g = goals.get();
    return g ? g->GetGoalPosition(id, type) : nullptr;
}

void GameUI::DeactivatePowerup() {
    // The board does not say which power-up it means, so this relies on currentPowerupId naming
    // the armed one.
    DeactivatePowerup(currentPowerupId);
}

// Called by the board when the armed power-up has been used. With a stock of 3 the amount becomes
// 2, and the statistics, the server action and the game flow each learn of one use. With a stock
// of 0, which a tutorial level lets the player arm, nothing is deducted or reported, but the
// buttons are refreshed and the tutorial is still told.
void GameUI::DecrementPowerup() {
    const int32_t id = currentPowerupId;
    GameManager* gm = GameManager::Instance();
    auto stock = gm->GetPowerup(id);
    if (stock->amount > 0) {
        --stock->amount;
        gm->UpdatePowerup(stock);
        // A player without statistics yet gets a fresh record, which SetStats then stores.
        auto stats = gm->Stats() ? gm->Stats() : std::make_shared<GameDataStats>();
        stats->SetPowerupsUsed(stats->PowerupsUsed() + 1);
        gm->SetStats(stats);
        auto action = std::make_shared<ActionData>(Constants::ACTION_POWERUP_USED);
        action->intParam1 = id;
        ActionQueue::QueueAction(std::move(action));
        GameFlowServices::Instance().PowerupUsed(id, GameUtils::ActiveGameMapId(), GameUtils::ActiveGameId());
    }
    updatePowerupAmounts();
    TutorialHooks::OnButtonClick("GamePowerupTriggered", id);
}

// ============================================================================================================
// [SECTION] Arming, disarming, buying
// ============================================================================================================

GamePowerup* GameUI::button(int32_t id) const {
    // Empty handles are skipped, and an id without a button gives null, which callers have to
    // check.
    for (const auto& h : powerups)
        if (GamePowerup* p = h.get(); p && p->powerupId == id) return p;
    return nullptr;
}

int32_t GameUI::ArmedPowerupId() const {
    for (const auto& h : powerups)
        if (GamePowerup* p = h.get(); p && p->isChecked) return p->powerupId;
    // 0 stands for "none", so no button may use 0 as its power-up id.
    return 0;
}

// A keep of 0 matches no armed button and therefore disarms whichever one is armed.
void GameUI::disarmOthers(int32_t keep) {
    const int32_t armed = ArmedPowerupId();
    if (armed != 0 && armed != keep) DeactivatePowerup(armed);
}

// A negative pendingSince_ means that no request is open. A request made at 10.0 blocks the
// buttons until its answer comes or until 10.5. Unscaled time keeps the wait running even when
// game time is slowed or stopped.
bool GameUI::awaitingBoard() const {
    return pendingSince_ >= 0.0f && Time::unscaledTime() - pendingSince_ < kAnswerWait;
}

void GameUI::ActivatePowerup(int32_t id) {
    if (awaitingBoard()) return;
    // The other power-up's disarm command enters the queue before the arm command below. The other
    // way round, it could cancel the effect just asked for.
    disarmOthers(id);
    currentPowerupId = id;
    pendingSince_ = Time::unscaledTime();
    Handle<GameUI> self(this);
    // The answer comes after this method has returned, and the interface may be gone by then, so
    // the callback holds a handle and looks it up again.
    queueBoard(BoardEvent("ActivatePowerup", GameUtils::GetEffectIdFromPowerup(id), [self, id](bool armed) {
        GameUI* ui = self.get();
        if (ui == nullptr) return;
        // Say A is asked for at 10.0 and gets no answer, and B is pressed at 10.6. If A's answer
        // comes now, currentPowerupId already names B, so A's button stays as it is and the wait,
        // which belongs to B, is not ended.
        const bool newerAsked = ui->currentPowerupId != id;
        if (!newerAsked) ui->pendingSince_ = -1.0f;
        if (!armed) return;
        // An answer that came too late for the button it was for: the board must not keep that effect armed.
        if (newerAsked) {
            // While the newer request is still open, no disarm command is sent, because it would
            // queue up behind that request and could undo it.
            if (!ui->awaitingBoard()) queueBoard(BoardEvent("DeactivatePowerup", 0, 0));
            return;
        }
        ui->arm(id);
    }));
}

void GameUI::arm(int32_t id) {
    GamePowerup* armed = button(id);
    if (armed == nullptr) return;
    // SwitchCheckbox flips the state, so calling it on a button that is already armed would disarm
    // it.
    if (!armed->isChecked) armed->SwitchCheckbox();
    // A smaller z is nearer to the viewer: the armed button moves forward by 200 and the others go
    // back to 0.
    for (const auto& h : powerups)
        if (GamePowerup* p = h.get()) setZ(p->gameObject(), p == armed ? -200.0f : 0.0f);
    showShadow();
}

// The board is told even when no button is armed, so this also clears an effect that only the
// board knows of. The button's look, its depth and the shadow change at once, without waiting for
// an answer.
void GameUI::DeactivatePowerup(int32_t id) {
    queueBoard(BoardEvent("DeactivatePowerup", 0, 0));
    // Only an armed button changes: a press on one that is not armed must not make it look armed.
    if (GamePowerup* p = button(id); p && p->isChecked) p->SwitchCheckbox();
    for (const auto& h : powerups)
        if (GamePowerup* p = h.get()) setZ(p->gameObject(), 0.0f);
    hideShadow();
}

// Runs in three steps: the board is asked to pause, its answer opens the shop window, and the
// window's callback resumes the board. If the board refuses to pause, the shop does not open.
void GameUI::BuyPowerup(int32_t id) {
    if (awaitingBoard()) return;
    disarmOthers(0);
    currentPowerupId = id;
    pendingSince_ = Time::unscaledTime();
    Handle<GameUI> self(this);
    queueBoard(BoardEvent("BuyPowerup", 0, [self, id](bool paused) {
        GameUI* ui = self.get();
        if (ui == nullptr) return;
        // Only the latest request may end the wait; an older answer leaves it to the newer one.
        if (ui->currentPowerupId == id) ui->pendingSince_ = -1.0f;
        if (!paused) return;
        EventManager* bus = EventManager::Instance();
        if (bus == nullptr) return;
        bus->QueueEvent(WindowEvent("BuyPowerupWindow", "Show", true, id, 1, Callback(ui, [ui, id] {
                                        // Triggered rather than queued, so that the board is
                                        // resumed before the arm command that may follow is put in
                                        // the queue.
                                        if (EventManager* b = EventManager::Instance())
                                            b->TriggerEvent(BoardEvent("Resume", 0, 0));
                                        // If the player bought 3, the amount is now above 0 and
                                        // the power-up is armed without another press. If nothing
                                        // was bought it is still 0, and only the amounts are
                                        // refreshed.
                                        if (GameManager::Instance()->GetPowerup(id)->amount > 0)
                                            ui->ActivatePowerup(id);
                                        ui->updatePowerupAmounts();
                                    })));
    }));
}

void GameUI::Pause() {
    queueBoard(BoardEvent("Pause", 0, 0));
}

void GameUI::updatePowerupAmounts() {
    for (auto& h : powerups)
        if (GamePowerup* p = h.get()) p->UpdateAmounts();
}

void GameUI::showShadow() {
    Sprite* s = powerupsShadow.get();
    if (s == nullptr) return;
    // A fade-out that is still running has to stop first, or its final step would hide the shadow
    // that is just being shown.
    qTween::Stop(s->gameObject());
    s->setEnabled(true);
    s->setAlpha(0.0f);
    qTween::AddTween(s->gameObject(),
                     qTweenParams::BuildF(0.0f, SHADOW_ALPHA, 0.2f, EaseType::linear, "qtuSpriteAlpha"));
}

void GameUI::hideShadow() {
    Sprite* s = powerupsShadow.get();
    if (s == nullptr) return;
    qTween::Stop(s->gameObject());
    // Starts from the present alpha: a shadow caught halfway through its fade-in, at 0.15, fades
    // from there instead of jumping to 0.3.
    qTween::AddTween(s->gameObject(),
                     qTweenParams::BuildF(s->alpha(), 0.0f, 0.2f, EaseType::linear, "qtuSpriteAlpha", "qtcSpriteHide"));
}

// ============================================================================================================
// [SECTION] Layout
// ============================================================================================================

namespace {

GameObject* boardBar(const char* name, ScreenPosition pos, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition({0, 0, 40});
    auto* panel = g->AddComponent<SidePanelScript>();
    panel->position = pos;
    panel->height = 300;
    return g;
}

Sprite* levelSprite(const char* name, GameObject* parent, Vector3 at, const char* frame) {
    GameObject* g = GameObject::Create(name, parent);
    g->setLocalPosition(at);
    auto* s = g->AddComponent<Sprite>();
    s->SetSprite(LevelArt::kCollection, frame);
    return s;
}

// Builds the button without deciding its state: the locked and unlocked parts both exist until
// Init has LevelArt choose between them. The name counts from 1, so POWERUP_POWERUP1 itself gives
// "Powerup1".
GamePowerup* powerupButton(int32_t id, float x, GameObject* bar, GameUI* ui) {
    GameObject* g = GameObject::Create("Powerup" + std::to_string(id - Constants::POWERUP_POWERUP1 + 1), bar);
    g->setLocalPosition({x, 140, 0});
    g->AddComponent<BoxCollider>()->size = {170, 170, 10};
    auto* item = g->AddComponent<UIItem>();
    // The click is sent by name to this same object, so the string below must match the message
    // that GamePowerup registers.
    item->sendMessageTarget = Handle<GameObject>(g);
    item->SendMessageOnClickMethodName = "ActivatePowerup";
    g->AddComponent<UIButtonTween>();
    auto* p = g->AddComponent<GamePowerup>();
    p->powerupId = id;
    p->gameUI = Handle<GameUI>(ui);
    GameObject* open = GameObject::Create("Unlocked", g);
    GameObject* locked = GameObject::Create("Locked", g);
    p->unlockedCont = Handle<GameObject>(open);
    p->lockedCont = Handle<GameObject>(locked);
    GUIBuilder::Panel("Bg", open, {0, 0, 1}, {160, 160}, {0.97f, 0.92f, 0.8f, 1.0f});
    GameObject* active = GameObject::Create("Active", open);
    p->activeCont = Handle<GameObject>(active);
    GameObject* rays = GameObject::Create("Rays", active);
    rays->setLocalPosition({0, 0, 2});
    // Two bars, 200 by 40 and 40 by 200, cross at the centre; the turn is applied to their common
    // parent.
    GUIBuilder::Panel("Ray", rays, {}, {200, 40}, {1.0f, 0.9f, 0.4f, 0.8f});
    GUIBuilder::Panel("Ray2", rays, {}, {40, 200}, {1.0f, 0.9f, 0.4f, 0.8f});
    p->radialRays = Handle<GameObject>(rays);
    p->activePS = Handle<ParticleSystem>(active->AddComponent<ParticleSystem>());
    GameObject* pc = GameObject::Create("PowerupCont", open);
    pc->setLocalPosition({0, 0, -1});
    p->powerupCont = Handle<GameObject>(pc);
    p->amountSprite = Handle<Sprite>(levelSprite("Amount", open, {55, -55, -2}, "booster_inactive"));
    // The number and the buy icon share one place, which works because the stock shows only one of
    // them at a time.
    p->amountText = Handle<TextMesh>(GUIBuilder::Text("AmountText", "", open, {55, -55, -3}, 30.0f));
    p->amountIcon = Handle<Sprite>(levelSprite("BuyIcon", open, {55, -55, -3}, "booster_buy"));
    GUIBuilder::Panel("Lock", locked, {0, 0, 0}, {160, 160}, {0.5f, 0.5f, 0.55f, 1.0f});
    return p;
}

}  // namespace

GameUI* GameUI::Build(GameObject* parent, bool reskin, int32_t gameId) {
    // Comes first because the sprites below take their frames from the LevelArt collection.
    LevelArt::Register();
    GUIManager* m = GUIManager::Instance();
    const float vw = m->VirtualWidth(), vh = m->VirtualHeight();
    GameObject* root = GameObject::Create("BoardUI", parent);
    auto* ui = root->AddComponent<GameUI>();
    // Start decides by these two fields whether the object stays, so they are set right after the
    // component is created.
    ui->isReskin = reskin;
    ui->gameId = gameId;

    GameObject* top = boardBar("TopBoardUI", ScreenPosition::TopHalf, root);
    GUIBuilder::Panel("Bar", top, {0, -140, 1}, {vw - 20, 270}, {0.3f, 0.45f, 0.7f, 0.9f});
    ui->movesText = Handle<TextMesh>(GUIBuilder::Text("MovesText", "", top, {-400, -90, -1}, 36.0f));
    ui->movesLeft = Handle<TextMesh>(GUIBuilder::Text("MovesLeft", "", top, {-400, -170, -1}, 72.0f));
    GameObject* scoreObj = GameObject::Create("Score", top);
    scoreObj->setLocalPosition({-170, -140, -1});
    auto* score = scoreObj->AddComponent<GameScore>();
    GameObject* meterBg = GameObject::Create("MeterBg", scoreObj);
    meterBg->AddComponent<Sprite>()->SetSprite(LevelArt::kCollection, "meter_bg");
    meterBg->setLocalScale({2.6f, 2.6f, 1});
    GameObject* meter = GameObject::Create("Meter", scoreObj);
    meter->setLocalPosition({0, 0, -1});
    meter->setLocalScale({2.2f, 2.2f, 1});
    auto* fill = meter->AddComponent<ClippedRadialSprite>();
    // Filled like a clock's hand sweeps: from twelve o'clock, clockwise.
    fill->setClipAngleFrom(90);
    fill->setClipAngleTo(-270);
    fill->SetSprite(LevelArt::kCollection, "meter");
    // Only the round fill is given; fg2 stays empty, which GameScore allows.
    score->fg = Handle<ClippedRadialSprite>(fill);
    // The stars stand at heights -80, 0 and 80, so the first one to light is the lowest.
    for (int32_t i = 0; i < 3; ++i) {
        Sprite* star = levelSprite("Star", scoreObj, {125, -80.0f + 80.0f * static_cast<float>(i), -2}, "star");
        star->setScale({0.5f, 0.5f, 1});
        score->starSprites[static_cast<size_t>(i)] = Handle<Sprite>(star);
    }
    ui->score = Handle<GameScore>(score);
    GameObject* goalsObj = GameObject::Create("Goals", top);
    goalsObj->setLocalPosition({250, -140, -1});
    ui->goals = Handle<GameGoals>(GameGoals::Build(goalsObj, 4));

    GameObject* bottom = boardBar("BotBoardUI", ScreenPosition::BottomHalf, root);
    GUIBuilder::Panel("Bar", bottom, {0, 140, 1}, {vw - 20, 260}, {0.3f, 0.45f, 0.7f, 0.9f});
    // The centres lie at -390, -200, -10 and 180. With buttons 170 wide that leaves 20 between
    // neighbours and keeps the row clear of the pause button at 420.
    for (int32_t k = 0; k < 4; ++k)
        ui->powerups.emplace_back(
            powerupButton(Constants::POWERUP_POWERUP1 + k, -390.0f + 190.0f * static_cast<float>(k), bottom, ui));
    // The click goes to the root, where GameUI registers "Pause".
    UIItem* pause = GUIBuilder::Button("PauseButton", "II", bottom, {420, 140, -1}, {140, 140}, root, "Pause",
                                       {0.85f, 0.45f, 0.2f, 1.0f});
    ui->pauseCont = Handle<GameObject>(pause->gameObject());

    GameObject* shadow = GameObject::Create("PowerupsShadow", root);
    shadow->setLocalPosition({vw / 2, -vh / 2, 45});
    auto* s = shadow->AddComponent<Sprite>();
    s->SetSprite(GUIBuilder::kCollection, "dim");
    s->setScale({vw / 16.0f, vh / 16.0f, 1});
    // Stays disabled until the first power-up is armed; showShadow enables it.
    s->setEnabled(false);
    ui->powerupsShadow = Handle<Sprite>(s);
    // The bars start out of sight, at creation rather than by a command queued at Start: a loaded scene's
    // components start a frame after the load is done, when start-up may already have asked them in for level 1.
    for (GameObject* bar : {top, bottom}) bar->GetComponent<SidePanelScript>()->Hide(false);
    return ui;
}

}  // namespace zb
