// The settings of a build: the game server's base address, the edition id, the app's identities at the stores and
// services, and the thresholds of the lucky wheel and the advertisements.
//
// Values fixed by the game are compile-time constants. The addresses, ids and keys that a deployment supplies come
// from the resource "deployment" (data/deployment.json) and are read once, on first use; keys are never logged.
// A server address is https in every build; a debug build may also take plain http to the machine itself (the
// development server).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/Constants.h"
#include "core/BuildInfo.h"

namespace zb {

class Config {
  public:
    Config() = default;

    // Base address of the game server, ending with "/"; the server connection appends request names to it.
    static const std::string& APP_URL();
    static constexpr int32_t GAME_ID = 3;
    static constexpr std::string_view PACKAGE_NAME = "com.quorvane.tollik";
    static const std::string& CDN_URL();
    static constexpr std::array<std::string_view, 2> FACEBOOK_PERMISSIONS_READ = {"user_friends", "email"};
    static const std::string& GOOGLE_PLAY_SERVICES_CLIENT_ID();
    static const std::string& GCM_SENDER_ID();
    static const std::string& ITUNES_APP_ID();
    // The profile-picture address with "%s" in place of the user's id.
    static const std::string& FACEBOOK_IMAGE_URL();
    static constexpr std::string_view SUPPORT_GAME_ID = "zembrolia";
    static constexpr std::string_view GAME_NAME = "Zembrolia";
    static const std::string& APPSFLYER_KEY();
    // The maker's privacy page, opened in the browser from the settings window.
    static const std::string& PRIVACY_URL();

    // Seconds between two turns of the lucky wheel.
    static constexpr int32_t WHEEL_DELAY_TIME = BuildInfo::IS_DEBUG ? 12 : 300;
    static constexpr int32_t SHOW_WHEEL_FROM_LEVEL = 8;
    static constexpr int32_t SHOW_ADS_FROM_LEVEL = 9;
    // Seconds that must pass between two advertisements.
    static constexpr int32_t MIN_AD_DELAY = BuildInfo::ANDROID_VERSION == Constants::ANDROID_VERSION_GOOGLE ? 480 : 600;

    // The deployment's values as a build of the given kind takes them from the deployment text (JSON). Missing or
    // unusable values are logged and fall back: addresses to the built-in ones, ids and keys to empty texts.
    struct Deployment {
        std::string APP_URL;
        std::string CDN_URL;
        std::string GOOGLE_PLAY_SERVICES_CLIENT_ID;
        std::string GCM_SENDER_ID;
        std::string ITUNES_APP_ID;
        std::string FACEBOOK_IMAGE_URL;
        std::string APPSFLYER_KEY;
        std::string PRIVACY_URL;
        // The PEM file of the authorities the game's web requests trust; empty: the system's store. A debug
        // build that takes the development server takes its file (CA_FILE_DEBUG) with it.
        std::string CA_FILE;
    };
    static Deployment ReadDeployment(std::string_view json, bool isDebug);
    // Whether a build of the given kind may talk to the game server at `url`: https with a host in every build,
    // plain http only to a loopback address and only in a debug build.
    static bool IsAllowedServerAddress(std::string_view url, bool isDebug);
    // The running build's values, read from the resource on first use.
    static const Deployment& Current();
    // The two thresholds as a build of the given kind has them.
    static constexpr int32_t WheelDelayTime(bool isDebug) { return isDebug ? 12 : 300; }
    static constexpr int32_t MinAdDelay(int32_t androidVersion) {
        return androidVersion == Constants::ANDROID_VERSION_GOOGLE ? 480 : 600;
    }

    static constexpr std::string_view DEFAULT_APP_URL = "https://game.zembrolia.example/";
    static constexpr std::string_view DEFAULT_CDN_URL = "https://cdn.zembrolia.example/m3s/";
    static constexpr std::string_view DEFAULT_FACEBOOK_IMAGE_URL =
        "https://graph.social.example/%s/picture?type=square";
    static constexpr std::string_view DEFAULT_PRIVACY_URL = "https://www.zembrolia.example/marlitch/privacy.html";
};

}  // namespace zb
