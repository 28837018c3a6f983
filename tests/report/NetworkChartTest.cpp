#include "report/NetworkChart.hpp"
#include "ChartImage.hpp"
#include "SvgPaths.hpp"
#include "report/PictureFile.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace drainage;
using namespace drainage::report;

namespace {

// Manning's equation for a full 6-inch circle of n 0.013 worked apart from
// the program: Q = 1.486 / n x A x R^(2/3) x S^(1/2), A = 0.19635 ft², R = 0.125
// ft, so 0.561107 ft³/s at 1 %, 0.217316 at 0.15 % and 0.793525 at 2 %.
constexpr double SixInchAtOnePercent = 0.5611066;
constexpr double SixInchAtPointFifteen = 0.2173156;
constexpr double SixInchAtTwoPercent = 0.7935245;

NetworkDesign SixInchNetwork() {
    NetworkDesign network;
    network.material = Material::Other;
    network.n = "0.013";
    network.diameters = {"6"};
    return network;
}

double CapacityAt(const ChartSeries& series, double grade) {
    for (const ChartPoint& point : series.points) {
        if (point.x == grade) {
            return point.y;
        }
    }
    ADD_FAILURE() << "no point at " << grade << " %";
    return 0;
}

TEST(NetworkChart, EachLineIsItsDiametersCapacityAndEachRunAPoint) {
    NetworkDesign network = SixInchNetwork();
    network.runs = {{"L1", 0.2, 0.0157}, {"L2", 0.2, 0.0157}, {"S", 2, 0.063}, {"M", 0.15, 0.11}};
    const ChartModel chart = NetworkChart(network);
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].label, "6 in, n 0.013");
    EXPECT_NEAR(CapacityAt(chart.series[0], 1.0), SixInchAtOnePercent, 1e-6);
    // The line reaches the steepest run, beyond the table's grades.
    EXPECT_NEAR(CapacityAt(chart.series[0], 2.0), SixInchAtTwoPercent, 1e-6);
    EXPECT_EQ(chart.series[0].points.front().x, 0.05);
    // Runs alike share a point and a label.
    ASSERT_EQ(chart.points.size(), 3u);
    EXPECT_EQ(chart.points[0].label, "L1, L2");
    EXPECT_EQ(chart.points[1].label, "S");
    EXPECT_EQ(chart.points[2].at.x, 0.15);
    EXPECT_EQ(chart.points[2].at.y, 0.11);
    EXPECT_EQ(chart.yLabel, "Capacity flowing full (ft³/s)");
    EXPECT_EQ(chart.xLabel, "Grade (%)");

    // Sediment lowers every line: a quarter of the bore takes more than a
    // quarter of the flow.
    network.sediment = "25";
    EXPECT_LT(CapacityAt(NetworkChart(network).series[0], 1.0), 0.75 * SixInchAtOnePercent);
}

TEST(NetworkChart, StandardSizingDiametersWhenNoneAreListed) {
    NetworkDesign network;
    const ChartModel chart = NetworkChart(network);
    ASSERT_EQ(chart.series.size(), 12u);
    EXPECT_EQ(chart.series.front().label, "3 in, n 0.015");
    EXPECT_EQ(chart.series.back().label, "36 in, n 0.02");
    EXPECT_EQ(chart.title.front(), "Pipe capacity: Corrugated plastic tubing");
}

// Painted: the line where Manning's equation puts it between two of its
// points, and a run's point in black at its grade and flow.
TEST(NetworkChart, LinesAndRunsWhereTheAxesPutThem) {
    NetworkDesign network = SixInchNetwork();
    network.runs = {{"M", 0.3, 0.11}};
    const ChartModel model = NetworkChart(network);
    const ChartImage picture(model, QSize(1000, 650));
    picture.Keep(QStringLiteral("network-chart"));
    const QColor line = DesignChart::SeriesColour(0);
    EXPECT_EQ(picture.ColourAt(0.15, SixInchAtPointFifteen), line);
    EXPECT_NE(picture.ColourAt(0.15, SixInchAtPointFifteen / 1.26), line);
    EXPECT_EQ(picture.ColourAt(0.3, 0.11), DesignChart::PointColour());
    EXPECT_NE(picture.ColourAt(0.3, 0.11 * 1.26), DesignChart::PointColour());
}

TEST(NetworkChart, SvgHasOnePathForEachDiameter) {
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("network.svg"));
    NetworkDesign network;
    network.diameters = {"4", "6", "8"};
    network.runs = {{"L1", 0.2, 0.0157}, {"M", 0.15, 0.11}};
    WriteChart(svg, NetworkChart(network));
    EXPECT_EQ(SvgPathCount(svg), 3);
    // A diameter of 0 carries nothing and has no line.
    network.diameters = {"0", "6"};
    WriteChart(svg, NetworkChart(network));
    EXPECT_EQ(SvgPathCount(svg), 1);
}

// Ids holding XML's own characters, letters beyond ASCII and a character
// beyond the 16-bit plane: the SVG still parses, and holds each id as its text.
TEST(NetworkChart, SvgOfAnyIdsParses) {
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("network.svg"));
    NetworkDesign network;
    network.diameters = {"6"};
    const std::vector<std::string> ids = {"a&b", "<c>", "\"d\" 'e'",
                                          "Nordst\xC3\xBC"
                                          "ck",
                                          "\xF0\x9D\x84\x9E"};
    for (const std::string& id : ids) {
        network.runs.push_back({id, 0.2, 0.0157});
    }
    WriteChart(svg, NetworkChart(network));
    EXPECT_EQ(SvgPathCount(svg), 1);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QString text;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters) {
            text += reader.text();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const std::string& id : ids) {
        EXPECT_TRUE(text.contains(QString::fromStdString(id))) << id;
    }
}

} // namespace
