// The fixture of the level-flow tests (the windows around a level and start-up): the game tables of a small map, a
// fresh player, the interface with its camera for taps through the scripted pointer, and a fake of everything the
// windows talk to by commands (the board, the map manager, the other windows), which records what it is sent and
// answers the map's "IsMapLoaded".
#pragma once

#include <string>
#include <vector>

#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/SafeEventListener.h"
#include "core/Sprintf.h"
#include "core/WindowEvent.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "game/EndGameWindow.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/InitScript.h"
#include "game/OutOfMovesWindow.h"
#include "gui/GUIManager.h"
#include "platform/AchievementsMgr.h"
#include "platform/AudioMgr.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/WindowFixture.h"

namespace zb::test {

// Records the commands sent to the names it stands in for, as "Name:Action(p1,p2,p3,p4)", and board commands as
// "Board:Action(param)".
class CommandLog : public SafeEventListener {
  public:
    std::vector<std::string> names{"MapManager",
                                   "StartGameWindow",
                                   "BuyLivesWindow",
                                   "LoadingText",
                                   "NewAccessoryWindow",
                                   "RateWindow",
                                   "ConnectFacebookWindow",
                                   "BlurCamera",
                                   "WheelWindow",
                                   "TopBoardUI",
                                   "BotBoardUI",
                                   "MapTopBar",
                                   "MapBotLeftBar",
                                   "MapBotRightBar"};
    std::vector<std::string> lines;
    bool mapLoaded = false;

    void Awake() override {
        EventManager::Instance()->AddListener(this, "WindowEvent");
        EventManager::Instance()->AddListener(this, "BoardEvent");
    }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* b = dynamic_cast<const BoardEvent*>(&evt)) {
            lines.push_back(Sprintf::s("Board:%s(%d)", b->action, b->param));
            return;
        }
        const auto* e = dynamic_cast<const WindowEvent*>(&evt);
        if (e == nullptr) return;
        if (e->name == "MapManager" && e->action == "IsMapLoaded") {
            if (e->callback) e->callback(mapLoaded);
            return;
        }
        for (const auto& n : names) {
            if (n == e->name) {
                lines.push_back(
                    Sprintf::s("%s:%s(%d,%d,%d,%d)", e->name, e->action, e->param, e->param2, e->param3, e->param4));
                return;
            }
        }
    }
    // The fixture's log, for the builders of test scenes (which outlive a test and must not hold its pointers).
    static CommandLog* Find() {
        GameObject* g = GameObject::FindGlobal("Fakes");
        return g ? g->GetComponent<CommandLog>() : nullptr;
    }
    // The lines sent to one name, in order.
    std::vector<std::string> To(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(name + ":", 0) == 0) out.push_back(l.substr(name.size() + 1));
        return out;
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

class LevelEndTest : public GameTablesTest {
  protected:
    void SetUp() override {
        GameTablesTest::SetUp();
        savedW_ = Platform::ScreenWidth();
        savedH_ = Platform::ScreenHeight();
        Platform::SetScreenSize(1080, 1920);
        GUIManager::Clear();
        GUIManager::Instance();
        GameFlowServices::Install(nullptr);
        InitScript::ResetStatics();
        AudioMgr::Instance().clearCalls();
        AchievementsMgr::Instance().clearCalls();
        // Levels 1..3 of the main map; pet 1 is rescued on level 2 (two stars), its hat unlocks at level 2.
        WriteMaps({MakeMap(1, {MakeLevel(1, 3), MakeLevel(2, 4, 1), MakeLevel(3, 5, 2)})});
        WritePets({{1, {{2, 2}}}});
        WritePowerups();
        scene = WindowScene::Build();
        log = GameObject::Create("Fakes")->AddComponent<CommandLog>();
        gm = GameManager::Instance();
        gm->Restore();
    }
    void TearDown() override {
        WindowScene::TearDown();
        GameFlowServices::Install(nullptr);
        InitScript::ResetStatics();
        EndGameWindowHooksOff();
        Platform::SetScreenSize(savedW_, savedH_);
        GUIManager::Clear();
        GameTablesTest::TearDown();
    }
    static void EndGameWindowHooksOff() {
        EndGameWindow::onGameEnded = nullptr;
        EndGameWindow::isAccessoriesTutorialActive = nullptr;
        OutOfMovesWindow::showGoals = nullptr;
    }

    // Stores a result of the main map's level.
    void StoreResult(int32_t levelId, int32_t stars, int32_t score, int32_t tries) {
        auto r = gm->GetLevel(1, levelId)->Copy(1);
        r->stars = stars;
        r->score = score;
        r->tries = tries;
        gm->UpdateLevel(r);
    }
    void Tap(const GameObject* g) { scene.Tap(*runner, g); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    const std::vector<std::string>& FlowCalls() { return GameFlowServices::Instance().calls(); }
    bool FlowCalled(const std::string& call) {
        for (const auto& c : FlowCalls())
            if (c == call) return true;
        return false;
    }

    WindowScene scene;
    CommandLog* log = nullptr;
    GameManager* gm = nullptr;

  private:
    int32_t savedW_ = 0, savedH_ = 0;
};

}  // namespace zb::test
