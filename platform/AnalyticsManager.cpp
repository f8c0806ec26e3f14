#include "platform/AnalyticsManager.h"

#include <string>

namespace zb {

AnalyticsManager& AnalyticsManager::Instance() {
    static AnalyticsManager instance;
    return instance;
}

void AnalyticsManager::TutorialDone(int32_t tutorialId) {
    Record("TutorialDone(" + std::to_string(tutorialId) + ")");
}

void AnalyticsManager::TutorialStep(int32_t tutorialId, int32_t step) {
    Record("TutorialStep(" + std::to_string(tutorialId) + "," + std::to_string(step) + ")");
}

void AnalyticsManager::PetUnlocked(int32_t petId, int32_t highestLevelId) {
    Record("PetUnlocked(" + std::to_string(petId) + "," + std::to_string(highestLevelId) + ")");
}

}  // namespace zb
