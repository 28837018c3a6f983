#include "report/NetworkChart.hpp"
#include "ChartImage.hpp"
#include "SvgPicture.hpp"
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
    EXPECT_EQ(chart.series[0].label, "6 in, n 0.01300");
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
    EXPECT_EQ(chart.series.front().label, "3 in, n 0.01500");
    EXPECT_EQ(chart.series.back().label, "36 in, n 0.02000");
    EXPECT_EQ(chart.title.front(), "Pipe capacity: Corrugated plastic tubing");
}

// Each run stands in its own diameter's line's colour and marker; runs of two
// diameters at one grade and flow stay apart, and a slow run says so.
TEST(NetworkChart, EachRunMarkedAsItsDiameterAndASlowRunSoMarked) {
    NetworkDesign network;
    network.diameters = {"4", "6"};
    network.minVelocity = "0.8";
    network.runs = {{"L1", 0.2, 0.0157, 4, true},
                    {"L2", 0.2, 0.0157, 4, true},
                    {"L4", 0.2, 0.0157, 5, true},
                    {"M", 0.15, 0.11, 6, false}};
    const ChartModel chart = NetworkChart(network);
    // 5 inches was given to a run, so it has its line too, in its place.
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[1].label, "5 in, n 0.01500");
    ASSERT_EQ(chart.points.size(), 3u);
    EXPECT_EQ(chart.points[0].label, "L1, L2 (slow)");
    EXPECT_EQ(chart.points[0].series, 0u);
    EXPECT_TRUE(chart.points[0].slow);
    EXPECT_EQ(chart.points[1].label, "L4 (slow)");
    EXPECT_EQ(chart.points[1].series, 1u);
    EXPECT_EQ(chart.points[2].label, "M");
    EXPECT_EQ(chart.points[2].series, 2u);
    EXPECT_FALSE(chart.points[2].slow);
    EXPECT_NE(chart.note.find("A red ring: below the least velocity asked, 0.8 ft/s"),
              std::string::npos)
        << chart.note;
    // Where no run is slow, the note says so; where only the last is, it
    // tells of the ring.
    network.runs = {{"M", 0.15, 0.11, 6, false}};
    const std::string none = NetworkChart(network).note;
    EXPECT_NE(none.find("No run is below the least velocity asked, 0.8 ft/s."), std::string::npos)
        << none;
    EXPECT_EQ(none.find("red ring"), std::string::npos) << none;
    network.runs = {{"M", 0.15, 0.11, 6, false}, {"L1", 0.2, 0.0157, 4, true}};
    const std::string last = NetworkChart(network).note;
    EXPECT_NE(last.find("A red ring:"), std::string::npos) << last;
}

// A job's sheets draw the network's chart from what the job file holds: the
// same chart, its least velocity and slow runs included, as from the network
// given directly.
TEST(NetworkChart, AJobsChartIsTheNetworksOwn) {
    job::NetworkChartData data;
    data.dc = "0.5";
    data.material = Material::Other;
    data.n = "0.012";
    data.sediment = "10";
    data.diameters = {"4", "6"};
    data.minVelocity = 0.8;
    data.runs = {{"L1", 0.2, 0.0157, 4, true}, {"M", 0.15, 0.11, 6, false}};
    NetworkDesign given;
    given.dc = "0.5";
    given.material = Material::Other;
    given.n = "0.012";
    given.sediment = "10";
    given.diameters = {"4", "6"};
    given.minVelocity = "0.8";
    given.runs = {{"L1", 0.2, 0.0157, 4, true}, {"M", 0.15, 0.11, 6, false}};
    const ChartModel fromJob = NetworkChart(NetworkDesignOf(data));
    const ChartModel direct = NetworkChart(given);
    EXPECT_EQ(fromJob.title, direct.title);
    EXPECT_EQ(fromJob.note, direct.note);
    EXPECT_NE(fromJob.note.find("least velocity asked, 0.8 ft/s"), std::string::npos)
        << fromJob.note;
    ASSERT_EQ(fromJob.series.size(), direct.series.size());
    for (std::size_t i = 0; i < direct.series.size(); ++i) {
        EXPECT_EQ(fromJob.series[i].label, direct.series[i].label);
    }
    ASSERT_EQ(fromJob.points.size(), direct.points.size());
    for (std::size_t i = 0; i < direct.points.size(); ++i) {
        EXPECT_EQ(fromJob.points[i].label, direct.points[i].label);
        EXPECT_EQ(fromJob.points[i].slow, direct.points[i].slow);
    }
    // In metric units too.
    data.units = UnitSystem::Si;
    data.dc = "12";
    given.units = UnitSystem::Si;
    given.dc = "12";
    EXPECT_EQ(NetworkChart(NetworkDesignOf(data)).title, NetworkChart(given).title);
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
    // The line is 1.3 units wide, smoothed: its own colour, or all but, within
    // a pixel of where the equation puts it.
    const QPoint on = picture.PixelAt(0.15, SixInchAtPointFifteen);
    const auto near = [&line](const QColor& c) {
        return std::abs(c.red() - line.red()) + std::abs(c.green() - line.green()) +
                   std::abs(c.blue() - line.blue()) <
               100;
    };
    EXPECT_TRUE(near(picture.Image().pixelColor(on)) ||
                near(picture.Image().pixelColor(on + QPoint(0, 1))) ||
                near(picture.Image().pixelColor(on - QPoint(0, 1))))
        << picture.Image().pixelColor(on).name().toStdString();
    EXPECT_FALSE(near(picture.ColourAt(0.15, SixInchAtPointFifteen / 1.26)));
    EXPECT_EQ(picture.ColourAt(0.3, 0.11), DesignChart::PointColour());
    EXPECT_NE(picture.ColourAt(0.3, 0.11 * 1.26), DesignChart::PointColour());
}

TEST(NetworkChart, SvgHasOnePathForEachDiameter) {
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("network.svg"));
    NetworkDesign network;
    network.diameters = {"4", "6", "8"};
    network.runs = {{"L1", 0.2, 0.0157}, {"M", 0.15, 0.11}};
    WriteChart(svg, NetworkChart(network), Paper::Letter);
    EXPECT_EQ(SvgLineCount(svg), 3);
    // A diameter of 0 carries nothing and has no line.
    network.diameters = {"0", "6"};
    WriteChart(svg, NetworkChart(network), Paper::Letter);
    EXPECT_EQ(SvgLineCount(svg), 1);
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
    WriteChart(svg, NetworkChart(network), Paper::Letter);
    EXPECT_EQ(SvgLineCount(svg), 1);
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
