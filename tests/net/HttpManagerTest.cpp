// The HTTP request manager over real HTTPS on the loopback: the empty-body retry and its option, one time limit
// across all tries, the queue of pictures (two at a time, one start a frame), errors and refusals, requests that
// are removed, cleaned up or timed out mid-transfer (aborted, and silent), and what its log never shows.
#include "net/HttpManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/PngWriter.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/loopback/HttpsLoopback.h"

namespace zb {
namespace {

using test::HttpsLoopback;
using test::LoopbackReply;

// Game time for an ordinary frame. It is separate from the real time that a step may spend waiting
// for the network.
constexpr float kFrame = 1.0f / 60.0f;

// Encodes a picture of one shade. The shade fills all four channels, alpha included, so 30 gives
// the pixel (30, 30, 30, 30) that the queue test reads back.
std::string Png(int32_t w, int32_t h, uint8_t shade) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), shade);
    const std::vector<uint8_t> png = PngWriter::Encode(w, h, rgba);
    return std::string(png.begin(), png.end());
}

// Drives the manager frame by frame against a local HTTPS server. A test scripts a path, sends a
// request with `Collect()` as its callback, steps frames until something arrives in `results`, and
// then compares that with what the server saw.
class HttpManagerTest : public test::EngineTest {
  protected:
    // The base set-up runs first, and the server must be up before its authority file is handed to
    // the manager. Plain http is off unless a test turns it on.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.running());
        manager = HttpManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->security = {server.caFile(), false};
    }

    // One frame of `dt` after waiting up to `waitMs` of real time for the network.
    void Step(float dt = kFrame, int waitMs = 5) {
        // Waiting comes before the frame, so what has just arrived is handled in this same step.
        // `dt` and `waitMs` are independent: `Step(1.0f, 40)` moves the game on by a second but
        // waits 40 ms at most, which lets long limits run out quickly.
        WebRequest::WaitForActivity(waitMs);
        Frame(dt);
        ++frames;
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more at the end to count the last frame. The default of 600 frames is 10 seconds of game
    // time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }
    // Results are appended in the order the requests end, not the order they were sent. The
    // callback holds the fixture's `this` and must not be called after the test.
    HttpRequestCallback Collect() {
        return [this](const HttpRequestResult& r) { results.push_back(r); };
    }
    // Counts running requests that came through the queue, which have a positive `queueId`. Those
    // still waiting are in `manager->queue` and are not counted.
    size_t RunningQueued() const {
        size_t n = 0;
        for (const auto& info : manager->requests) n += info->queueId > 0 ? 1 : 0;
        return n;
    }

    HttpsLoopback server;
    // Borrowed from `HttpManager::Instance()`, not owned by the fixture.
    HttpManager* manager = nullptr;
    std::vector<HttpRequestResult> results;
    int frames = 0;
};

TEST_F(HttpManagerTest, EmptyRepliesAreAskedAgainWithinTheTriesWhenTheRequestAllowsIt) {
    // `emptyFirst` is how many replies come back empty before the text, and `posts` is how many
    // requests the server should then see. With 4 empty replies the fifth post gets the text; with
    // 9 the client stops after its fifth post.
    struct Case {
        const char* what;
        int emptyFirst;
        HttpRetry retry;
        size_t posts;
        std::string text;
        bool firstTry;
    } cases[] = {
        {"four empty replies then text", 4, HttpRetry::OnEmptyBody, 5, "hello", false},
        {"text at once", 0, HttpRetry::OnEmptyBody, 1, "hello", true},
        {"empty at every one of the five tries", 9, HttpRetry::OnEmptyBody, 5, "", false},
        {"a request that must not repeat", 4, HttpRetry::Never, 1, "", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A path of its own for each case, so the posts counted below belong to that case alone.
        const std::string path = "/send" + std::to_string(n++);
        server.Script(path, {.body = "hello", .emptyFirst = c.emptyFirst});
        results.clear();
        const std::vector<HttpRequestParam> fields = {{"action", "send_message"}, {"json", "{\"a\":1}"}};
        manager->SendRequest(server.Url(path), Collect(), 25.0f, fields, c.retry);
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); })) << c.what;
        for (int i = 0; i < 10; ++i) Step();  // and nothing more comes
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].resultType, HttpRequestResultType::Ok) << c.what;
        EXPECT_EQ(results[0].text, c.text) << c.what;
        // An Ok result has raw data even when the body is empty; its size is then 0.
        ASSERT_NE(results[0].rawData, nullptr);
        EXPECT_EQ(results[0].rawData->size(), c.text.size());
        if (c.firstTry) {
            EXPECT_GE(results[0].roundtripTime, 0.0f) << c.what;
        } else {
            // The round trip is reported only when the first try succeeded; after a retry it is
            // -1.
            EXPECT_EQ(results[0].roundtripTime, -1.0f) << c.what;
        }
        const auto seen = server.Received(path);
        ASSERT_EQ(seen.size(), c.posts) << c.what;
        // Every repeat has to carry the whole form again, with its fields in the same order.
        for (const auto& post : seen) {
            ASSERT_EQ(post.form.size(), 2u);
            EXPECT_EQ(post.form[0], (std::pair<std::string, std::string>{"action", "send_message"}));
            EXPECT_EQ(post.form[1], (std::pair<std::string, std::string>{"json", "{\"a\":1}"}));
        }
        EXPECT_TRUE(manager->requests.empty());
    }
}

TEST_F(HttpManagerTest, SlowEmptyRepliesTimeOutAtTheLimitWhateverTheTry) {
    // Frames of one second; each reply takes a while of real time, so the limit ends during the second, third
    // or a later try, never renewed by a restart.
    for (int delayMs : {700, 260}) {
        const std::string path = "/slow" + std::to_string(delayMs);
        // With 1000 empty replies scripted the text is never reached, so only the time limit can
        // end the request.
        server.Script(path, {.body = "late", .emptyFirst = 1000, .delayMs = delayMs});
        results.clear();
        manager->SendRequest(server.Url(path), Collect(), 25.0f, std::vector<HttpRequestParam>{{"k", "v"}},
                             HttpRetry::OnEmptyBody);
        // 25 frames of one second use up the limit of 25 without passing it, so nothing may be
        // reported yet; the next frame goes over. In real time the loop waits about a second at
        // most, room for only a few tries at these delays.
        for (int i = 0; i < 25; ++i) Step(1.0f, 40);
        EXPECT_TRUE(results.empty()) << delayMs << "ms: the limit is not used up after 25 s";
        Step(1.0f, 40);
        ASSERT_EQ(results.size(), 1u) << delayMs;
        EXPECT_EQ(results[0].resultType, HttpRequestResultType::Timeout);
        EXPECT_EQ(results[0].text, "");
        const size_t tries = server.Count(path);
        EXPECT_GE(tries, 2u) << delayMs << "ms: the request was tried again";
        EXPECT_LT(tries, 5u) << delayMs;
        EXPECT_EQ(WebRequest::RunningCount(), 0u) << "the try under way is aborted";
        // Further frames would bring out a second callback from the aborted try.
        for (int i = 0; i < 5; ++i) Step(1.0f, 20);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(HttpManagerTest, QueuedPicturesRunTwoAtATimeOneStartAFrame) {
    server.Script("/a.png", {.body = Png(3, 2, 10), .contentType = "image/png"});
    // The delay keeps b running well after a has ended, which fixes the order the checks below
    // rely on.
    server.Script("/b.png", {.body = Png(4, 4, 20), .contentType = "image/png", .delayMs = 600});
    server.Script("/c.png", {.body = Png(1, 5, 30), .contentType = "image/png"});
    std::vector<std::pair<std::string, HttpRequestResult>> done;
    // `name` is a parameter and is copied into the callback, which runs long after this returns;
    // `done` outlives the requests and is captured by reference.
    auto named = [&](std::string name) {
        return [&done, name](const HttpRequestResult& r) { done.emplace_back(name, r); };
    };
    const int64_t a = manager->QueueRequestTexture(server.Url("/a.png"), named("a"), 20.0f);
    const int64_t b = manager->QueueRequestTexture(server.Url("/b.png"), named("b"), 20.0f);
    const int64_t c = manager->QueueRequestTexture(server.Url("/c.png"), named("c"), 20.0f);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
    // `highestQueueId` is already one past the last id given out.
    EXPECT_EQ(manager->highestQueueId, c + 1);
    EXPECT_TRUE(manager->requests.empty()) << "queued requests start in the frame, not at once";

    // Plain `Frame` calls are used here because each start is checked after exactly one frame,
    // without waiting for the network.
    Frame(kFrame);
    EXPECT_EQ(RunningQueued(), 1u);
    Frame(kFrame);
    EXPECT_EQ(RunningQueued(), 2u);
    EXPECT_EQ(manager->queue.size(), 1u);

    // The third waits until one of the two has ended, and starts only in the frame after that.
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done[0].first, "a");
    EXPECT_EQ(manager->queue.size(), 1u) << "the ended request still counted in its own frame";
    // The step that reports a has already taken it off the running list, yet c is still queued. A
    // place freed in one frame is filled in the next.
    EXPECT_EQ(RunningQueued(), 1u);
    Frame(kFrame);
    EXPECT_EQ(manager->queue.size(), 0u);
    EXPECT_EQ(RunningQueued(), 2u);

    ASSERT_TRUE(StepUntil([&] { return done.size() == 3; }));
    std::map<std::string, std::shared_ptr<Texture>> pictures;
    for (const auto& [name, r] : done) {
        ASSERT_EQ(r.resultType, HttpRequestResultType::Ok) << name << ": " << r.text;
        ASSERT_NE(r.texture, nullptr) << name;
        pictures[name] = r.texture;
    }
    ASSERT_EQ(pictures.size(), 3u);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::pair{pictures["a"]->width(), pictures["a"]->height()}), (std::pair{3, 2}));
    EXPECT_EQ((std::pair{pictures["b"]->width(), pictures["b"]->height()}), (std::pair{4, 4}));
    EXPECT_EQ((std::pair{pictures["c"]->width(), pictures["c"]->height()}), (std::pair{1, 5}));
    // The picture is 1 wide and 5 high, so (0, 4) lies in its outermost row.
    EXPECT_EQ(pictures["c"]->GetPixel(0, 4), Color32(30, 30, 30, 30));
}

TEST_F(HttpManagerTest, ImmediateRequestsAreNotLimited) {
    // The delay keeps all five requests running while they are counted.
    server.Script("/now", {.body = "x", .delayMs = 200});
    for (int i = 0; i < 4; ++i) manager->SendRequest(server.Url("/now"), Collect(), 10.0f);
    manager->SendRequestTexture(server.Url("/now"), Collect(), 10.0f);
    // Unlike queued requests, these are in the list as soon as the call returns, and there are
    // more of them than the two the queue would allow.
    EXPECT_EQ(manager->requests.size(), 5u);
    EXPECT_EQ(WebRequest::RunningCount(), 5u);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 5; }));
    // The picture request got text that is no picture: an error, not an empty picture.
    int errors = 0;
    for (const auto& r : results) errors += r.resultType == HttpRequestResultType::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

TEST_F(HttpManagerTest, FailuresAndRefusalsAreErrorsWithTheirText) {
    server.Script("/boom", {.status = 500, .body = "internal"});
    server.Script("/ok", {.body = "fine"});
    // A second server whose certificate comes from a different authority. The manager is only ever
    // given the first server's file.
    HttpsLoopback stranger;
    ASSERT_TRUE(stranger.running());
    stranger.Script("/ok", {.body = "fine"});
    // `allowPlainLoopback` differs between the two plain http cases: without it even this machine
    // is refused, and with it another machine still is.
    struct Case {
        const char* what;
        std::string url;
        bool allowPlainLoopback;
        std::string textPart;
    } cases[] = {
        {"a refused connection", "https://127.0.0.1:" + std::to_string(HttpsLoopback::RefusedPort()) + "/", false, ""},
        {"a status 500", server.Url("/boom"), false, "HTTP 500"},
        {"a certificate outside the authority", stranger.Url("/ok"), false, ""},
        {"a host name the certificate lacks", server.Url("/ok", "localhost"), false, ""},
        {"plain http to this machine in a release build", "http://127.0.0.1:" + std::to_string(server.port()) + "/ok",
         false, "refused"},
        {"plain http to another machine", "http://192.168.1.20:8080/m3s/", true, "refused"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, before sending, because the flag changes from row to row.
        manager->security = {server.caFile(), c.allowPlainLoopback};
        results.clear();
        manager->SendRequest(c.url, Collect(), 10.0f, std::vector<HttpRequestParam>{{"k", "v"}},
                             HttpRetry::OnEmptyBody);
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); })) << c.what;
        for (int i = 0; i < 5; ++i) Step();
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].resultType, HttpRequestResultType::Error) << c.what;
        EXPECT_FALSE(results[0].text.empty()) << c.what;
        EXPECT_NE(results[0].text.find(c.textPart), std::string::npos) << c.what << ": " << results[0].text;
        // An error has no raw data at all, unlike an empty Ok reply, which has an empty buffer.
        EXPECT_EQ(results[0].rawData, nullptr);
    }
    // Neither server saw a request for `/ok`: the refusals happen before the form is sent, not
    // after the reply.
    EXPECT_EQ(stranger.Count("/ok"), 0u);
    EXPECT_EQ(server.Count("/ok"), 0u);
    EXPECT_EQ(server.Count("/boom"), 1u) << "an error is not tried again";
}

TEST_F(HttpManagerTest, DroppedRequestsAbortTheirTransferAndNeverCallBack) {
    server.Script("/stall", {.stall = true});
    // `start` sets requests going and `drop` ends them in one of three ways. The loop then makes
    // the same checks for each.
    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<void()> drop;
    };
    // Declared ahead of the cases because one closure fills it in and another reads it later; both
    // capture it by reference.
    int64_t id = 0;
    const Case cases[] = {
        {"a running queued request removed",
         [&] { id = manager->QueueRequestTexture(server.Url("/stall"), Collect(), 30.0f); },
         [&] { manager->RemoveQueueItem(id); }},
        {"running requests cleaned up",
         [&] {
             manager->SendRequest(server.Url("/stall"), Collect(), 30.0f);
             manager->SendRequest(server.Url("/stall"), Collect(), 30.0f, std::vector<HttpRequestParam>{{"k", "v"}},
                                  HttpRetry::Never);
         },
         [&] { manager->CleanUp(); }},
        {"the manager destroyed", [&] { manager->SendRequest(server.Url("/stall"), Collect(), 30.0f); },
         [&] {
             // This case has to stay last. `manager` no longer points to a live object afterwards,
             // and the other cases call through it.
             DestroyImmediate(manager->gameObject());
             Frame(kFrame);
             EXPECT_FALSE(HttpManager::Exists());
         }},
    };
    for (const Case& c : cases) {
        // The server's counters add up over all cases, so each case measures from where it began.
        const size_t before = server.Count("/stall");
        const int abandoned = server.AbandonedStalls();
        c.start();
        // The request must have reached the server before it is dropped, or there would be no
        // transfer to abort.
        ASSERT_TRUE(StepUntil([&] { return WebRequest::RunningCount() > 0 && server.Count("/stall") > before; }))
            << c.what;
        // Two requests may be on their way in the clean-up case, and the second can arrive after
        // this count. The check on abandoned stalls is therefore "at least", not "exactly".
        const size_t sent = server.Count("/stall") - before;
        for (int i = 0; i < 5; ++i) Step();
        c.drop();
        // The client's side is finished as soon as `drop` returns. The server notices the closed
        // connection a little later, so its count is waited for, up to 5 seconds.
        EXPECT_EQ(WebRequest::RunningCount(), 0u) << c.what;
        EXPECT_TRUE(
            server.WaitUntil([&] { return server.AbandonedStalls() >= abandoned + static_cast<int>(sent); }, 5000))
            << c.what;
        for (int i = 0; i < 30; ++i) Step(1.0f);  // past every limit
        EXPECT_TRUE(results.empty()) << c.what;
    }
}

TEST_F(HttpManagerTest, WaitingRequestRemovedNeverStarts) {
    server.Script("/stall", {.stall = true});
    server.Script("/never.png", {.body = Png(1, 1, 1)});
    // Two stalled requests take both places, so the third stays in the queue through the three
    // steps below.
    manager->QueueRequestTexture(server.Url("/stall"), Collect(), 30.0f);
    manager->QueueRequestTexture(server.Url("/stall"), Collect(), 30.0f);
    const int64_t waiting = manager->QueueRequestTexture(server.Url("/never.png"), Collect(), 30.0f);
    for (int i = 0; i < 3; ++i) Step();
    manager->RemoveQueueItem(waiting);
    EXPECT_TRUE(manager->queue.empty());
    EXPECT_EQ(RunningQueued(), 2u);
    // Frees both places, so a leftover entry would have room to start during the ten frames that
    // follow.
    manager->CleanUp();
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(server.Count("/never.png"), 0u);
    EXPECT_TRUE(results.empty());
}

TEST_F(HttpManagerTest, StalledRequestTimesOutOnceWithItsTransferAborted) {
    server.Script("/stall", {.stall = true});
    manager->SendRequest(server.Url("/stall"), Collect(), 3.0f);
    // The request must reach the server while frames are still short, or the limit of 3 seconds
    // could run out before there is a stalled transfer to abort.
    ASSERT_TRUE(StepUntil([&] { return server.Count("/stall") == 1; }));
    // Half-second frames pass the limit after about six, well within the ten allowed.
    for (int i = 0; i < 10 && results.empty(); ++i) Step(0.5f, 20);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].resultType, HttpRequestResultType::Timeout);
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
    EXPECT_TRUE(server.WaitUntil([&] { return server.AbandonedStalls() == 1; }, 5000));
    EXPECT_TRUE(Logged("Request TIMED OUT (ul progress: "));
    for (int i = 0; i < 10; ++i) Step(1.0f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HttpManagerTest, LogNamesFieldsButNeverTheirValuesQueryValuesOrReplies) {
    test::DebugLogOn debugLog;
    // One empty reply is enough to bring out the retry line in the log. Both reply bodies hold
    // text that must not turn up there, one on the success path and one on the error path.
    server.Script("/actions.php", {.body = "{\"authHash\":\"REPLY-AUTH-HASH\",\"result\":1}", .emptyFirst = 1});
    server.Script("/support", {.status = 500, .body = "e-mail player@example.test"});
    // Each value holds a distinctive piece of text that the last loop searches for; two of them
    // sit inside JSON, not in a field of their own.
    const std::vector<HttpRequestParam> fields = {
        {"hash", "SECRET-HASH-1234"},
        {"actions", "[{\"type\":91,\"sparam\":\"SOCIAL-TOKEN-5678\"},{\"type\":7,\"sparam\":\"PUSH-TOKEN-9\"}]"},
        {"email", "player@example.test"},
        {"message", "my private words"}};
    manager->SendRequest(server.Url("/actions.php?sid=SESSION-ID-42&gd_sid=GD-SID-43"), Collect(), 10.0f, fields,
                         HttpRetry::OnEmptyBody);
    manager->SendRequest(server.Url("/support?uid=USER-77"), Collect(), 10.0f, fields, HttpRetry::Never);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    // These checks come first for a reason: they show that the log was being written. Without them
    // the absence checks below would also pass on an empty log.
    EXPECT_TRUE(Logged("Request started: "));
    EXPECT_TRUE(Logged("Request returned ZERO size; RETRYING"));
    EXPECT_TRUE(Logged("Request done; OK"));
    EXPECT_TRUE(Logged("Request done; ERROR"));
    // Each field keeps its name and order, its value is replaced by three asterisks, and an
    // ampersand follows even the last one.
    EXPECT_TRUE(Logged("hash=***&actions=***&email=***&message=***&"));
    EXPECT_TRUE(Logged("/actions.php?sid=***&gd_sid=***"));
    // Mostly just the beginnings of the values, so a value that was logged cut short would be
    // found too. The list covers form fields, query values and the reply.
    for (const char* secret : {"SECRET-HASH", "SOCIAL-TOKEN", "PUSH-TOKEN", "player@example", "private words",
                               "SESSION-ID", "GD-SID", "USER-77", "REPLY-AUTH-HASH"})
        EXPECT_FALSE(Logged(secret)) << secret;
}

}  // namespace
}  // namespace zb
