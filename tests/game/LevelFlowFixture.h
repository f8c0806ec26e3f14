// The fixture of the level-flow tests (shops, start window, transition, board interface, pause, stand-in map): the
// game tables written for the test, the player's record in an in-memory store, a design-sized interface with its
// camera and dimming, commands over the bus and taps through the scripted pointer.
#pragma once

#include <string>
#include <utility>

#include <algorithm>

#include "core/BoardEvent.h"
#include "core/EventManager.h"
#include "core/SafeEventListener.h"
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
#include "game/GameAnalytics.h"
#include "game/GameManager.h"
#include "game/MobilePrefs.h"
#include "gui/GUIBuilder.h"
#include "gui/GUIContainer.h"
#include "gui/GUIManager.h"
#include "gui/GUIServices.h"
#include "gui/GUITutorials.h"
#include "gui/GUIWindow.h"
#include "gui/GUIWindowBg.h"
#include "tests/game/GameTablesFixture.h"
#include "tests/gui/WindowFixture.h"

namespace zb::test {

// Hears every window command, value update and board command on the bus, as "<target>:<action>", "value:<type>"
// and "board:<action>(<param>)". A board command with a callback is answered with `answer` (the fake board).
class BusRecorder : public SafeEventListener {
  public:
    std::vector<std::string> heard;
    std::vector<int32_t> frames;  // the frame each was heard in
    bool answer = true;

    void Awake() override {
        for (const char* name : {"WindowEvent", "ValueUpdateEvent", "BoardEvent"})
            EventManager::Instance()->AddListener(this, name);
    }
    void HandleEvent(const IEvent& evt) override {
        record(evt);
        frames.resize(heard.size(), Time::frameCount());
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
    bool Heard(const std::string& what) const { return Count(what) > 0; }
    // The frame `what` was first heard in, -1 when never.
    int32_t FrameOf(const std::string& what) const {
        auto it = std::find(heard.begin(), heard.end(), what);
        return it == heard.end() ? -1 : frames[static_cast<size_t>(it - heard.begin())];
    }
    void Clear() {
        heard.clear();
        frames.clear();
    }

  private:
    void record(const IEvent& evt) {
        if (const auto* w = dynamic_cast<const WindowEvent*>(&evt)) heard.push_back(w->name + ":" + w->action);
        if (const auto* v = dynamic_cast<const ValueUpdateEvent*>(&evt))
            heard.push_back("value:" + std::to_string(v->type));
        if (const auto* b = dynamic_cast<const BoardEvent*>(&evt)) {
            heard.push_back("board:" + b->action + "(" + std::to_string(b->param) + ")");
            if (b->callback) b->callback(answer);
        }
    }
};

class LevelFlowTest : public WindowTestOn<GameTablesTest> {
  protected:
    void SetUp() override {
        WindowTestOn<GameTablesTest>::SetUp();
        GameAnalytics::Instance().clearCalls();
        AdsStandIn::Instance().clearCalls();
        WritePowerups();
        GUITutorials::Reset();  // built again from this test's tables
        gm = GameManager::Instance();
        gm->Init(GameData::Default());
        bus = GameObject::Create("BusRecorder")->AddComponent<BusRecorder>();
        ActionQueue::SetListener([this](const std::shared_ptr<ActionData>& a) { actions.push_back(*a); });
    }
    void TearDown() override {
        GUITutorials::Reset();
        ActionQueue::SetListener({});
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
    static bool Reported(const std::string& call) {
        for (const auto& c : GameAnalytics::Instance().calls())
            if (c == call) return true;
        return false;
    }

    GameManager* gm = nullptr;
    BusRecorder* bus = nullptr;
    std::vector<ActionData> actions;
};

}  // namespace zb::test
