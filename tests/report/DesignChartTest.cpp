#include "ChartImage.hpp"
#include "QtPrinters.hpp"
#include "report/ReportContent.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace drainage;
using namespace drainage::report;

namespace {

TableDesign StandardTable() {
    TableDesign table;
    table.diameters = ChartDiameters;
    table.slopes = ChartSlopes;
    return table;
}

std::size_t IndexOf(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<std::size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

struct Cell {
    const char* diameter;
    double slope;
    double length; // feet, the pipe's capacity before any stepping
};

// The lengths by Manning's equation for a full circle, worked out apart from
// the program (0.375 inch/day, 100 feet, no sediment).
constexpr Cell KnownCells[] = {
    {"3", 0.05, 473.5}, {"4", 0.2, 2039.4}, {"6", 1.0, 13445.0}, {"15", 0.5, 82088.2}};

TEST(DesignChart, EachLinePassesThroughItsTablesCells) {
    const TableDesign table = StandardTable();
    const ChartModel model = DesignTableChart(table);
    const ChartImage picture(model, QSize(1000, 650));
    picture.Keep(QStringLiteral("design-chart"));

    // From 0.05 % to 1 % and from 473.5 to about 116,000 feet: the axes from
    // the steps of 1, 2 and 5 that hold them.
    EXPECT_DOUBLE_EQ(picture.Chart().XAxis().Low(), 0.05);
    EXPECT_DOUBLE_EQ(picture.Chart().XAxis().High(), 1);
    EXPECT_DOUBLE_EQ(picture.Chart().YAxis().Low(), 200);
    EXPECT_DOUBLE_EQ(picture.Chart().YAxis().High(), 200000);
    for (const Cell& cell : KnownCells) {
        const QColor line = DesignChart::SeriesColour(IndexOf(table.diameters, cell.diameter));
        EXPECT_EQ(picture.ColourAt(cell.slope, cell.length), line)
            << cell.diameter << " in at " << cell.slope << " %";
        // The dot is the line's own: a tenth of a decade lower is off it.
        EXPECT_NE(picture.ColourAt(cell.slope, cell.length / 1.26), line)
            << cell.diameter << " in at " << cell.slope << " %";
    }
}

TEST(DesignChart, TitleAndLabelsNameTheDesign) {
    TableDesign table = StandardTable();
    table.sediment = "20.4"; // held and rounded as the window's box holds it
    table.material = Material::ClayConcreteTile;
    const ChartModel model = DesignTableChart(table);
    EXPECT_EQ(model.title,
              (std::vector<std::string>{
                  "Lateral length at capacity: Clay and concrete tile",
                  "Drainage coefficient 0.375 inch/day, spacing 100 feet, sediment 20 %"}));
    ASSERT_EQ(model.series.size(), table.diameters.size());
    EXPECT_EQ(model.series.front().label, "3 in, n 0.01300");

    table.material = Material::CorrugatedPlastic;
    const ChartModel plastic = DesignTableChart(table);
    EXPECT_EQ(plastic.series[IndexOf(table.diameters, "10")].label, "10 in, n 0.01700");
    EXPECT_EQ(plastic.series.back().label, "15 in, n 0.02000");
}

// A diameter of 0 cannot be worked out at all, a slope of -1 at no diameter;
// a slope of 0 gives a length of 0, which has no place on a log scale.
TEST(DesignChart, CellsThatFailAreLeftOutOfTheirLine) {
    TableDesign table;
    table.diameters = {"3", "0"};
    table.slopes = {"0.05", "-1", "0", "1.0"};
    const ChartModel model = DesignTableChart(table);
    ASSERT_EQ(model.series.size(), 2u);
    ASSERT_EQ(model.series[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(model.series[0].points[0].x, 0.05);
    EXPECT_DOUBLE_EQ(model.series[0].points[1].y, 0);
    EXPECT_DOUBLE_EQ(model.series[0].points[2].x, 1.0);
    EXPECT_TRUE(model.series[1].points.empty());

    const ChartImage picture(model, QSize(800, 500));
    // 2117.5 feet at 1 %.
    EXPECT_EQ(picture.ColourAt(1.0, 2117.5), DesignChart::SeriesColour(0));
    EXPECT_EQ(picture.CountOf(DesignChart::SeriesColour(1)), 0);
}

// 3 inches at 0.07 %, a grade the standard list lacks: 560.2 feet stepped to
// 570. The report's chart gives the design's grade its own point, and marks it
// on its line under the stepped length.
TEST(DesignChart, ReportMarksTheDesignOnItsLine) {
    LateralDesign design;
    design.texts.slope = "0.07";
    const std::optional<ReportModel> report = DesignReport(design, "2026-12-22");
    ASSERT_TRUE(report.has_value());
    const ChartModel& model = report->chart;
    ASSERT_TRUE(model.mark.has_value());
    EXPECT_DOUBLE_EQ(model.mark->at.x, 0.07);
    EXPECT_NEAR(model.mark->at.y, 560.2, 0.05);
    EXPECT_EQ(model.mark->label, "This design: 570 ft at 0.07 %");
    ASSERT_EQ(model.series.front().points.size(), ChartSlopes.size() + 1);
    EXPECT_DOUBLE_EQ(model.series.front().points[1].x, 0.07);

    const ChartImage picture(model, QSize(1000, 650));
    picture.Keep(QStringLiteral("design-chart-marked"));
    // The ring round it, 5.5 units out, in the mark's colour: the darkest pixel
    // about each of three points of it is black but for the smoothing of its edge.
    const QPointF at = picture.Chart().Position({0.07, model.mark->at.y});
    for (const QPointF offset : {QPointF(5.5, 0), QPointF(-5.5, 0), QPointF(0, 5.5)}) {
        const QPoint ring = (at + offset).toPoint();
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                darkest = std::min(darkest,
                                   picture.Image().pixelColor(ring + QPoint(dx, dy)).lightness());
            }
        }
        EXPECT_LT(darkest, 40) << offset.x() << ", " << offset.y();
    }
}

// The guide for mains: a full 6-inch pipe of n 0.015 carries 0.15378 ft³/s at
// 0.1 % (worked by hand from Manning's equation), and an acre at 0.375 inch/day
// gives 0.375 / 12 / 86,400 x 43,560 = 0.0157552 ft³/s: 9.7605 acres, or
// 3.9500 ha; at 0.4 % twice that.
TEST(DesignChart, AreaChartIsTheAcresEachPipeDrainsAsAMain) {
    TableDesign table;
    table.diameters = {"4", "6"};
    table.slopes = {"0.1", "0.4"};
    const ChartModel acres = DrainedAreaChart(table);
    EXPECT_EQ(acres.yLabel, "Area drained at capacity (acres)");
    EXPECT_EQ(acres.title.front(), "Area drained at capacity: Corrugated plastic tubing");
    ASSERT_EQ(acres.series.size(), 2u);
    EXPECT_EQ(acres.series[1].label, "6 in, n 0.01500");
    ASSERT_EQ(acres.series[1].points.size(), 2u);
    EXPECT_NEAR(acres.series[1].points[0].y, 9.7605, 0.001);
    EXPECT_NEAR(acres.series[1].points[1].y, 2 * 9.7605, 0.002);

    table.units = UnitSystem::Si;
    table.dc = "9.525";
    table.diameters = {"152.4"};
    const ChartModel hectares = DrainedAreaChart(table);
    EXPECT_EQ(hectares.yLabel, "Area drained at capacity (ha)");
    EXPECT_EQ(hectares.series[0].label, "152.4 mm, n 0.01500");
    EXPECT_NEAR(hectares.series[0].points[0].y, 3.9500, 0.001);
}

} // namespace
