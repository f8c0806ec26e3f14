#include "engine/toolkit/TextMetrics.h"

#include <algorithm>

namespace zb {
namespace {

// Advance widths of DejaVu Sans for ' ' .. '~', in thousandths of an em.
constexpr int16_t kAdvance[95] = {
    318,  401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,  //
    636,  636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,  //
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,  //
    603,  787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,  //
    500,  613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,  //
    635,  635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838,
};
constexpr float kLineHeight = 1.165f;  // ascent 0.929 + descent 0.235
constexpr float kAscent = 0.929f;
constexpr float kOtherWidth = 0.65f;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

float TextMetrics::LineWidthEm(std::string_view line) {
    float w = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 32 && c < 127) {
            w += static_cast<float>(kAdvance[c - 32]) / 1000.0f;
        } else if (c >= 0x80 && !isContinuation(c)) {
            w += kOtherWidth;
        }
    }
    return w;
}

float TextMetrics::LineHeightEm() {
    return kLineHeight;
}
float TextMetrics::AscentEm() {
    return kAscent;
}

Vector2 TextMetrics::Measure(std::string_view text, float fontSize, float lineSpacing) {
    if (text.empty()) return {};
    float widest = 0.0f;
    int32_t lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        widest = std::max(widest, LineWidthEm(text.substr(start, end == std::string_view::npos ? end : end - start)));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {widest * fontSize,
            static_cast<float>(lines) * kLineHeight * fontSize + static_cast<float>(lines - 1) * lineSpacing};
}

size_t TextMetrics::CodePointCount(std::string_view s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

std::string_view TextMetrics::FirstCodePoints(std::string_view s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

}  // namespace zb
