// What the interface utilities ask of the player's record, the stored settings and the platform that the game does
// not hold yet (lives, the highest level, the social login, pets, the wheel, the nag popups' schedule, rewarded
// video, native dialogs, store pages). One shared provider; the subsystems that come to own these values install
// their own (Install) and override what they serve. The default keeps the values in memory, shows the native
// dialog as an in-game one and opens no store page.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zb {

class GUIServices {
  public:
    virtual ~GUIServices() = default;

    static GUIServices& Instance();
    // Null goes back to the in-memory default.
    static void Install(std::unique_ptr<GUIServices> services);

    // ---- the player's record
    virtual int32_t Lives() const { return lives; }
    // The highest unlocked level id of a map (0 when none).
    virtual int32_t HighestLevelId(int32_t mapId) const;
    // A valid social login and valid social data in the record.
    virtual bool IsSocialConnected() const { return socialConnected; }
    virtual int32_t UnlockedPets() const { return unlockedPets; }
    virtual int32_t UnhappyUnlockedPets() const { return unhappyUnlockedPets; }
    // The record holds wheel data that is not done and has at least one item.
    virtual bool HasActiveWheel() const { return activeWheel; }

    // ---- the stored settings
    virtual int32_t RatePopupIndex() const { return ratePopupIndex; }
    virtual int64_t RatePopupLastTime() const { return ratePopupLastTime; }
    virtual void SetRatePopup(int32_t index, int64_t time);
    virtual int32_t FacebookPopupIndex() const { return facebookPopupIndex; }
    virtual int64_t FacebookPopupLastTime() const { return facebookPopupLastTime; }
    virtual void SetFacebookPopup(int32_t index, int64_t time);
    virtual int64_t LastWheelTime() const { return lastWheelTime; }

    // ---- the platform
    virtual bool IsRewardedVideoAvailable() const { return rewardedVideoAvailable; }
    // A message with one button.
    virtual void OkDialog(const std::string& message, const std::string& buttonText);
    // The game's page in the phone's store, or in the second store's app.
    virtual void OpenStorePage(std::string_view package, bool secondStore);

    // ---- the in-memory values
    int32_t lives = 5;
    std::map<int32_t, int32_t> highestLevel;
    bool socialConnected = false;
    int32_t unlockedPets = 0;
    int32_t unhappyUnlockedPets = 0;
    bool activeWheel = false;
    int32_t ratePopupIndex = 0;
    int64_t ratePopupLastTime = 0;
    int32_t facebookPopupIndex = 0;
    int64_t facebookPopupLastTime = 0;
    int64_t lastWheelTime = 0;
    bool rewardedVideoAvailable = false;
};

}  // namespace zb
