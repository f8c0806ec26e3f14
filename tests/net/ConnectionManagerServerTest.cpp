// The connection manager against the loopback game server, frame-stepped: when batches leave, registration and
// synchronisation, the replies it must survive, and the faults of the protocol's plain form that it mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/ConnectionStateEvent.h"
#include "core/EventManager.h"
#include "game/GameFlowServices.h"
#include "tests/net/ConnectionFixture.h"

namespace zb {
namespace {

using test::ServerFault;

// Steps the connection manager frame by frame against a loopback server, checking which requests
// arrive, which actions stay in the stored history and what state the manager reports. The batch
// tests call SyncUp first, because queued actions leave in batches only once the manager is
// synchronised; they then queue or send, run frames until the exchange ends and compare what was
// received with what is stored. Server faults are lined up before the request that should meet
// them and are used up one per request, so their order matters. The last fixture shortens the
// server's stall so that a late reply can arrive within a test.
class ConnectionManagerTimingTest : public test::ConnectionFixture {};

// [SECTION] when batches leave

TEST_F(ConnectionManagerTimingTest, TenQueuedInOneFrameLeaveInThatFramesStep) {
    ASSERT_TRUE(SyncUp());
    for (int i = 0; i < 10; ++i) cm->QueueAction(Action(Constants::ACTION_LEVEL_STARTED));
    EXPECT_FALSE(cm->actionIsBeingSent);  // queuing alone sends nothing
    // A hundredth of a second is far below the five-second wait, so it is the count of ten that
    // sends the batch here, not the timer.
    Frame(0.01f);
    EXPECT_TRUE(cm->actionIsBeingSent);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(ActionsOf(test::ConnectionFixture::FieldOf(Batches()[0], "actions")).size(), 10u);
    // The reply acknowledged all ten, which is what removes them from the stored history.
    EXPECT_TRUE(StoredIds().empty());
}

// Each queued action restarts the five-second wait. The first is queued at 0 s and the second at 4
// s, so nothing may leave at 8.75 s, and both leave together by 9.25 s.
TEST_F(ConnectionManagerTimingTest, OneActionLeavesFiveSecondsLaterAndASecondCallPushesItOut) {
    ASSERT_TRUE(SyncUp());
    cm->QueueAction(Action(Constants::ACTION_LEVEL_STARTED));
    Run(4.0f, 0.25f);
    EXPECT_FALSE(cm->actionIsBeingSent);
    cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 1));
    Run(4.75f, 0.25f);  // 8.75 s after the first, 4.75 s after the second
    EXPECT_FALSE(cm->actionIsBeingSent);
    EXPECT_TRUE(Batches().empty());
    Run(0.5f, 0.25f);
    // Run waits on the network between frames, so the batch may be still out or already answered;
    // either proves that it left.
    EXPECT_TRUE(cm->actionIsBeingSent || !Batches().empty());
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(ActionsOf(FieldOf(Batches()[0], "actions")).size(), 2u);
}

// Both calls must start the request themselves, so the flag is checked without a frame in between.
// Settling between them keeps the second action from meeting a batch that is still out.
TEST_F(ConnectionManagerTimingTest, SendActionAndSendActionsLeaveAtOnce) {
    ASSERT_TRUE(SyncUp());
    cm->QueueAction(Action(Constants::ACTION_LEVEL_STARTED));
    cm->SendActions();
    EXPECT_TRUE(cm->actionIsBeingSent);
    ASSERT_TRUE(Settle());
    cm->SendAction(Action(Constants::ACTION_TUTORIAL_DONE, 2), nullptr, nullptr);
    EXPECT_TRUE(cm->actionIsBeingSent);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Batches().size(), 2u);
}

TEST_F(ConnectionManagerTimingTest, ANoOpFollowsThreeHundredSecondsAfterTheLastExchange) {
    ASSERT_TRUE(SyncUp());
    const size_t before = Batches().size();
    // The last exchange was the synchronisation, so 295 seconds stay short of the 300 and the next
    // ten pass it. The fixture ties the Unix clock to frame time, so no real minutes go by.
    Run(295.0f, 1.0f);
    EXPECT_EQ(Batches().size(), before);
    ASSERT_TRUE(RunUntil([&] { return Batches().size() > before; }, 10.0f, 1.0f));
    const auto sent = ActionsOf(FieldOf(Batches().back(), "actions"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, Constants::ACTION_NOP);
    EXPECT_TRUE(StoredIds().empty());  // the no-op is sent, never kept
}

TEST_F(ConnectionManagerTimingTest, RefreshSendsOneNoOpAtOnceThoughAskedTwice) {
    ASSERT_TRUE(SyncUp());
    // While not synchronised the asks wait in the queue: one no-op serves them all.
    cm->SetIsSynchronized(false);
    cm->synchronizationInProgress = true;  // no synchronisation starts meanwhile
    cm->Refresh();
    cm->Refresh();
    EXPECT_EQ(cm->actionQueue.size(), 1u);
    cm->synchronizationInProgress = false;
    cm->SetIsSynchronized(true);
    // This third call finds the no-op already queued and sends it; the batch below still holds a
    // single action.
    cm->Refresh();
    EXPECT_TRUE(cm->actionIsBeingSent);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(ActionsOf(FieldOf(Batches()[0], "actions")).size(), 1u);
}

// [SECTION] synchronisation timing

TEST_F(ConnectionManagerTimingTest, AFailedSynchronisationPingsEveryFiveSecondsThenSynchronises) {
    // The third ping is the first request to succeed, and it is what lets the full registration go
    // out again. That gives the five kinds expected at the end.
    for (int i = 0; i < 3; ++i) server.faults().Then(ServerFault::ServerError);  // the sync, then two pings
    Frame(0.1f);
    ASSERT_TRUE(RunUntil([&] { return cm->hasSynchronizeFailed; }, 10.0f));
    const float failedAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return SyncKinds().size() >= 2; }, 10.0f));
    EXPECT_NEAR(Time::time() - failedAt, 5.0f, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return SyncKinds().size() >= 3; }, 10.0f));
    // Measured from the same failure as the first ping, so two waits of five seconds add up to
    // ten.
    EXPECT_NEAR(Time::time() - failedAt, 10.0f, 0.7f);
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(SyncKinds(), (std::vector<std::string>{"register", "ping", "ping", "ping", "register"}));
}

TEST_F(ConnectionManagerTimingTest, AStalledSynchronisationTimesOutInFrameTimeThenPings) {
    server.faults().Then(ServerFault::Stall);
    Frame(1.0f);
    ASSERT_TRUE(RunUntil([&] { return cm->hasSynchronizeFailed; }, 30.0f, 1.0f));
    // The request leaves in the opening one-second frame, so 1 + 25 gives 26. Frames of a whole
    // second are the reason for the wide tolerance.
    EXPECT_NEAR(Time::time(), 26.0f, 1.5f);  // the 25-second limit, counted in frames
    ASSERT_TRUE(SyncUp());
    const auto kinds = SyncKinds();
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[1], "ping");
}

TEST_F(ConnectionManagerTimingTest, ASynchronisationWithoutAValidRecordIsTriedAgainAfterThirtySeconds) {
    server.faults().Then(ServerFault::InvalidData);
    Frame(0.1f);
    // Both conditions are needed: the server counts the request on arrival, before the manager has
    // dealt with the reply.
    ASSERT_TRUE(RunUntil([&] { return SyncKinds().size() == 1 && !cm->synchronizationInProgress; }, 10.0f));
    const float at = Time::time();
    ASSERT_TRUE(RunUntil([&] { return SyncKinds().size() == 2; }, 40.0f));
    // The server did answer here, only without a usable record, so the wait is thirty seconds and
    // not the five between pings after a failed request.
    EXPECT_NEAR(Time::time() - at, 30.0f, 0.5f);
    ASSERT_TRUE(SyncUp());
}

TEST_F(ConnectionManagerTimingTest, AfterSynchronizeTheNextRequestIsAFullOne) {
    server.faults().Then(ServerFault::ServerError);
    Frame(0.1f);
    ASSERT_TRUE(RunUntil([&] { return cm->hasSynchronizeFailed; }, 10.0f));
    cm->Synchronize();
    ASSERT_TRUE(Settle());
    // No ping stands between the two: the explicit call skips the probing that a failure otherwise
    // brings.
    EXPECT_EQ(SyncKinds(), (std::vector<std::string>{"register", "register"}));
}

// [SECTION] registration and synchronisation

class ConnectionManagerSyncTest : public test::ConnectionFixture {};

// A registration sends the whole player record, which already contains the effect of ordinary
// actions; sending those too would count them twice. Analytics events leave no trace in the
// record, so they travel as history.
TEST_F(ConnectionManagerSyncTest, RegistrationCarriesOnlyAnalyticsAndDropsTheWithheldIds) {
    GameManager::Instance()->SetCoins(4321);
    const int64_t level = cm->QueueAction(Action(Constants::ACTION_LEVEL_STARTED));
    const int64_t event = cm->QueueAction(Analytics("first_event"));
    ASSERT_TRUE(SyncUp());
    const auto syncs = Syncs();
    ASSERT_EQ(SyncKinds()[0], "register");
    const auto history = ActionsOf(FieldOf(syncs[0], "history"));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].id, event);
    EXPECT_LE(history[0].time, 0);  // relative to the time of sending
    // Two reasons empty the store: the event was acknowledged, and the level action was dropped as
    // withheld.
    EXPECT_TRUE(StoredIds().empty());
    // The withheld action is part of the registration's record, never applied on its own.
    EXPECT_EQ(server.AppliedCount(Device(), level), 0);
    EXPECT_EQ(server.AppliedCount(Device(), event), 1);
    EXPECT_TRUE(MobilePrefs::Instance().IsUserRegistered());
    // The coins set before registering reach the server in the record, and the record applied from
    // the reply must leave them unchanged.
    EXPECT_EQ(server.Record(UserId())->AsObject().Find("coins")->AsInt(), 4321);
    EXPECT_EQ(GameManager::Instance()->Coins(), 4321);
    EXPECT_EQ(GameManager::Instance()->UserId(), UserId());
}

TEST_F(ConnectionManagerSyncTest, ARegisteredPlayerSendsEveryStoredActionAndTheCredential) {
    ASSERT_TRUE(SyncUp());
    cm->SetIsSynchronized(false);  // as after a restart: the stored actions go in the next synchronisation
    // Set by hand so that queuing can't start a synchronisation before the action is stored;
    // cleared again below to let the next one carry it.
    cm->synchronizationInProgress = true;
    const int64_t id = cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 3));
    cm->synchronizationInProgress = false;
    // Removes any wait left over, so the synchronisation may start in the next frame.
    cm->nextSyncDelay = 0.0f;
    ASSERT_TRUE(SyncUp());
    const auto last = Syncs().back();
    EXPECT_EQ(FieldOf(last, "action"), "synchronize");
    EXPECT_EQ(FieldOf(last, "user_id"), std::to_string(UserId()));
    EXPECT_EQ(FieldOf(last, "hash"), MobilePrefs::Instance().AuthHash());
    ASSERT_EQ(ActionsOf(FieldOf(last, "history")).size(), 1u);
    EXPECT_EQ(server.AppliedCount(Device(), id), 1);
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_TRUE(Batches().empty());  // acknowledged through the synchronisation, never sent again
}

TEST_F(ConnectionManagerSyncTest, NotRegisteredRegistersAnew) {
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetIsUserRegistered(true);
    // An id and credential this server never gave out. It turns the synchronisation down, and the
    // manager must go on to register without being told to.
    prefs.SetUserId(999999);
    prefs.SetAuthHash("not the server's");
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(SyncKinds(), (std::vector<std::string>{"synchronize", "register"}));
    EXPECT_NE(UserId(), 999999);
    EXPECT_EQ(GameManager::Instance()->UserId(), UserId());
}

TEST_F(ConnectionManagerSyncTest, AnInvalidRecordKeepsTheLocalOne) {
    GameManager::Instance()->SetCoins(777);
    server.faults().Then(ServerFault::InvalidData);
    Frame(0.1f);
    ASSERT_TRUE(RunUntil([&] { return SyncKinds().size() == 1 && !cm->synchronizationInProgress; }, 10.0f));
    EXPECT_FALSE(cm->IsSynchronized());
    EXPECT_FALSE(MobilePrefs::Instance().IsUserRegistered());
    // The invalid reply must be refused before any of it is taken over: coins, validity and the
    // unregistered state all stay as they were.
    EXPECT_EQ(GameManager::Instance()->Coins(), 777);
    EXPECT_TRUE(GameManager::Instance()->data.isValid);
    EXPECT_TRUE(Logged("no valid player record"));
}

TEST_F(ConnectionManagerSyncTest, TheStateIsBroadcastAndAskedForAgain) {
    struct Listener : IEventListener {
        std::vector<int32_t> types;
        void HandleEvent(const IEvent& e) override {
            // The cast holds because the listener is added under this one event name only.
            types.push_back(static_cast<const ConnectionStateEvent&>(e).type);
        }
    } listener;
    EventManager::Instance()->AddListener(&listener, "ConnectionStateEvent");
    ASSERT_TRUE(SyncUp());
    // Events are delivered as frames run, so one more frame lets the last queued state arrive.
    Frame(0.1f);
    ASSERT_FALSE(listener.types.empty());
    EXPECT_EQ(listener.types.back(), ConnectionStateEvent::STATE_CONNECTED);
    listener.types.clear();
    EventManager::Instance()->QueueEvent(ConnectionStateEvent(ConnectionStateEvent::GET_STATE));
    Frame(0.1f);
    // The question and the answer share one event name, so the listener hears its own question
    // first and then the manager's reply.
    EXPECT_EQ(listener.types,
              (std::vector<int32_t>{ConnectionStateEvent::GET_STATE, ConnectionStateEvent::STATE_CONNECTED}));
    // The listener lives on this test's stack and was registered by address, so it has to be
    // removed before the function returns.
    EventManager::Instance()->RemoveAllListeners(&listener);
}

// The level flow knows only GameFlowServices. Once linked, its two calls must act on the manager
// at once, which is why both flags are read without running a frame.
TEST_F(ConnectionManagerSyncTest, TheLevelFlowsCallsReachTheManagerOnceLinked) {
    ConnectionManager::LinkGameFlow();
    GameFlowServices::Install(nullptr);
    ASSERT_TRUE(SyncUp());
    GameFlowServices::Instance().SendAction(Action(Constants::ACTION_TUTORIAL_DONE, 4));
    EXPECT_TRUE(cm->actionIsBeingSent);
    ASSERT_TRUE(Settle());
    GameFlowServices::Instance().Synchronize();
    EXPECT_TRUE(cm->synchronizationInProgress);
    ASSERT_TRUE(SyncUp());
    // Undoes the link made above, since it is shared state that would otherwise outlast this part
    // of the test.
    GameFlowServices::LinkServer({});
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_EQ(SyncKinds().back(), "synchronize");
}

// [SECTION] batches and their replies

class ConnectionManagerBatchTest : public test::ConnectionFixture {};

TEST_F(ConnectionManagerBatchTest, UnstoredCodesAreSentButNeverKept) {
    ASSERT_TRUE(SyncUp());
    for (int32_t code : {Constants::ACTION_GET_WHEEL, Constants::ACTION_NOP, Constants::ACTION_FACEBOOK_UPDATE,
                         Constants::ACTION_FACEBOOK_LOG_OUT})
        cm->QueueAction(Action(code));
    // Checked before anything is sent, so the empty store can't be the result of an
    // acknowledgement.
    EXPECT_TRUE(StoredIds().empty());
    cm->SendActions();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(ActionsOf(FieldOf(Batches()[0], "actions")).size(), 4u);
}

// The fault acknowledges the first half of a batch: of four actions, two are confirmed and the
// other two, starting at ids[2], must go out again.
TEST_F(ConnectionManagerBatchTest, APartialAcknowledgementSendsTheRestAgainAtOnce) {
    ASSERT_TRUE(SyncUp());
    server.faults().Then(ServerFault::PartialAck);
    std::vector<int64_t> ids;
    for (int i = 1; i <= 4; ++i) ids.push_back(cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, i)));
    cm->SendActions();
    // Two seconds is less than the five-second queue wait, so a second batch within it shows that
    // the rest was resent without waiting for that timer.
    ASSERT_TRUE(RunUntil([&] { return Batches().size() >= 2; }, 2.0f));
    ASSERT_TRUE(Settle());
    const auto second = ActionsOf(FieldOf(Batches()[1], "actions"));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].id, ids[2]);
    // Each id must count exactly one application, including the two that were sent twice.
    for (int64_t id : ids) EXPECT_EQ(server.AppliedCount(Device(), id), 1);
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(ConnectionManagerBatchTest, AReplyWithoutResponsesForcesASynchronisationAndLosesNothing) {
    ASSERT_TRUE(SyncUp());
    server.faults().Then(ServerFault::NoResponses);
    const int64_t id = cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 5));
    cm->SendActions();
    ASSERT_TRUE(RunUntil([&] { return !cm->IsSynchronized(); }, 5.0f));
    // With no responses nothing counts as acknowledged, so the action stays stored and the forced
    // synchronisation delivers it as history.
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{id}));
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(SyncKinds().back(), "synchronize");
    EXPECT_EQ(server.AppliedCount(Device(), id), 1);
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(ConnectionManagerBatchTest, TheSessionIdIsPercentEncodedInTheQuery) {
    ASSERT_TRUE(SyncUp());
    // Unescaped, the & would start a second gd_sid parameter with the value 9, and the # would end
    // the query. The checks below make sure that sid comes back whole and that gd_sid appears once
    // with its own value.
    cm->SetSessionId("a&gd_sid=9 #b");
    cm->SendAction(Action(Constants::ACTION_NOP), nullptr, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Batches().empty());
    const auto query = Batches()[0].query;
    ASSERT_EQ(query.count("sid"), 1u);
    EXPECT_EQ(query.find("sid")->second, "a&gd_sid=9 #b");
    ASSERT_EQ(query.count("gd_sid"), 1u);
    EXPECT_NE(query.find("gd_sid")->second, "9");
    // A space becomes %20 rather than a plus sign, and the tilde stays as it is because it is an
    // unreserved character in URLs.
    EXPECT_EQ(ConnectionManager::EncodeQueryValue("a b/c?d~e"), "a%20b%2Fc%3Fd~e");
}

TEST_F(ConnectionManagerBatchTest, ASenderHearsOneOutcome) {
    ASSERT_TRUE(SyncUp());
    struct Heard {
        int done = 0, failed = 0;
    };
    // Answered: the reply, never the error.
    Heard answered;
    cm->SendAction(
        Action(Constants::ACTION_GET_WHEEL), [&](const ActionResponse&) { ++answered.done; },
        [&] { ++answered.failed; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(answered.done, 1);
    EXPECT_EQ(answered.failed, 0);
    // A synchronisation starts while the batch is out: the error, and the late reply is not heard.
    server.faults().Then(ServerFault::Stall);
    Heard interrupted;
    cm->SendAction(
        Action(Constants::ACTION_GET_WHEEL), [&](const ActionResponse&) { ++interrupted.done; },
        [&] { ++interrupted.failed; });
    ASSERT_TRUE(RunUntil([&] { return Batches().size() == 2; }, 2.0f));  // the stall is the batch's
    EXPECT_EQ(interrupted.failed, 0);
    cm->Synchronize();
    // The sender hears the failure inside the call to Synchronize, before another frame runs.
    EXPECT_EQ(interrupted.failed, 1);
    ASSERT_TRUE(SyncUp());
    // Leaves ample frame time for a late reply or a timeout of the abandoned batch to show up;
    // neither may add a second outcome.
    Run(40.0f, 1.0f);
    EXPECT_EQ(interrupted.done, 0);
    EXPECT_EQ(interrupted.failed, 1);
}

// The callback runs while the manager is still handling the batch's reply. Whatever it does
// afterwards must not assume the old queue is still there, nor remove the action queued in the
// meantime.
TEST_F(ConnectionManagerBatchTest, AReplyCallbackMayReplaceTheQueue) {
    ASSERT_TRUE(SyncUp());
    int64_t queuedInCallback = 0;
    cm->SendAction(
        Action(Constants::ACTION_TUTORIAL_DONE, 6),
        [&](const ActionResponse&) {
            // As the account switch does: the old queue goes, a new action comes.
            cm->ClearHistory(false);
            queuedInCallback = cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 7));
        },
        nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_NE(queuedInCallback, 0);
    // Only the new action may remain, in the store and in the queue alike; the answered one is
    // gone from both.
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{queuedInCallback}));
    ASSERT_EQ(cm->actionQueue.size(), 1u);
    EXPECT_EQ(cm->actionQueue[0].data->id, queuedInCallback);
    cm->SendActions();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.AppliedCount(Device(), queuedInCallback), 1);
}

TEST_F(ConnectionManagerBatchTest, AServerThatNeverAcknowledgesIsAskedLessAndLessOften) {
    ASSERT_TRUE(SyncUp());
    // Every batch of one action comes back with its first half acknowledged: nothing.
    for (int i = 0; i < 200; ++i) server.faults().Then(ServerFault::PartialAck);
    cm->SendAction(Action(Constants::ACTION_TUTORIAL_DONE, 8), nullptr, nullptr);
    Run(120.0f, 0.25f);
    // The growing waits add up to 1 + 2 + 4 + 8 + 16 = 31 seconds, which leaves about 89 for the
    // 30-second steps. The bounds leave some room for round trips and frame length.
    const size_t batches = Batches().size();
    // 1, 2, 4, 8, 16, then 30 s apart: about nine in two minutes, not one a round trip.
    EXPECT_GE(batches, 6u);
    EXPECT_LE(batches, 11u);
    EXPECT_LE(cm->batchBackoff(), ConnectionManager::MAX_BACKOFF);
    EXPECT_EQ(cm->batchBackoff(), ConnectionManager::MAX_BACKOFF);
}

// [SECTION] the mended faults of synchronisation

class ConnectionManagerMendedTest : public test::ConnectionFixture {};

// Actions of this kind are never stored, so no synchronisation can carry them as history. The
// queue holds the only copy, and it has to survive both synchronisations to reach the server.
TEST_F(ConnectionManagerMendedTest, AnUnstoredActionQueuedBeforeTheFirstSynchronisationGoesInTheFirstBatch) {
    auto token = Action(Constants::ACTION_FACEBOOK_UPDATE);
    token->stringParam1 = "start-up-token";
    const int64_t id = cm->QueueAction(token);
    Frame(0.1f);
    ASSERT_TRUE(cm->synchronizationInProgress);
    // Stored while the registration is out: the reply is followed by a second synchronisation.
    cm->QueueAction(Action(Constants::ACTION_TUTORIAL_DONE, 1));
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(SyncKinds(), (std::vector<std::string>{"register", "synchronize"}));
    // Waiting for the batch alone would be too early; once no request is running, its reply is in
    // as well.
    ASSERT_TRUE(RunUntil([&] { return !Batches().empty() && WebRequest::RunningCount() == 0; }, 10.0f));
    EXPECT_EQ(server.AppliedCount(Device(), id), 1);
}

TEST_F(ConnectionManagerMendedTest, AnAnalyticsEventQueuedDuringASynchronisationKeepsItsIdAndTime) {
    ASSERT_TRUE(SyncUp());
    cm->Synchronize();
    // Queued while the synchronisation is out: not in its history, stored, and sent as it was.
    const int64_t id = cm->QueueAction(Analytics("while_syncing"));
    const int32_t time = MobilePrefs::Instance().LocalHistory().back()->timeParam1;
    ASSERT_TRUE(SyncUp());
    // Synchronised again, the manager must hold the very same event in its queue. A fresh id would
    // part it from its stored copy, and a fresh time would lose the moment it happened.
    ASSERT_EQ(cm->actionQueue.size(), 1u);
    EXPECT_EQ(cm->actionQueue[0].data->id, id);
    EXPECT_EQ(cm->actionQueue[0].data->timeParam1, time);
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{id}));
    cm->SendActions();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.AppliedCount(Device(), id), 1);
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(ConnectionManagerMendedTest, AStoredActionOutlivesARestartAndIsAppliedOnce) {
    ASSERT_TRUE(SyncUp());
    server.faults().Then(ServerFault::Stall);  // applied, then the answer never comes to this run
    const int64_t id = cm->SendAction(Action(Constants::ACTION_TUTORIAL_DONE, 9), nullptr, nullptr);
    // The restart must wait until the server has applied the action; otherwise this would only
    // test a request that was lost on the way.
    ASSERT_TRUE(RunUntil([&] { return server.AppliedCount(Device(), id) == 1; }, 5.0f));
    Restart();
    EXPECT_EQ(StoredIds(), (std::vector<int64_t>{id}));
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(SyncKinds().back(), "synchronize");
    // The action was delivered twice, in the batch and again as history, yet the count stays at
    // one because the id is the same.
    EXPECT_EQ(server.AppliedCount(Device(), id), 1);
    EXPECT_TRUE(StoredIds().empty());
}

// Gives the server a two-second stall, so that a held reply still arrives within the client's
// 25-second limit instead of ending as a timeout.
class ConnectionManagerShortStallTest : public test::ConnectionFixture {
  protected:
    // Static because it is called to build the base class's argument, before the fixture object
    // itself exists.
    static test::GameServer::Options ShortStall() {
        auto o = test::ServerWithTables();
        o.stallSeconds = 2;
        return o;
    }
    ConnectionManagerShortStallTest() : ConnectionFixture(ShortStall()) {}
};

// The first player's request is held by the stall while the credentials are switched and a second
// synchronisation overtakes it. The newer reply is applied; the older one, for a player no longer
// in use, must be recognised as outdated and dropped.
TEST_F(ConnectionManagerShortStallTest, OnlyTheLatestSynchronisationsReplyIsApplied) {
    // Two players of this server; the device starts as the first, and switches to the second while the first's
    // synchronisation is out.
    cm->synchronizationInProgress = true;  // the manager waits while the two players are made
    const auto first = Register(test::kDevice, GameData::Default().Serialize());
    auto second = Register(test::kOtherDevice, GameData::Default().Serialize());
    cm->synchronizationInProgress = false;
    ASSERT_NE(first.userId, second.userId);
    MobilePrefs& prefs = MobilePrefs::Instance();
    prefs.SetIsUserRegistered(true);
    prefs.SetUserId(first.userId);
    prefs.SetAuthHash(first.authHash);
    server.faults().Then(ServerFault::Stall);  // answered only after the stall
    Frame(0.1f);
    // Makes sure that the first player's request is already out, and so has taken the stall,
    // before the credentials change.
    ASSERT_TRUE(cm->synchronizationInProgress);
    prefs.SetUserId(second.userId);
    prefs.SetAuthHash(second.authHash);
    cm->Synchronize();
    ASSERT_TRUE(SyncUp());
    EXPECT_EQ(GameManager::Instance()->UserId(), second.userId);
    // The first request's answer comes when the stall ends (in real time, within the client's limit), and changes
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return Logged("earlier synchronisation's reply"); }, 20.0f, 0.05f));
    // Asked again now that the log shows the late reply has come in: game data, settings and the
    // synchronised state must all still belong to the second player.
    EXPECT_EQ(GameManager::Instance()->UserId(), second.userId);
    EXPECT_EQ(UserId(), second.userId);
    EXPECT_TRUE(cm->IsSynchronized());
}

}  // namespace
}  // namespace zb
