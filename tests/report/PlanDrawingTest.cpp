#include "report/PlanDrawing.hpp"
#include "report/PictureFile.hpp"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

using namespace drainage::report;

namespace {

// The texts of an SVG file, one item each.
std::vector<std::string> SvgTexts(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    std::vector<std::string> texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("text")) {
            texts.push_back(reader.readElementText(QXmlStreamReader::IncludeChildElements)
                                .simplified()
                                .toStdString());
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A 400 m by 300 m field with laterals every `spacing` m from a main along its
// south side, the outlet at its south-west corner.
PlanModel Field(double spacing) {
    PlanModel plan;
    plan.title = "Layout of the test field";
    plan.notes = {"20 laterals"};
    plan.unit = "m";
    plan.field = {{{0, 0}, {400, 0}, {400, 300}, {0, 300}, {0, 0}}};
    int k = 0;
    double last = 0;
    for (double x = spacing / 2; x < 400; x += spacing) {
        ++k;
        plan.lines.push_back({"L" + std::to_string(k), false, {{x, 0}, {x, 300}}});
        plan.lines.push_back({"M" + std::to_string(k), true, {{last, 0}, {x, 0}}});
        last = x;
    }
    return plan;
}

// 1, 2 or 5 times a power of ten, the longest up to the length given.
TEST(PlanDrawing, RoundLengthsForTheScaleBar) {
    const std::vector<std::pair<double, double>> cases = {
        {140, 100}, {250, 200}, {99.9, 50}, {7, 5}, {1, 1}, {0.3, 0.2}, {5000, 5000}, {1999, 1000}};
    for (const auto& [most, round] : cases) {
        EXPECT_DOUBLE_EQ(RoundLength(most), round) << most;
    }
}

// The plan carries its title and notes, every id where there is room for it,
// the outlet, the north arrow's N and a scale bar from 0 in metres.
TEST(PlanDrawing, TitleIdsOutletNorthAndScale) {
    QTemporaryDir folder;
    const QString svg = folder.filePath("plan.svg");
    WritePlan(svg, Field(20));
    const std::vector<std::string> texts = SvgTexts(svg);
    for (const std::string text : {"Layout of the test field", "20 laterals", "L1", "L20", "M1",
                                   "M20", "Outlet", "N", "0"}) {
        EXPECT_TRUE(Has(texts, text)) << text;
    }
    const bool metres = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.size() > 2 && text.substr(text.size() - 2) == " m";
    });
    EXPECT_TRUE(metres);
}

// With the ground known, the main's profile under the plan: its ground and
// invert named, the distance from the outlet at round steps to the main's
// end; without it, none.
TEST(PlanDrawing, ProfileOfTheMainWhereTheGroundIsKnown) {
    QTemporaryDir folder;
    const QString with = folder.filePath("with.svg");
    const QString without = folder.filePath("without.svg");
    PlanModel plan = Field(20);
    WritePlan(without, plan);
    plan.profile = {{0, 100, 98.8}, {200, 100.4, 99.2}, {390, 100.78, 99.58}};
    WritePlan(with, plan);
    const std::vector<std::string> texts = SvgTexts(with);
    for (const std::string text : {"Profile of the main: ground and invert (m) from the outlet",
                                   "Ground", "Invert", "0", "100 m", "300 m", "99", "100.5"}) {
        EXPECT_TRUE(Has(texts, text)) << text;
    }
    EXPECT_FALSE(Has(texts, "400 m"));
    EXPECT_FALSE(Has(SvgTexts(without), "Ground"));
}

// Laterals too close for each to carry its id are labelled every few, so that
// no two ids overlap; the first is always labelled.
TEST(PlanDrawing, CrowdedIdsThinnedOut) {
    QTemporaryDir folder;
    const QString svg = folder.filePath("plan.svg");
    WritePlan(svg, Field(2));
    const std::vector<std::string> texts = SvgTexts(svg);
    EXPECT_TRUE(Has(texts, "L1"));
    const auto laterals = std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.size() > 1 && text[0] == 'L';
    });
    EXPECT_GT(laterals, 5);
    EXPECT_LT(laterals, 100);
}

// North is up: a lateral's far end to the north is drawn above its junction,
// in the lateral's blue, and the field is filled inside its outline only.
TEST(PlanDrawing, NorthUpAndTheFieldFilled) {
    QTemporaryDir folder;
    const QString png = folder.filePath("plan.png");
    PlanModel plan = Field(400); // one lateral, at 200 m
    WritePlan(png, plan);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
    image.save(QStringLiteral(REVIEW_IMAGE_DIR "/plan-one-lateral.png"));
    const auto isBlue = [](const QColor& colour) {
        return colour.blue() > 120 && colour.red() < 100 && colour.blue() > colour.green() + 40;
    };
    const auto isBlack = [](const QColor& colour) {
        return colour.red() < 50 && colour.green() < 50 && colour.blue() < 50;
    };
    // The lateral crosses the page's middle row; down its column, the black
    // main lies below the lateral's blue: the main is on the south side.
    int column = -1;
    for (int x = 0; x < image.width() && column < 0; ++x) {
        if (isBlue(image.pixelColor(x, image.height() / 2))) {
            column = x;
        }
    }
    ASSERT_GE(column, 0);
    int lowestBlue = -1;
    int black = -1;
    for (int row = 0; row < image.height(); ++row) {
        const QColor colour = image.pixelColor(column + 1, row);
        if (isBlue(colour)) {
            lowestBlue = row;
        }
        if (isBlack(colour) && black < 0 && lowestBlue >= 0) {
            black = row;
        }
    }
    EXPECT_GT(black, image.height() / 2);
    EXPECT_GT(lowestBlue, image.height() / 2);
    // The field's green beside the lateral.
    const QColor beside = image.pixelColor(column + 20, image.height() / 2);
    EXPECT_GT(beside.green(), beside.red());
    EXPECT_GT(beside.green(), beside.blue());
    // White beyond the field at the page's right-hand margin's middle.
    EXPECT_EQ(image.pixelColor(image.width() - 5, image.height() / 2), QColor(Qt::white));
}

} // namespace
