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

namespace {

// Length in bytes of the code point that starts at `i`.
size_t codePointLength(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && isContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
    return n;
}

// Appends one line of `text` (no '\n' in it) to `out`, broken to `maxEm`.
void wrapLine(std::string_view text, float maxEm, std::string& out) {
    float lineEm = 0.0f;  // width of the current line so far
    bool first = true;
    size_t i = 0;
    while (i < text.size()) {
        size_t gapEnd = i;
        while (gapEnd < text.size() && text[gapEnd] == ' ') ++gapEnd;
        size_t wordEnd = gapEnd;
        while (wordEnd < text.size() && text[wordEnd] != ' ') ++wordEnd;
        const std::string_view gap = text.substr(i, gapEnd - i);
        std::string_view word = text.substr(gapEnd, wordEnd - gapEnd);
        i = wordEnd;
        const float gapEm = TextMetrics::LineWidthEm(gap);
        // Spaces opening the text are the writer's indent and stay; a break swallows the spaces it replaces.
        if (first || lineEm + gapEm + TextMetrics::LineWidthEm(word) <= maxEm) {
            out.append(gap);
            lineEm += gapEm;
        } else if (!word.empty() && lineEm > 0.0f) {
            out.push_back('\n');
            lineEm = 0.0f;
        }
        first = false;
        while (!word.empty()) {
            const float wordEm = TextMetrics::LineWidthEm(word);
            if (lineEm + wordEm <= maxEm) {
                out.append(word);
                lineEm += wordEm;
                break;
            }
            // A word too wide for a line of its own goes out in pieces that fit.
            size_t cut = 0;
            float em = lineEm;
            while (cut < word.size()) {
                const size_t n = codePointLength(word, cut);
                const float w = TextMetrics::LineWidthEm(word.substr(cut, n));
                if (em + w > maxEm) break;
                em += w;
                cut += n;
            }
            if (cut == 0 && lineEm > 0.0f) {
                out.push_back('\n');
                lineEm = 0.0f;
                continue;
            }
            if (cut == 0) {  // one character wider than the line: it stands alone
                cut = codePointLength(word, 0);
                em += TextMetrics::LineWidthEm(word.substr(0, cut));
            }
            out.append(word.substr(0, cut));
            word.remove_prefix(cut);
            lineEm = em;
            if (!word.empty()) {
                out.push_back('\n');
                lineEm = 0.0f;
            }
        }
    }
}

}  // namespace

std::string TextMetrics::Wrap(std::string_view text, float fontSize, float width) {
    if (!(width > 0.0f) || !(fontSize > 0.0f)) return std::string(text);
    // A hair of slack: a line exactly as wide as the width, summed in another order, still fits.
    const float maxEm = width / fontSize * (1.0f + 1e-5f);
    std::string out;
    out.reserve(text.size() + 8);
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        wrapLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxEm, out);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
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
