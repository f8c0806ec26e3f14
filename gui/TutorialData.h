// The registry's record of one tutorial: its id, the tutorial itself (owned here) and when it is active.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/TutorialBase.h"

namespace zb {

struct TutorialData {
    int32_t tutorialId = 0;
    std::unique_ptr<TutorialBase> tutorial;
    // Active only once the highest unlocked level of the main map is at least this one (0 for level tutorials).
    int32_t fromLevel = 0;
    // A level tutorial runs only while this level is played; 0 for the others.
    int32_t levelId = 0;
    // A tutorial that must be done first; 0 for none.
    int32_t tutorialDone = 0;

    TutorialData(int32_t tutorialId, std::unique_ptr<TutorialBase> tutorial, int32_t fromLevel, int32_t levelId,
                 int32_t tutorialDone)
        : tutorialId(tutorialId),
          tutorial(std::move(tutorial)),
          fromLevel(fromLevel),
          levelId(levelId),
          tutorialDone(tutorialDone) {}
};

}  // namespace zb
