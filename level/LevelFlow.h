// The registrations of the level flow's templates: the out-of-moves and end-of-level windows, the reward icons and
// the big star's effect. The start-up scene registers apart (InitScript::RegisterScene), once the scenes it loads
// exist.
#pragma once

namespace zb {

class LevelFlow {
  public:
    static void RegisterTemplates();
    // The developer scene "levelend" (--scene levelend): the windows scene with the two windows of a level's end,
    // opened from buttons with made-up results, and a stand-in map that answers and opens the next start window.
    static void RegisterDeveloperScene();
};

}  // namespace zb
