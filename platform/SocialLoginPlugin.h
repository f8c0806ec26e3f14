// The social network's login plug-in as the social login sees it: the session check, initialise, log in with read
// permissions, log out, the current access token, the app-invite dialog, and two events (session opened, login
// failed) that the login subscribes to between a login and its outcome. The base is the null plug-in of every
// platform without one: no session and no token, so the social parts of the game stay hidden and nothing is sent.
// FakeSocialLogin records the calls and fires the events a test asks for. LocalSocialLogin is the developer's
// stand-in (--social local): one local test account whose token the development server accepts and links, its
// session kept in the data folder ("social-session.txt") so that a restart finds it. Tokens are never logged.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformStandIn.h"

namespace zb {

class SocialLoginPlugin {
  public:
    struct Events {
        std::function<void()> sessionOpened;
        std::function<void(const std::string& error)> loginFailed;
    };

    virtual ~SocialLoginPlugin() = default;
    static SocialLoginPlugin& Instance();
    // Null: the null plug-in.
    static void Install(std::unique_ptr<SocialLoginPlugin> plugin);

    virtual bool IsSessionValid() const { return false; }
    virtual void Init() {}
    virtual void LogIn(const std::vector<std::string>& /*permissions*/) {}
    virtual void LogOut() {}
    virtual std::string AccessToken() const { return {}; }
    virtual void AppInvite(const std::string& /*appLink*/, const std::string& /*previewImage*/) {}
    // The name the account shows, for the developer's stand-in; empty for the others.
    virtual std::string AccountName() const { return {}; }

    void Subscribe(Events events) { events_ = std::move(events); }
    void Unsubscribe() { events_ = {}; }
    bool HasSubscribers() const { return static_cast<bool>(events_.sessionOpened); }

  protected:
    void fireSessionOpened() {
        if (auto f = events_.sessionOpened) f();
    }
    void fireLoginFailed(const std::string& error) {
        if (auto f = events_.loginFailed) f(error);
    }
    Events events_;
};

class FakeSocialLogin : public SocialLoginPlugin, public PlatformStandIn {
  public:
    FakeSocialLogin() : PlatformStandIn("SocialLogin") {}
    bool sessionValid = false;
    std::string token = "fake-social-token";

    bool IsSessionValid() const override { return sessionValid; }
    void Init() override { Record("Init()"); }
    void LogIn(const std::vector<std::string>& permissions) override;
    void LogOut() override {
        sessionValid = false;
        Record("LogOut()");
    }
    std::string AccessToken() const override { return sessionValid ? token : std::string(); }
    void AppInvite(const std::string& appLink, const std::string& previewImage) override {
        Record("AppInvite(" + appLink + "," + previewImage + ")");
    }

    // The plug-in's answers to a login.
    void OpenSession() {
        sessionValid = true;
        fireSessionOpened();
    }
    void FailLogin() { fireLoginFailed("cancelled"); }
};

class LocalSocialLogin : public SocialLoginPlugin {
  public:
    static constexpr const char* kFileName = "social-session.txt";
    static constexpr const char* kAccountName = "Local Test Account";
    // The one local account's token: every data folder that logs in with the stand-in is the same social account,
    // so a second device's login is linked to the first one's server user.
    static constexpr const char* kToken = "local-social-account-0001";

    explicit LocalSocialLogin(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}
    bool IsSessionValid() const override;
    // Opens the session at once, as a player who accepts the login screen.
    void LogIn(const std::vector<std::string>& permissions) override;
    void LogOut() override;
    std::string AccessToken() const override { return IsSessionValid() ? kToken : std::string(); }
    std::string AccountName() const override { return kAccountName; }

  private:
    std::filesystem::path file_;
};

}  // namespace zb
