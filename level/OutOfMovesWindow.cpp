/*
 * Offers the player more moves when a level runs out of them, or takes them back to the map. A
 * "Show" command stores the level's ids, rearms the guard acted_ and draws the goals. After that
 * one of three outcomes takes the guard: bought moves, moves won on the wheel, or Close. The first
 * two hide the window and send a board event shortly after; Close hides it and runs GiveUp, which
 * reports the failed level and reopens its start window. Build and RegisterTemplate both assemble
 * the window through BuildOn.
 */
#include "level/OutOfMovesWindow.h"

#include <memory>
#include <string>

#include "config/Constants.h"
#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/Sprintf.h"
#include "core/T.h"
#include "core/ThreadsafeTimer.h"
#include "core/Utils.h"
#include "core/WindowEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIItem.h"
#include "game/ActionData.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIUtils.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "gui/WheelButton.h"
#include "gui/WindowCommand.h"
#include "level/GameGoals.h"
#include "level/InitScript.h"
#include "platform/AudioMgr.h"

namespace zb {

void OutOfMovesWindow::Awake() {
    setTexts();
    EventManager::Instance()->AddListener(this, "WindowEvent");
}

// The null checks let this run while the handles are still unset; BuildOn calls it again once it
// has filled them.
void OutOfMovesWindow::setTexts() {
    if (line1Text) line1Text->setText(T::_("No More Moves!"));
    if (line2Text) line2Text->setText(T::_("Continue Playing?"));
    if (plus5Text) plus5Text->setText(T::_("+5 Moves"));
    if (plusXText) plusXText->setText(T::_("+? Moves"));
    if (plus5Cost) plus5Cost->setText(Sprintf::s("%d", Constants::PLUS5_MOVES_COIN_COST));
}

void OutOfMovesWindow::HandleEvent(const IEvent& evt) {
    const WindowEvent* e = WindowCommandFor(evt, *this);
    if (e == nullptr) return;
    if (e->action == "Show") {
        currentMapId = e->param;
        currentLevelId = e->param2;
        // Without this the buttons would stay dead after the first show on which one of them
        // acted.
        acted_.Reset();
        updateCont(e->obj);
    } else if (e->action == "AddWheelMoves") {
        addWheelMoves(e->param);
    }
}

void OutOfMovesWindow::updateCont(const std::any& boardGoals) {
    GUIUtils::ShowIngameBuyBars();
    AudioMgr::Instance().PlaySound("game_lose");
    // A showGoals function, when set, replaces the window's own goal drawing entirely.
    if (showGoals) {
        showGoals(goals.get(), boardGoals);
    } else {
        drawGoals(boardGoals);
    }
    const bool wheel = GUIUtils::IsWheelEnabled() && GUIUtils::IsWheelAvailable();
    if (GameObject* x = plusxButton.get()) x->SetActive(wheel);
    if (GameObject* w = wheelButton.get()) w->SetActive(wheel);
    // The +5 holder moves to make room for the wheel button, and back when there is none. Its
    // price is a child and moves along.
    if (GameObject* p = plus5Button.get()) p->setLocalPosition({0, wheel ? kPlus5YWithWheel : kPlus5YAlone, 0});
}

void OutOfMovesWindow::hideWindow() {
    GUIUtils::HideIngameBuyBars();
    // The hide is queued, so the window can still receive presses until it arrives; acted_ covers
    // that gap.
    if (EventManager* bus = EventManager::Instance()) bus->QueueEvent(WindowEvent(kName, "Hide", 0.0f));
}

void OutOfMovesWindow::leaveForMoves(const char* boardAction, int32_t moves) {
    hideWindow();
    std::string action = boardAction;
    // The board hears of the moves 0.2 seconds after the hide is queued. The callback holds copies
    // of the action and the count and nothing of the window, so it does not depend on the window
    // still being there.
    ThreadsafeTimer::Instance()->Later(0.2f, Callback([action, moves] {
                                           if (EventManager* bus = EventManager::Instance())
                                               bus->QueueEvent(BoardEvent(action, moves, 0));
                                       }));
}

void OutOfMovesWindow::drawGoals(const std::any& boardGoals) {
    GameObject* cont = goals.get();
    if (cont == nullptr) return;
    // The goals may arrive as a plain BoardGoals or as a shared pointer to one. The pointer form
    // of any_cast yields null on another type instead of throwing, so a wrong type and an empty
    // shared pointer both end in the log line below. The list still belongs to boardGoals and is
    // used only during this call.
    const BoardGoals* list = std::any_cast<BoardGoals>(&boardGoals);
    if (const auto* shared = std::any_cast<std::shared_ptr<BoardGoals>>(&boardGoals)) list = shared->get();
    if (list == nullptr) {
        Utils::DebugLog("OutOfMovesWindow: no goal list with the show; the goals are not drawn");
        return;
    }
    GameGoals* view = cont->GetComponent<GameGoals>();
    // The view is built on the first show that brings goals and reused afterwards, with Init
    // giving it the new list.
    if (view == nullptr) view = GameGoals::Build(cont, kGoalSlots);
    const UIGoals open = UIGoals::FromBoard(*list);
    view->Init(open);
    // Met goals show their tick.
    for (const UIGoals::Item& g : open.goals) view->SetValue(g);
}

void OutOfMovesWindow::Plus5() {
    // The guard is only looked at here and taken after the purchase succeeds. Taking it first
    // would leave every button dead after a refused purchase; not checking it at all would let a
    // second press pay again.
    if (acted_.Taken()) return;
    if (!GameManager::Instance()->Buy(Constants::PLUS5_MOVES_COIN_COST, Constants::CURRENCY_COINS)) return;
    acted_.Take();
    ActionQueue::QueueAction(std::make_shared<ActionData>(Constants::ACTION_PLUS5_MOVES));
    GameFlowServices::Instance().CoinsSpent("plus5moves", Constants::PLUS5_MOVES_COIN_COST);
    leaveForMoves("Plus5Moves", 0);
}

void OutOfMovesWindow::addWheelMoves(int32_t n) {
    // Wheel moves compete with the other two outcomes for the same guard, so one show leads to a
    // single continuation.
    if (!acted_.Take()) return;
    leaveForMoves("PlusXMoves", n);
}

void OutOfMovesWindow::WheelStart() {
    // In out-of-moves mode: its own slots and reward, and a moves reward comes back here.
    WheelButton::QueueWheelWindow(true);
}

void OutOfMovesWindow::Close() {
    if (!acted_.Take()) return;
    hideWindow();
    GiveUp(currentMapId, currentLevelId, "OutOfMoves");
}

void OutOfMovesWindow::GiveUp(int32_t mapId, int32_t levelId, const char* reason) {
    // A level played straight from start-up has no map behind it yet: it loads first, or the start window would
    // open over nothing.
    std::string why = reason;
    // This may run only after the map has loaded, so the ids and the reason are captured by value.
    InitScript::LeaveForMap([mapId, levelId, why] {
        GUIUtils::ReturnToMap();
        GUIUtils::ShowSelectLevel(mapId, levelId, true);
        GameManager* gm = GameManager::Instance();
        gm->UpdateStats();
        auto level = GameUtils::GetLevel(mapId, levelId);
        auto stored = gm->GetLevel(mapId, levelId);
        // A level that GameUtils does not find is reported with version 0. The last argument goes
        // by the stars on record, so failing a replay of a level already cleared still reports it
        // as cleared.
        GameFlowServices::Instance().LevelFailed(mapId, levelId, why, 0, level ? level->version : 0, stored->tries,
                                                 stored->stars >= Constants::MIN_STARS_CLEARED);
        GameFlowServices::Instance().ShowVideoAd();
    });
}

OutOfMovesWindow* OutOfMovesWindow::Build(GameObject* parent, GUIWindowBg* bg) {
    return BuildOn(*GameObject::Create(kName, parent), bg);
}

void OutOfMovesWindow::RegisterTemplate() {
    Template::Register(kName, [](GameObject& root) {
        // A template gets no backdrop passed in, so it looks one up by name and builds without it
        // if there is none.
        GameObject* dim = GameObject::FindGlobal("WindowBg");
        BuildOn(root, dim ? dim->GetComponent<GUIWindowBg>() : nullptr);
    });
}

OutOfMovesWindow* OutOfMovesWindow::BuildOn(GameObject& object, GUIWindowBg* bg) {
    GUIBuilder::WindowSpec spec;
    spec.name = kName;
    spec.kind = GUIBuilder::Kind::Popup;
    spec.size = {860, 1000};
    spec.z = -300.0f;
    GUIWindow* w = GUIBuilder::WindowOn(object, spec, bg);
    GameObject* root = w->gameObject();
    GameObject* cont = w->windowCont.get();
    // The close button must go through Close, or the window would vanish without the level being
    // given up.
    if (UIItem* close = w->closeButton.get()) close->SendMessageOnClickMethodName = "Close";
    auto* win = root->AddComponent<OutOfMovesWindow>();
    const Color dark{0.45f, 0.25f, 0.1f, 1.0f};
    win->line1Text = Handle<TextMesh>(GUIBuilder::Text("Line1", "", cont, {0, 400, -2}, 64.0f, dark));
    win->line2Text = Handle<TextMesh>(GUIBuilder::Text("Line2", "", cont, {0, 320, -2}, 44.0f, dark));
    GameObject* goals = GameObject::Create("Goals", cont);
    goals->setLocalPosition({0, 130, -2});
    win->goals = Handle<GameObject>(goals);

    // Each offer gets a holder object, so that its button and texts can be moved or switched off
    // together.
    auto holder = [&](const char* name, Vector3 at) {
        GameObject* g = GameObject::Create(name, cont);
        g->setLocalPosition(at);
        return g;
    };
    GameObject* plus5 = holder("Plus5", {0, kPlus5YAlone, 0});
    UIItem* buy =
        GUIBuilder::Button("Button", "", plus5, {0, 0, -3}, {420, 130}, root, "Plus5", {0.3f, 0.75f, 0.35f, 1.0f});
    win->plus5Text = Handle<TextMesh>(GUIBuilder::LabelOf(buy));
    win->plus5Cost = Handle<TextMesh>(GUIBuilder::Text("Cost", "", plus5, {0, -95, -3}, 40.0f, dark));
    win->plus5Button = Handle<GameObject>(plus5);

    GameObject* plusx = holder("PlusX", {0, -60, 0});
    UIItem* spin =
        GUIBuilder::Button("Button", "", plusx, {0, 0, -3}, {420, 130}, root, "WheelStart", {0.55f, 0.4f, 0.9f, 1.0f});
    win->plusXText = Handle<TextMesh>(GUIBuilder::LabelOf(spin));
    win->plusxButton = Handle<GameObject>(plusx);
    win->wheelButton = Handle<GameObject>(spin->gameObject());
    // Hidden until a show finds the wheel both enabled and available.
    plusx->SetActive(false);
    win->setTexts();
    return win;
}

}  // namespace zb
