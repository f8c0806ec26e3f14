#include "config/Config.h"

#include <exception>

#include "core/Json.h"
#include "core/Utils.h"
#include "engine/base/Log.h"

namespace zb {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A text member of the deployment, or empty with a log line naming the member (never its value).
std::string Member(const JsonObject* obj, std::string_view key) {
    const JsonValue* value = obj ? obj->Find(key) : nullptr;
    if (value && value->GetString()) return *value->GetString();
    if (obj) LogWarning("Deployment settings lack the text \"" + std::string(key) + "\"");
    return {};
}

// The server base: HTTPS in every build, or the plain-HTTP development server in a debug build.
std::string ServerAddress(const JsonObject* obj, bool isDebug) {
    std::string url;
    if (isDebug) {
        url = Member(obj, "APP_URL_DEBUG");
        if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) url.clear();
    }
    if (url.empty()) {
        url = Member(obj, "APP_URL");
        if (!StartsWith(url, "https://")) {
            if (!url.empty()) LogError("Deployment APP_URL is not an HTTPS address; the built-in server is used");
            url = std::string(Config::DEFAULT_APP_URL);
        }
    }
    // Request names are appended to the base, so it must end with a slash.
    if (url.back() != '/') {
        LogWarning("Deployment server address does not end with \"/\"; one is added");
        url += '/';
    }
    return url;
}

std::string AddressOr(const JsonObject* obj, std::string_view key, std::string_view fallback) {
    std::string url = Member(obj, key);
    if (StartsWith(url, "https://")) return url;
    if (!url.empty()) LogError("Deployment " + std::string(key) + " is not an HTTPS address; the built-in one is used");
    return std::string(fallback);
}

}  // namespace

Config::Deployment Config::ReadDeployment(std::string_view json, bool isDebug) {
    JsonValue root;
    try {
        root = Json::Deserialize(json);
    } catch (const std::exception& e) {
        LogError(std::string("Deployment settings could not be read: ") + e.what());
    }
    const JsonObject* obj = root.GetObject();
    if (!obj) LogError("Deployment settings are missing or not a JSON object; built-in addresses and no keys are used");

    Deployment d;
    d.APP_URL = ServerAddress(obj, isDebug);
    d.CDN_URL = AddressOr(obj, "CDN_URL", DEFAULT_CDN_URL);
    d.GOOGLE_PLAY_SERVICES_CLIENT_ID = Member(obj, "GOOGLE_PLAY_SERVICES_CLIENT_ID");
    d.GCM_SENDER_ID = Member(obj, "GCM_SENDER_ID");
    d.ITUNES_APP_ID = Member(obj, "ITUNES_APP_ID");
    d.FACEBOOK_IMAGE_URL = AddressOr(obj, "FACEBOOK_IMAGE_URL", DEFAULT_FACEBOOK_IMAGE_URL);
    d.APPSFLYER_KEY = Member(obj, "APPSFLYER_KEY");
    d.PRIVACY_URL = AddressOr(obj, "PRIVACY_URL", DEFAULT_PRIVACY_URL);
    return d;
}

const Config::Deployment& Config::Current() {
    static const Deployment current = ReadDeployment(Utils::GetTextAsset("deployment"), BuildInfo::IS_DEBUG);
    return current;
}

const std::string& Config::APP_URL() {
    return Current().APP_URL;
}
const std::string& Config::CDN_URL() {
    return Current().CDN_URL;
}
const std::string& Config::GOOGLE_PLAY_SERVICES_CLIENT_ID() {
    return Current().GOOGLE_PLAY_SERVICES_CLIENT_ID;
}
const std::string& Config::GCM_SENDER_ID() {
    return Current().GCM_SENDER_ID;
}
const std::string& Config::ITUNES_APP_ID() {
    return Current().ITUNES_APP_ID;
}
const std::string& Config::FACEBOOK_IMAGE_URL() {
    return Current().FACEBOOK_IMAGE_URL;
}
const std::string& Config::APPSFLYER_KEY() {
    return Current().APPSFLYER_KEY;
}
const std::string& Config::PRIVACY_URL() {
    return Current().PRIVACY_URL;
}

}  // namespace zb
