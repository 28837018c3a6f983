/*
 * Draws a drainage plan on one page: title and notes, the field with its excluded areas, laterals,
 * mains, their ids, the outlet, a north arrow, a scale bar and, where elevations are known, a
 * profile of the main. Draw divides the area from the top down and builds one PageMapping from the
 * plan's bounding box, through which all the plan's points pass. Later items cover earlier ones,
 * so the order of drawing matters. Each helper sets the pen, brush and font it needs, and Draw
 * restores the painter at the end. RoundLength supplies the round steps for the bar and the
 * profile's axes.
 */
#include "report/PlanDrawing.hpp"

#include "report/PageText.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace drainage::report {

namespace {

const QColor FieldFill(232, 242, 222);
const QColor FieldEdge(90, 120, 70);
const QColor ExcludedFill(205, 225, 240);
const QColor LateralColour(30, 90, 170);
const QColor MainColour(20, 20, 20);
const QColor OutletColour(200, 40, 30);
const QColor GroundColour(130, 90, 40);
const QColor FrameColour(150, 150, 150);

// The world's bounding box: the field's outline and every line.
QRectF Extent(const PlanModel& plan) {
    // The bounds start inside out, so that the first point taken replaces all four.
    double left = std::numeric_limits<double>::max();
    double right = -left;
    double bottom = left;
    double top = -left;
    const auto take = [&](const PlanPoint& point) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    };
    for (const auto& ring : plan.field) {
        std::for_each(ring.begin(), ring.end(), take);
    }
    for (const PlanLine& line : plan.lines) {
        std::for_each(line.points.begin(), line.points.end(), take);
    }
    // The outlet counts as well, so that its dot falls inside the drawing even when it lies off
    // the field and the lines.
    take(plan.outlet);
    if (left > right) {
        return {0, 0, 1, 1};
    }
    // The world's y grows northward, so this rectangle's top() is the least y, the southern edge.
    // PageMapping relies on that.
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

// The world drawn into a rectangle of the page, one scale both ways, north up.
class PageMapping {
public:
    PageMapping(const QRectF& world, const QRectF& page) : world_(world) {
        // Keeps a plan with no width or no height, such as a single straight line, from dividing
        // by zero; the other direction then sets the scale.
        const double width = std::max(world.width(), 1e-9);
        const double height = std::max(world.height(), 1e-9);
        // The smaller ratio fits both ways. A world of 2000 by 1000 in a room of 600 by 400 gives
        // 0.3 and 0.4; 0.3 is taken and the plan covers 600 by 300, with 50 left free above and
        // below.
        scale_ = std::min(page.width() / width, page.height() / height);
        // The page position of the world's south-west corner, placed so that the plan is centred
        // in its room.
        origin_ = QPointF(page.center().x() - width * scale_ / 2,
                          page.center().y() + height * scale_ / 2);
    }
    QPointF operator()(const PlanPoint& point) const {
        return {origin_.x() + (point.x - world_.left()) * scale_,
                origin_.y() - (point.y - world_.top()) * scale_};
    }
    QPolygonF operator()(const std::vector<PlanPoint>& points) const {
        QPolygonF polygon;
        for (const PlanPoint& point : points) {
            polygon << (*this)(point);
        }
        return polygon;
    }
    double Scale() const { return scale_; }

private:
    QRectF world_;
    double scale_ = 1;
    QPointF origin_;
};

QPainterPath Rings(const std::vector<std::vector<PlanPoint>>& rings, const PageMapping& map) {
    QPainterPath path;
    // With this rule a ring lying inside another is left unfilled, as a hole in the field.
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : rings) {
        path.addPolygon(map(ring));
        path.closeSubpath();
    }
    return path;
}

void DrawNorthArrow(QPainter& painter, const QPointF& tip) {
    // The tip is the highest point and the base lies 34 points below it; the third corner, 9
    // points up from the base, makes the notch. The letter stands under the arrow.
    const double height = 34;
    QPolygonF arrow;
    arrow << tip << tip + QPointF(8, height) << tip + QPointF(0, height - 9)
          << tip + QPointF(-8, height);
    painter.setPen(QPen(MainColour, 0.8));
    painter.setBrush(MainColour);
    painter.drawPolygon(arrow);
    painter.setFont(PageFont(11, true));
    painter.drawText(QRectF(tip.x() - 20, tip.y() + height + 1, 40, 16), Qt::AlignCenter,
                     QStringLiteral("N"));
}

void DrawScaleBar(QPainter& painter, const QPointF& start, double scale, const std::string& unit) {
    // 200 / scale is the world length that 200 points cover. At a scale of 0.3 that is 666.7,
    // rounded down to 500, so the bar is 150 points wide. Rounding down keeps the bar between 80
    // and 200 points.
    const double length = RoundLength(200 / scale);
    const double width = length * scale;
    painter.setPen(QPen(MainColour, 0.8));
    for (int i = 0; i < 4; ++i) {
        const QRectF piece(start.x() + width * i / 4, start.y(), width / 4, 5);
        painter.setBrush(i % 2 == 0 ? QBrush(MainColour) : QBrush(Qt::white));
        painter.drawRect(piece);
    }
    painter.setFont(PageFont(8));
    const auto label = [&](double at, const QString& text) {
        painter.drawText(QRectF(start.x() + at - 40, start.y() + 6, 80, 12), Qt::AlignCenter, text);
    };
    label(0, QStringLiteral("0"));
    label(width / 2, QString::number(length / 2, 'g', 6));
    label(width, QString::number(length, 'g', 6) + QLatin1Char(' ') + ToQString(unit));
}

// Ids spread out so that no two labels of a kind overlap: every n-th.
std::size_t LabelStep(const std::vector<QPointF>& places, double room) {
    double closest = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < places.size(); ++i) {
        const QPointF gap = places[i] - places[i - 1];
        // Only neighbours in the list are compared, so the places have to come in their order
        // along the field.
        closest = std::min(closest, std::hypot(gap.x(), gap.y()));
    }
    // Also covers a list of one or none, where closest keeps its huge starting value, and two ids
    // on the same spot, where the division below would fail.
    if (closest >= room || closest <= 0) {
        return 1;
    }
    // With 12 points of room needed and neighbours 5 apart, 12 / 5 rounds up to 3: the first,
    // fourth and seventh ids are drawn.
    return static_cast<std::size_t>(std::ceil(room / closest));
}

void DrawIds(QPainter& painter, const PlanModel& plan, const PageMapping& map) {
    painter.setFont(PageFont(6));
    const QFontMetricsF metrics(painter.font());
    // Laterals and mains are spaced out separately, so that crowded laterals do not cost the mains
    // their ids.
    for (const bool main : {false, true}) {
        std::vector<const PlanLine*> lines;
        std::vector<QPointF> places;
        for (const PlanLine& line : plan.lines) {
            // A line without points is passed over, since its first and last points are read
            // below. Both lists grow together, so that an index means the same line in each.
            if (line.main != main || line.points.empty()) {
                continue;
            }
            lines.push_back(&line);
            const QString id = ToQString(line.id);
            const double halfWidth = metrics.horizontalAdvance(id) / 2 + 2;
            const double halfHeight = metrics.height() / 2 + 1;
            if (main) {
                // A main run's id beside its middle, above it or to its left.
                const QPointF from = map(line.points.front());
                const QPointF to = map(line.points.back());
                const QPointF along = to - from;
                const double length = std::hypot(along.x(), along.y());
                // The run's direction turned by a quarter and cut to length 1; a run of no length
                // gets "up" instead.
                QPointF side =
                    length > 0 ? QPointF(along.y(), -along.x()) / length : QPointF(0, -1);
                // Picks the side above the run, or the left one when the run is vertical. A run
                // straight down the page has its side pointing right, (1, 0), and is turned to
                // (-1, 0).
                if (side.y() > 0 || (side.y() == 0 && side.x() > 0)) {
                    side = -side;
                }
                // The distance off the line follows the label's own shape: half its width when
                // pushed sideways, half its height when pushed up.
                places.push_back((from + to) / 2 + side * (std::fabs(side.x()) * halfWidth +
                                                           std::fabs(side.y()) * halfHeight));
                continue;
            }
            // A lateral's id just past its far end, along it.
            const QPointF end = map(line.points.back());
            const QPointF along = end - map(line.points.front());
            const double length = std::hypot(along.x(), along.y());
            const QPointF unit = length > 0 ? along / length : QPointF(0, -1);
            places.push_back(end + QPointF(unit.x() * halfWidth, unit.y() * halfHeight));
        }
        const std::size_t step = LabelStep(places, metrics.height() * 1.6);
        painter.setPen(main ? MainColour : LateralColour);
        for (std::size_t i = 0; i < lines.size(); i += step) {
            const QString id = ToQString(lines[i]->id);
            const double width = metrics.horizontalAdvance(id);
            // Centred on its place, on a pale ground that keeps it legible
            // where it meets the field's outline.
            const QRectF box(places[i].x() - width / 2 - 1, places[i].y() - metrics.height() / 2,
                             width + 2, metrics.height());
            painter.fillRect(box, QColor(255, 255, 255, 190));
            painter.drawText(box, Qt::AlignCenter, id);
        }
    }
}

// Seven significant digits hide the small errors that repeated adding leaves: 0.30000000000000004
// is shown as 0.3.
QString Figure(double value) {
    return QString::number(value, 'g', 7);
}

// The main's profile in a box: ground and invert against the distance from
// the outlet, each axis at round steps, the elevations stretched to fill it.
void DrawProfile(QPainter& painter, const PlanModel& plan, const QRectF& box) {
    const std::vector<ProfilePoint>& profile = plan.profile;
    double low = std::numeric_limits<double>::max();
    double high = -low;
    for (const ProfilePoint& point : profile) {
        low = std::min({low, point.ground, point.invert});
        high = std::max({high, point.ground, point.invert});
    }
    const double along = std::max(profile.back().distance, 1e-9);
    // Elevations from 806.1 to 812.3 span 6.2; a third of that is 2.07, which gives a step of 2.
    // The axis then runs from 806 to 814, with five lines.
    const double rise = RoundLength(std::max(high - low, 1e-9) / 3);
    low = std::floor(low / rise) * rise;
    // At least one step high, so that a flat profile does not divide by zero in the mapping below.
    high = std::max(std::ceil(high / rise) * rise, low + rise);
    const auto at = [&](double distance, double elevation) {
        return QPointF(box.left() + distance / along * box.width(),
                       box.bottom() - (elevation - low) / (high - low) * box.height());
    };
    const QString unit = ToQString(plan.unit);
    painter.setFont(PageFont(9, true));
    painter.setPen(MainColour);
    painter.drawText(QRectF(box.left() - 40, box.top() - 18, box.width() + 40, 14),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Profile of the main: ground and invert (") + unit +
                         QStringLiteral(") from the outlet"));
    painter.setFont(PageFont(7));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(FrameColour, 0.5));
    painter.drawRect(box);
    // Half a step of slack lets the top line through when adding up the steps overshoots it
    // slightly.
    for (double z = low; z <= high + rise / 2; z += rise) {
        const QPointF left = at(0, z);
        painter.setPen(QPen(FrameColour, 0.3, Qt::DotLine));
        painter.drawLine(left, QPointF(box.right(), left.y()));
        painter.setPen(MainColour);
        painter.drawText(QRectF(box.left() - 44, left.y() - 6, 40, 12),
                         Qt::AlignRight | Qt::AlignVCenter, Figure(z));
    }
    // For a main 1300 long, a quarter is 325 and the step is 200, so the labels run from 0 to
    // 1200. Only the 0 goes without its unit.
    const double step = RoundLength(along / 4);
    for (double d = 0; d <= along + step / 100; d += step) {
        const QPointF bottom = at(d, low);
        painter.drawText(QRectF(bottom.x() - 30, box.bottom() + 2, 60, 11), Qt::AlignCenter,
                         Figure(d) + (d == 0 ? QString() : QLatin1Char(' ') + unit));
    }
    for (const bool ground : {true, false}) {
        QPolygonF line;
        for (const ProfilePoint& point : profile) {
            line << at(point.distance, ground ? point.ground : point.invert);
        }
        painter.setPen(QPen(ground ? GroundColour : LateralColour, ground ? 1.4 : 1.1));
        painter.drawPolyline(line);
        painter.drawText(QRectF(line.back().x() + 3, line.back().y() - 6, 50, 12),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         ground ? QStringLiteral("Ground") : QStringLiteral("Invert"));
    }
}

} // namespace

// Gives the greatest 1, 2 or 5 times a power of ten that is not above most: 666.7 has the power
// 100 and gives 500, and 0.03 has the power 0.01 and gives 0.02.
double RoundLength(double most) {
    // Written as a negation so that a value that is not a number also ends here, along with zero
    // and less, for which the logarithm is no use.
    if (!(most > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * power <= most) {
            return step * power;
        }
    }
    // Reached when rounding in the logarithm or the power leaves the power just above most.
    return power;
}

void PlanDrawing::Draw(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(MainColour);
    painter.setFont(PageFont(13, true));
    QRectF line(area_.left(), area_.top(), area_.width(), 18);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     Fitted(painter, ToQString(plan_.title), line.width()));
    painter.setFont(PageFont(9));
    for (const std::string& note : plan_.notes) {
        // Moves down by the height of the line before, and only then takes its own: the first note
        // clears the 18 points of the title, later ones the 13 of a note.
        line.translate(0, line.height());
        line.setHeight(13);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         Fitted(painter, ToQString(note), line.width()));
    }
    // Room below the notes, and beside the north arrow, for the field; below
    // it, where the ground is known, the main's profile.
    const double profileRoom = plan_.profile.size() >= 2 ? 150 : 0;
    // For an area from 24 to 588 with two notes, the notes end at 68 and the drawing starts at 84.
    // With a profile it is 588 - 68 - 64 - 150 = 306 high and ends at 390; the scale bar stands at
    // 414 and the profile's box runs from 456 to 574.
    const QRectF drawing(area_.left() + 12, line.bottom() + 16, area_.width() - 70,
                         area_.bottom() - line.bottom() - 64 - profileRoom);
    const PageMapping map(Extent(plan_), drawing);

    painter.setPen(QPen(FieldEdge, 1.2));
    painter.setBrush(FieldFill);
    painter.drawPath(Rings(plan_.field, map));
    if (!plan_.excluded.empty()) {
        painter.setPen(QPen(FieldEdge, 0.8));
        painter.setBrush(ExcludedFill);
        painter.drawPath(Rings(plan_.excluded, map));
        // A second pass over the same shapes: the hatching paints only its strokes, so the pale
        // fill beneath shows between them.
        painter.setBrush(QBrush(FieldEdge, Qt::BDiagPattern));
        painter.drawPath(Rings(plan_.excluded, map));
    }
    painter.setBrush(Qt::NoBrush);
    // Laterals first, so that the thicker mains lie over the ends that meet them.
    for (const bool main : {false, true}) {
        painter.setPen(main ? QPen(MainColour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                            : QPen(LateralColour, 0.9));
        for (const PlanLine& run : plan_.lines) {
            if (run.main == main) {
                painter.drawPolyline(map(run.points));
            }
        }
    }
    DrawIds(painter, plan_, map);

    const QPointF outlet = map(plan_.outlet);
    painter.setPen(QPen(OutletColour, 1));
    painter.setBrush(OutletColour);
    painter.drawEllipse(outlet, 4, 4);
    painter.setFont(PageFont(8, true));
    painter.drawText(QRectF(outlet.x() - 30, outlet.y() + 5, 60, 12), Qt::AlignCenter,
                     QStringLiteral("Outlet"));

    DrawNorthArrow(painter, QPointF(area_.right() - 24, drawing.top()));
    DrawScaleBar(painter, QPointF(area_.left() + 12, drawing.bottom() + 24), map.Scale(),
                 plan_.unit);
    // The same test that kept the room free, so DrawProfile is called only with two or more
    // points.
    if (profileRoom > 0) {
        DrawProfile(painter, plan_,
                    QRectF(area_.left() + 56, drawing.bottom() + 66, area_.width() - 120,
                           area_.bottom() - drawing.bottom() - 80));
    }
    painter.restore();
}

} // namespace drainage::report
