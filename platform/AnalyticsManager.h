// Stand-in for the analytics service: the reports of the player-state code, logged.
#pragma once

#include <cstdint>

#include "platform/PlatformStandIn.h"

namespace zb {

class AnalyticsManager : public PlatformStandIn {
  public:
    static AnalyticsManager& Instance();
    void TutorialDone(int32_t tutorialId);
    // A finished turn of a level tutorial that tracks its steps.
    void TutorialStep(int32_t tutorialId, int32_t step);
    void PetUnlocked(int32_t petId, int32_t highestLevelId);

  private:
    AnalyticsManager() : PlatformStandIn("AnalyticsManager") {}
};

}  // namespace zb
