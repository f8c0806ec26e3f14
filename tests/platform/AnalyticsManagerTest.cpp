// The analytics manager over a recording connection, frame by frame with the Unix clock pinned to the frame clock:
// the exact texts of the events (parameters and context in their order, every value a text), the session rule of
// 900 s in the frame step and before a late event, the session count raised once per session start, and the
// manager without a connection (logged only, no session).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/AnalyticsManager.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Checks the analytics manager from the outside, by keeping the events it hands to its connection
// and comparing their names, texts and session ids. The connection also plays the game's side: it
// supplies the player data, counts sessions and makes the ids S1, S2 and so on. The fixture ties
// the Unix clock to the frame clock, so running frames is what makes silence pass, and one test
// shifts the clock alone to imitate time away. Nothing is opened when the connection is installed;
// the first use of the manager does that, which is why most tests begin with an empty call.
class RecordingConnection : public AnalyticsConnection {
  public:
    std::vector<AnalyticsEvent> events;
    AnalyticsPlayer player{1000, 100, 1, 2, 3 * 86400 + 5};
    int32_t sessions = 0;
    int32_t ids = 0;

    void QueueEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    // Returns the count after raising it, so the first session is number 1.
    int32_t AddSession() override { return ++sessions; }
    AnalyticsPlayer Player() override { return player; }
    std::string NewSessionId() override {
        std::string id = "S";
        id += std::to_string(++ids);
        return id;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.name);
        return n;
    }
};

class AnalyticsManagerTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Unix time moves with the frames: 1,700,000,000 s at the first frame.
        Time::SetUnixClockOverride([] { return (int64_t{1700000000} + static_cast<int64_t>(Time::time())) * 1000; });
        // Shared with the fixture, so the recorded events can still be read after the manager has
        // let go of the connection.
        connection = std::make_shared<RecordingConnection>();
        AnalyticsManager::Install(connection);
    }
    void TearDown() override {
        AnalyticsManager::Install(nullptr);
        Time::SetUnixClockOverride({});
        EngineTest::TearDown();
    }
    static AnalyticsManager& Analytics() { return AnalyticsManager::Instance(); }
    // Seconds of frames one second long.
    void Seconds(int s) {
        // The frame length stays at one second afterwards, so a test that needs short frames again
        // must set it.
        UseFrameTime(1.0f);
        Frames(s);
    }
    // Needs at least one recorded event. The reference lasts only until the next event is queued,
    // since the vector may then move its contents.
    const AnalyticsEvent& Last() const { return connection->events.back(); }

    test::DebugLogOn debugLog;  // the lines read exist in every build type
    std::shared_ptr<RecordingConnection> connection;
};

TEST_F(AnalyticsManagerTest, TheEventsCarryTheirParametersAndTheContextAsTextsInOrder) {
    Analytics().Nop();
    ASSERT_EQ(connection->events.size(), 1u) << "the first use opens the first session";
    // A copy, not a reference: the events sent below make the vector grow, and `start.context` is
    // compared after each of them.
    const AnalyticsEvent start = connection->events[0];
    EXPECT_EQ(start.name, "SessionStart");
    EXPECT_EQ(start.parameters, R"({"isFirst":"true","platform":"2","session":"1","coins":"1000","crackers":"100"})");
    EXPECT_EQ(start.context, R"({"variant":"1","platform":"2","daysAfterRegistration":"3"})");
    EXPECT_EQ(start.sessionId, "S1");

    struct Case {
        std::function<void()> send;
        std::string name, parameters;
    };
    // The texts have an order of their own, not that of the arguments: LevelFailed takes the
    // reason and moves left before version 3 and try 2, but writes them after. Loaded joins its
    // first argument to the event's name. The expected strings are raw, so the backslashes in the
    // hat's name are really part of the text: quotes inside a value must come out escaped.
    const Case cases[] = {
        {[] { Analytics().LevelFailed(1, 7, "OutOfMoves", 0, 3, 2, true); }, "LevelFailed",
         R"({"mapId":"1","levelId":"7","version":"3","try":"2","reason":"OutOfMoves","movesLeft":"0","isUnlocked":"true"})"},
        {[] { Analytics().LevelStarted(1, 7, 3, 1, false); }, "LevelStarted",
         R"({"mapId":"1","levelId":"7","version":"3","try":"1","isUnlocked":"false"})"},
        {[] { Analytics().Loaded("Map", 12); }, "LoadedMap", R"({"length":"12"})"},
        {[] { Analytics().SendEvent("X"); }, "X", "{}"},
        {[] { Analytics().TutorialStep(5, 2); }, "TutorialProgress", R"({"id":"5","step":"2"})"},
        {[] { Analytics().CoinsSpent("plus5moves", 90); }, "CoinsSpent", R"({"type":"plus5moves","amount":"90"})"},
        {[] { Analytics().PowerupBought("booster_bomb", 1, 4); }, "PowerupBought",
         R"({"id":"booster_bomb","mapId":"1","levelId":"4"})"},
        {[] { Analytics().AccessoryBought(2, 3, "Hat \"red\""); }, "AccessoryBought",
         R"({"petId":"2","accessoryId":"3","name":"Hat \"red\""})"},
        {[] { Analytics().SendEventReferrer("WheelOpen", "map"); }, "WheelOpen", R"({"ref":"map"})"},
        {[] { Analytics().SendEventParameter("Rated", 5); }, "Rated", R"({"param":"5"})"},
        {[] {
             // The pairs are written in the order given; sorted by key, levelId would come before
             // mapId.
             Analytics().LevelDone({{"mapId", "1"}, {"levelId", "2"}, {"stars", "3"}});
         },
         "LevelDone", R"({"mapId":"1","levelId":"2","stars":"3"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        EXPECT_EQ(Last().name, c.name);
        EXPECT_EQ(Last().parameters, c.parameters);
        EXPECT_EQ(Last().sessionId, "S1");
        EXPECT_EQ(Last().context, start.context);
    }
    EXPECT_EQ(connection->sessions, 1);
}

TEST_F(AnalyticsManagerTest, DaysAfterRegistrationAreWholeDaysAndZeroWhenUnknown) {
    // Either side of the first full day: 86399 s is still day 0 and 86400 s is day 1, so the
    // division rounds down.
    const struct {
        int32_t seconds;
        const char* days;
    } cases[] = {{0, "0"}, {86399, "0"}, {86400, "1"}, {31536000, "365"}};
    Analytics().Nop();
    for (const auto& c : cases) {
        // Changed after the session has started: the context must be built from the player's
        // current data for each event, not kept from the session's start.
        connection->player.secondsFromRegistration = c.seconds;
        Analytics().SendEvent("X");
        std::string want = R"({"variant":"1","platform":"2","daysAfterRegistration":")";
        want += c.days;
        want += "\"}";
        EXPECT_EQ(Last().context, want) << c.seconds;
    }
}

TEST_F(AnalyticsManagerTest, SilenceOf899SecondsStaysInTheSessionAndOf901StartsANewOneFirst) {
    Analytics().Nop();
    Frames(1);
    Analytics().SendEvent("A");
    const int32_t sent = Analytics().lastAction;
    Seconds(899);
    // Frames without events must leave lastAction alone. If they moved it, the silence would never
    // grow long enough to end a session.
    ASSERT_EQ(Analytics().lastAction, sent);
    Analytics().SendEvent("B");
    // Sending B also restarts the count of silence, so the 901 s that follow are measured from B
    // and not from A.
    EXPECT_EQ(Last().sessionId, "S1") << "899 s: the same session";
    EXPECT_EQ(connection->sessions, 1);

    // 901 s of silence: the frame step opens the next session before anything else is sent.
    Seconds(901);
    ASSERT_EQ(connection->Names(), (std::vector<std::string>{"SessionStart", "A", "B", "SessionStart"}));
    EXPECT_EQ(Last().sessionId, "S2");
    EXPECT_EQ(Last().parameters, R"({"isFirst":"false","platform":"2","session":"2","coins":"1000","crackers":"100"})");
    Analytics().SendEvent("C");
    EXPECT_EQ(Last().sessionId, "S2");
    EXPECT_EQ(connection->sessions, 2);
}

TEST_F(AnalyticsManagerTest, AnEventAfterALongAbsenceOpensTheNextSessionBeforeItIsSent) {
    Analytics().Nop();
    Frames(1);
    // The game was away (in the background) for an hour: the clock jumps, no frame ran in between.
    Time::SetUnixClockOverride([] { return (int64_t{1700003600} + static_cast<int64_t>(Time::time())) * 1000; });
    // No frame has run since the clock jumped 3600 s, so the frame step had no chance to open a
    // session; sending must check the silence itself, before it gives the event its session id.
    Analytics().SendEvent("Back");
    ASSERT_EQ(connection->Names(), (std::vector<std::string>{"SessionStart", "SessionStart", "Back"}));
    EXPECT_EQ(connection->events[1].sessionId, "S2");
    EXPECT_EQ(Last().sessionId, "S2");
    // The session opened by the send must count as fresh activity, or the next frame would still
    // see an hour of silence and open another.
    Frames(2);
    EXPECT_EQ(connection->events.size(), 3u) << "no third session from the frame step";
}

TEST_F(AnalyticsManagerTest, EverySessionStartRaisesTheCountByOneTheFirstIncluded) {
    Analytics().Nop();
    EXPECT_EQ(connection->sessions, 1);
    // Nothing is sent between the rounds, so each silence is measured from the previous session
    // start: 901 s gives one new session per round, ending at 4.
    for (int32_t n = 2; n <= 4; ++n) {
        Seconds(901);
        EXPECT_EQ(connection->sessions, n);
        std::string count = "\"session\":\"";
        count += std::to_string(n);
        // The closing quote makes the match exact: without it, a search for session 2 would also
        // accept 20.
        count += '"';
        EXPECT_NE(Last().parameters.find(count), std::string::npos) << Last().parameters;
    }
    int32_t starts = 0;
    // Adds 1 for each SessionStart and 0 for other events, to compare the starts really sent with
    // the count the connection kept.
    for (const auto& e : connection->events) starts += e.name == "SessionStart";
    EXPECT_EQ(starts, connection->sessions);
    Analytics().init();
    EXPECT_EQ(connection->sessions, 4) << "init once only";
}

TEST_F(AnalyticsManagerTest, WithoutAConnectionEventsAreOnlyLoggedAndNoSessionStarts) {
    // Replaces the connection from SetUp before the manager's first use, so no session has been
    // opened on it and its list must still be empty at the end.
    AnalyticsManager::Install(nullptr);
    Analytics().TutorialDone(3);
    // Longer than the 900 s limit, so the frame step is shown to open no session either.
    Seconds(1000);
    EXPECT_FALSE(Analytics().initialized);
    EXPECT_EQ(Analytics().calls(), (std::vector<std::string>{"TutorialDone(3)"}));
    EXPECT_TRUE(Logged("AnalyticsEvent: TutorialDone"));
    EXPECT_TRUE(connection->events.empty());
}

TEST_F(AnalyticsManagerTest, ItLivesOnARootObjectThatSurvivesAndANewEngineStartsItAfresh) {
    Analytics().Nop();
    GameObject* root = GameObject::FindGlobal("/AnalyticsManager");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Analytics().initialized);
    Engine::Reset();
    UseFrameTime(1.0f / 60.0f);
    // The first use after the reset builds a new manager. Install is not called again, so this
    // event reaches no connection and the old one keeps its single SessionStart.
    Analytics().SendEvent("Later");
    EXPECT_FALSE(Analytics().initialized) << "the old run's connection is not carried into a new engine";
    EXPECT_EQ(connection->events.size(), 1u);
    EXPECT_NE(GameObject::FindGlobal("/AnalyticsManager"), nullptr);
}

}  // namespace
}  // namespace zb
