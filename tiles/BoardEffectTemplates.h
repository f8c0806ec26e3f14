// The scene objects of the board's passing effects, by the names the level board asks for: the rocket of a line
// effect, the small and big bomb bursts, the burst where a special piece appears, and the praise text over the board
// ("MatchText", shown by a window event). Particles only (the text a sprite), so every one runs headless.
#pragma once

namespace zb {

class BoardEffectTemplates {
  public:
    static void Register();
};

}  // namespace zb
