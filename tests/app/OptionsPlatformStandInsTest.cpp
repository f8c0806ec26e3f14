// The developer options of the platform stand-ins: --notifications local writes the set planned on quitting into
// the data folder, --achievements local signs in to the local game services; without them the null services are
// used and nothing is written. Bad values refuse the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "core/Json.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// An accepted value is stored as typed, and `none` stays the word `none` in the field. The error
// is streamed into the first check so that a refusal shows its reason.
TEST(OptionsPlatformStandInsTest, ReadsTheStandInSwitches) {
    const AppOptions o = ParseOptions({"--notifications", "local", "--achievements", "local"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.notifications, "local");
    EXPECT_EQ(o.achievements, "local");
    EXPECT_EQ(ParseOptions({"--notifications", "none"}).notifications, "none");
    // The whole message is compared, not a part of it. An empty value and a missing one are told
    // apart: `--achievements ""` gets the list of accepted words, while `--achievements` as the
    // last argument gets "needs a value".
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--notifications", "on"}, "--notifications takes local or none"},
        {{"--achievements", ""}, "--achievements takes local or none"},
        {{"--achievements"}, "--achievements needs a value"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(ParseOptions(args).error, error) << args[0];
}

class OptionsPlatformStandInsRunTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::FreshTempFolder("platform-stand-ins"); }
    void TearDown() override { fs::remove_all(dir); }
    // The game runs on `dir/data`, which this fixture does not create. The path is quoted, while
    // `options` is appended as it is, so one string can carry several switches.
    test::GameRun Run(const std::string& options) {
        return test::RunGame("--headless --frames 5 --data-dir '" + (dir / "data").string() + "' " + options);
    }
    // A file that is missing gives an empty string, not a failure here, so the caller's check on
    // the parsed text has to catch it.
    std::string Read(const char* name) const {
        std::ifstream in(dir / "data" / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
};

TEST_F(OptionsPlatformStandInsRunTest, QuittingWritesThePlannedNotificationsAndTheStoredSetMatches) {
    const test::GameRun run = Run("--notifications local --achievements local");
    // Fatal, because the checks below read what the finished process left on disk.
    ASSERT_EQ(run.status, 0) << run.output;
    const JsonValue planned = Json::Deserialize(Read("notifications.json"));
    ASSERT_TRUE(planned.IsArray()) << Read("notifications.json");
    // Also fatal for the sake of the `[0]` further down, which needs a non-empty array.
    ASSERT_GE(planned.AsArray().size(), 5u) << "at least the five call-backs";
    // Starting from 0 makes a negative first time fail too. Equal neighbours pass, since the order
    // is checked with >=.
    int32_t previous = 0;
    for (const JsonValue& entry : planned.AsArray()) {
        const JsonObject& e = entry.AsObject();
        EXPECT_EQ(e.Find("title")->AsString(), "Zembrolia");
        EXPECT_FALSE(e.Find("text")->AsString().empty());
        EXPECT_GE(e.Find("time")->AsInt(), previous) << "in time order";
        previous = e.Find("time")->AsInt();
    }
    SettingsStore store(dir / "data");
    const JsonValue stored = Json::Deserialize(store.GetString("localNotifications"));
    ASSERT_TRUE(stored.IsArray());
    EXPECT_EQ(stored.AsArray().size(), planned.AsArray().size());
    // The same message is under `body` in the stored set and under `text` in the file. Only the
    // first pair is compared by wording; the rest are covered by the equal sizes.
    EXPECT_EQ(stored.AsArray()[0].AsObject().Find("body")->AsString(),
              planned.AsArray()[0].AsObject().Find("text")->AsString());
    // The fallback of 0 makes a key that was never written fail this check.
    EXPECT_EQ(store.GetInt("gpsEnabled", 0), 1) << "the local game services were signed in";
}

TEST_F(OptionsPlatformStandInsRunTest, WithoutTheOptionsNothingIsWrittenBesideTheSettings) {
    const test::GameRun run = Run("");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(dir / "data" / "notifications.json"));
    EXPECT_FALSE(fs::exists(dir / "data" / "achievements.json"));
    // The planned set is still stored, so that the next start can tell the facts already shown.
    SettingsStore store(dir / "data");
    // An empty array passes as well: this asks that a set was stored, not how many entries it has.
    EXPECT_TRUE(Json::Deserialize(store.GetString("localNotifications")).IsArray());
}

}  // namespace
}  // namespace zb
