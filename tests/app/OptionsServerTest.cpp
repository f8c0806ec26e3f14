// The game server's options: --server URL (https with a host, or the run is refused with status 2) and
// --server-ca FILE (a file that cannot be read refuses the run), both listed by --help; and a headless run against
// the loopback game server that registers the player, with a log that carries no credential, token or e-mail.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/loopback/GameServer.h"

namespace zb {
namespace {

TEST(OptionsServerTest, ReadsTheServerAndItsAuthority) {
    const AppOptions o = ParseOptions({"--server", "https://127.0.0.1:8443/m3s/", "--server-ca", "/tmp/ca.pem"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.server, "https://127.0.0.1:8443/m3s/");
    EXPECT_EQ(o.serverCa, "/tmp/ca.pem");
    EXPECT_EQ(ParseOptions({}).server, "") << "the deployment's server by default";
    const std::string badAddress =
        "--server takes an https address with a host and no query (https://host[:port]/path/)";
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--server", "http://127.0.0.1:8443/"}, badAddress},
        {{"--server", "127.0.0.1:8443"}, badAddress},
        {{"--server", "https://"}, badAddress},
        {{"--server", "https://game.example/?sid=1"}, badAddress},
        {{"--server"}, "--server needs a value"},
        {{"--server-ca", ""}, "--server-ca needs a file name; it was given an empty value"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(ParseOptions(args).error, error) << args.back();

    const test::GameRun refused = test::RunGame("--headless --frames 1 --server http://127.0.0.1:1/");
    EXPECT_EQ(refused.status, 2) << refused.output;
    const test::GameRun noCa = test::RunGame("--headless --frames 1 --server-ca /nonexistent/ca.pem");
    EXPECT_EQ(noCa.status, 2) << noCa.output;
    const test::GameRun help = test::RunGame("--help");
    EXPECT_NE(help.output.find("--server URL"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--server-ca FILE"), std::string::npos) << help.output;
}

TEST(OptionsServerTest, AHeadlessRunRegistersThePlayerAndLogsNoSecret) {
    test::GameServer server;
    ASSERT_TRUE(server.running());
    const std::filesystem::path data = test::FreshTempFolder("options-server");
    const test::GameRun run =
        test::RunGame("--headless --frames 1200 --seed 1 --data-dir '" + data.string() + "' --server " +
                      server.Url("m3s/") + " --server-ca '" + server.caFile() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(server.Users().size(), 1u) << run.output;
    const auto syncs = server.Received("/m3s/synchronize.php");
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs[0].form.size() > 4 ? syncs[0].form[4].second : "", "register");
    // The auth hash and the session tokens are 32 lower-case hexadecimal digits: none may reach the log.
    const std::regex secret("[0-9a-f]{32}");
    EXPECT_FALSE(std::regex_search(run.output, secret)) << run.output;
    EXPECT_EQ(run.output.find('@'), std::string::npos) << run.output;
}

}  // namespace
}  // namespace zb
