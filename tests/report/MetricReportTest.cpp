// The chart and the report in metric units: every label, title and figure in
// mm, m and ha, the figures those of the metric answers. Expected values by
// hand from the US figures (times 25.4 or 0.3048, rounded the safe way) and by
// the separate model tests/core/metric-lateral-model.py for the cells.
#include "report/ReportContent.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace drainage;
using namespace drainage::report;

namespace {

LateralDesign MetricStart() {
    return {StartTexts(UnitSystem::Si), StartMaterial, UnitSystem::Si};
}

std::string ValueOf(const std::vector<LabelledValue>& values, const std::string& label) {
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&label](const LabelledValue& v) { return v.label == label; });
    return found == values.end() ? "(no " + label + ")" : found->value;
}

struct Cell {
    const char* diameter;
    double slope;
    double metres;
};

// 9.525 mm/day, 30.48 m, no sediment: the US standard table converted, its
// maximum lengths rounded down to a whole 5 m; each line's own figure is the
// capacity length before that rounding, so within the 5 m above.
constexpr Cell MetricCells[] = {
    {"76.2", 0.05, 140}, {"203.2", 1.0, 8825}, {"254", 0.1, 4460}, {"381", 0.5, 25020}};

TEST(MetricReport, ChartIsInMetres) {
    TableDesign table = TableOf(MetricStart(), MetricChartDiameters, ChartSlopes);
    const ChartModel model = DesignTableChart(table);
    EXPECT_EQ(model.yLabel, "Length at capacity, unrounded (m)");
    EXPECT_EQ(model.title.at(1),
              "Drainage coefficient 9.525 mm/day, spacing 30.48 m, sediment 0 %");
    ASSERT_EQ(model.series.size(), 8u);
    // Plastic tubing's n by the diameter in inches: 203.2 mm is 8 inches.
    EXPECT_EQ(model.series[0].label, "76.2 mm, n 0.01500");
    EXPECT_EQ(model.series[4].label, "203.2 mm, n 0.01500");
    EXPECT_EQ(model.series[5].label, "254 mm, n 0.01700");
    EXPECT_EQ(model.series[7].label, "381 mm, n 0.02000");
    for (const Cell& cell : MetricCells) {
        const auto d = static_cast<std::size_t>(
            std::find(table.diameters.begin(), table.diameters.end(), cell.diameter) -
            table.diameters.begin());
        const auto s =
            static_cast<std::size_t>(std::find_if(ChartSlopes.begin(), ChartSlopes.end(),
                                                  [&cell](const std::string& slope) {
                                                      return std::stod(slope) == cell.slope;
                                                  }) -
                                     ChartSlopes.begin());
        ASSERT_LT(d, model.series.size()) << cell.diameter;
        ASSERT_LT(s, model.series[d].points.size()) << cell.diameter;
        EXPECT_GE(model.series[d].points[s].y, cell.metres)
            << cell.diameter << " mm at " << cell.slope << " %";
        EXPECT_LT(model.series[d].points[s].y, cell.metres + 5)
            << cell.diameter << " mm at " << cell.slope << " %";
    }
}

// The start lateral with 20 % sediment: 376.79 ft is 114.85 m, down to 110 m;
// 1 acre at 100 feet, 435.6 ft, is 132.77 m, up to 133; A 0.0420984 ft2 is
// 39.1107 cm2, to 4 figures 39.11; the area's 0.40468564224 ha to the hundredth.
TEST(MetricReport, ReportIsInMetricUnits) {
    LateralDesign design = MetricStart();
    design.texts.sediment = "20";
    const std::optional<ReportModel> report = DesignReport(design, "2026-12-22");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->subtitle, "Corrugated plastic tubing, 76.2 mm at 0.05 %");
    EXPECT_EQ(ValueOf(report->inputs, "Drainage coefficient (mm/day)"), "9.525");
    EXPECT_EQ(ValueOf(report->inputs, "Spacing (m)"), "30.48");
    EXPECT_EQ(ValueOf(report->inputs, "Inside diameter (mm)"), "76.2");
    EXPECT_EQ(ValueOf(report->inputs, "Area (ha)"), "0.40");
    EXPECT_EQ(ValueOf(report->results, "Maximum length (m)"), "110");
    EXPECT_EQ(ValueOf(report->results, "Amount required (m)"), "133");
    EXPECT_EQ(ValueOf(report->results, "Unrounded capacity length (m)"), "114.8");
    EXPECT_EQ(ValueOf(report->details, "Open flow area (cm²)"), "39.11");
    EXPECT_NE(report->rounding.find("down to a whole 5 m"), std::string::npos);
    EXPECT_NE(report->rounding.find("up to a whole metre"), std::string::npos);
    EXPECT_TRUE(report->metric);
    EXPECT_FLOAT_EQ(static_cast<float>(report->diameterInches), 3.0f);
    ASSERT_TRUE(report->chart.mark.has_value());
    EXPECT_EQ(report->chart.mark->label, "This design: 110 m at 0.05 %");
    EXPECT_EQ(report->chart.yLabel, "Length at capacity, unrounded (m)");
    // On its line, at the unrounded length.
    EXPECT_NEAR(report->chart.mark->at.y, 114.85, 0.01);
    EXPECT_EQ(ReportBaseName(design), "lateral-76.2mm-0.05pct");
}

} // namespace
