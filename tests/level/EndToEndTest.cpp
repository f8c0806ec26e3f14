// The game from its first scene, as a player meets it, on a fresh data folder: the loading screen, level 1 straight
// away for a new player, won by the automatic player through the real input, "Next" pressed with the scripted
// pointer, the map and level 2's start window; a restart (after a quit, and after a SIGKILL one frame after the end
// window) keeps the win. And a level 1 lost (out of moves, given up) or left from the pause window: its start window
// over the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/PetBoard.h"
#include "config/Constants.h"
#include "engine/io/Prefs.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/UIManager.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/LevelStartValues.h"
#include "game/MobilePrefs.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUIWindow.h"
#include "gui/TutorialBubble.h"
#include "level/AutoPlayer.h"
#include "level/BoardInitializer.h"
#include "level/BoardRegistration.h"
#include "level/EndGameWindow.h"
#include "level/InitScript.h"
#include "level/StartGameWindow.h"
#include "level/TutorialTurnCheck.h"
#include "meta/MapController.h"
#include "meta/MapManager.h"
#include "net/ConnectionManager.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LevelScene.h"
#include "tests/support/PlainLevel.h"
#include "tests/support/loopback/GameServer.h"

namespace zb {
namespace {

constexpr int32_t kSeed = 7;
constexpr int32_t kPlayFrames = 60 * 600;

class EndToEndTest : public test::ScreenTestOn<test::GameTablesTest> {
  protected:
    void SetUp() override {
        ScreenTestOn<GameTablesTest>::SetUp();
        ForScreen(1080, 1920);
        saves = folder / "saves";
        // The game's own tables (tile kinds, goals, ...), with a map, power-ups and pets of the test's.
        CopyShippedTables();
        WriteLevels(12, 10);
        WritePowerups();
        WritePets({});
    }
    void TearDown() override {
        forgetRun();
        ScreenTestOn<GameTablesTest>::TearDown();
    }

    // Levels 1 and 2 of the main map: plain boards with `moves` moves to collect `pieces` pieces; level 1's
    // pieces are laid out for its tutorial's drags.
    void WriteLevels(int32_t moves, int32_t pieces) {
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id : {1, 2}) {
            auto level = MakeLevel(id, 1, id - 1);
            if (id == 1)
                test::FillLevelFromRows(*level, test::kLevelOneRows);
            else
                test::FillPlainLevel(*level);
            level->movesA = level->movesB = moves;
            (*level->goalParams)[0]->param = pieces;
            levels.push_back(level);
        }
        WriteMaps({MakeMap(1, levels)});
    }

    // A start of the game as the executable makes it: the data folder's stored settings, the game's scenes and
    // the first scene.
    void Launch() {
        forgetRun();
        test::LaunchGame(saves);
    }
    // The player quits (the game saves on the way out) and starts the game again.
    void Relaunch() {
        Engine::Get().Shutdown();
        runner.reset();
        Engine::Reset();
        UseFrameTime(1.0f / 60.0f);
        Launch();
    }
    // Runs until the loading screen has gone and what it loaded has started; false when it never goes.
    bool StartedUp() {
        const bool gone = runner->RunUntil([] { return GameObject::FindGlobal("InitScript") == nullptr; }, 600);
        Frames(2);
        return gone;
    }
    // The level's board once it takes moves, or null.
    PetBoard* BoardInPlay() {
        runner->RunUntil([] { return test::LevelBoardInPlay() != nullptr; }, 600);
        return test::LevelBoardInPlay();
    }
    // Level 1's tutorial as a new player meets it: its two taught drags made with the pointer, then its bubble's
    // continue button pressed; the rest of the level is free play.
    void TakeLevelOneTutorial(PetBoard& board) {
        for (const auto& [from, to] : {std::pair<TutorialPoint, TutorialPoint>{{2, 5}, {2, 3}}, {{0, 2}, {4, 2}}}) {
            const int32_t moves = board.MovesLeft();
            SlideOnBoard(*runner, board, from, to);
            ASSERT_TRUE(runner->RunUntil([&] { return board.MovesLeft() == moves - 1 && board.AtRest(); }, 1200))
                << "the taught drag was not taken";
            Frames(5);  // the next turn's commands reach the board
        }
        ASSERT_FALSE(board.matchingEnabled) << "the last turn waits for its continue button";
        GUITutorialCont* cont = GUITutorialCont::Instance();
        ASSERT_TRUE(cont && cont->tutorialBubble);
        Frames(30);
        Tap(cont->tutorialBubble->gameObject()->Find("ButtonTextCont/ContinueButton"));
        ASSERT_TRUE(board.matchingEnabled);
        EXPECT_TRUE(GameManager::Instance()->IsTutorialDone(Constants::FIRST_LEVEL));
        Frames(60);  // the bubble and the dimming go
    }
    AutoPlayResult Play(PetBoard& board) {
        AutoPlayer player(*runner, Camera::main(), kSeed);
        return player.Play(board, kPlayFrames);
    }
    static GUIWindow* Window(const char* name) {
        GameObject* g = GameObject::FindGlobal(std::string("/GUI/GUIWindowContainer/") + name);
        return g ? g->GetComponent<GUIWindow>() : nullptr;
    }
    bool WaitShown(const char* name, int frames = 600) {
        return runner->RunUntil(
            [name] {
                GUIWindow* w = Window(name);
                return w && w->isShown;
            },
            frames);
    }
    // A press and a release on the object through the interface camera, as a finger would.
    void Tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        Camera* cam = GameObject::FindGlobal("GUICamera")->GetComponent<Camera>();
        const Vector3 p = cam->WorldToScreenPoint(g->position());
        const int32_t f = runner->frame();
        runner->Script({{ScriptedInput::Press, f, 0, {p.x, p.y}}, {ScriptedInput::Release, f + 1, 0, {p.x, p.y}}});
        Frames(3);
    }
    static MapController* Map() {
        GameObject* g = GameObject::FindGlobal(MapManager::kControllerPath);
        return g ? g->GetComponent<MapController>() : nullptr;
    }
    static bool MapShown() {
        const MapController* c = Map();
        return c && c->mapCamera && c->mapCamera->cam && c->mapCamera->cam->enabled();
    }
    static int32_t StoredStars(int32_t levelId) { return GameManager::Instance()->GetLevel(1, levelId)->stars; }

    // From the loading screen into level 1 and through its win to the end window: the result.
    AutoPlayResult NewPlayerWinsLevelOne() {
        Launch();
        EXPECT_TRUE(StartedUp());
        EXPECT_EQ(Map(), nullptr) << "a new player meets level 1 first, not the map";
        PetBoard* board = BoardInPlay();
        if (board == nullptr) {
            ADD_FAILURE() << "level 1 never took moves";
            return {};
        }
        TakeLevelOneTutorial(*board);
        AutoPlayResult r = Play(*board);
        EXPECT_TRUE(r.won) << r.Line();
        EXPECT_TRUE(WaitShown(EndGameWindow::kName));
        return r;
    }

    std::filesystem::path saves;

  private:
    static void forgetRun() { test::ForgetRunStatics(); }
};

TEST_F(EndToEndTest, ANewPlayerWinsLevelOneGoesOnFromTheMapAndARestartKeepsTheWin) {
    const AutoPlayResult r = NewPlayerWinsLevelOne();
    ASSERT_TRUE(r.won);
    ASSERT_GE(r.stars, 1);
    EXPECT_EQ(StoredStars(1), r.stars);
    Frames(60 * 4);  // the count-up, the stars and the buttons
    Tap(GameObject::FindGlobal("/GUI/GUIWindowContainer/EndGameWindow/WindowCont/Content/NextCont/Button"));
    // The map is loaded now, behind the loading text, and opens the next level's start window.
    ASSERT_TRUE(WaitShown("StartGameWindow"));
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Window("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, 2);
    EXPECT_FALSE(Window(EndGameWindow::kName)->isShown);
    EXPECT_EQ(GameObject::FindGlobal("/Game/BoardInitializer"), nullptr);  // the level has gone
    EXPECT_NE(Map()->levelController->Button(2), nullptr);
    EXPECT_EQ(GameManager::Instance()->Lives(), Constants::MAX_LIVES);

    Relaunch();
    ASSERT_TRUE(StartedUp());
    // A returning player: the map, with the win.
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(GameObject::FindGlobal("/Game/BoardInitializer"), nullptr);
    EXPECT_EQ(StoredStars(1), r.stars);
    ASSERT_NE(Map()->levelController->Button(2), nullptr);
    EXPECT_EQ(Map()->levelController->Button(2)->currentState, MapLevel::State::Current);
    MapLevelInner* first = Map()->levelController->Button(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelText->text(), "1");
    EXPECT_EQ(first->currentStars, r.stars);
}

TEST_F(EndToEndTest, AWinIsKeptWhenTheGameIsKilledOneFrameAfterTheEndWindow) {
    ASSERT_TRUE(test::RunAndKill([&](const auto& ready) {
        const AutoPlayResult r = NewPlayerWinsLevelOne();
        if (!r.won || !Window(EndGameWindow::kName)->isShown) return;
        Frames(1);
        // What the frame handed to the writer thread is on the device once its write is done.
        Prefs::WaitForSaves();
        ready();
    })) << "the first run did not reach the end window";

    // The next start: a player past level 1's tutorial reaches the map, and the record holds the win.
    Launch();
    ASSERT_TRUE(StartedUp());
    EXPECT_GE(StoredStars(1), 1);
    EXPECT_GT(GameManager::Instance()->Crackers(), Constants::STARTING_CRACKERS);
    EXPECT_TRUE(GameManager::Instance()->CanLevelBeUpdated(1, 2));  // level 2 is open
    EXPECT_NE(Map(), nullptr);
    EXPECT_EQ(GameObject::FindGlobal("/Game/BoardInitializer"), nullptr);
}

// The same win with the game server on: it reaches the server's record, and a second device of the same player
// (a fresh data folder that knows the player's credential, as after a social login) gets it on its first sync.
TEST_F(EndToEndTest, ANewPlayersWinReachesTheServerAndASecondDeviceGetsItOnItsFirstSync) {
    test::GameServer::Options options;
    std::string problem;
    options.rules = test::RecordRules::FromTables(ZB_SOURCE_DIR "/data/tables", problem);
    test::GameServer server(options);
    ASSERT_TRUE(server.running());
    ConnectionManager::UseServer(server.Url(), server.caFile());
    ConnectionManager::LinkGameFlow();
    struct Unlink {
        ~Unlink() {
            GameFlowServices::LinkServer({});
            ConnectionManager::UseServer("", "");
        }
    } unlink;
    // The server's stars for level 1 of the player's record (0 when it has none).
    auto serverStars = [&](int64_t userId) {
        const auto record = server.Record(userId);
        const JsonValue* maps = record ? record->AsObject().Find("maps") : nullptr;
        const JsonValue* main = maps && maps->IsObject() ? maps->AsObject().Find("1") : nullptr;
        if (main && main->IsArray())
            for (const JsonValue& level : main->AsArray())
                if (level.IsObject() && test::IntOf(level.AsObject(), "id") == 1)
                    return test::IntOf(level.AsObject(), "stars");
        return 0;
    };
    // Frames with a little real time for the network between them.
    auto waitFor = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            WebRequest::WaitForActivity(5);
            Frames(1);
        }
        return done();
    };

    const AutoPlayResult r = NewPlayerWinsLevelOne();
    ASSERT_TRUE(r.won);
    ASSERT_TRUE(waitFor([] { return MobilePrefs::Instance().IsUserRegistered(); }));
    const int64_t userId = MobilePrefs::Instance().UserId();
    const std::string authHash = MobilePrefs::Instance().AuthHash();
    const std::string firstDevice = MobilePrefs::Instance().DeviceHash();
    ASSERT_TRUE(waitFor([&] { return serverStars(userId) == r.stars; })) << "the server never got the win";
    ASSERT_TRUE(waitFor([] { return MobilePrefs::Instance().LocalHistory().empty(); }));

    // The second device: its own data folder and device hash, the player's id and credential.
    Engine::Get().Shutdown();
    runner.reset();
    Engine::Reset();
    UseFrameTime(1.0f / 60.0f);
    saves = folder / "second-device";
    Prefs::Close();
    Prefs::Open(saves);
    MobilePrefs::ForgetInstance();
    MobilePrefs::Instance().SetIsUserRegistered(true);
    MobilePrefs::Instance().SetUserId(userId);
    MobilePrefs::Instance().SetAuthHash(authHash);
    ASSERT_NE(MobilePrefs::Instance().DeviceHash(), firstDevice);
    Prefs::WaitForSaves();
    Launch();
    ASSERT_TRUE(StartedUp());
    ASSERT_TRUE(waitFor([] {
        ConnectionManager* cm = ConnectionManager::Existing();
        return cm && cm->IsSynchronized();
    }));
    EXPECT_EQ(StoredStars(1), r.stars);
    EXPECT_EQ(GameManager::Instance()->UserId(), userId);
    EXPECT_EQ(server.Devices(userId).size(), 2u);
    EXPECT_EQ(server.Users().size(), 1u);  // no second player was made
}

// Left from the pause window, straight from start-up: the map loads first, as for a level given up.
TEST_F(EndToEndTest, LevelOneLeftFromThePauseWindowOpensItsStartWindowOverTheMap) {
    Launch();
    ASSERT_TRUE(StartedUp());
    PetBoard* board = BoardInPlay();
    ASSERT_NE(board, nullptr);
    TakeLevelOneTutorial(*board);
    Frames(60);  // the board's bars are in
    Tap(GameObject::FindGlobal("/GUI/BoardUI")->FindDeep("PauseButton"));
    ASSERT_TRUE(WaitShown("PauseWindow"));
    Frames(30);
    Tap(GameObject::FindGlobal("/GUI/GUIWindowContainer/PauseWindow/WindowCont/LeaveButton"));
    ASSERT_TRUE(WaitShown("StartGameWindow"));
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Window("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, 1);
    EXPECT_EQ(GameObject::FindGlobal("/Game/BoardInitializer"), nullptr);
}

TEST_F(EndToEndTest, ALostLevelOneIsGivenUpIntoItsStartWindowOverTheMap) {
    WriteLevels(3, 60);  // the two taught moves and one more: never enough
    Launch();
    ASSERT_TRUE(StartedUp());
    PetBoard* board = BoardInPlay();
    ASSERT_NE(board, nullptr);
    TakeLevelOneTutorial(*board);
    const AutoPlayResult r = Play(*board);
    EXPECT_FALSE(r.won);
    ASSERT_TRUE(WaitShown("OutOfMovesWindow"));
    Frames(30);
    Tap(GameObject::FindGlobal("/GUI/GUIWindowContainer/OutOfMovesWindow")->FindDeep("CloseButton"));
    ASSERT_TRUE(WaitShown("StartGameWindow"));
    // Straight from start-up there was no map: it came first, and the start window is over it.
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Window("StartGameWindow")->GetComponent<StartGameWindow>()->levelId, 1);
    EXPECT_FALSE(Window("OutOfMovesWindow")->isShown);
    EXPECT_EQ(GameManager::Instance()->Lives(), Constants::MAX_LIVES);  // start-up took none
    EXPECT_EQ(StoredStars(1), 0);
}

}  // namespace
}  // namespace zb
