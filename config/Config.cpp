/*
 * Turns the deployment text into the settings record that the rest of the game reads.
 * ReadDeployment parses the JSON and fills the record field by field; bad input costs a log line
 * and a fallback value, so a broken text still gives a usable record. The server address has its
 * own path, because the build kind decides which member is tried first and which authorities file
 * goes with it. The accessors at the end return references into the one record held by Current.
 */
#include "config/Config.h"

#include <exception>

#include "core/Json.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/net/WebAddress.h"

namespace zb {

namespace {

// A text member of the deployment, or empty with a log line naming the member (never its value).
std::string Member(const JsonObject* obj, std::string_view key) {
    // With no object at all the result is empty and unlogged, since ReadDeployment has already
    // reported that once for all members.
    const JsonValue* value = obj ? obj->Find(key) : nullptr;
    if (value && value->GetString()) return *value->GetString();
    if (obj) LogWarning("Deployment settings lack the text \"" + std::string(key) + "\"");
    return {};
}

// A text member that may be left out (no log line when it is missing).
std::string Optional(const JsonObject* obj, std::string_view key) {
    const JsonValue* value = obj ? obj->Find(key) : nullptr;
    return value && value->GetString() ? *value->GetString() : std::string();
}

// The server base and the authorities to trust for it: a debug build takes the development server when its
// address passes the rule, every other case the release server, which must be https.
std::string ServerAddress(const JsonObject* obj, bool isDebug, std::string& caFile) {
    std::string url;
    caFile = Optional(obj, "CA_FILE");
    if (isDebug) {
        url = Member(obj, "APP_URL_DEBUG");
        if (!url.empty() && !Config::IsAllowedServerAddress(url, true)) {
            LogError(
                "Deployment APP_URL_DEBUG is neither https nor plain http to this machine; the release server "
                "is used");
            // Emptying the text sends control into the release branch below, as if the debug
            // member had been left out.
            url.clear();
        }
        if (!url.empty()) {
            // Reached only when the development server is kept, so the release server is never
            // paired with the debug authorities file.
            if (std::string debugCa = Optional(obj, "CA_FILE_DEBUG"); !debugCa.empty()) caFile = std::move(debugCa);
        }
    }
    if (url.empty()) {
        url = Member(obj, "APP_URL");
        if (!Config::IsAllowedServerAddress(url, false)) {
            LogError(url.empty() ? "Deployment APP_URL is empty; the built-in server is used"
                                 : "Deployment APP_URL is not an HTTPS address; the built-in server is used");
            // An empty or refused address ends up here, so the text is not empty when its last
            // character is read below.
            url = std::string(Config::DEFAULT_APP_URL);
        }
    }
    // Request names are appended to the base, so it must end with a slash.
    if (url.back() != '/') {
        LogWarning("Deployment server address does not end with \"/\"; one is added");
        // A base ending in "/api" becomes "/api/"; without this a request name would run into the
        // last path segment.
        url += '/';
    }
    return url;
}

std::string AddressOr(const JsonObject* obj, std::string_view key, std::string_view fallback) {
    std::string url = Member(obj, key);
    if (WebAddress::IsHttps(url)) return url;
    // An empty text is not logged here, because Member or ReadDeployment has already reported a
    // missing one.
    if (!url.empty()) LogError("Deployment " + std::string(key) + " is not an HTTPS address; the built-in one is used");
    return std::string(fallback);
}

}  // namespace

bool Config::IsAllowedServerAddress(std::string_view url, bool isDebug) {
    if (WebAddress::IsHttps(url)) return true;
    return isDebug && WebAddress::IsPlainLoopback(url);
}

Config::Deployment Config::ReadDeployment(std::string_view json, bool isDebug) {
    JsonValue root;
    try {
        // If this throws, root keeps its default value and the function carries on to the
        // fallbacks.
        root = Json::Deserialize(json);
    } catch (const std::exception& e) {
        LogError(std::string("Deployment settings could not be read: ") + e.what());
    }
    // The pointer is used only while root lives; the helpers return their texts as copies.
    const JsonObject* obj = root.GetObject();
    if (!obj) LogError("Deployment settings are missing or not a JSON object; built-in addresses and no keys are used");

    Deployment d;
    // This call also fills CA_FILE, through its last argument.
    d.APP_URL = ServerAddress(obj, isDebug, d.CA_FILE);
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
    // A function-local static is initialised once, even with several threads calling, so later
    // changes to the resource have no effect in this run.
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
