// The bridge to the device's own services: its language and install referrer, the game's page in a store, and the
// device's own yes/no and OK dialogs. What answers is a plug-in installed at start-up; without one (a platform that has
// none) every call gives its fallback: language "unknown", referrer "{}", and the other calls do nothing. The desktop
// installs one that shows the dialogs in the game and opens no store; tests install fakes.
#pragma once

#include <memory>
#include <string>

namespace zb {

class NativePlugin {
  public:
    virtual ~NativePlugin() = default;
    virtual std::string GetLanguage() { return "unknown"; }
    // JSON text.
    virtual std::string GetReferrer() { return "{}"; }
    // Both are given the game's package id, not an address.
    virtual void OpenGooglePlayUrl(const std::string& /*url*/) {}
    virtual void OpenAmazonUrl(const std::string& /*url*/) {}
    // A modal question with two buttons; the answer reaches AndroidNativeManager::YesNoDialogResult later, "yes"
    // for the first button and another text for the second.
    virtual void YesNoDialog(const std::string& /*message*/, const std::string& /*yes*/, const std::string& /*no*/) {}
    // A modal message with one button and no title; nothing comes back.
    virtual void OkDialog(const std::string& /*message*/, const std::string& /*ok*/) {}
};

class AndroidUtils {
  public:
    // Null goes back to the fallbacks.
    static void Install(std::unique_ptr<NativePlugin> plugin);
    static NativePlugin& plugin();

    static std::string GetLanguage() { return plugin().GetLanguage(); }
    static std::string GetReferrer() { return plugin().GetReferrer(); }
    static void OpenGooglePlayUrl(const std::string& url) { plugin().OpenGooglePlayUrl(url); }
    static void OpenAmazonUrl(const std::string& url) { plugin().OpenAmazonUrl(url); }
    static void YesNoDialog(const std::string& message, const std::string& yes, const std::string& no) {
        plugin().YesNoDialog(message, yes, no);
    }
    static void OkDialog(const std::string& message, const std::string& ok) { plugin().OkDialog(message, ok); }
};

// Kept for the other phone platform, which needs no calls here.
class iOSUtils {};

}  // namespace zb
