// Font metrics for measuring text without a window: the advance widths of the game's font (DejaVu Sans) per em,
// so that headless runs measure texts as the desktop draws them. Characters outside ASCII get an average width.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace zb {

class TextMetrics {
  public:
    // Width of one line (no line breaks) in ems.
    static float LineWidthEm(std::string_view utf8Line);
    // Line height in ems (ascent + descent of the font).
    static float LineHeightEm();
    // Ascent in ems (from the top of a line to its baseline).
    static float AscentEm();
    // Size of a text with '\n' line breaks at `fontSize` local units per em and `lineSpacing` between lines.
    static Vector2 Measure(std::string_view utf8, float fontSize, float lineSpacing = 0.0f);
    // The text with a line break put in place of the space before each word that would take its line past `width`
    // (the same units as `fontSize`, which is the size of an em). A word wider than `width` on its own is cut
    // between characters, so no line is left wider than `width` unless one character is. Breaks already in the
    // text stay. A `width` of zero or less leaves the text as it is.
    static std::string Wrap(std::string_view utf8, float fontSize, float width);
    // Number of code points (for cutting texts by characters).
    static size_t CodePointCount(std::string_view utf8);
    // The first `n` code points.
    static std::string_view FirstCodePoints(std::string_view utf8, size_t n);
};

}  // namespace zb
