// The fixture of the cafe tutorials' tests: the level flow's fixture (its FlowRecorder hears the commands the
// tutorials give the cafe) with the tutorial container in the interface, a main map of levels 1 to 30 in a chain, and
// pet 1 whose top hat costs 50 coins and unlocks at level 2; the moments the cafe sends are sent as the cafe sends
// them (tests/level/CafeTutorialsOnTheCafeTest.cpp plays the same tables on the real cafe). A step is a line of a
// table (tests/level/CafeTutorialTables.h): what happens ("PetCafeOpen" and the other moments the cafe sends,
// "Continue" for the shown bubble's button tapped with the scripted pointer, "Won L", "Won L with C crackers",
// "Start L", "Wait S") and what it leaves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameData.h"
#include "game/GameUtils.h"
#include "gui/GUITutorialCont.h"
#include "gui/GUITutorials.h"
#include "gui/TutorialBoardHand.h"
#include "gui/TutorialBubble.h"
#include "gui/TutorialHighlight.h"
#include "level/TutorialHooks.h"
#include "platform/AnalyticsManager.h"
#include "platform/AudioMgr.h"
#include "tests/level/LevelFlowFixture.h"

namespace zb::test {

// What one step was heard to send: at once (before the step returned, or in the frame of the tap), and on the
// frame after.
struct CafeHeard {
    std::vector<std::string> now, next;
};

// One line of a tutorial's table. `bubble` is the text of the bubble left shown ("" for none); `step` is checked
// when not -1; `happiness` and `state` are pet 1's mood in the record afterwards (-1: not checked).
struct CafeRow {
    std::string what;
    std::vector<std::string> now, next;
    std::string bubble;
    bool highlight = false;
    int hands = 0;
    int32_t step = -1;
    bool done = false;
    int32_t happiness = -1;
    int32_t state = -1;
};

class CafeTutorialTest : public LevelFlowTest {
  protected:
    using R = GUITutorials;
    using C = Constants;

    void SetUp() override {
        LevelFlowTest::SetUp();
        std::vector<std::shared_ptr<Level>> levels;
        for (int32_t id = 1; id <= 30; ++id) levels.push_back(MakeLevel(id, 1, id - 1));
        WriteMaps({MakeMap(C::MAP_MAIN, levels)});
        WritePets({{1, {{2, 3}}}});
        GUITutorials::Reset();
        AnalyticsManager::Instance().clearCalls();
        TutorialHooks::Clear();
        cont = GUITutorialCont::Build(gui);
        Frames(1);
    }
    void TearDown() override {
        GameUtils::SetGameActive(false);
        LevelFlowTest::TearDown();
    }

    // Levels 1 .. n-1 won: level n is the highest unlocked of the main map.
    void UnlockUpTo(int32_t n) {
        for (int32_t id = 1; id < n; ++id) {
            auto r = gm->GetLevel(C::MAP_MAIN, id);
            r->stars = 3;
            gm->UpdateLevel(r);
        }
    }
    void Done(int32_t id) { gm->data.tutorialsDone.push_back(id); }
    void SetMood(int32_t happiness, int32_t state) {
        auto h = gm->PetHappiness()->Copy();
        h->happiness = happiness;
        gm->SetPetHappiness(h);
        auto pet = gm->GetPet(1);
        pet->state = state;
        gm->UpdatePet(pet);
        Frames(1);
    }
    // As a relaunch leaves the game: the record read back from the store, the registry and its tutorials made anew.
    void Restart() {
        gm->SaveNow();
        GUITutorials::Reset();
        gm->Restore();
        Frames(1);
    }
    static bool Analytics(const std::string& call) {
        const auto& c = AnalyticsManager::Instance().calls();
        return std::find(c.begin(), c.end(), call) != c.end();
    }

    // The text of the bubble shown, "" for none.
    std::string BubbleText() const {
        TutorialBubble* b = cont->tutorialBubble.get();
        if (!b) return "";
        return b->callback ? b->bubbleTextButton->text() : b->bubbleTextNormal->text();
    }
    // The interface hands on show (a hand going away fades out first).
    int HandsShown() const {
        int n = 0;
        for (auto* h : cont->gameObject()->GetComponentsInChildren<TutorialGUIHand>())
            if (h->IsShown()) ++n;
        return n;
    }

    CafeHeard Do(const std::string& what) {
        CafeHeard h;
        bus->cafe.clear();
        std::istringstream words(what);
        std::string verb;
        words >> verb;
        if (verb == "Continue") {
            tapContinue();
        } else if (verb == "Won") {
            LevelDoneInfo res;
            res.mapId = C::MAP_MAIN;
            words >> res.levelId;
            std::string with;
            if (words >> with) words >> res.crackers;
            cont->OnGameEnded(res);
        } else if (verb == "Start") {
            int32_t levelId = 0;
            words >> levelId;
            cont->OnGameInit(C::MAP_MAIN, levelId);
        } else if (verb == "Wait") {
            float s = 0;
            words >> s;
            Seconds(s);
            h.next = bus->cafe;
            return h;
        } else {
            EXPECT_TRUE(SendMoment(what)) << what;
        }
        h.now = bus->cafe;
        bus->cafe.clear();
        Frames(1);
        h.next = bus->cafe;
        return h;
    }

    // Runs the table; `tutorial` is the one whose step the rows give.
    template <class T>
    void Run(const std::vector<CafeRow>& rows, T* tutorial, int32_t id) {
        ASSERT_NE(tutorial, nullptr);
        for (size_t i = 0; i < rows.size(); ++i) {
            const CafeRow& r = rows[i];
            SCOPED_TRACE("row " + std::to_string(i) + ": " + r.what);
            const CafeHeard h = Do(r.what);
            EXPECT_EQ(h.now, r.now);
            EXPECT_EQ(h.next, r.next);
            EXPECT_EQ(BubbleText(), r.bubble);
            EXPECT_EQ(static_cast<bool>(cont->tutorialHighlight), r.highlight);
            EXPECT_EQ(HandsShown(), r.hands);
            if (r.step >= 0) {
                EXPECT_EQ(tutorial->step, r.step);
            }
            EXPECT_EQ(gm->IsTutorialDone(id), r.done);
            if (r.happiness >= 0) {
                EXPECT_EQ(gm->PetHappiness()->happiness, r.happiness);
            }
            if (r.state >= 0) {
                EXPECT_EQ(gm->GetPet(1)->state, r.state);
            }
        }
    }

    template <class T>
    T* Tutorial(int32_t id) const {
        TutorialData* d = GUITutorials::Instance().GetTutorial(id);
        return d ? dynamic_cast<T*>(d->tutorial.get()) : nullptr;
    }

    static bool IsCafeMoment(const std::string& moment) {
        static const std::vector<std::string> moments = {"PetCafeOpen",       "MapOpen",
                                                         "PetSelected",       "PetActionDragStarted",
                                                         "PetActionStarted",  "PetActionCancelProgress",
                                                         "PetActionFinished", "PetDeselected",
                                                         "AccessoriesWindow", "AccessoryBoughtTutorial"};
        return std::find(moments.begin(), moments.end(), moment) != moments.end();
    }
    // The cafe's moments the tutorials were told of since the notices were last cleared, in order.
    static std::vector<std::string> MomentsHeard() {
        std::vector<std::string> out;
        for (const std::string& n : TutorialHooks::notices) {
            const std::string name = n.substr(0, n.find('('));
            if (IsCafeMoment(name)) out.push_back(name);
        }
        return out;
    }

    // The moments the cafe and its windows send the tutorials: "AccessoriesWindow" is a window opened, every other
    // one a button pressed. False for a word that is none of them.
    static bool SendMoment(const std::string& moment) {
        if (!IsCafeMoment(moment)) return false;
        if (moment == "AccessoriesWindow")
            TutorialHooks::OnWindowOpen(moment, 0);
        else
            TutorialHooks::OnButtonClick(moment, 0);
        return true;
    }

    GUITutorialCont* cont = nullptr;

    // The shown bubble's continue button, pressed and released with the scripted pointer once the bubble is in;
    // what was sent up to the frame its callback ran counts as sent at once.
    void tapContinue() {
        Handle<TutorialBubble> b = cont->tutorialBubble;
        ASSERT_TRUE(b && b->callback) << "no bubble waits for its continue button";
        Seconds(0.5f);
        bus->cafe.clear();
        GameObject* button = b->gameObject()->Find("ButtonTextCont/ContinueButton");
        ASSERT_NE(button, nullptr);
        const Vector2 at = ScreenOf(button);
        const int32_t f = runner->frame();
        runner->Script({{ScriptedInput::Press, f, 0, at}, {ScriptedInput::Release, f + 1, 0, at}});
        for (int i = 0; i < 6 && b && b->callback; ++i) Frames(1);
        ASSERT_FALSE(b && b->callback) << "the continue button was not pressed";
    }
};

}  // namespace zb::test
