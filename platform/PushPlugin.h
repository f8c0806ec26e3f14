// The push-messaging plug-in as the game's push manager sees it: register with a sender id, check for messages that
// waited at start, and five events (a message received, registration succeeded with its token or failed,
// unregistration failed or succeeded). The base is the null plug-in of every platform without push: it never
// registers and never fires. FakePushPlugin records the calls and fires the events a test asks for;
// LocalPushPlugin, the developer's stand-in, answers a registration with the device's local token, made once and
// kept in the data folder ("push-token.txt") so that a restart reports the same one. Tokens are never logged.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/PlatformStandIn.h"

namespace zb {

class PushPlugin {
  public:
    using Message = std::map<std::string, std::string>;
    struct Events {
        std::function<void(const Message&)> notificationReceived;
        std::function<void(const std::string& token)> registrationSucceeded;
        std::function<void(const std::string& error)> registrationFailed;
        std::function<void(const std::string& error)> unregistrationFailed;
        std::function<void()> unregistrationSucceeded;
    };

    virtual ~PushPlugin() = default;
    static PushPlugin& Instance();
    // Null: the null plug-in.
    static void Install(std::unique_ptr<PushPlugin> plugin);

    virtual void Register(const std::string& /*senderId*/) {}
    virtual void CheckForNotifications() {}
    // One set of handlers at a time; Unsubscribe drops them, and no event reaches them after.
    void Subscribe(Events events) { events_ = std::move(events); }
    void Unsubscribe() { events_ = {}; }
    bool HasSubscribers() const { return static_cast<bool>(events_.registrationSucceeded); }

  protected:
    Events events_;
};

class FakePushPlugin : public PushPlugin, public PlatformStandIn {
  public:
    FakePushPlugin() : PlatformStandIn("PushPlugin") {}
    void Register(const std::string& senderId) override { Record("Register(" + senderId + ")"); }
    void CheckForNotifications() override { Record("CheckForNotifications()"); }

    void FireNotification(const Message& m) {
        if (events_.notificationReceived) events_.notificationReceived(m);
    }
    void FireRegistered(const std::string& token) {
        if (events_.registrationSucceeded) events_.registrationSucceeded(token);
    }
    void FireRegistrationFailed(const std::string& error) {
        if (events_.registrationFailed) events_.registrationFailed(error);
    }
    void FireUnregistrationFailed(const std::string& error) {
        if (events_.unregistrationFailed) events_.unregistrationFailed(error);
    }
    void FireUnregistered() {
        if (events_.unregistrationSucceeded) events_.unregistrationSucceeded();
    }
};

class LocalPushPlugin : public PushPlugin {
  public:
    static constexpr const char* kFileName = "push-token.txt";
    explicit LocalPushPlugin(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}
    // Answers at once with the local token (made on the first registration).
    void Register(const std::string& senderId) override;
    // The token this device reports; empty before the first registration.
    std::string Token() const;

  private:
    std::filesystem::path file_;
};

}  // namespace zb
