// The chart of a content report: one bar per level for the automatic player's pass rate (0 to 100 % on the left
// scale) and a line for the mean moves left on its wins (0 to the largest on the right scale), on a light grid with
// a small digit font for the scales. Reads the CSV that the content check and `zembrolia --autoplay MAP` write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class ReportChart {
  public:
    struct Row {
        int32_t level = 0;
        double passRate = 0;  // 0..1
        double movesLeft = 0;
        double meanScore = 0;
    };

    struct Image {
        int32_t width = 0, height = 0;
        std::vector<uint8_t> rgba;                   // rows from the top
        uint32_t Pixel(int32_t x, int32_t y) const;  // 0xRRGGBBAA
    };

    static constexpr uint32_t kPassColour = 0x3c78d8ff;
    static constexpr uint32_t kMovesColour = 0xe69138ff;

    // The report's rows; false with `error` ("line N: ...") when the text is not a report.
    static bool Parse(std::string_view csv, std::vector<Row>& rows, std::string& error);
    static Image Draw(const std::vector<Row>& rows, int32_t width, int32_t height);
    // Where Draw puts the plot: the bar of row i spans [BarLeft(i), BarLeft(i + 1)) between PlotTop and PlotBottom.
    static int32_t PlotLeft() { return 34; }
    static int32_t PlotTop() { return 12; }
    static int32_t PlotBottom(int32_t height) { return height - 22; }
    static int32_t PlotRight(int32_t width) { return width - 34; }
    static int32_t BarLeft(size_t i, size_t count, int32_t width);
};

}  // namespace zb
