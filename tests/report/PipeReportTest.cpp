#include "report/PipeReport.hpp"
#include "report/PictureFile.hpp"
#include "report/ReportPage.hpp"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace drainage;
using namespace drainage::report;

namespace {

// The smallest tubing for a 20-acre main at 3/8 inch/day on a 0.1 % grade,
// worked by hand from Manning's equation: the design flow is 0.375 / 12 /
// 86,400 ft/s over 871,200 ft², 0.315104 ft³/s; a full 6-inch pipe of n 0.015
// carries 0.15378, an 8-inch 0.33118 (A 0.349066 ft², R^(2/3) 0.302853).
constexpr double DesignFlow = 0.3151042;
constexpr double EightInch = 0.331183;

PipeQuestionTexts TwentyAcres() {
    PipeQuestionTexts texts;
    texts.question = PipeQuestion::Size;
    texts.area = "20";
    texts.slope = "0.1";
    return texts;
}

std::string ValueOf(const std::vector<LabelledValue>& rows, std::string_view label) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [label](const LabelledValue& r) { return r.label == label; });
    return row == rows.end() ? "(none)" : row->value;
}

TEST(PipeReport, HoldsTheInputsAndTheAnswerUnderItsLabels) {
    const std::optional<ReportModel> report = PipeReport(TwentyAcres(), "2026-12-22");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(ValueOf(report->inputs, AreaLabel), "20.00");
    EXPECT_EQ(ValueOf(report->inputs, SlopeLabel), "0.1");
    EXPECT_EQ(ValueOf(report->inputs, DiametersLabel), "3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30, 36");
    EXPECT_EQ(ValueOf(report->inputs, SpacingLabel), "(none)"); // a main has no spacing
    EXPECT_EQ(ValueOf(report->results, "Inside diameter (inches)"), "8");
    EXPECT_EQ(ValueOf(report->results, "Status"), "ok");
    // Each figure to 4 significant figures, the acres to the hundredth.
    EXPECT_EQ(ValueOf(report->results, "Design flow (ft³/s)"), "0.3151");
    EXPECT_EQ(ValueOf(report->results, "Capacity flowing full (ft³/s)"), "0.3312");
    EXPECT_EQ(ValueOf(report->results, "Capacity used (%)"), "95.15");
    EXPECT_EQ(ValueOf(report->details, DrainedAreaLabel), "20.00");
    EXPECT_EQ(report->diameterInches, 8);
    ASSERT_TRUE(report->chart.mark.has_value());
    EXPECT_EQ(report->chart.mark->at.x, 0.1);
    EXPECT_NEAR(report->chart.mark->at.y, DesignFlow, 1e-6);
    EXPECT_EQ(report->chart.series.size(), 12u);
    EXPECT_EQ(report->footer.substr(report->footer.size() - 10), "2026-12-22");

    // A check of a diameter off the list draws its line too.
    PipeQuestionTexts check = TwentyAcres();
    check.question = PipeQuestion::Check;
    check.diameter = "7";
    const std::optional<ReportModel> checked = PipeReport(check, "2026-12-22");
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(ValueOf(checked->results, "Status"), "over capacity");
    EXPECT_EQ(ValueOf(checked->inputs, DiameterLabel), "7");
    EXPECT_EQ(checked->chart.series.size(), 13u);
    EXPECT_TRUE(
        std::any_of(checked->chart.series.begin(), checked->chart.series.end(),
                    [](const ChartSeries& line) { return line.label == "7 in, n 0.01500"; }));
}

TEST(PipeReport, NoneWhereThePipeCannotBeWorkedOutOrForAGradeSearch) {
    PipeQuestionTexts level = TwentyAcres();
    level.slope = "0";
    EXPECT_FALSE(PipeReport(level, "2026-12-22").has_value());
    PipeQuestionTexts search = TwentyAcres();
    search.question = PipeQuestion::MinSlope;
    EXPECT_FALSE(PipeReport(search, "2026-12-22").has_value());
}

// On a Letter page at 150 pixels an inch, read back through the page's own
// layout: the 8-inch pipe's line where Manning's equation puts it, the design
// marked just under it, and the section's bore at its centre.
TEST(PipeReport, PngShowsTheDesignMarkedUnderItsPipesLine) {
    const ReportModel model = *PipeReport(TwentyAcres(), "2026-12-22");
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("pipe.png"));
    WriteReport(png, model, Paper::Letter);
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1275, 1650));
    QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
    image.save(QStringLiteral(REVIEW_IMAGE_DIR "/pipe-report.png"));

    const ReportPage page(model, PaperPoints(Paper::Letter));
    const double scale = 150.0 / 72;
    const auto pixel = [&image, scale](QPointF points) {
        return image.pixelColor(static_cast<int>(std::floor(points.x() * scale)),
                                static_cast<int>(std::floor(points.y() * scale)));
    };
    // The 8-inch line is the fifth; its capacity at 0.5 % (a point of it, in
    // its marker) is sqrt(5) times that at 0.1 %.
    EXPECT_EQ(pixel(page.Chart().Position({0.5, EightInch * std::sqrt(5.0)})),
              DesignChart::SeriesColour(4));
    EXPECT_NE(pixel(page.Chart().Position({0.5, EightInch * std::sqrt(5.0) / 1.26})),
              DesignChart::SeriesColour(4));
    // The ring of the mark, a little left of the design's point.
    const QPointF mark = page.Chart().Position({0.1, DesignFlow});
    EXPECT_LT(pixel(mark - QPointF(5.5, 0)).lightness(), 64);
    // No sediment: the bore is clear to its foot.
    EXPECT_EQ(pixel(page.Section().Position(0, 50)), QColor(192, 255, 255));
    EXPECT_EQ(pixel(page.Section().Position(0, 2)), QColor(192, 255, 255));
}

} // namespace
