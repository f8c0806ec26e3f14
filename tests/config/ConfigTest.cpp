// Build settings: what a debug build changes, the edition's advert delay, and the deployment file's addresses,
// ids and keys with their fallbacks (never an insecure release server, never a key in a log line).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "config/Config.h"
#include "engine/base/Log.h"
#include "engine/net/WebAddress.h"

namespace zb {
namespace {

const char* kDeployment = R"({
  "APP_URL": "https://game.test/",
  "APP_URL_DEBUG": "http://127.0.0.1:8080/m3s/",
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
    EXPECT_EQ(debug.APP_URL, "http://127.0.0.1:8080/m3s/");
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

// Which server addresses each kind of build takes: https everywhere, plain http only to this machine and only in a
// debug build. Every address is tried as the release server and as the development server.
TEST_F(ConfigTest, ServerAddressRule) {
    struct Case {
        const char* url;
        bool release;
        bool debug;
    } cases[] = {
        {"https://game.test/m3s/", true, true},
        {"https://127.0.0.1:8443/m3s/", true, true},
        {"HTTPS://Game.Test/", true, true},
        {"http://127.0.0.1:8080/m3s/", false, true},
        {"http://127.2.3.4/", false, true},
        {"http://localhost:8080/", false, true},
        {"http://[::1]:8080/", false, true},
        {"http://192.168.1.20:8080/m3s/", false, false},
        {"http://10.0.0.5/", false, false},
        {"http://game.test/", false, false},
        {"http://127.0.0.1.game.test/", false, false},
        {"http://127.0.0.1@game.test/", false, false},
        {"game.test/m3s/", false, false},
        {"127.0.0.1:8080/m3s/", false, false},
        {"ftp://127.0.0.1/", false, false},
        {"https://", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config::IsAllowedServerAddress(c.url, false), c.release) << c.url;
        EXPECT_EQ(Config::IsAllowedServerAddress(c.url, true), c.debug) << c.url;

        // As the release server of a release build.
        logged.clear();
        const std::string asRelease = std::string(R"({"APP_URL": ")") + c.url + R"("})";
        const std::string releaseUrl = Config::ReadDeployment(asRelease, false).APP_URL;
        if (c.release) {
            EXPECT_EQ(releaseUrl.rfind(c.url, 0), 0u) << c.url;
        } else {
            EXPECT_EQ(releaseUrl, Config::DEFAULT_APP_URL) << c.url;
            EXPECT_NE(logged, "") << c.url;
        }
        // As the development server of a debug build; refused ones fall back to the release server.
        logged.clear();
        const std::string asDebug =
            std::string(R"({"APP_URL": "https://game.test/", "APP_URL_DEBUG": ")") + c.url + R"("})";
        const std::string debugUrl = Config::ReadDeployment(asDebug, true).APP_URL;
        if (c.debug) {
            EXPECT_EQ(debugUrl.rfind(c.url, 0), 0u) << c.url;
        } else {
            EXPECT_EQ(debugUrl, "https://game.test/") << c.url;
            // An empty development address only means there is no development server.
            if (*c.url) {
                EXPECT_NE(logged, "") << c.url;
            }
        }
        // A release build never looks at the development server.
        EXPECT_EQ(Config::ReadDeployment(asDebug, false).APP_URL, "https://game.test/") << c.url;
    }
}

// The authorities to trust: the deployment's file, or the development server's with the development server.
TEST_F(ConfigTest, CaFileFollowsTheServerInUse) {
    const char* both = R"({"APP_URL": "https://game.test/", "APP_URL_DEBUG": "https://127.0.0.1:8443/",
                           "CA_FILE": "/etc/zb/ca.pem", "CA_FILE_DEBUG": "/tmp/dev-ca.pem"})";
    EXPECT_EQ(Config::ReadDeployment(both, false).CA_FILE, "/etc/zb/ca.pem");
    EXPECT_EQ(Config::ReadDeployment(both, true).CA_FILE, "/tmp/dev-ca.pem");
    // A refused development server takes its file with it.
    const char* refused = R"({"APP_URL": "https://game.test/", "APP_URL_DEBUG": "http://10.0.0.5/",
                              "CA_FILE": "/etc/zb/ca.pem", "CA_FILE_DEBUG": "/tmp/dev-ca.pem"})";
    EXPECT_EQ(Config::ReadDeployment(refused, true).CA_FILE, "/etc/zb/ca.pem");
    // Without any file the system's authorities are used, and that is no fault worth a log line.
    logged.clear();
    EXPECT_EQ(
        Config::ReadDeployment(R"({"APP_URL": "https://game.test/", "APP_URL_DEBUG": "https://127.0.0.1/"})", true)
            .CA_FILE,
        "");
    EXPECT_EQ(logged.find("CA_FILE"), std::string::npos);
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

// The shipped file is taken as it is by both kinds of build: the release server over https, the development
// server at an https address on this machine.
TEST_F(ConfigTest, ShippedDeploymentIsAcceptedAsItIs) {
    std::ifstream in(std::string(ZB_SOURCE_DIR) + "/data/deployment.json");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Config::Deployment release = Config::ReadDeployment(text, false);
    const Config::Deployment debug = Config::ReadDeployment(text, true);
    EXPECT_EQ(logged, "");
    EXPECT_TRUE(WebAddress::IsHttps(release.APP_URL)) << release.APP_URL;
    EXPECT_NE(release.APP_URL, debug.APP_URL);
    EXPECT_TRUE(WebAddress::IsHttps(debug.APP_URL)) << debug.APP_URL;
    EXPECT_TRUE(WebAddress::IsLoopbackHost(WebAddress::Host(debug.APP_URL))) << debug.APP_URL;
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
