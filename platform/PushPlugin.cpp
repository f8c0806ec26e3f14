/*
 * Holds the plug-in in use and the local one's registration, which reuses the token on disk or
 * makes one, then reports it through the subscribed events.
 */
#include "platform/PushPlugin.h"

#include <random>

#include "core/Utils.h"
#include "platform/LocalFile.h"

namespace zb {
namespace {

std::unique_ptr<PushPlugin>& shared() {
    static std::unique_ptr<PushPlugin> plugin;
    return plugin;
}

}  // namespace

PushPlugin& PushPlugin::Instance() {
    auto& p = shared();
    if (!p) p = std::make_unique<PushPlugin>();
    return *p;
}

void PushPlugin::Install(std::unique_ptr<PushPlugin> plugin) {
    // The old plug-in is destroyed with its handlers, so references from Instance() end here and
    // subscribers must subscribe again.
    shared() = plugin ? std::move(plugin) : std::make_unique<PushPlugin>();
}

std::string LocalPushPlugin::Token() const {
    return LocalFile::Read(file_).value_or("");
}

void LocalPushPlugin::Register(const std::string&) {
    std::string token = Token();
    if (token.empty()) {
        std::random_device device;
        static const char* hex = "0123456789abcdef";
        token = "local-push-";
        for (int i = 0; i < 32; ++i) token.push_back(hex[device() % 16]);
        // The token is reported only after it is written; otherwise a restart would report
        // another.
        if (!LocalFile::Write(file_, token)) {
            if (events_.registrationFailed) events_.registrationFailed("the local token could not be kept");
            return;
        }
    }
    if (events_.registrationSucceeded) events_.registrationSucceeded(token);
}

}  // namespace zb
