// The developer option of the social and push stand-ins: --social local|none, a bad value refusing the run, and the
// option listed by --help.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "tests/support/GameProcess.h"

namespace zb {
namespace {

TEST(OptionsSocialTest, ReadsTheSocialSwitch) {
    EXPECT_EQ(ParseOptions({"--social", "local"}).social, "local");
    EXPECT_EQ(ParseOptions({"--social", "none"}).social, "none");
    EXPECT_EQ(ParseOptions({}).social, "") << "the null plug-ins by default";
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--social", "facebook"}, "--social takes local or none"},
        {{"--social"}, "--social needs a value"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(ParseOptions(args).error, error) << args.size();
    const test::GameRun refused = test::RunGame("--headless --frames 1 --social everyone");
    EXPECT_EQ(refused.status, 2) << refused.output;
    const test::GameRun help = test::RunGame("--help");
    EXPECT_NE(help.output.find("--social local"), std::string::npos) << help.output;
}

}  // namespace
}  // namespace zb
