// What the level flow asks of the tutorials: which level tutorial a level has, whether a level teaches a power-up,
// and the notices of windows opened and buttons pressed. Until the tutorials land there is none; the registry here
// is filled by whoever knows the tutorials (the tests give it one), and the notices are kept for them to read.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zb {

class TutorialHooks {
  public:
    // The id of the level's own tutorial, 0 for none.
    static int32_t GetTutorial(int32_t levelId) {
        auto it = levelTutorials.find(levelId);
        return it != levelTutorials.end() ? it->second : 0;
    }
    static bool IsPowerupTutorialLevel(int32_t levelId) { return powerupTutorialLevels.count(levelId) > 0; }
    // A level tutorial still to do on the level (the game manager knows what is done).
    static bool HasLevelTutorialToDo(int32_t levelId);

    static void OnWindowOpen(const std::string& window, int32_t param) { notice(window, param); }
    static void OnButtonClick(const std::string& button, int32_t param) { notice(button, param); }

    static void Clear() {
        levelTutorials.clear();
        powerupTutorialLevels.clear();
        notices.clear();
    }

    static inline std::map<int32_t, int32_t> levelTutorials;  // level id -> tutorial id
    static inline std::set<int32_t> powerupTutorialLevels;
    // The latest notices, oldest first, as "<name>(<param>)".
    static inline std::vector<std::string> notices;

  private:
    static void notice(const std::string& name, int32_t param);
};

}  // namespace zb
