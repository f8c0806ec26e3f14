/*
 * Holds the login plug-in in use and the local login, whose whole state is one small file. Logging
 * in writes it, logging out removes it, and the session check reads it anew each time, so no flag
 * in memory can disagree with the disk.
 */
#include "platform/SocialLoginPlugin.h"

#include <system_error>

#include "core/Utils.h"
#include "platform/LocalFile.h"

namespace zb {
namespace {

std::unique_ptr<SocialLoginPlugin>& shared() {
    static std::unique_ptr<SocialLoginPlugin> plugin;
    return plugin;
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) {
        // The separator depends on the text so far: "a", "b" gives "a,b".
        if (!out.empty()) out += ',';
        out += s;
    }
    return out;
}

}  // namespace

SocialLoginPlugin& SocialLoginPlugin::Instance() {
    auto& p = shared();
    if (!p) p = std::make_unique<SocialLoginPlugin>();
    return *p;
}

void SocialLoginPlugin::Install(std::unique_ptr<SocialLoginPlugin> plugin) {
    shared() = plugin ? std::move(plugin) : std::make_unique<SocialLoginPlugin>();
}

void FakeSocialLogin::LogIn(const std::vector<std::string>& permissions) {
    Record("LogIn(" + joined(permissions) + ")");
}

bool LocalSocialLogin::IsSessionValid() const {
    return LocalFile::Read(file_).value_or("") == "open";
}

void LocalSocialLogin::LogIn(const std::vector<std::string>& permissions) {
    Utils::DebugLog("LocalSocialLogin: log in as \"%s\" (%s)", std::string(kAccountName), joined(permissions));
    // The file comes before the event, so a handler that asks for the access token already finds
    // the session valid.
    if (!LocalFile::Write(file_, "open")) return fireLoginFailed("the local session could not be kept");
    fireSessionOpened();
}

void LocalSocialLogin::LogOut() {
    std::error_code ec;
    // With the error code, logging out without a session file does not throw.
    std::filesystem::remove(file_, ec);
}

}  // namespace zb
