// The fixture of the tests of windows that change the player's state (the shops, the rewards, the tutorials) and,
// through tests/level/LevelFlowFixture.h, of the level flow: the game tables written for the test, a fresh player in
// an in-memory store, a design-sized interface with its camera and dimming, commands over the bus, taps through the
// scripted pointer, and one fake of everything the windows talk to by commands (the board, the map, the other
// windows), which records what it hears.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/SafeEventListener.h"
#include "core/Sprintf.h"
#include "core/Utils.h"
#include "core/ValueUpdateEvent.h"
#include "core/WindowEvent.h"
#include "engine/base/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIItem.h"
#include "engine/ui/UIManager.h"
#include "game/ActionQueue.h"
#include "game/GameFlowServices.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "platform/AchievementsMgr.h"
#include "platform/AudioMgr.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/WindowFixture.h"

namespace zb::test {

// Hears every window command, value update and board command on the bus, in order, as
// "<target>:<action>(<param>,<param2>,<param3>,<param4>)", "Value:<type>" and "Board:<action>(<param>)", with the
// frame each came in. As the fake board it answers a command's callback with `answer`; as the fake map it answers
// "IsMapLoaded" with `mapLoaded` when that is set (a test with the real map leaves it unset).
//
// As the fake cafe it also keeps, in `cafe`, the commands to the cafe's receivers ("MapManager", "MenuUI", "PetUI")
// and the value updates with the fields the cafe reads, those that differ from their defaults in brackets:
// "MapManager:SetCafePetAccessories(param=1,ilist=[])", "MenuUI:ShowBotLeft(animate=false)", "Value:256".
class FlowRecorder : public SafeEventListener {
  public:
    std::vector<std::string> lines;
    std::vector<int32_t> frames;
    std::vector<std::string> cafe;
    bool answer = true;
    std::optional<bool> mapLoaded;

    void Awake() override {
        for (const char* name : {"WindowEvent", "ValueUpdateEvent", "BoardEvent"})
            EventManager::Instance()->AddListener(this, name);
    }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* b = dynamic_cast<const BoardEvent*>(&evt)) {
            add(Sprintf::s("Board:%s(%d)", b->action, b->param));
            if (b->callback) b->callback(answer);
        } else if (const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt)) {
            add("Value:" + std::to_string(v->type));
            cafe.push_back(Sprintf::s("Value:%d%s", v->type, v->animate ? "" : "(animate=false)"));
        } else if (const auto* e = dynamic_cast<const WindowEvent*>(&evt)) {
            if (e->name == "MapManager" || e->name == "MenuUI" || e->name == "PetUI") cafe.push_back(cafeLine(*e));
            if (e->name == "MapManager" && e->action == "IsMapLoaded" && mapLoaded) {
                if (e->callback) e->callback(*mapLoaded);
                return;
            }
            add(Sprintf::s("%s:%s(%d,%d,%d,%d)", e->name, e->action, e->param, e->param2, e->param3, e->param4));
        }
    }
    // The fixture's recorder, for the builders of test scenes (which outlive a test and must not hold its pointers).
    static FlowRecorder* Find() {
        GameObject* g = GameObject::FindGlobal("Fakes");
        return g ? g->GetComponent<FlowRecorder>() : nullptr;
    }

    // `what` is a whole line, or a line without its parameters ("Transition:Show").
    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return is(l, what); }));
    }
    bool Heard(const std::string& what) const { return Count(what) > 0; }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // The frame `what` was first heard in, -1 when never.
    int32_t FrameOf(const std::string& what) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (is(lines[i], what)) return frames[i];
        return -1;
    }
    // The commands sent to one name, in order, without the name.
    std::vector<std::string> To(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(name + ":", 0) == 0) out.push_back(l.substr(name.size() + 1));
        return out;
    }
    void Clear() {
        lines.clear();
        frames.clear();
        cafe.clear();
    }

  private:
    static std::string cafeLine(const WindowEvent& e) {
        std::string fields;
        auto field = [&](const std::string& f) { fields += (fields.empty() ? "" : ",") + f; };
        if (!e.animate) field("animate=false");
        if (!e.category.empty()) field("category=" + e.category);
        if (e.param != 0) field(Sprintf::s("param=%d", e.param));
        if (e.param2 != 0) field(Sprintf::s("param2=%d", e.param2));
        if (e.fparam != 0.0f) field(Sprintf::s("fparam=%g", static_cast<double>(e.fparam)));
        if (e.ilist) {
            std::string list;
            for (int32_t id : *e.ilist) list += Sprintf::s(list.empty() ? "%d" : ",%d", id);
            field("ilist=[" + list + "]");
        }
        return e.name + ":" + e.action + (fields.empty() ? "" : "(" + fields + ")");
    }
    void add(std::string line) {
        lines.push_back(std::move(line));
        frames.push_back(Time::frameCount());
    }
    static bool is(const std::string& line, const std::string& what) {
        return line == what ||
               (line.size() > what.size() && line.compare(0, what.size(), what) == 0 && line[what.size()] == '(');
    }
};

class FlowTest : public WindowTestOn<GameTablesTest> {
  protected:
    void SetUp() override {
        WindowTestOn<GameTablesTest>::SetUp();
        GameFlowServices::Install(nullptr);
        AudioMgr::Instance().clearCalls();
        AchievementsMgr::Instance().clearCalls();
        WritePowerups();
        GUITutorials::Reset();  // built again from this test's tables
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        bus = GameObject::Create("Fakes")->AddComponent<FlowRecorder>();
        ActionQueue::SetListener([this](const std::shared_ptr<ActionData>& a) { actions.push_back(*a); });
    }
    void TearDown() override {
        GUITutorials::Reset();
        ActionQueue::SetListener({});
        GameFlowServices::Install(nullptr);
        WindowTestOn<GameTablesTest>::TearDown();
    }

    void Tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        WindowTestOn<GameTablesTest>::Tap(g);
    }
    void Tap(const GameObject* root, const char* path) { Tap(root->Find(path)); }
    int32_t Stock(int32_t powerupId) { return gm->GetPowerup(powerupId)->amount; }
    // A player past every tutorial, for the tests of the flow around them.
    void AllTutorialsDone() {
        for (const TutorialData* r : GUITutorials::Instance().All()) gm->data.tutorialsDone.push_back(r->tutorialId);
    }
    // The codes of the actions queued for the server since the set-up.
    std::vector<int32_t> ActionCodes() const {
        std::vector<int32_t> codes;
        for (const auto& a : actions) codes.push_back(a.action);
        return codes;
    }
    const std::vector<std::string>& FlowCalls() const { return GameFlowServices::Instance().calls(); }
    bool FlowCalled(const std::string& call) const {
        const auto& calls = FlowCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    GameManager* gm = nullptr;
    FlowRecorder* bus = nullptr;
    std::vector<ActionData> actions;
};

// The windows at the end of a level, on levels 1..3 of the main map (pet 1 is rescued on level 2 with two stars,
// its hat unlocks at level 2), with the player's record read back from the store as a launch reads it and the fake
// map answering that it is not loaded; over the fixture `Flow` (FlowTest, or the level flow's own).
template <class Flow>
class LevelEndTestOn : public Flow {
  protected:
    void SetUp() override {
        Flow::SetUp();
        this->WriteMaps(
            {this->MakeMap(1, {this->MakeLevel(1, 3), this->MakeLevel(2, 4, 1), this->MakeLevel(3, 5, 2)})});
        this->WritePets({{1, {{2, 2}}}});
        log = this->bus;
        log->mapLoaded = false;
        this->gm->Restore();
    }

    // Stores a result of the main map's level.
    void StoreResult(int32_t levelId, int32_t stars, int32_t score, int32_t tries) {
        auto r = this->gm->GetLevel(1, levelId)->Copy(1);
        r->stars = stars;
        r->score = score;
        r->tries = tries;
        this->gm->UpdateLevel(r);
    }

    FlowRecorder* log = nullptr;
};

}  // namespace zb::test
