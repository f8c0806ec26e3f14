// zembrolia-server as a person starts it: its first line, its state folder and authority, a client's request, its
// end after --seconds, and the usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/net/GameServerFixture.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

#ifdef ZB_SERVER_BINARY

class GameServerToolTest : public test::EngineTest {};

TEST_F(GameServerToolTest, StartsPrintsItsAddressAnswersAndStopsByItself) {
    // The state folder handed to the server is also where the test looks for `ca.pem` further
    // down, so its path is kept.
    const std::filesystem::path dir = test::FreshTempFolder("zembrolia-server");
    // The single quotes keep each path one word for the shell that popen starts. `2>&1` folds the
    // error stream into the pipe, so even a warning ahead of the address would fail the first-line
    // check.
    const std::string command =
        std::string("'") + ZB_SERVER_BINARY + "' --state '" + dir.string() + "' --port 0 --seconds 3 2>&1";
    const auto started = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    // This blocks until the server prints a line; null means it ended without printing anything.
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    std::smatch m;
    // The matches in `m` point into this string, so it needs a name and must outlive the use of
    // `m[1]`, the port. fgets keeps the newline, hence the one closing the pattern.
    const std::string first = line;
    ASSERT_TRUE(std::regex_match(first, m, std::regex("listening on https://127\\.0\\.0\\.1:([0-9]+)/\n"))) << first;
    EXPECT_TRUE(std::filesystem::exists(dir / "ca.pem"));

    HttpManager* manager = HttpManager::Instance();
    // Set only after the first line has arrived, when the server has its `ca.pem` in place.
    manager->security = {(dir / "ca.pem").string(), false};
    HttpRequestResult result;
    bool done = false;
    manager->SendRequest(
        "https://127.0.0.1:" + m[1].str() + "/synchronize.php",
        [&](const HttpRequestResult& r) {
            result = r;
            done = true;
        },
        10.0f, std::vector<HttpRequestParam>{{"action", "ping"}}, HttpRetry::OnEmptyBody);
    // The callback writes to locals by reference, so the loop runs frames until it has fired, 600
    // at most.
    for (int i = 0; i < 600 && !done; ++i) {
        WebRequest::WaitForActivity(10);
        Frame(1.0f / 60.0f);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(result.resultType, HttpRequestResultType::Ok);
    EXPECT_EQ(result.text, "{\"result\":1,\"message\":\"\"}");

    std::string rest;
    while (std::fgets(line, sizeof line, pipe)) rest += line;
    // The loop above reads to the end of the output, which comes when the server exits by itself.
    // pclose returns a wait status, so the exit code counts only if WIFEXITED holds.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << rest;
    EXPECT_NE(rest.find("ping"), std::string::npos) << rest;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "bounded by --seconds";
}

TEST_F(GameServerToolTest, RefusesBadArgumentsWithUsage) {
    // Among the cases are a missing option, a port above 65535, a run of zero seconds, an unknown
    // fault name and an unknown option.
    const char* cases[] = {"",
                           "--port 0",
                           "--state /tmp/x",
                           "--state /tmp/x --port 70000",
                           "--state /tmp/x --port 0 --seconds 0",
                           "--state /tmp/x --port 0 --faults nonsense",
                           "--state /tmp/x --port 0 --what 1"};
    for (const char* args : cases) {
        // The arguments stay unquoted so that the shell splits them into separate words.
        const std::string command = std::string("'") + ZB_SERVER_BINARY + "' " + args + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
        EXPECT_NE(out.find("usage:"), std::string::npos) << args;
        EXPECT_EQ(out.find("listening"), std::string::npos) << args;
    }
}

#endif

}  // namespace
}  // namespace zb
