#include <gtest/gtest.h>

#include "app/Options.h"

namespace zb {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    AppOptions o =
        ParseOptions({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/x", "--dt", "0.02"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
}

TEST(OptionsTest, RejectsMalformedArguments) {
    const std::vector<std::vector<std::string>> bad = {{"--frames"},    {"--frames", "-3"}, {"--frames", "ten"},
                                                       {"--seed", "x"}, {"--dt", "0"},      {"--bogus"}};
    for (const auto& args : bad) EXPECT_FALSE(ParseOptions(args).error.empty()) << args[0];
}

}  // namespace
}  // namespace zb
