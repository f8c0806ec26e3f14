// The report chart: it reads exactly the report the content check writes, refuses what is not one, and draws each
// level's pass rate as a bar of the right height and its moves left on the right-hand scale.
#include "tools/ReportChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/AutoPlayer.h"

namespace zb {
namespace {

TEST(ReportChartTest, ReadsTheContentReport) {
    LevelReport a;
    a.level = 1;
    AutoPlayResult won;
    won.won = won.ended = true;
    won.movesLeft = 6;
    won.score = 1200;
    won.stars = 2;
    a.Add(won);
    a.Add(AutoPlayResult{});
    const std::string csv = std::string(LevelReport::CsvHeader()) + "\n" + a.CsvLine() + "\n2,1.000,0.00,0,0/0/0/0\n";
    std::vector<ReportChart::Row> rows;
    std::string error;
    ASSERT_TRUE(ReportChart::Parse(csv, rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_DOUBLE_EQ(rows[0].passRate, 0.5);
    EXPECT_DOUBLE_EQ(rows[0].movesLeft, 6);
    EXPECT_DOUBLE_EQ(rows[0].meanScore, 1200);
    EXPECT_EQ(rows[1].level, 2);
}

TEST(ReportChartTest, RefusesWhatIsNotAReport) {
    const std::string header = "level,pass_rate,mean_moves_left,mean_score,stars\n";
    const struct {
        std::string text, says;
    } cases[] = {
        {"", "no level lines"},
        {header, "no level lines"},
        {"a,b,c\n1,0.5,1,1,x\n", "line 1: not a content report header"},
        {header + "x,0.5,1,1,0/0/0/0\n", "line 2: expected"},
        {header + "1,1.5,1,1,0/0/0/0\n", "line 2: a pass rate from 0 to 1"},
        {header + "1,0.5,-2,1,0/0/0/0\n", "line 2: a pass rate from 0 to 1"},
        {header + "1,0.5\n", "line 2: expected"},
    };
    for (const auto& c : cases) {
        std::vector<ReportChart::Row> rows;
        std::string error;
        EXPECT_FALSE(ReportChart::Parse(c.text, rows, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReportChartTest, BarsFollowThePassRateAndTheLineTheMovesLeft) {
    const std::vector<ReportChart::Row> rows = {{1, 1.0, 10, 0}, {2, 0.5, 5, 0}, {3, 0.0, 0, 0}, {4, 0.25, 10, 0}};
    const int32_t w = 400, h = 200;
    const ReportChart::Image im = ReportChart::Draw(rows, w, h);
    ASSERT_EQ(im.rgba.size(), static_cast<size_t>(w * h * 4));
    const int32_t top = ReportChart::PlotTop(), bottom = ReportChart::PlotBottom(h), plotH = bottom - top;
    auto barTop = [&](size_t i) {  // the highest pixel of bar i's left edge that has the bar's colour
        const int32_t x = ReportChart::BarLeft(i, rows.size(), w) + 2;
        int32_t y = bottom - 1;
        while (y > 0 && im.Pixel(x, y - 1) == ReportChart::kPassColour) --y;
        return im.Pixel(x, bottom - 1) == ReportChart::kPassColour ? bottom - y : 0;
    };
    EXPECT_NEAR(barTop(0), plotH, 1);
    EXPECT_NEAR(barTop(1), plotH / 2, 1);
    EXPECT_EQ(barTop(2), 0);
    EXPECT_NEAR(barTop(3), plotH / 4, 1);
    // Moves left: 10 is the top of its scale, 0 the bottom; the line passes the middle of each level's column.
    auto movesAt = [&](size_t i, double moves) {
        const int32_t x = (ReportChart::BarLeft(i, rows.size(), w) + ReportChart::BarLeft(i + 1, rows.size(), w)) / 2;
        const int32_t y = bottom - static_cast<int32_t>(moves / 10 * plotH);
        bool found = false;
        for (int32_t dy = -2; dy <= 2; ++dy) found = found || im.Pixel(x, y + dy) == ReportChart::kMovesColour;
        return found;
    };
    EXPECT_TRUE(movesAt(0, 10));
    EXPECT_TRUE(movesAt(1, 5));
    EXPECT_TRUE(movesAt(2, 0));
    EXPECT_TRUE(movesAt(3, 10));
}

}  // namespace
}  // namespace zb
