// The registrations of the level flow's templates: the out-of-moves and end-of-level windows, the reward icons and
// the big star's effect. The start-up scene registers apart (InitScript::RegisterScene), once the scenes it loads
// exist.
#pragma once

namespace zb {

class LevelFlow {
  public:
    static void RegisterTemplates();
};

}  // namespace zb
