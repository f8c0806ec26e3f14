/*
 * Reads a content report into rows and draws those rows as an RGBA image in memory. Parse refuses
 * pass rates outside 0 to 1 and moves left that are negative or not finite; Draw scales by these
 * values without checking them again, so rows built by hand must keep the same ranges. Draw paints
 * from back to front through Canvas: background, grid and scales, bars, the moves line, then the
 * axes. BarLeft gives the bars, their labels and the line's points the same horizontal positions.
 */
#include "tools/ReportChart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zb {

namespace {

constexpr uint32_t kBackground = 0xffffffff;
constexpr uint32_t kGrid = 0xe0e0e0ff;
constexpr uint32_t kAxis = 0x606060ff;

// 3 x 5 digits, one row of three bits per entry, top row first.
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Draws into an image it does not own. The image must outlive it, and `rgba` must already hold
// width * height * 4 bytes, since Set checks positions against width and height and not against
// the buffer.
class Canvas {
  public:
    explicit Canvas(ReportChart::Image& image) : im_(image) {}
    void Set(int32_t x, int32_t y, uint32_t c) {
        // Every shape ends up here, so clipping in this one place lets a label or a thick line run
        // over the edge.
        if (x < 0 || y < 0 || x >= im_.width || y >= im_.height) return;
        uint8_t* p = &im_.rgba[static_cast<size_t>(y * im_.width + x) * 4];
        p[0] = static_cast<uint8_t>(c >> 24), p[1] = static_cast<uint8_t>(c >> 16), p[2] = static_cast<uint8_t>(c >> 8);
        p[3] = static_cast<uint8_t>(c);
    }
    // x1 and y1 are exclusive: an empty or reversed range paints nothing, which is how a bar of
    // height 0 vanishes.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) Set(x, y, c);
    }
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
        // One step per pixel of the longer axis leaves no gaps, whatever the slope. When both ends
        // coincide, steps is 0 and a single dot is drawn.
        const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int32_t i = 0; i <= steps; ++i) {
            const double t = steps ? static_cast<double>(i) / steps : 0;
            const int32_t x = static_cast<int32_t>(std::lround(x0 + (x1 - x0) * t));
            const int32_t y = static_cast<int32_t>(std::lround(y0 + (y1 - y0) * t));
            Fill(x - 1, y - 1, x + 1, y + 1, c);  // two pixels thick
        }
    }
    // A whole number in the digit font, its right edge at x (or its left edge when `fromLeft`), scaled twice.
    void Number(int32_t value, int32_t x, int32_t y, uint32_t c, bool fromLeft) {
        const std::string text = std::to_string(std::max(value, 0));
        // A digit is 6 pixels wide with 2 between digits, and the last needs no gap: "100" takes 3
        // * 8 - 2 = 22.
        const int32_t w = static_cast<int32_t>(text.size()) * 8 - 2;
        int32_t left = fromLeft ? x : x - w;
        for (char ch : text) {
            const uint8_t* rows = kDigits[ch - '0'];
            // Bit 4 is the left column, so a row of 6 (binary 110) paints the left and middle
            // blocks, each 2 x 2 pixels.
            for (int32_t r = 0; r < 5; ++r)
                for (int32_t b = 0; b < 3; ++b)
                    if (rows[r] & (4 >> b)) Fill(left + b * 2, y + r * 2, left + b * 2 + 2, y + r * 2 + 2, c);
            left += 8;
        }
    }

  private:
    ReportChart::Image& im_;
};

}  // namespace

uint32_t ReportChart::Image::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[static_cast<size_t>(y * width + x) * 4];
    // Widened to unsigned first, so that a red of 128 or more is not shifted into the sign bit of
    // an int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Stops at the first bad line, and the rows read before it stay in `rows`; use them only when the
// result is true.
bool ReportChart::Parse(std::string_view csv, std::vector<Row>& rows, std::string& error) {
    rows.clear();
    std::istringstream in{std::string(csv)};
    std::string line;
    int32_t n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (n == 1) {
            // Only the start of the header is compared, so a report with further columns after
            // these four still reads.
            if (line.rfind("level,pass_rate,mean_moves_left,mean_score", 0) != 0) {
                error = "line 1: not a content report header";
                return false;
            }
            continue;
        }
        std::istringstream fields(line);
        std::string f[4];
        for (std::string& s : f) std::getline(fields, s, ',');
        Row r;
        try {
            size_t used = 0;
            r.level = std::stoi(f[0], &used);
            // stoi stops quietly at the first character that is no digit: "12a" would pass as
            // level 12 without this check.
            if (used != f[0].size()) throw std::invalid_argument("level");
            r.passRate = std::stod(f[1]);
            r.movesLeft = std::stod(f[2]);
            r.meanScore = std::stod(f[3]);
        } catch (const std::exception&) {
            error = "line " + std::to_string(n) + ": expected level,pass rate,moves left,score: " + line;
            return false;
        }
        // Written as negated ranges so that NaN, which fails every comparison, is refused too.
        if (!(r.passRate >= 0 && r.passRate <= 1) || !(r.movesLeft >= 0) || !std::isfinite(r.movesLeft)) {
            error = "line " + std::to_string(n) + ": a pass rate from 0 to 1 and moves left >= 0: " + line;
            return false;
        }
        rows.push_back(r);
    }
    if (rows.empty()) {
        error = "no level lines";
        return false;
    }
    return true;
}

// Each edge is computed from i itself, so rounding never adds up and BarLeft(count) lands exactly
// on PlotRight. With a span of 300 and 7 bars the first edges are 34, 76 and 119: bars 42 and 43
// wide.
int32_t ReportChart::BarLeft(size_t i, size_t count, int32_t width) {
    const int32_t span = PlotRight(width) - PlotLeft();
    return PlotLeft() + static_cast<int32_t>(static_cast<int64_t>(span) * static_cast<int64_t>(i) /
                                             static_cast<int64_t>(std::max<size_t>(count, 1)));
}

ReportChart::Image ReportChart::Draw(const std::vector<Row>& rows, int32_t width, int32_t height) {
    Image im;
    im.width = width, im.height = height;
    im.rgba.assign(static_cast<size_t>(width * height) * 4, 0);
    Canvas c(im);
    c.Fill(0, 0, width, height, kBackground);
    const int32_t top = PlotTop(), bottom = PlotBottom(height), left = PlotLeft(), right = PlotRight(width);
    const int32_t plotH = bottom - top;
    double maxMoves = 1;
    for (const Row& r : rows) maxMoves = std::max(maxMoves, r.movesLeft);
    // Rounded up to a multiple of 5: 12 gives 15. As maxMoves starts at 1, this is at least 5, and
    // the division by it below is safe from zero.
    const int32_t movesTop = static_cast<int32_t>(std::ceil(maxMoves / 5.0) * 5);  // a round right-hand scale

    for (int32_t q = 0; q <= 4; ++q) {  // 0, 25, 50, 75, 100 % and the matching share of the moves scale
        const int32_t y = bottom - plotH * q / 4;
        c.Fill(left, y, right, y + 1, kGrid);
        c.Number(25 * q, left - 4, y - 5, kPassColour, false);
        c.Number(movesTop * q / 4, right + 4, y - 5, kMovesColour, true);
    }
    const size_t n = rows.size();
    // Level numbers every ten levels, or every 25, 50 or 100 once the map is too long for their digits to stand apart.
    const double barWidth = static_cast<double>(right - left) / static_cast<double>(std::max<size_t>(n, 1));
    int32_t every = 100;
    // Runs from coarse to fine, so the finest spacing with 28 pixels between labels wins: bars 2
    // pixels wide give 25, as 10 * 2 is too tight.
    for (int32_t s : {100, 50, 25, 10})
        if (s * barWidth >= 28) every = s;
    for (size_t i = 0; i < n; ++i) {
        const int32_t x0 = BarLeft(i, n, width), x1 = BarLeft(i + 1, n, width);
        const int32_t h = static_cast<int32_t>(std::lround(rows[i].passRate * plotH));
        // Leaves a pixel free on each side, yet keeps a bar at least one pixel wide when the slots
        // get narrower than that.
        c.Fill(x0 + 1, bottom - h, std::max(x1 - 1, x0 + 2), bottom, kPassColour);
        if (rows[i].level % every == 0 || i == 0) c.Number(rows[i].level, (x0 + x1) / 2 - 2, bottom + 6, kAxis, true);
    }
    // Written as i + 1 < n because n - 1 would wrap around for no rows. A single row gets no line.
    for (size_t i = 0; i + 1 < n; ++i) {
        auto at = [&](size_t k) {
            const int32_t x = (BarLeft(k, n, width) + BarLeft(k + 1, n, width)) / 2;
            const int32_t y = bottom - static_cast<int32_t>(std::lround(rows[k].movesLeft / movesTop * plotH));
            return std::pair{x, y};
        };
        const auto [xa, ya] = at(i);
        const auto [xb, yb] = at(i + 1);
        c.Line(xa, ya, xb, yb, kMovesColour);
    }
    c.Fill(left, top, left + 1, bottom + 1, kAxis);
    c.Fill(right, top, right + 1, bottom + 1, kAxis);
    c.Fill(left, bottom, right + 1, bottom + 1, kAxis);
    return im;
}

}  // namespace zb
