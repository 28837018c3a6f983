#include "report/SectionDrawing.hpp"
#include "QtPrinters.hpp"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using drainage::report::SectionDrawing;

namespace {

const QColor Brown(128, 64, 0);
const QColor Cyan(192, 255, 255);

// A section painted with one logical unit (point) to the pixel.
struct SectionImage {
    SectionImage(double inches, std::int16_t percent, QSize size)
        : image(size, QImage::Format_RGB32),
          drawing(inches, percent, QRectF(QPointF(0, 0), QSizeF(size))) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing.Draw(painter);
    }
    int CentreColumn() const { return static_cast<int>(std::floor(drawing.Position(0, 50).x())); }
    // Rows of the centre column from the top down to the first of the colour.
    std::optional<int> FirstRowOf(const QColor& colour) const {
        for (int row = 0; row < image.height(); ++row) {
            if (image.pixelColor(CentreColumn(), row) == colour) {
                return row;
            }
        }
        return std::nullopt;
    }
    QImage image;
    SectionDrawing drawing;
};

// 3 inches in a box 240 points square: 144 drawing units across (the view and
// the dimensions beside it) leave 1.67 points a unit; full size would need 2.16
// (a 3-inch bore is 216 points over 100 units), so half size, 1.08 a unit.
TEST(SectionDrawing, DrawsToTheLargestScaleThatFits) {
    const SectionImage picture(3, 0, QSize(240, 240));
    EXPECT_DOUBLE_EQ(picture.drawing.Scale(), 0.5);
    EXPECT_EQ(picture.drawing.ScaleText(), QStringLiteral("Scale 1:2"));
    // The bore across its middle: 1.5 inches of cyan, 108 points.
    const int row = static_cast<int>(std::floor(picture.drawing.Position(0, 50).y()));
    int cyan = 0;
    for (int x = 0; x < picture.image.width(); ++x) {
        cyan += picture.image.pixelColor(x, row) == Cyan ? 1 : 0;
    }
    EXPECT_NEAR(cyan, 108, 2);

    // 2 inches fit at full size (1.44 points a unit), 1 inch at twice it (1.44
    // again), a quarter inch at eight times; a 4-foot pipe (34.56) at 1:32.
    const std::pair<double, const char*> cases[] = {
        {2, "Scale 1:1"}, {1, "Scale 2:1"}, {0.25, "Scale 8:1"}, {48, "Scale 1:32"}};
    for (const auto& [inches, text] : cases) {
        EXPECT_EQ(SectionDrawing(inches, 0, QRectF(0, 0, 240, 240)).ScaleText(),
                  QString::fromLatin1(text))
            << inches;
    }
}

// The sediment is one region whose flat top stands at its percentage of the
// bore, and the bore shows above it.
TEST(SectionDrawing, SedimentStandsAtItsHeight) {
    for (const std::int16_t percent : {std::int16_t{20}, std::int16_t{55}, std::int16_t{90}}) {
        const SectionImage picture(3, percent, QSize(240, 240));
        const std::optional<int> top = picture.FirstRowOf(Brown);
        ASSERT_TRUE(top.has_value()) << percent;
        // 1.08 points a unit: percent units above the bottom of the bore.
        const double bottom = picture.drawing.Position(0, 0).y();
        EXPECT_NEAR(*top, bottom - percent * 1.08, 1.0) << percent;
        EXPECT_EQ(picture.image.pixelColor(picture.CentreColumn(), *top - 2), Cyan) << percent;
        EXPECT_EQ(picture.image.pixelColor(picture.CentreColumn(), *top + 4), Brown) << percent;
        if (percent == 20) {
            QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
            picture.image.save(QStringLiteral(REVIEW_IMAGE_DIR "/section-20.png"));
        }
    }
    const SectionImage empty(3, 0, QSize(240, 240));
    EXPECT_FALSE(empty.FirstRowOf(Brown).has_value());
}

} // namespace
