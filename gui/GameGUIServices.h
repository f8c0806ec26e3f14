// What the interface utilities read of the player, served from the game manager (the record), the stored settings
// and the level flow's services, so that a life spent or a popup shown is the game's own value, not a copy.
#pragma once

#include <cstdint>
#include <string>

#include "gui/GUIServices.h"

namespace zb {

class GameGUIServices : public GUIServices {
  public:
    int32_t Lives() const override;
    int32_t HighestLevelId(int32_t mapId) const override;
    bool IsSocialConnected() const override;
    int32_t UnlockedPets() const override;
    int32_t UnhappyUnlockedPets() const override;
    bool HasActiveWheel() const override;

    int32_t RatePopupIndex() const override;
    int64_t RatePopupLastTime() const override;
    void SetRatePopup(int32_t index, int64_t time) override;
    int32_t FacebookPopupIndex() const override;
    int64_t FacebookPopupLastTime() const override;
    void SetFacebookPopup(int32_t index, int64_t time) override;
    int64_t LastWheelTime() const override;

    // The level flow's advertising service answers.
    bool IsRewardedVideoAvailable() const override;

    // Installs this provider as the interface's one.
    static void Install();
};

}  // namespace zb
