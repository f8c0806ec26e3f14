// The level drafter: a first draft of a stretch of the map in the level authoring form (data/levels/README.md),
// along the difficulty curve the map follows: a rising trend, a harder level at the end of every ten and a breather
// after it, and each tile kind met first on a level of its own before later levels mix it with the others. The
// designer then tunes the drafts by hand (moves and star scores, as the content check reports them), so the drafter
// writes files to start from, never over files already tuned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

class LevelDraft {
  public:
    // The tile kinds a goal can name, in the order the map brings them in.
    enum class Kind { Piece, Crate, Biscuit, Gummy, Croissant, Chain, Rose, Milk, Ground, Ice, Marmelade };

    // Where a level stands on the curve.
    enum class Step { Rising, Hard, Breather };

    struct Plan {
        int32_t id = 0;
        Step step = Step::Rising;
        double pressure = 0;      // 0 at the start of the stretch, 1 at its end
        std::vector<Kind> goals;  // the kinds its goals name (a piece goal by itself when empty)
        bool introduces = false;  // the first level of goals.front(): that kind alone, on a calm board
    };

    // The plans of levels `first` to `last`; `introductions` names the level each new kind comes in on (the kinds
    // of the first map, and those named with a level before `first`, are known from the start).
    static std::vector<Plan> Curve(int32_t first, int32_t last,
                                   const std::vector<std::pair<int32_t, Kind>>& introductions);
    // One level file's text for `plan`, the same for the same plan.
    static std::string Draft(const Plan& plan);
    static const char* Name(Kind k);
};

}  // namespace zb
