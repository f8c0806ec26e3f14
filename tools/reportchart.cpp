// reportchart: draws a content report (content-report.csv, or the output of `zembrolia --autoplay MAP`) as a PNG.
//     reportchart <report.csv> <chart.png> [width height]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/io/PngWriter.h"
#include "tools/ReportChart.h"

// Runs one report through three stages, Parse to rows, Draw to an RGBA image and Write to a PNG,
// and stops at the first that fails. Exit status 2 means a bad command line, 1 a failed stage.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: reportchart <report.csv> <chart.png> [width height]\n";
        return 2;
    }
    const int32_t width = argc == 5 ? std::atoi(argv[3]) : 640;
    const int32_t height = argc == 5 ? std::atoi(argv[4]) : 260;
    // Text that is no number becomes 0 in atoi, so the lower bounds reject it too.
    if (width < 160 || height < 100 || width > 4000 || height > 4000) {
        std::cerr << "reportchart: the size must be 160 x 100 to 4000 x 4000\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read the file\n";
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<zb::ReportChart::Row> rows;
    std::string error;
    if (!zb::ReportChart::Parse(text, rows, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const zb::ReportChart::Image image = zb::ReportChart::Draw(rows, width, height);
    return zb::PngWriter::Write(argv[2], image.width, image.height, image.rgba) ? 0 : 1;
}
