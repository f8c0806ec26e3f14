// The registry of every tutorial: built in code on first use, in a fixed order (the level tutorials first), each
// with the condition under which it is active. A tutorial is chosen purely by state: done or not, how far the player
// has come on the main map, which level is played and whether its prerequisite is done.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/TutorialData.h"

namespace zb {

struct LevelTutorialData;

class GUITutorials {
  public:
    static constexpr int32_t TUTORIAL_BAND_AID = 10001;
    static constexpr int32_t TUTORIAL_PET_UNLOCK = 10002;
    static constexpr int32_t TUTORIAL_PET_CRACKERS = 10003;
    static constexpr int32_t TUTORIAL_PET_WASH = 10004;
    static constexpr int32_t TUTORIAL_PET_PLAY = 10005;
    static constexpr int32_t TUTORIAL_RESET_HAPPINESS = 10006;
    static constexpr int32_t TUTORIAL_BOOSTER1 = 10010;
    static constexpr int32_t TUTORIAL_BOOSTER2 = 10011;
    static constexpr int32_t TUTORIAL_BOOSTER3 = 10012;
    static constexpr int32_t TUTORIAL_POWERUP1 = 10013;
    static constexpr int32_t TUTORIAL_POWERUP2 = 10014;
    static constexpr int32_t TUTORIAL_POWERUP3 = 10015;
    static constexpr int32_t TUTORIAL_POWERUP4 = 10016;
    static constexpr int32_t TUTORIAL_ACCESSORIES = 10021;
    // The unlock level given to a tutorial whose table could not be read: it never becomes active.
    static constexpr int32_t kUnreachableLevel = 1 << 30;

    static GUITutorials& Instance();
    // Forgets the registry; the next use builds it again from the tables and the player's state.
    static void Reset();

    void addGUITutorial(int32_t number, std::unique_ptr<TutorialBase> tutorial, int32_t fromLevel,
                        int32_t tutorialDone);
    void addLevelTutorial(int32_t levelId, LevelTutorialData data);

    bool IsTutorialActive(int32_t id) const;
    TutorialData* GetTutorial(int32_t id) const;
    // The records whose tutorial is active now, in registration order.
    std::vector<TutorialData*> GetActiveTutorials() const;
    // Every record, in registration order.
    std::vector<TutorialData*> All() const;

    // True when a power-up tutorial runs on the level being started or played (main map only).
    static bool IsPowerupTutorialLevel();

  private:
    void init();
    void store(std::unique_ptr<TutorialData> record);
    std::vector<std::unique_ptr<TutorialData>> tutorials_;
    static inline std::unique_ptr<GUITutorials> s_Instance;
};

}  // namespace zb
