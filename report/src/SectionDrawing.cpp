#include "report/SectionDrawing.hpp"

#include "core/MetricUnits.hpp"
#include "core/NumericText.hpp"
#include "core/PipeSection.hpp"
#include "core/Sediment.hpp"
#include "report/PageText.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drainage::report {

namespace {

using namespace pipe_section;

constexpr double PointsPerInch = 72;
// Drawing units beside the view for the dimension lines and their texts, and
// page points below it for the caption.
constexpr double DimensionUnits = 12;
constexpr double CaptionPoints = 28;
constexpr double ArrowPoints = 4;

QColor Colour(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

} // namespace

SectionDrawing::SectionDrawing(double diameterInches, std::int16_t percent, const QRectF& area,
                               bool metric)
    : diameterInches_(diameterInches), percent_(percent), metric_(metric), area_(area) {
    // The view with room for the dimensions either side, above the caption.
    const double unitsAcross = ViewRight - ViewLeft + 2 * DimensionUnits;
    const double unitsHigh = ViewTop - ViewBottom;
    const double fitUnit =
        std::min(area.width() / unitsAcross, (area.height() - CaptionPoints) / unitsHigh);
    // The largest power of two at which the bore (100 units) still fits.
    const double realUnit = diameterInches * PointsPerInch / (2 * BoreRadius);
    scale_ = std::exp2(std::floor(std::log2(fitUnit / realUnit)));
    pointsPerUnit_ = realUnit * scale_;
    const double viewHeight = unitsHigh * pointsPerUnit_;
    const double top = area.top() + (area.height() - CaptionPoints - viewHeight) / 2;
    centre_ = QPointF(area.center().x(), top + (ViewTop - CentreY) * pointsPerUnit_);
}

QString SectionDrawing::Size(double inches) const {
    if (metric_) {
        return ToQString(PlainText(ToMetric(Quantity::Diameter, inches))) + QStringLiteral(" mm");
    }
    return ToQString(PlainText(inches)) + QStringLiteral(" in");
}

QString SectionDrawing::ScaleText() const {
    if (scale_ >= 1) {
        return QStringLiteral("Scale %1:1").arg(scale_);
    }
    return QStringLiteral("Scale 1:%1").arg(1 / scale_);
}

QPointF SectionDrawing::Position(double x, double y) const {
    return {centre_.x() + (x - CentreX) * pointsPerUnit_,
            centre_.y() - (y - CentreY) * pointsPerUnit_};
}

void SectionDrawing::Draw(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = Position(CentreX, CentreY);
    painter.setPen(QPen(Colour(OutlineGrey), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, WallRadius * pointsPerUnit_, WallRadius * pointsPerUnit_);
    painter.setBrush(Colour(BoreCyan));
    painter.drawEllipse(centre, BoreRadius * pointsPerUnit_, BoreRadius * pointsPerUnit_);

    // The sediment: one region, bounded by its flat top (a chord of the bore)
    // and the bore's arc below it.
    if (percent_ > 0) {
        const double r = BoreRadius * pointsPerUnit_;
        const double below = (BoreRadius - percent_) / static_cast<double>(BoreRadius);
        const double alpha = std::asin(std::clamp(below, -1.0, 1.0)) * 180 / std::numbers::pi;
        const double halfWidth = std::sqrt(std::max(0.0, 1 - below * below)) * r;
        const double chordY = centre.y() + below * r;
        QPainterPath sediment(QPointF(centre.x() - halfWidth, chordY));
        sediment.lineTo(centre.x() + halfWidth, chordY);
        sediment.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -alpha,
                       -(180 - 2 * alpha));
        sediment.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colour(SedimentBrown));
        painter.drawPath(sediment);
    }

    painter.setFont(PageFont(8));
    DrawDimension(painter, ViewRight + 2, 2 * BoreRadius, Size(diameterInches_), true);
    const double depth = diameterInches_ * percent_ / 100;
    if (percent_ > 0) {
        DrawDimension(painter, ViewLeft - 2, percent_, Size(depth), false);
    }
    const QPointF below = Position(CentreX, ViewBottom);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area_.left(), below.y() + 2, area_.width(), 12), Qt::AlignHCenter,
                     QStringLiteral("Inside diameter %1, sediment %2 % (%3)")
                         .arg(Size(diameterInches_))
                         .arg(percent_)
                         .arg(Size(depth)));
    painter.drawText(QRectF(area_.left(), below.y() + 14, area_.width(), 12), Qt::AlignHCenter,
                     ScaleText());
    painter.restore();
}

// A vertical dimension from the bottom of the bore (y = 0) up to `top`, with
// arrow heads and extension lines running to the pipe, and its text beside it.
void SectionDrawing::DrawDimension(QPainter& painter, double x, double top, const QString& text,
                                   bool textRight) const {
    const QPointF low = Position(x, 0);
    const QPointF high = Position(x, top);
    painter.setPen(QPen(Qt::black, 0.6));
    painter.drawLine(low, high);
    painter.drawLine(Position(CentreX, 0), Position(x, 0) + QPointF(textRight ? 3 : -3, 0));
    painter.drawLine(
        Position(CentreX + (textRight ? 1 : -1) *
                               BoreHalfWidth(static_cast<std::int16_t>(std::lround(top))),
                 top),
        high + QPointF(textRight ? 3 : -3, 0));
    painter.setBrush(Qt::black);
    const double a = std::min(ArrowPoints, (low.y() - high.y()) / 2);
    painter.drawPolygon(QPolygonF({low, low + QPointF(-a / 2.5, -a), low + QPointF(a / 2.5, -a)}));
    painter.drawPolygon(QPolygonF({high, high + QPointF(-a / 2.5, a), high + QPointF(a / 2.5, a)}));
    const QPointF middle = (low + high) / 2;
    const QRectF box = textRight ? QRectF(middle.x() + 3, middle.y() - 6, 60, 12)
                                 : QRectF(middle.x() - 63, middle.y() - 6, 60, 12);
    painter.drawText(box, (textRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
}

} // namespace drainage::report
