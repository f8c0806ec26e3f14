// Build settings: what a debug build changes, the edition's advert delay, and the deployment file's addresses,
// ids and keys with their fallbacks (never an insecure release server, never a key in a log line).
#include <gtest/gtest.h>

#include <string>

#include "config/Config.h"
#include "engine/base/Log.h"

namespace zb {
namespace {

const char* kDeployment = R"({
  "APP_URL": "https://game.test/",
  "APP_URL_DEBUG": "http://10.0.0.5:8080/m3s/",
  "CDN_URL": "https://cdn.test/m3s/",
  "FACEBOOK_IMAGE_URL": "https://graph.test/%s/picture?type=square",
  "GOOGLE_PLAY_SERVICES_CLIENT_ID": "client-1",
  "GCM_SENDER_ID": "sender-2",
  "ITUNES_APP_ID": "store-3",
  "APPSFLYER_KEY": "SECRETKEY0123456789abc",
  "PRIVACY_URL": "https://www.game.test/marlitch/privacy.html"
})";

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override { SetLogSink(nullptr); }
    std::string logged;
};

TEST_F(ConfigTest, DebugBuildChangesOnlyTheServerAndTheWheelDelay) {
    const Config::Deployment release = Config::ReadDeployment(kDeployment, false);
    const Config::Deployment debug = Config::ReadDeployment(kDeployment, true);
    EXPECT_EQ(release.APP_URL, "https://game.test/");
    EXPECT_EQ(debug.APP_URL, "http://10.0.0.5:8080/m3s/");
    EXPECT_EQ(release.CDN_URL, debug.CDN_URL);
    EXPECT_EQ(release.GOOGLE_PLAY_SERVICES_CLIENT_ID, "client-1");
    EXPECT_EQ(release.GCM_SENDER_ID, "sender-2");
    EXPECT_EQ(release.ITUNES_APP_ID, "store-3");
    EXPECT_EQ(release.FACEBOOK_IMAGE_URL, "https://graph.test/%s/picture?type=square");
    EXPECT_EQ(release.APPSFLYER_KEY, debug.APPSFLYER_KEY);
    EXPECT_EQ(release.PRIVACY_URL, "https://www.game.test/marlitch/privacy.html");
    EXPECT_EQ(Config::WheelDelayTime(false), 300);
    EXPECT_EQ(Config::WheelDelayTime(true), 12);
    EXPECT_EQ(logged, "");
}

TEST_F(ConfigTest, AdvertDelayDependsOnTheStoreEdition) {
    EXPECT_EQ(Config::MinAdDelay(Constants::ANDROID_VERSION_GOOGLE), 480);
    EXPECT_EQ(Config::MinAdDelay(Constants::ANDROID_VERSION_AMAZON), 600);
    EXPECT_EQ(Config::MIN_AD_DELAY, Config::MinAdDelay(BuildInfo::ANDROID_VERSION));
    EXPECT_EQ(Config::WHEEL_DELAY_TIME, Config::WheelDelayTime(BuildInfo::IS_DEBUG));
}

TEST_F(ConfigTest, FixedValues) {
    EXPECT_EQ(Config::GAME_ID, 3);
    EXPECT_EQ(Config::PACKAGE_NAME, "com.quorvane.tollik");
    EXPECT_EQ(Config::SUPPORT_GAME_ID, "zembrolia");
    EXPECT_EQ(Config::GAME_NAME, "Zembrolia");
    EXPECT_EQ(Config::FACEBOOK_PERMISSIONS_READ[0], "user_friends");
    EXPECT_EQ(Config::FACEBOOK_PERMISSIONS_READ[1], "email");
    EXPECT_EQ(Config::SHOW_WHEEL_FROM_LEVEL, 8);
    EXPECT_EQ(Config::SHOW_ADS_FROM_LEVEL, 9);
    // The running build's thresholds are the ones its kind of build has.
    EXPECT_EQ(Config::WHEEL_DELAY_TIME, BuildInfo::IS_DEBUG ? 12 : 300);
    EXPECT_EQ(Config::MIN_AD_DELAY, BuildInfo::ANDROID_VERSION == Constants::ANDROID_VERSION_GOOGLE ? 480 : 600);
}

TEST_F(ConfigTest, ReleaseRefusesAPlainHttpServer) {
    const Config::Deployment d =
        Config::ReadDeployment(R"({"APP_URL": "http://game.test/", "APPSFLYER_KEY": "SECRETKEY0123456789abc"})", false);
    EXPECT_EQ(d.APP_URL, Config::DEFAULT_APP_URL);
    EXPECT_NE(logged.find("APP_URL"), std::string::npos);
    // The privacy page opens in a browser, so a plain http page is refused as well.
    EXPECT_EQ(Config::ReadDeployment(R"({"PRIVACY_URL": "http://www.game.test/privacy.html"})", false).PRIVACY_URL,
              Config::DEFAULT_PRIVACY_URL);
    EXPECT_EQ(logged.find("SECRETKEY"), std::string::npos);
}

TEST_F(ConfigTest, DebugWithoutADevelopmentServerUsesTheHttpsOne) {
    EXPECT_EQ(Config::ReadDeployment(R"({"APP_URL": "https://game.test/"})", true).APP_URL, "https://game.test/");
    // A development address that is no web address at all is not taken either.
    EXPECT_EQ(
        Config::ReadDeployment(R"({"APP_URL": "https://game.test/", "APP_URL_DEBUG": "file:///m3s/"})", true).APP_URL,
        "https://game.test/");
}

TEST_F(ConfigTest, ServerAddressGetsItsTrailingSlash) {
    EXPECT_EQ(Config::ReadDeployment(R"({"APP_URL": "https://game.test/api"})", false).APP_URL,
              "https://game.test/api/");
}

TEST_F(ConfigTest, MissingOrBrokenDeploymentFallsBack) {
    for (const char* text : {"", "[1, 2]", "{\"APP_URL\": \"a\", \"APP_URL\": \"b\"}", "\x01\x02garbage"}) {
        logged.clear();
        const Config::Deployment d = Config::ReadDeployment(text, false);
        EXPECT_EQ(d.APP_URL, Config::DEFAULT_APP_URL) << text;
        EXPECT_EQ(d.CDN_URL, Config::DEFAULT_CDN_URL);
        EXPECT_EQ(d.FACEBOOK_IMAGE_URL, Config::DEFAULT_FACEBOOK_IMAGE_URL);
        EXPECT_EQ(d.PRIVACY_URL, Config::DEFAULT_PRIVACY_URL);
        EXPECT_EQ(d.APPSFLYER_KEY, "");
        EXPECT_EQ(d.GCM_SENDER_ID, "");
        EXPECT_NE(logged, "") << text;
    }
}

// The shipped deployment file is in the build's resource folder and gives a usable server address.
TEST_F(ConfigTest, ShippedDeploymentIsComplete) {
    const Config::Deployment& d = Config::Current();
    EXPECT_EQ(d.APP_URL.back(), '/');
    EXPECT_EQ(d.APPSFLYER_KEY.size(), 22u);
    EXPECT_FALSE(d.GCM_SENDER_ID.empty());
    EXPECT_FALSE(d.GOOGLE_PLAY_SERVICES_CLIENT_ID.empty());
    EXPECT_FALSE(d.ITUNES_APP_ID.empty());
    if (!BuildInfo::IS_DEBUG) {
        EXPECT_EQ(d.APP_URL.rfind("https://", 0), 0u);
    }
    EXPECT_EQ(Config::APP_URL(), d.APP_URL);
}

}  // namespace
}  // namespace zb
