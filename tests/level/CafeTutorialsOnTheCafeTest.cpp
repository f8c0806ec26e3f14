// The cafe's tutorials played on the real cafe, its pets, panel, bars, hub, end window and accessories window,
// through the scripted pointer; every moment a tutorial hears comes from the cafe itself, and each tutorial's table
// (tests/level/CafeTutorialTables.h) is walked alongside: the moments the cafe sends reach the rows, whose commands
// must be among what the cafe heard (the cafe's own commands around them) and whose bubble, step, done mark and
// mood must be what the run leaves. The first visit: the rescue window's command opens the cafe, Daisy is tapped
// through the highlight, the food dragged onto her, the wash scrubbed on with fifteen foam blobs, and the last
// bubble takes the player back to the map. Playing: a free action dragged onto her, the panel closed, and the bar's
// pet button, clicked through the circle's hole, ends the lesson. The crackers over the end window's wins, the
// happiness reset at a board's start, and the top hat given its price, bought in the accessories window and put on.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardTutorial.h"
#include "config/PetsProgInfo.h"
#include "core/EventManager.h"
#include "core/WindowEvent.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Collider.h"
#include "gui/PetAccTutorial.h"
#include "gui/PetCrackersTutorial.h"
#include "gui/PetPlayTutorial.h"
#include "gui/PetUnlockTutorial.h"
#include "gui/ResetHappinessTutorial.h"
#include "level/EndGameWindow.h"
#include "level/InitScript.h"
#include "meta/AccessoriesWindow.h"
#include "meta/AccessoryIcon.h"
#include "meta/CafeController.h"
#include "meta/CafePet.h"
#include "meta/MapBars.h"
#include "meta/MapController.h"
#include "meta/MapManager.h"
#include "meta/MapScene.h"
#include "meta/PetUI.h"
#include "tests/level/CafeTutorialFixture.h"
#include "tests/level/CafeTutorialTables.h"
#include "tests/support/LevelScene.h"

namespace zb::test {
namespace {

using C = Constants;
using R = GUITutorials;

class RealCafeTutorialTest : public CafeTutorialTest {
  protected:
    void SetUp() override {
        CafeTutorialTest::SetUp();
        auto list = std::make_shared<std::vector<std::shared_ptr<C::PetsProgInfo>>>();
        list->push_back(std::make_shared<C::PetsProgInfo>(100, 1, 10, 100, 250));
        BJSerializer ser;
        C::PetsProgInfo::BinarySerializeList(ser, list);
        WriteResource("Constants_PET_PROGRESSION", ser.Bytes());
        C::clearPET_PROGRESSIONCache();
    }
    // Levels up to `highest` open, Daisy rescued once the tutorials are set up (as the band-aid flow does it), and
    // the map scene's world, panel, bars and hub.
    void BuildCafe(int32_t highest) {
        UnlockUpTo(highest);
        SetMood(300, C::PET_STATE_NONE);
        GUITutorials::Instance();
        auto pet = gm->GetPet(1);
        pet->isUnlocked = true;
        gm->UpdatePet(pet);
        world = MapScene::BuildWorld(MapScene::MakeLayout());
        GameObject* camObj = world->Find("MapController");
        map = camObj->GetComponent<MapController>();
        cafe = camObj->GetComponent<CafeController>();
        panel = PetUI::Build(gui);
        bars = MapBars::Build(gui);
        MapManager::restoreOnCreate = false;
        GameObject::Create(MapManager::kName)->AddComponent<MapManager>();
        MapManager::restoreOnCreate = true;
        Frames(2);
    }
    void TearDown() override {
        MapManager::restoreOnCreate = true;
        CafeTutorialTest::TearDown();
    }
    // The end-of-level window over the cafe's interface, as the map shows it after a level.
    void BuildEndWindow() {
        EndGameWindow::isAccessoriesTutorialActive = nullptr;
        EndGameWindow::Build(scene.gui, scene.bg);
        InitScript::MAP_STARTED = true;
        Frames(1);
    }
    // "Won L" or "Won L with C crackers": the level shown won in the end window, which hands it to the tutorials
    // once its stars are in.
    void WinInTheEndWindow(const std::string& what) {
        std::istringstream words(what);
        std::string verb, with;
        int32_t level = 0, crackers = 0;
        words >> verb >> level;
        if (words >> with) words >> crackers;
        EventManager::Instance()->TriggerEvent(EndWindowShow(WonLevel(C::MAP_MAIN, level, 1, 3, 800, crackers)));
        Seconds(5);
    }
    void TapScreen(Vector2 at) {
        const int32_t f = runner->frame();
        Script({{ScriptedInput::Press, f, 0, at}, {ScriptedInput::Release, f + 1, 0, at}}, 3);
    }

    Vector2 ScreenOfWorld(Vector3 w) const {
        const Vector3 p = map->mapCamera->cam->WorldToScreenPoint(w);
        return {p.x, p.y};
    }
    Vector2 OnDaisy(float dx, float dz) const {
        GameObject* m = cafe->Pet(1)->model();
        const auto* box = m->GetComponent<BoxCollider>();
        return ScreenOfWorld(m->TransformPoint(box->center + Vector3{dx, box->size.y / 2, dz}));
    }
    void Script(std::vector<ScriptedInput> s, int32_t frames) {
        runner->Script(std::move(s));
        Frames(frames);
    }
    // The panel's paid icon pressed and moved onto the pet; held on when `hold`.
    void DragPaidIcon(bool hold) {
        const Vector2 from = ScreenOf(panel->paidAction->gameObject());
        const Vector2 to = ScreenOf(panel->midCollider->gameObject());
        const int32_t f = runner->frame();
        std::vector<ScriptedInput> s{{ScriptedInput::Press, f, 0, from}};
        for (int32_t i = 1; i <= 12; ++i)
            s.push_back({ScriptedInput::Move, f + i, 0, from + (to - from) * (static_cast<float>(i) / 12)});
        if (!hold) s.push_back({ScriptedInput::Release, f + 13, 0, to});
        Script(std::move(s), 15);
    }

    // ---- the tables rerun on the real cafe
    // One step of a run: what the test does on the real cafe, the moments the cafe is to send the tutorials for it,
    // the table rows it covers (its moments, unless given: "Continue" for a bubble's button), and the state bits of
    // Daisy the cafe itself clears with it (a wash paid and done leaves her clean, which no injected moment does).
    struct RealStep {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> moments;
        std::vector<std::string> rows = {};
        int32_t cleared = 0;
        bool noRows = false;  // a moment the table's tutorial does not hear (the cafe opened for another lesson)
    };
    // What the real cafe sends of its own, with or without a tutorial: the panel's display and its commands to the
    // hub (the cutscene, the drag, the zoom and the cafe's hard lock), the questions of the bar to the hub and the
    // panel, the requests of the bar and of the windows to open the cafe or the accessories view, what the
    // accessories window has the view's pets wear, and the value updates of the record. A
    // tutorial's commands are found among them as a subsequence in order; whatever is left must be of these.
    static bool CafesOwn(const std::string& line) {
        for (const char* own :
             {"PetUI:Show", "PetUI:Progress", "PetUI:Hide", "PetUI:Is", "MapManager:Is", "MapManager:ToggleCafe",
              "MapManager:EnableCafe", "MapManager:ToggleAcc", "MapManager:PlayPetCutscene", "MapManager:ZoomBack",
              "MapManager:HardLockCafe", "MapManager:HardUnlockCafe", "MapManager:EnablePetDragging",
              "MapManager:PetCrackersAction", "MapManager:RestorePetUI", "MapManager:SetPetAccessories", "Value:"})
            if (line.rfind(own, 0) == 0) return true;
        return false;
    }
    // Whether `want` appears in `heard` in order with only the cafe's own commands between and around.
    static ::testing::AssertionResult TutorialsCommandsAmong(const std::vector<std::string>& heard,
                                                             const std::vector<std::string>& want) {
        size_t w = 0;
        std::vector<std::string> left;
        for (const std::string& line : heard) {
            if (w < want.size() && line == want[w])
                ++w;
            else
                left.push_back(line);
        }
        std::string all;
        for (const std::string& l : heard) all += "\n  " + l;
        if (w < want.size()) return ::testing::AssertionFailure() << "missing " << want[w] << "; heard:" << all;
        for (const std::string& l : left)
            if (!CafesOwn(l)) return ::testing::AssertionFailure() << "not the tutorial's: " << l << "; heard:" << all;
        return ::testing::AssertionSuccess();
    }
    // Whether a row may pass unplayed: a moment the real cafe does not send at that point, which gives nothing and
    // leaves the step (a cancelled drag, a second opening), or a repeat of the row just played.
    static bool Skippable(const CafeRow& r, const CafeRow* last, int32_t step) {
        if (last && r.what == last->what && r.now == last->now && r.next == last->next && r.step == last->step)
            return true;
        return r.now.empty() && r.next.empty() && (r.step < 0 || r.step == step);
    }
    // The step of a tutorial that counts them, -1 for one that does not.
    template <class T>
    static int32_t StepOf(const T* t) {
        if constexpr (requires { t->step; })
            return t->step;
        else
            return -1;
    }
    // Plays `steps` on the real cafe and walks the tutorial's table alongside: each step's moments are those the
    // cafe sent, the rows they reach give the tutorial's commands (checked among what the cafe heard) and what is
    // left afterwards (bubble, highlight, hands, step, done mark, Daisy's mood).
    template <class T>
    void RunOnTheCafe(const std::vector<CafeRow>& table, const std::vector<RealStep>& steps, T* t, int32_t id) {
        ASSERT_NE(t, nullptr);
        size_t at = 0;
        const CafeRow* last = nullptr;
        int32_t step = StepOf(t);
        int32_t cleared = 0;
        for (const RealStep& s : steps) {
            SCOPED_TRACE(s.name);
            TutorialHooks::notices.clear();
            bus->cafe.clear();
            s.act();
            const std::vector<std::string> heard = bus->cafe;
            EXPECT_EQ(MomentsHeard(), s.moments);
            std::vector<std::string> want;
            const std::vector<std::string> none;
            for (const std::string& row : s.noRows ? none : s.rows.empty() ? s.moments : s.rows) {
                while (at < table.size() && table[at].what != row) {
                    ASSERT_TRUE(Skippable(table[at], last, step))
                        << "row " << at << " (" << table[at].what << ") was not played and is not idle";
                    ++at;
                }
                ASSERT_LT(at, table.size()) << "no row for " << row;
                last = &table[at++];
                if (last->step >= 0) step = last->step;
                want.insert(want.end(), last->now.begin(), last->now.end());
                want.insert(want.end(), last->next.begin(), last->next.end());
            }
            EXPECT_TRUE(TutorialsCommandsAmong(heard, want));
            cleared |= s.cleared;
            if (!last) continue;
            EXPECT_EQ(BubbleText(), last->bubble);
            EXPECT_EQ(static_cast<bool>(cont->tutorialHighlight), last->highlight);
            EXPECT_EQ(HandsShown(), last->hands);
            if (last->step >= 0) {
                EXPECT_EQ(StepOf(t), last->step);
            }
            EXPECT_EQ(gm->IsTutorialDone(id), last->done);
            if (last->happiness >= 0) {
                EXPECT_EQ(gm->PetHappiness()->happiness, last->happiness);
            }
            if (last->state >= 0) {
                EXPECT_EQ(gm->GetPet(1)->state, last->state & ~cleared);
            }
        }
        for (; at < table.size(); ++at)
            EXPECT_TRUE(Skippable(table[at], last, step)) << "row " << at << " (" << table[at].what << ") not played";
    }

    GameObject* world = nullptr;
    MapController* map = nullptr;
    CafeController* cafe = nullptr;
    PetUI* panel = nullptr;
    MapBars* bars = nullptr;
};

class PetUnlockTutorialCafeTest : public RealCafeTutorialTest {
  protected:
    void SetUp() override {
        RealCafeTutorialTest::SetUp();
        BuildCafe(2);
    }
    PetUnlockTutorial* Unlock() { return Tutorial<PetUnlockTutorial>(R::TUTORIAL_PET_UNLOCK); }
};

TEST_F(PetUnlockTutorialCafeTest, FeedingWashingAndBackToTheMapOnTheRealCafe) {
    PetUnlockTutorial* t = Unlock();
    ASSERT_NE(t, nullptr);
    const int32_t crackers = gm->Crackers();
    std::vector<Vector2> spots;
    const std::vector<RealStep> steps = {
        // The rescue window's "OK" queues the cafe; the hub opens it and tells the tutorials.
        {"the cafe opened",
         [&] {
             EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "EnableCafe", 0.0f));
             Seconds(1.0f);
             EXPECT_TRUE(cafe->IsEnabled());
             EXPECT_TRUE(cafe->IsPreventMovement());  // the tutorial's lock: taps only
         },
         {"PetCafeOpen"}},
        // A tap on Daisy through the highlight's hole.
        {"Daisy tapped",
         [&] {
             TapScreen(ScreenOfWorld(cafe->GetPetGlobalPos(1)));
             ASSERT_TRUE(panel->isShown) << "the tap did not reach the cafe";
             EXPECT_TRUE(panel->preventClose);
             EXPECT_EQ(panel->actionId, C::PET_CRACKERS_ACTION_FEED);
             Seconds(0.6f);
         },
         {"PetSelected"}},
        {"the food dragged onto her",
         [&] {
             DragPaidIcon(false);
             ASSERT_TRUE(runner->RunUntil([&] { return t->step == 4; }, 60 * 10)) << "the meal never ended";
             Seconds(0.5f);
         },
         {"PetActionStarted", "PetActionFinished"}},
        {"continue to the wash",
         [&] {
             tapContinue();
             Seconds(0.6f);
             ASSERT_TRUE(panel->isShown);
             EXPECT_EQ(panel->actionId, C::PET_CRACKERS_ACTION_WASH);
         },
         {"PetSelected"},
         {"Continue"}},
        // The wash: dropped and held on, then scrubbed.
        {"the wash scrubbed on",
         [&] {
             DragPaidIcon(true);
             ASSERT_TRUE(cafe->PetDraggingEnabled());
             for (float dz : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
                 for (float dx : {-0.48f, -0.16f, 0.16f, 0.48f}) spots.push_back(OnDaisy(dx, dz));
             for (size_t i = 0; i < spots.size() && cafe->PetDraggingEnabled(); ++i) {
                 runner->Script({{ScriptedInput::Move, runner->frame(), 0, spots[i]}});
                 Frames(8);
             }
             EXPECT_FALSE(cafe->PetDraggingEnabled());
             EXPECT_EQ(t->step, 6);
             runner->Script({{ScriptedInput::Release, runner->frame(), 0, spots.back()}});
             ASSERT_TRUE(runner->RunUntil([&] { return t->step == 7; }, 60 * 6)) << "the wash never ended";
             Seconds(0.5f);
         },
         {"PetActionDragStarted", "PetActionStarted", "PetActionFinished"},
         {},
         C::PET_STATE_DIRTY},
        {"continue back to the map",
         [&] {
             tapContinue();
             Seconds(1.0f);
         },
         {"MapOpen"},
         {"Continue"}},
    };
    RunOnTheCafe(CafeTables::Unlock(), steps, t, R::TUTORIAL_PET_UNLOCK);
    const auto prog = GameUtils::GetPetsProgression();
    ASSERT_TRUE(prog);
    EXPECT_EQ(gm->Crackers(), crackers - 2 * prog->actionCost);
    EXPECT_FALSE(cafe->IsEnabled());
    EXPECT_TRUE(map->isEnabled);
}

class PetPlayTutorialCafeTest : public RealCafeTutorialTest {
  protected:
    void SetUp() override {
        RealCafeTutorialTest::SetUp();
        Done(R::TUTORIAL_PET_UNLOCK);
        BuildCafe(5);
    }
    PetPlayTutorial* Play() { return Tutorial<PetPlayTutorial>(R::TUTORIAL_PET_PLAY); }
    // A free action's icon of the panel dragged onto the pet and let go.
    void DragFreeIcon(const char* id) {
        const Vector2 from = ScreenOf(panel->gameObject()->FindDeep(id));
        const Vector2 to = ScreenOf(panel->midCollider->gameObject());
        const int32_t f = runner->frame();
        std::vector<ScriptedInput> s{{ScriptedInput::Press, f, 0, from}};
        for (int32_t i = 1; i <= 12; ++i)
            s.push_back({ScriptedInput::Move, f + i, 0, from + (to - from) * (static_cast<float>(i) / 12)});
        s.push_back({ScriptedInput::Release, f + 13, 0, to});
        Script(std::move(s), 15);
    }
};

TEST_F(PetPlayTutorialCafeTest, AFreeActionThenThePetButtonBackToTheMap) {
    PetPlayTutorial* t = Play();
    ASSERT_NE(t, nullptr);
    const int32_t crackers = gm->Crackers();
    const std::vector<RealStep> steps = {
        {"the cafe opened",
         [&] {
             EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "EnableCafe", 0.0f));
             Seconds(1.0f);
         },
         {"PetCafeOpen"}},
        {"Daisy tapped",
         [&] {
             TapScreen(ScreenOfWorld(cafe->GetPetGlobalPos(1)));
             ASSERT_TRUE(panel->isShown) << "the tap did not reach the cafe";
             EXPECT_FALSE(panel->isPaidAction);  // the lesson made her happy: the free actions
             Seconds(0.6f);
         },
         {"PetSelected"}},
        {"the bone dragged onto her",
         [&] {
             DragFreeIcon("4");
             ASSERT_TRUE(runner->RunUntil([&] { return t->step == 3; }, 60 * 10)) << "the bone was never finished";
             Seconds(0.5f);
             EXPECT_EQ(gm->Crackers(), crackers);  // free
         },
         {"PetActionStarted", "PetActionFinished"}},
        {"continue",
         [&] {
             tapContinue();
             Seconds(0.6f);
             ASSERT_TRUE(panel->isShown);
         },
         {"PetSelected"},
         {"Continue"}},
        // The panel closed: the lesson points at the bar's pet button, the one way back to the map.
        {"the panel closed",
         [&] {
             Tap(panel->gameObject()->Find("CloseButton"));
             Seconds(0.6f);
         },
         {"PetDeselected"}},
        // Clicked through the circle's hole, as a player does.
        {"the pet button clicked",
         [&] {
             GameObject* button = bars->gameObject()->FindDeep("PetButton");
             ASSERT_NE(button, nullptr);
             Tap(button);
             Seconds(1.0f);
         },
         {"MapOpen"}},
    };
    RunOnTheCafe(CafeTables::Play(), steps, t, R::TUTORIAL_PET_PLAY);
    EXPECT_FALSE(cafe->IsEnabled());
    EXPECT_TRUE(map->isEnabled);
    EXPECT_FALSE(map->isPreventMovement);
}

// ------------------------------------------------------------------------------------------------ crackers

class PetCrackersTutorialCafeTest : public RealCafeTutorialTest {
  protected:
    void SetUp() override {
        RealCafeTutorialTest::SetUp();
        Done(R::TUTORIAL_PET_UNLOCK);
        BuildCafe(4);
        BuildEndWindow();
    }
};

TEST_F(PetCrackersTutorialCafeTest, TheEndWindowOverTheCafeHandsItsWinsToTheLesson) {
    auto* t = Tutorial<PetCrackersTutorial>(R::TUTORIAL_PET_CRACKERS);
    ASSERT_NE(t, nullptr);
    std::vector<CafeRow> table;
    std::vector<RealStep> steps;
    for (const CafeTables::CrackersRow& r : CafeTables::Crackers()) {
        table.push_back({r.what, {}, {}, r.bubble, !r.bubble.empty(), 0, -1, r.done});
        const std::string what = r.what;
        if (what == "Continue")
            steps.push_back({r.what, [&] { tapContinue(); }, {}, {what}});
        else
            steps.push_back({r.what, [this, what] { WinInTheEndWindow(what); }, {}, {what}});
    }
    RunOnTheCafe(table, steps, t, R::TUTORIAL_PET_CRACKERS);
    EXPECT_FALSE(t->isShown);
}

// ------------------------------------------------------------------------------------------------ happiness reset

class ResetHappinessTutorialCafeTest : public RealCafeTutorialTest {
  protected:
    void SetUp() override {
        RealCafeTutorialTest::SetUp();
        Done(R::TUTORIAL_PET_UNLOCK);
        Done(R::TUTORIAL_PET_PLAY);
        BuildCafe(20);  // past the levels that teach power-ups at their start
        SetMood(900, C::PET_STATE_NONE);
    }
};

TEST_F(ResetHappinessTutorialCafeTest, TheBoardsStartEmptiesTheMoodTheCafeShows) {
    auto* t = Tutorial<ResetHappinessTutorial>(R::TUTORIAL_RESET_HAPPINESS);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(BoardTutorialListener::installed, nullptr);
    const std::vector<RealStep> steps = {
        {"level 20 started by the board",
         [&] {
             BoardTutorialListener::installed->OnGameInit(C::MAP_MAIN, 20);
             Frames(2);
         },
         {},
         {"Start 20"}},
        // Started again, it has run: the mood set since stays.
        {"level 19 started by the board",
         [&] {
             SetMood(500, C::PET_STATE_NONE);
             bus->cafe.clear();
             BoardTutorialListener::installed->OnGameInit(C::MAP_MAIN, 19);
             Frames(2);
         },
         {},
         {"Start 19"}},
    };
    RunOnTheCafe(CafeTables::ResetHappiness(), steps, t, R::TUTORIAL_RESET_HAPPINESS);
}

// ------------------------------------------------------------------------------------------------ accessories

class PetAccTutorialCafeTest : public RealCafeTutorialTest {
  protected:
    void SetUp() override {
        RealCafeTutorialTest::SetUp();
        Done(R::TUTORIAL_PET_UNLOCK);
        Prefs::DeleteKey(PetAccTutorial::kPriceGivenKey);
        BuildCafe(3);
        window = AccessoriesWindow::Build(gui);
        BuildEndWindow();
        gm->SetCoins(10);
        auto acc = gm->GetPetAccessories(1);
        acc->accessoriesOwned = {2};
        acc->accessoriesActive = {2};
        gm->UpdatePetAccessories(acc);
        Frames(1);
    }
    AccessoryIcon* Hat() const {
        for (const Handle<AccessoryIcon>& i : window->accessories)
            if (i && i->accId == 1) return i.get();
        return nullptr;
    }
    AccessoriesWindow* window = nullptr;
};

TEST_F(PetAccTutorialCafeTest, TheHatGivenItsPriceBoughtInTheWindowAndPutOnInTheCafe) {
    auto* t = Tutorial<PetAccTutorial>(R::TUTORIAL_ACCESSORIES);
    ASSERT_NE(t, nullptr);
    std::vector<CafeRow> table;
    for (const CafeTables::AccRow& r : CafeTables::Acc()) table.push_back(r.row);
    const std::vector<RealStep> steps = {
        {"level 2 won", [&] { WinInTheEndWindow("Won 2"); }, {}, {"Won 2"}},
        {"the cafe opened",
         [&] {
             Send(EndGameWindow::kName, "Hide", false);
             EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "EnableCafe", 0.0f));
             Seconds(1.0f);
             ASSERT_TRUE(cafe->IsEnabled());
         },
         {"PetCafeOpen"},
         {},
         0,
         true},
        {"the accessories view opened",
         [&] {
             EventManager::Instance()->QueueEvent(WindowEvent(MapManager::kName, "ToggleAcc", 0.0f));
             Seconds(1.5f);
             EXPECT_EQ(gm->Coins(), 60);  // the hat's price given
         },
         {"AccessoriesWindow"}},
        {"the hat tapped",
         [&] {
             AccessoryIcon* hat = Hat();
             ASSERT_NE(hat, nullptr);
             Tap(hat->gameObject());
             Frames(2);
             // Bought with the coins given, and worn.
             EXPECT_EQ(gm->Coins(), 10);
             EXPECT_EQ(gm->GetPetAccessories(1)->accessoriesOwned, (std::vector<int32_t>{2, 1}));
             EXPECT_EQ(gm->GetPetAccessories(1)->accessoriesActive, std::vector<int32_t>{1});
         },
         {"AccessoryBoughtTutorial"}},
        {"a second later", [&] { Seconds(1.1f); }, {}, {"Wait 1.1"}},
        {"continue", [&] { tapContinue(); }, {}, {"Continue"}},
    };
    RunOnTheCafe(table, steps, t, R::TUTORIAL_ACCESSORIES);
    EXPECT_EQ(gm->Coins(), 10);
}

}  // namespace
}  // namespace zb::test
