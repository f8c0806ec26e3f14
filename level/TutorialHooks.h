// What the level flow asks of the tutorials, in one place: which level tutorial a level has, whether a level teaches
// a power-up, and the notices of windows opened and buttons pressed, which go on to the tutorial container. The
// answers come from the tutorial registry; `levelTutorials` and `powerupTutorialLevels` add entries of their own
// (tests and tools), and the latest notices are kept for reading.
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
    static int32_t GetTutorial(int32_t levelId);
    // A power-up tutorial runs on this level, the one being started or played.
    static bool IsPowerupTutorialLevel(int32_t levelId);
    // A level tutorial still to do on the level (the game manager knows what is done).
    static bool HasLevelTutorialToDo(int32_t levelId);

    static void OnWindowOpen(const std::string& window, int32_t param);
    static void OnWindowClose(const std::string& window, int32_t param);
    static void OnButtonClick(const std::string& button, int32_t param);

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
