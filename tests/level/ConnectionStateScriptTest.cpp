// The connection badge frame by frame on the fixed-step runner: it asks for the state once, two losses in a row
// start it once, a lasting loss shows it for 20 s every 5 minutes, a return shows "connection_on" for 1.5 s (badge
// up) or 2.5 s (badge hidden), a loss right after a return keeps the badge, and a state that arrives after the badge
// is gone does nothing. Its place comes from its screen anchor on the design screen and a tall one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConnectionStateEvent.h"
#include "core/EventManager.h"
#include "core/SafeEventListener.h"
#include "core/Sprintf.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "gui/GUIManager.h"
#include "gui/GUIPosition.h"
#include "level/ConnectionStateScript.h"
#include "net/ConnectionManager.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/DebugLogOn.h"

namespace zb {
namespace {

using State = ConnectionStateEvent;

// Hears every connection state on the bus.
class StateRecorder : public SafeEventListener {
  public:
    std::vector<int32_t> types;
    void Awake() override { EventManager::Instance()->AddListener(this, "ConnectionStateEvent"); }
    void HandleEvent(const IEvent& evt) override {
        if (const auto* e = dynamic_cast<const State*>(&evt)) types.push_back(e->type);
    }
};

class ConnectionStateScriptTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Only the test's states: no connection manager is there to answer the badge's question.
        recorder = GameObject::Create("Recorder")->AddComponent<StateRecorder>();
        badge = Handle<ConnectionStateScript>(ConnectionStateScript::Build(gui));
        Frames(1);
        logLines.clear();
    }
    static void Send(int32_t type) { EventManager::Instance()->QueueEvent(State(type)); }
    // Whole seconds of 1/60 s frames; the first frame delivers what was queued before.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void SecondsAt(float dt, float s) {
        UseFrameTime(dt);
        Frames(static_cast<int>(s / dt + 0.5f));
    }

    bool Up() const {
        ConnectionStateScript* b = badge.get();
        return b->gameObject()->localPosition() == b->finalPosition && b->cont->localScale().x > 0.99f;
    }
    bool Away() const {
        ConnectionStateScript* b = badge.get();
        return b->gameObject()->localPosition() == b->originalPositionShow && b->cont->localScale().x < 0.01f;
    }
    std::string Icon() const { return badge->stateIcon->spriteName(); }
    int ShowConnectingLines() const {
        int n = 0;
        for (const auto& l : logLines) n += l.find("ShowConnecting") != std::string::npos;
        return n;
    }

    test::DebugLogOn debugLog;  // the lines read exist in every build type
    StateRecorder* recorder = nullptr;
    Handle<ConnectionStateScript> badge;
};

TEST_F(ConnectionStateScriptTest, StartsHiddenOffScreenAndAsksForTheStateOnce) {
    ASSERT_NE(badge.get(), nullptr);
    EXPECT_EQ(badge->originalPositionShow.x, 10000.0f);
    EXPECT_EQ(badge->originalPositionShow.y, 10000.0f);
    EXPECT_TRUE(Away());
    EXPECT_FALSE(badge->isShown);
    ASSERT_FALSE(recorder->types.empty());
    EXPECT_EQ(recorder->types.front(), State::GET_STATE);
    badge->gameObject()->SetActive(false);
    Frames(1);
    badge->gameObject()->SetActive(true);
    Frames(2);
    int asked = 0;
    for (int32_t t : recorder->types) asked += t == State::GET_STATE;
    EXPECT_EQ(asked, 1) << "enabled again, it asks no second time";
    EXPECT_EQ(ConnectionManager::Existing(), nullptr) << "the badge opens no server connection of its own";
}

TEST_F(ConnectionStateScriptTest, TwoLossesInARowStartTheBadgeOnce) {
    Send(State::STATE_CONNECTING);
    Seconds(0.7f);
    EXPECT_TRUE(Up());
    EXPECT_EQ(Icon(), ConnectionStateScript::kIconOff);
    EXPECT_NEAR(badge->iconObj->localScale().x, 1.0f, 0.01f) << "the ring is up";
    const float turned = badge->iconInnerObj->localRotation().z;
    Seconds(0.5f);
    EXPECT_NE(badge->iconInnerObj->localRotation().z, turned) << "the ring turns";

    // A second loss ten seconds in changes nothing: the 20 s still count from the first.
    Seconds(8.8f);
    Send(State::STATE_CONNECTING);
    Seconds(9.5f);
    EXPECT_TRUE(Up()) << "19.5 s after the loss";
    Seconds(1.2f);
    EXPECT_TRUE(Away()) << "hidden 20 s after the first loss, not the second";
    EXPECT_EQ(ShowConnectingLines(), 1);
}

TEST_F(ConnectionStateScriptTest, ALastingLossShowsTheBadgeForTwentySecondsEveryFiveMinutes) {
    Send(State::STATE_CONNECTING);
    SecondsAt(0.05f, 19.5f);
    EXPECT_TRUE(Up());
    SecondsAt(0.05f, 1.2f);
    EXPECT_TRUE(Away());
    EXPECT_FALSE(badge->isShown);
    SecondsAt(0.05f, 298.5f);  // 319.2 s since the loss: the retry is due at 320 s
    EXPECT_TRUE(Away());
    SecondsAt(0.05f, 1.5f);
    EXPECT_TRUE(Up()) << "back after 300 s hidden";
    EXPECT_EQ(Icon(), ConnectionStateScript::kIconOff);
    SecondsAt(0.05f, 18.5f);
    EXPECT_TRUE(Up());
    SecondsAt(0.05f, 1.5f);
    EXPECT_TRUE(Away()) << "and hidden again after 20 s";
    EXPECT_EQ(ShowConnectingLines(), 1) << "one loss, however long";
}

TEST_F(ConnectionStateScriptTest, AReturnShowsConnectionOnBrieflyWhetherTheBadgeIsUpOrHidden) {
    struct Case {
        const char* name;
        float lostFor;  // seconds between the loss and the return
        float onFor;    // how long "connection_on" stays
    };
    const Case cases[] = {{"badge up", 5.0f, ConnectionStateScript::CONNECTED_HIDE_SHOWN},
                          {"badge hidden by the 20 s limit", 30.0f, ConnectionStateScript::CONNECTED_HIDE_HIDDEN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(State::STATE_CONNECTING);
        SecondsAt(1.0f / 60.0f, c.lostFor);
        Send(State::STATE_CONNECTED);
        Seconds(0.6f);
        EXPECT_TRUE(Up());
        EXPECT_EQ(Icon(), ConnectionStateScript::kIconOn);
        EXPECT_LT(badge->iconObj->localScale().x, 0.01f) << "the ring is gone";
        Seconds(c.onFor - 0.6f - 0.1f);
        EXPECT_TRUE(Up()) << "still up just before " << c.onFor << " s";
        Seconds(0.7f);
        EXPECT_TRUE(Away()) << "gone once " << c.onFor << " s and the shrink are over";
        EXPECT_TRUE(badge->isConnected);
    }
}

TEST_F(ConnectionStateScriptTest, ASecondReturnDoesNotPutTheHidingOff) {
    Send(State::STATE_CONNECTING);
    Seconds(2.0f);
    Send(State::STATE_CONNECTED);
    Seconds(1.0f);
    Send(State::STATE_CONNECTED);
    Seconds(1.2f);
    EXPECT_TRUE(Away()) << "hidden 1.5 s after the first return";
}

TEST_F(ConnectionStateScriptTest, ALossRightAfterAReturnKeepsTheBadgeUp) {
    Send(State::STATE_CONNECTING);
    Seconds(2.0f);
    Send(State::STATE_CONNECTED);
    Seconds(1.0f);
    Send(State::STATE_CONNECTING);
    Seconds(3.0f);
    EXPECT_TRUE(Up()) << "the return's pending hide must not take the new loss's badge away";
    EXPECT_EQ(Icon(), ConnectionStateScript::kIconOff);
    EXPECT_FALSE(badge->isConnected);
}

TEST_F(ConnectionStateScriptTest, OnlyConnectionStatesMoveIt) {
    EventManager* bus = EventManager::Instance();
    bus->QueueEvent(State(State::GET_STATE));
    bus->QueueEvent(State(99));
    bus->QueueEvent(WindowEvent(ConnectionStateScript::kName, "Show", 0.0f));
    Seconds(1.0f);
    EXPECT_TRUE(Away());
    EXPECT_TRUE(badge->isConnected);
}

TEST_F(ConnectionStateScriptTest, AStateAfterTheBadgeIsGoneDoesNothing) {
    Send(State::STATE_CONNECTING);
    Frames(1);
    DestroyImmediate(badge->gameObject());
    Frames(1);
    ASSERT_EQ(badge.get(), nullptr);
    logLines.clear();
    Send(State::STATE_CONNECTED);
    Send(State::STATE_CONNECTING);
    Seconds(3.0f);
    EXPECT_EQ(ShowConnectingLines(), 0);
    EXPECT_EQ(recorder->types.back(), State::STATE_CONNECTING) << "the others still hear the bus";
}

// ---- with the game's connection manager

class ConnectionStateScriptManagerTest : public test::WindowTest {};

TEST_F(ConnectionStateScriptManagerTest, TheManagerAnswersTheQuestionWithItsState) {
    // A server that cannot be reached: without one set, the manager has no connection to tell of.
    ConnectionManager::UseServer("https://127.0.0.1:9/", "");
    struct NoServerAfter {
        ~NoServerAfter() { ConnectionManager::UseServer("", ""); }
    } noServerAfter;
    ConnectionManager* manager = ConnectionManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->IsSynchronized());
    ConnectionStateScript* b = ConnectionStateScript::Build(gui);
    Frames(40);
    EXPECT_FALSE(b->isConnected) << "not synchronised: the badge shows the lost connection";
    EXPECT_TRUE(b->isShown);
    EXPECT_EQ(b->stateIcon->spriteName(), ConnectionStateScript::kIconOff);
}

// ---- placement

class ConnectionStateScriptPlacementTest : public test::WindowTest {};

TEST_F(ConnectionStateScriptPlacementTest, ShowsAtItsAnchorWithTheBodyOnTheScreen) {
    struct Case {
        int32_t w, h;
    };
    for (const Case& c : {Case{1080, 1920}, Case{1080, 2400}, Case{1536, 2048}}) {
        SCOPED_TRACE(Sprintf::s("%dx%d", c.w, c.h));
        GUIManager* m = ForScreen(c.w, c.h);
        GameObject* root = GameObject::Create("Root");
        ConnectionStateScript* b = ConnectionStateScript::Build(root);
        ASSERT_NE(b, nullptr);
        Frames(1);
        const Vector3 anchor = GUIPosition::GetPosition(b->gameObject(), b->position);
        EXPECT_EQ(b->finalPosition, anchor);
        b->Show(false);
        EXPECT_EQ(b->gameObject()->localPosition(), anchor);
        const Vector3 body = b->cont->position();
        const float half = b->width / 2;
        EXPECT_GE(body.x - half, 0.0f);
        EXPECT_LE(body.x + half, m->VirtualWidth());
        EXPECT_LE(body.y + half, 0.0f);
        EXPECT_GE(body.y - half, -m->VirtualHeight());
        EXPECT_NEAR(body.y - half + m->VirtualHeight(), 318.0f, 0.5f) << "the same height above the bottom edge";
        DestroyImmediate(root);
        Frames(1);
    }
}

}  // namespace
}  // namespace zb
