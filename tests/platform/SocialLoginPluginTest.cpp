// The developer's social-login stand-in: a login opens the local account's session at once and keeps it in the data
// folder, so a restart finds it; a logout ends it; the token is there only while the session is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/SocialLoginPlugin.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

TEST(SocialLoginPluginTest, TheLocalAccountsSessionSurvivesARestartUntilLogout) {
    const std::filesystem::path folder = test::FreshTempFolder("social-login");
    std::vector<std::string> heard;
    {
        LocalSocialLogin social(folder);
        EXPECT_FALSE(social.IsSessionValid());
        EXPECT_EQ(social.AccessToken(), "") << "no token without a session";
        social.Subscribe({[&] { heard.push_back("opened"); }, [&](const std::string& e) { heard.push_back(e); }});
        social.LogIn({"user_friends", "email"});
        EXPECT_EQ(heard, std::vector<std::string>{"opened"});
        EXPECT_TRUE(social.IsSessionValid());
        EXPECT_EQ(social.AccessToken(), LocalSocialLogin::kToken);
    }
    LocalSocialLogin again(folder);
    EXPECT_TRUE(again.IsSessionValid()) << "kept in the data folder";
    EXPECT_EQ(again.AccountName(), LocalSocialLogin::kAccountName);
    again.LogOut();
    EXPECT_FALSE(again.IsSessionValid());
    EXPECT_FALSE(LocalSocialLogin(folder).IsSessionValid());
    // Another folder (another device) logs in to the same account.
    LocalSocialLogin other(test::FreshTempFolder("social-login-other"));
    other.LogIn({});
    EXPECT_EQ(other.AccessToken(), LocalSocialLogin::kToken);
}

TEST(SocialLoginPluginTest, TheNullPluginHasNoSessionAndTheFakeFiresWhatItIsTold) {
    SocialLoginPlugin none;
    EXPECT_FALSE(none.IsSessionValid());
    EXPECT_EQ(none.AccessToken(), "");
    FakeSocialLogin fake;
    int opened = 0, failed = 0;
    fake.Subscribe({[&] { ++opened; }, [&](const std::string&) { ++failed; }});
    fake.LogIn({"user_friends", "email"});
    EXPECT_EQ(fake.calls(), std::vector<std::string>{"LogIn(user_friends,email)"});
    EXPECT_EQ(opened, 0) << "the answer waits for the test";
    fake.FailLogin();
    fake.OpenSession();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(fake.AccessToken(), fake.token);
    fake.Unsubscribe();
    fake.OpenSession();
    EXPECT_EQ(opened, 1) << "nothing reaches a handler after unsubscribing";
}

}  // namespace
}  // namespace zb
