// The store game services' plug-ins as the sign-in managers see them: one for the phone's own store (GPSMgr), one
// for the second store (GameCircleMgr). The bases are the null services: never signed in, every call does nothing,
// no event ever comes. LocalGameServices is the developer's stand-in for both: it signs in at once and keeps the
// unlocks and scores in a JSON file of the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace zb {

class PhoneStoreServices {
  public:
    virtual ~PhoneStoreServices() = default;

    virtual bool IsSignedIn() const { return false; }
    virtual void SetDebugLog(bool /*on*/) {}
    virtual void SignInSilently() {}
    virtual void SignInInteractive() {}
    virtual void SignOut() {}
    virtual void ShowAchievements() {}
    virtual void ShowLeaderboards() {}
    virtual void UnlockAchievement(const std::string& /*id*/) {}
    virtual void SubmitScore(const std::string& /*id*/, int64_t /*score*/, const std::string& /*tag*/) {}

    // The plug-in's events; the manager sets them while it listens.
    std::function<void(const std::string& text)> signInSucceeded;
    std::function<void(const std::string& error)> signInFailed;
    std::function<void()> signedOut;
};

class SecondStoreServices {
  public:
    virtual ~SecondStoreServices() = default;

    virtual void Init(bool /*leaderboards*/, bool /*achievements*/, bool /*cloudSaving*/) {}
    virtual bool IsSignedIn() const { return false; }
    virtual void ShowAchievementsOverlay() {}
    virtual void ShowLeaderboardsOverlay() {}
    virtual void ShowSignInPage() {}
    virtual void UpdateAchievementProgress(const std::string& /*id*/, float /*percent*/, int32_t /*userData*/) {}
    virtual void SubmitScore(const std::string& /*id*/, int64_t /*score*/, int32_t /*userData*/) {}

    std::function<void()> serviceReady;
    std::function<void(const std::string& error)> serviceNotReady;
    std::function<void(bool signedIn)> signedInStateChanged;
};

// What the local stand-in keeps: achievement id -> percent (100 once unlocked), leaderboard id -> best score.
struct LocalGameServicesRecord {
    std::map<std::string, float> achievements;
    std::map<std::string, int64_t> scores;
};

// The file is written whole after every change (a temporary file renamed over the old one), so a crash leaves the
// previous version. A file that does not read is logged and started afresh; nothing is thrown.
class LocalGameServicesFile {
  public:
    static constexpr const char* kFileName = "achievements.json";
    explicit LocalGameServicesFile(std::filesystem::path folder);
    LocalGameServicesRecord& record() { return record_; }
    void Save() const;
    static LocalGameServicesRecord Read(const std::filesystem::path& file);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    LocalGameServicesRecord record_;
};

class LocalPhoneStoreServices : public PhoneStoreServices {
  public:
    explicit LocalPhoneStoreServices(std::shared_ptr<LocalGameServicesFile> file) : file_(std::move(file)) {}
    bool IsSignedIn() const override { return signedIn_; }
    void SignInSilently() override { signIn(); }
    void SignInInteractive() override { signIn(); }
    void SignOut() override;
    void UnlockAchievement(const std::string& id) override;
    void SubmitScore(const std::string& id, int64_t score, const std::string& tag) override;

  private:
    void signIn();
    std::shared_ptr<LocalGameServicesFile> file_;
    bool signedIn_ = false;
};

class LocalSecondStoreServices : public SecondStoreServices {
  public:
    explicit LocalSecondStoreServices(std::shared_ptr<LocalGameServicesFile> file) : file_(std::move(file)) {}
    void Init(bool leaderboards, bool achievements, bool cloudSaving) override;
    bool IsSignedIn() const override { return signedIn_; }
    void UpdateAchievementProgress(const std::string& id, float percent, int32_t userData) override;
    void SubmitScore(const std::string& id, int64_t score, int32_t userData) override;

  private:
    std::shared_ptr<LocalGameServicesFile> file_;
    bool signedIn_ = false;
};

}  // namespace zb
