// Every picture read back from its SVG as a reader sees the page: no text over
// another, no label over a marker, no two lines alike.
#include "SvgPicture.hpp"
#include "report/DesignChart.hpp"
#include "report/NetworkChart.hpp"
#include "report/PictureFile.hpp"
#include "report/PipeReport.hpp"
#include "report/ReportContent.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace drainage;
using namespace drainage::report;

namespace {

// Boxes that only touch, or meet by less than this (the smoothing of a
// glyph's edge), do not cover each other.
constexpr double Slack = 0.3;

bool Cover(const QRectF& a, const QRectF& b) {
    return a.adjusted(Slack, Slack, -Slack, -Slack)
        .intersects(b.adjusted(Slack, Slack, -Slack, -Slack));
}

std::string Named(const SvgText& text) {
    return "\"" + text.text.toStdString() + "\"";
}

struct PictureCase {
    const char* name;
    std::function<void(const QString& file)> write;
    std::size_t lines; // the chart's lines, each of a colour of its own
};

LateralDesign Metric150() {
    LateralDesign design{StartTexts(UnitSystem::Si), StartMaterial, UnitSystem::Si};
    design.texts.diameter = "150";
    return design;
}

LateralDesign ThreeInchAtPointOne() {
    LateralDesign design;
    design.texts.slope = "0.1";
    return design;
}

// Two groups of laterals at one grade, 660 and 600 feet at 66 feet (an acre
// and 0.909 acres: 0.01576 and 0.01432 ft³/s), their submains and a main,
// slower than 0.8 ft/s but for the main.
NetworkDesign TwoGroups() {
    NetworkDesign network;
    network.minVelocity = "0.8";
    for (const char* id : {"A1", "A2", "A3", "A4"}) {
        network.runs.push_back({id, 0.2, 0.015755, 3, true});
    }
    for (const char* id : {"B1", "B2"}) {
        network.runs.push_back({id, 0.2, 0.014323, 3, true});
    }
    network.runs.push_back({"SA", 0.1, 0.06302, 5, true});
    network.runs.push_back({"SB", 0.1, 0.02865, 4, true});
    network.runs.push_back({"M", 0.15, 0.1389, 6, false});
    return network;
}

PipeQuestionTexts TwentyAcreMain() {
    PipeQuestionTexts main;
    main.area = "20";
    main.slope = "0.1";
    return main;
}

TableDesign StandardTable() {
    TableDesign table;
    table.diameters = ChartDiameters;
    table.slopes = ChartSlopes;
    return table;
}

const PictureCase Cases[] = {
    {"the 150 mm metric report, beside the 152.4 mm line it takes the place of",
     [](const QString& file) {
         WriteReport(file, *DesignReport(Metric150(), "2027-01-03"), Paper::Letter);
     },
     8},
    {"the 3-inch lateral at 0.1 %, its mark among the 3-inch points",
     [](const QString& file) {
         WriteReport(file, *DesignReport(ThreeInchAtPointOne(), "2027-01-03"), Paper::Letter);
     },
     8},
    {"the same on A4",
     [](const QString& file) {
         WriteReport(file, *DesignReport(ThreeInchAtPointOne(), "2027-01-03"), Paper::A4);
     },
     8},
    {"the start design on A4, its mark among the 4-inch points",
     [](const QString& file) { WriteReport(file, *DesignReport({}, "2027-01-03"), Paper::A4); }, 8},
    {"the network of two groups of laterals",
     [](const QString& file) { WriteChart(file, NetworkChart(TwoGroups()), Paper::Letter); }, 12},
    {"the main's size report",
     [](const QString& file) {
         WriteReport(file, *PipeReport(TwentyAcreMain(), "2027-01-03"), Paper::Letter);
     },
     12},
    {"the guide for mains: the area each pipe drains",
     [](const QString& file) {
         WriteChart(file, DrainedAreaChart(StandardTable()), Paper::Letter);
     },
     8},
    {"the design chart",
     [](const QString& file) { WriteChart(file, DesignTableChart(StandardTable()), Paper::A4); },
     8},
};

TEST(PictureLegibility, NoTextOverAnotherNoLabelOverAMarkerNoTwoLinesAlike) {
    QTemporaryDir folder;
    for (const PictureCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(QStringLiteral("picture.svg"));
        c.write(file);
        const SvgPicture picture = ReadSvgPicture(file);
        ASSERT_GT(picture.texts.size(), 20u);
        ASSERT_GT(picture.markers.size(), 20u);
        for (std::size_t i = 0; i < picture.texts.size(); ++i) {
            for (std::size_t j = i + 1; j < picture.texts.size(); ++j) {
                EXPECT_FALSE(Cover(picture.texts[i].box, picture.texts[j].box))
                    << Named(picture.texts[i]) << " and " << Named(picture.texts[j]);
            }
            for (const QRectF& marker : picture.markers) {
                EXPECT_FALSE(Cover(picture.texts[i].box, marker))
                    << Named(picture.texts[i]) << " over a marker at " << marker.center().x()
                    << ", " << marker.center().y();
            }
        }
        EXPECT_EQ(picture.lines.size(), c.lines);
        // Each line its own colour, and its own dash for black and white.
        std::set<std::string> colours;
        std::set<std::string> dashes;
        for (const SvgLine& line : picture.lines) {
            EXPECT_TRUE(colours.insert(line.colour.toStdString()).second)
                << line.colour.toStdString() << " twice";
            EXPECT_TRUE(dashes.insert(line.dashes.toStdString()).second)
                << "dash " << line.dashes.toStdString() << " twice";
        }
    }
}

// In black and white a line is told by its dash (each of a chart of up to
// twelve its own) and its marker: no two of the first 72 share both, and none
// shares a colour.
TEST(PictureLegibility, EveryLineHasItsOwnColourAndItsOwnDashAndMarker) {
    std::set<QRgb> colours;
    std::set<std::pair<std::vector<double>, int>> looks;
    std::set<std::vector<double>> firstDashes;
    for (std::size_t i = 0; i < 72; ++i) {
        EXPECT_TRUE(colours.insert(DesignChart::SeriesColour(i).rgb()).second) << i;
        const QVector<qreal> dashes = DesignChart::SeriesDashes(i);
        if (i < 12) {
            EXPECT_TRUE(
                firstDashes.insert(std::vector<double>(dashes.begin(), dashes.end())).second)
                << i;
        }
        EXPECT_TRUE(looks
                        .insert({std::vector<double>(dashes.begin(), dashes.end()),
                                 static_cast<int>(DesignChart::SeriesMarker(i))})
                        .second)
            << i;
    }
}

} // namespace
