#include "report/DesignChart.hpp"

#include "report/LabelPlacement.hpp"
#include "report/PageText.hpp"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace drainage::report {

namespace {

constexpr double TitleGap = 8;
constexpr double LeftMargin = 62;   // the y axis's label and its tick labels
constexpr double BottomMargin = 36; // the x axis's tick labels and its label
constexpr double LineRoom = 12;     // a note or a footer under the x axis's label
constexpr double RightMargin = 100; // the series' labels
constexpr double TopGap = 6;
constexpr double TickLength = 4;
constexpr double MinorTickLength = 2.5;
constexpr double LineWidth = 1.3;
constexpr double MarkerRadius = 2.4;
constexpr double MarkRadius = 5.5;
constexpr double PointRadius = 3.6;
constexpr double SlowRingRadius = 6.5;
constexpr double LabelHeight = 10;
constexpr double EndLabelHeight = 11;
constexpr double LabelGap = 3;
constexpr double HalfDecadeLabelRoom = 120; // points a decade

// Colours apart from each other and from the grid's greys, the points' black
// and the slow runs' red ring; a picture with more lines than these takes
// further hues round the colour wheel, so that none repeats.
constexpr std::array<QRgb, 16> Palette = {
    0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf,
    0xbcbd22, 0x000080, 0x006400, 0x800000, 0xb8860b, 0x4b0082, 0x008080, 0x556b2f,
};

// Dashes in pen widths, each line of a chart of up to twelve its own: solid,
// dashed, dotted, dash-dot, long dash, dash-dot-dot, and their kin.
const std::array<QVector<qreal>, 12> Dashes = {{
    {},
    {6, 3},
    {1.5, 2},
    {7, 2.5, 1.5, 2.5},
    {12, 3.5},
    {6, 2, 1.5, 2, 1.5, 2},
    {3, 3},
    {12, 3, 3, 3},
    {9, 2, 1.5, 2, 1.5, 2, 1.5, 2},
    {4, 1.5},
    {18, 4},
    {1.5, 5},
}};

struct Extent {
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    void Take(double value) {
        least = std::min(least, value);
        most = std::max(most, value);
    }
    bool Empty() const { return least > most; }
};

double TitleHeight(const ChartModel& model) {
    if (model.title.empty()) {
        return 0;
    }
    return 16 + 12 * static_cast<double>(model.title.size() - 1) + TitleGap;
}

double BottomRoom(const ChartModel& model) {
    return BottomMargin + (model.note.empty() ? 0 : LineRoom) +
           (model.footer.empty() ? 0 : LineRoom);
}

QRectF PlotIn(const ChartModel& model, const QRectF& area) {
    const double top = area.top() + TitleHeight(model) + TopGap;
    return QRectF(QPointF(area.left() + LeftMargin, top),
                  QPointF(area.right() - RightMargin, area.bottom() - BottomRoom(model)));
}

template <typename Figure> Extent ExtentOf(const ChartModel& model, Figure figure) {
    Extent extent;
    for (const ChartSeries& series : model.series) {
        for (const ChartPoint& point : series.points) {
            if (Plottable(point)) {
                extent.Take(figure(point));
            }
        }
    }
    if (model.mark && Plottable(model.mark->at)) {
        extent.Take(figure(model.mark->at));
    }
    for (const ChartMark& point : model.points) {
        if (Plottable(point.at)) {
            extent.Take(figure(point.at));
        }
    }
    return extent;
}

// An empty chart still shows its axes, over one decade.
LogAxis AxisOver(const Extent& extent, double from, double to) {
    if (extent.Empty()) {
        return LogAxis(0, 1, from, to);
    }
    return LogAxis::Spanning(extent.least, extent.most, from, to);
}

std::vector<ChartPoint> PlottablePoints(const ChartSeries& series) {
    std::vector<ChartPoint> points;
    std::copy_if(series.points.begin(), series.points.end(), std::back_inserter(points), Plottable);
    return points;
}

LabelBox BoxOf(const QRectF& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

QRectF RectOf(const LabelBox& box) {
    return {box.left, box.top, box.width, box.height};
}

QRectF Around(const QPointF& at, double radius) {
    return {at.x() - radius, at.y() - radius, 2 * radius, 2 * radius};
}

// The end of a leader line on the box's edge nearest the point.
QPointF NearestOnBox(const QRectF& box, const QPointF& point) {
    return {std::clamp(point.x(), box.left(), box.right()),
            std::clamp(point.y(), box.top(), box.bottom())};
}

} // namespace

bool Plottable(const ChartPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x > 0 && point.y > 0;
}

DesignChart::DesignChart(const ChartModel& model, const QRectF& area)
    : model_(model), area_(area), plot_(PlotIn(model, area)),
      x_(AxisOver(ExtentOf(model, [](const ChartPoint& p) { return p.x; }), plot_.left(),
                  plot_.right())),
      y_(AxisOver(ExtentOf(model, [](const ChartPoint& p) { return p.y; }), plot_.bottom(),
                  plot_.top())) {}

QPointF DesignChart::Position(const ChartPoint& point) const {
    return {x_.Position(point.x), y_.Position(point.y)};
}

QColor DesignChart::SeriesColour(std::size_t index) {
    if (index < Palette.size()) {
        return QColor::fromRgb(Palette[index]);
    }
    // The golden angle round the wheel: hues that stay apart however many.
    const int hue = static_cast<int>((index - Palette.size()) * 137.508) % 360;
    return QColor::fromHsv(hue, 200, 150 + static_cast<int>(index % 3) * 30);
}

QVector<qreal> DesignChart::SeriesDashes(std::size_t index) {
    return Dashes[index % Dashes.size()];
}

MarkerShape DesignChart::SeriesMarker(std::size_t index) {
    // With the dash: no two of the first 72 lines share both.
    constexpr std::size_t Shapes = 6;
    return static_cast<MarkerShape>((index + index / Dashes.size()) % Shapes);
}

QColor DesignChart::MarkColour() {
    return Qt::black;
}

QColor DesignChart::PointColour() {
    return Qt::black;
}

QColor DesignChart::SlowColour() {
    return {204, 0, 0};
}

void DesignChart::DrawMarker(QPainter& painter, MarkerShape shape, const QPointF& at,
                             double radius) {
    const double r = radius;
    switch (shape) {
    case MarkerShape::Circle:
        painter.drawEllipse(at, r, r);
        return;
    case MarkerShape::Square:
        painter.drawRect(QRectF(at.x() - r * 0.85, at.y() - r * 0.85, r * 1.7, r * 1.7));
        return;
    case MarkerShape::TriangleUp:
        painter.drawPolygon(QPolygonF(
            {at + QPointF(0, -r * 1.1), at + QPointF(r, r * 0.8), at + QPointF(-r, r * 0.8)}));
        return;
    case MarkerShape::Diamond:
        painter.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.2), at + QPointF(r, 0),
                                       at + QPointF(0, r * 1.2), at + QPointF(-r, 0)}));
        return;
    case MarkerShape::TriangleDown:
        painter.drawPolygon(QPolygonF(
            {at + QPointF(0, r * 1.1), at + QPointF(r, -r * 0.8), at + QPointF(-r, -r * 0.8)}));
        return;
    case MarkerShape::Hollow: {
        const QBrush brush = painter.brush();
        const QPen pen = painter.pen();
        painter.setPen(QPen(brush.color(), 1.1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, r, r);
        painter.setBrush(brush);
        painter.setPen(pen);
        return;
    }
    }
}

void DesignChart::Draw(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    double y = area_.top();
    for (std::size_t i = 0; i < model_.title.size(); ++i) {
        const bool first = i == 0;
        painter.setFont(PageFont(first ? 13 : 9, first));
        const double height = first ? 16 : 12;
        painter.drawText(QRectF(area_.left(), y, area_.width(), height),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         Fitted(painter, ToQString(model_.title[i]), area_.width()));
        y += height;
    }
    DrawGrid(painter);
    DrawSeries(painter);
    DrawLabels(painter);
    DrawUnder(painter);
    painter.restore();
}

void DesignChart::DrawGrid(QPainter& painter) const {
    const QColor minorGrid(232, 232, 232);
    const QColor majorGrid(176, 176, 176);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(minorGrid, 0.5));
    for (double tick : x_.MinorTicks()) {
        const double x = x_.Position(tick);
        painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
    }
    for (double tick : y_.MinorTicks()) {
        const double y = y_.Position(tick);
        painter.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
    }
    painter.setPen(QPen(majorGrid, 0.8));
    for (double decade : x_.Decades()) {
        const double x = x_.Position(decade);
        painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
    }
    for (double decade : y_.Decades()) {
        const double y = y_.Position(decade);
        painter.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
    }

    // The frame, then the ticks outside it and the labels of the decades and
    // of the axis's ends.
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawRect(plot_);
    for (double tick : x_.MinorTicks()) {
        const double x = x_.Position(tick);
        painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + MinorTickLength));
    }
    for (double tick : y_.MinorTicks()) {
        const double y = y_.Position(tick);
        painter.drawLine(QPointF(plot_.left() - MinorTickLength, y), QPointF(plot_.left(), y));
    }
    painter.setFont(PageFont(8));
    std::vector<double> xLabelled = x_.Decades();
    std::vector<double> yLabelled = y_.Decades();
    const std::vector<double> xEnds = x_.Ends();
    const std::vector<double> yEnds = y_.Ends();
    xLabelled.insert(xLabelled.end(), xEnds.begin(), xEnds.end());
    yLabelled.insert(yLabelled.end(), yEnds.begin(), yEnds.end());
    for (double value : xLabelled) {
        const double x = x_.Position(value);
        painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + TickLength));
        painter.drawText(QRectF(x - 30, plot_.bottom() + TickLength + 1, 60, 11),
                         Qt::AlignHCenter | Qt::AlignTop, ToQString(LogAxis::DecadeLabel(value)));
    }
    for (double value : yLabelled) {
        const double y = y_.Position(value);
        painter.drawLine(QPointF(plot_.left() - TickLength, y), QPointF(plot_.left(), y));
        painter.drawText(QRectF(plot_.left() - TickLength - 48, y - 6, 46, 12),
                         Qt::AlignRight | Qt::AlignVCenter, ToQString(LogAxis::DecadeLabel(value)));
    }
    // Where a decade is long, 2 and 5 times it are labelled too, in grey,
    // unless an end's label stands there already.
    const auto labelled = [](const std::vector<double>& values, double tick) {
        return std::any_of(values.begin(), values.end(),
                           [tick](double value) { return std::abs(value - tick) <= 1e-9 * tick; });
    };
    painter.setPen(QColor(96, 96, 96));
    painter.setFont(PageFont(7));
    if (x_.DecadeLength() >= HalfDecadeLabelRoom) {
        for (double tick : x_.HalfDecadeTicks()) {
            if (labelled(xLabelled, tick)) {
                continue;
            }
            const double x = x_.Position(tick);
            painter.drawText(QRectF(x - 30, plot_.bottom() + MinorTickLength + 2, 60, 10),
                             Qt::AlignHCenter | Qt::AlignTop,
                             ToQString(LogAxis::DecadeLabel(tick)));
        }
    }
    if (y_.DecadeLength() >= HalfDecadeLabelRoom) {
        for (double tick : y_.HalfDecadeTicks()) {
            if (labelled(yLabelled, tick)) {
                continue;
            }
            const double y = y_.Position(tick);
            painter.drawText(QRectF(plot_.left() - MinorTickLength - 50, y - 5, 46, 10),
                             Qt::AlignRight | Qt::AlignVCenter,
                             ToQString(LogAxis::DecadeLabel(tick)));
        }
    }
    painter.setPen(Qt::black);

    painter.setFont(PageFont(9));
    painter.drawText(QRectF(plot_.left(), plot_.bottom() + 18, plot_.width(), 13),
                     Qt::AlignHCenter | Qt::AlignTop, ToQString(model_.xLabel));
    painter.save();
    painter.translate(area_.left() + 2, plot_.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot_.height() / 2, 0, plot_.height(), 13),
                     Qt::AlignHCenter | Qt::AlignTop, ToQString(model_.yLabel));
    painter.restore();
}

// Each line in its colour and dash, a marker of its own at each point; its
// label in the column right of the plot, moved apart from the others' and
// joined to the line's end where moved.
void DesignChart::DrawSeries(QPainter& painter) const {
    painter.setFont(PageFont(8));
    std::vector<std::size_t> drawn;
    std::vector<double> wanted;
    for (std::size_t i = 0; i < model_.series.size(); ++i) {
        const std::vector<ChartPoint> points = PlottablePoints(model_.series[i]);
        if (points.empty()) {
            continue;
        }
        const QColor colour = SeriesColour(i);
        QPainterPath line(Position(points.front()));
        for (std::size_t p = 1; p < points.size(); ++p) {
            line.lineTo(Position(points[p]));
        }
        painter.setBrush(Qt::NoBrush);
        QPen pen(colour, LineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (const QVector<qreal> dashes = SeriesDashes(i); !dashes.isEmpty()) {
            pen.setDashPattern(dashes);
        }
        painter.setPen(pen);
        painter.drawPath(line);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const ChartPoint& point : points) {
            DrawMarker(painter, SeriesMarker(i), Position(point), MarkerRadius);
        }
        drawn.push_back(i);
        wanted.push_back(Position(points.back()).y());
    }
    const std::vector<double> centres =
        SpreadApart(wanted, EndLabelHeight, area_.top(), plot_.bottom() + EndLabelHeight / 2);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const std::size_t i = drawn[k];
        const QPointF end = Position(PlottablePoints(model_.series[i]).back());
        const QColor colour = SeriesColour(i);
        const QRectF box(plot_.right() + 12, centres[k] - EndLabelHeight / 2, RightMargin - 14,
                         EndLabelHeight);
        painter.setPen(QPen(colour, 0.6));
        painter.drawLine(end, QPointF(box.left() - 1, centres[k]));
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         Fitted(painter, ToQString(model_.series[i].label), box.width()));
    }
}

// The points apart from the lines and the design's mark, then their labels,
// each where it covers no other label and no marker.
void DesignChart::DrawLabels(QPainter& painter) const {
    LabelPlacement placement(BoxOf(plot_.adjusted(1, 1, -1, -1)));
    for (const ChartSeries& series : model_.series) {
        const std::vector<ChartPoint> points = PlottablePoints(series);
        for (std::size_t p = 0; p < points.size(); ++p) {
            const QPointF at = Position(points[p]);
            placement.Block(BoxOf(Around(at, MarkerRadius + 0.5)));
            // A label across a line would hide it (the design's on its white
            // ground) or be read as the line's own.
            if (p > 0) {
                const QPointF from = Position(points[p - 1]);
                placement.BlockLine(from.x(), from.y(), at.x(), at.y());
            }
        }
    }
    // Points at one place (runs of two diameters at one grade and flow) stand
    // side by side, so that none hides another.
    // Each is moved along the row until it is clear of every dot before it,
    // the ones moved aside too: a third at a place goes beyond the second.
    std::vector<QPointF> drawnAt;
    for (const ChartMark& point : model_.points) {
        QPointF at = Plottable(point.at) ? Position(point.at) : QPointF();
        const auto onAnother = [&drawnAt, &at] {
            return std::any_of(drawnAt.begin(), drawnAt.end(), [&at](const QPointF& p) {
                return QLineF(p, at).length() < 2 * PointRadius;
            });
        };
        while (Plottable(point.at) && onAnother()) {
            at += QPointF(2 * PointRadius + 1.5, 0);
        }
        drawnAt.push_back(at);
    }
    for (std::size_t i = 0; i < model_.points.size(); ++i) {
        const ChartMark& point = model_.points[i];
        if (!Plottable(point.at)) {
            continue;
        }
        const QPointF at = drawnAt[i];
        placement.Block(BoxOf(Around(at, point.slow ? SlowRingRadius + 0.5 : PointRadius + 1)));
        if (point.slow) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(SlowColour(), 1.4));
            painter.drawEllipse(at, SlowRingRadius, SlowRingRadius);
        }
        painter.setPen(QPen(PointColour(), 0.8));
        if (point.series) {
            painter.setBrush(SeriesColour(*point.series));
            DrawMarker(painter, SeriesMarker(*point.series), at, PointRadius);
        } else {
            painter.setBrush(PointColour());
            painter.drawEllipse(at, PointRadius, PointRadius);
        }
    }
    const bool marked = model_.mark && Plottable(model_.mark->at);
    if (marked) {
        const QPointF at = Position(model_.mark->at);
        placement.Block(BoxOf(Around(at, MarkRadius + 1)));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(MarkColour(), 1.6));
        painter.drawEllipse(at, MarkRadius, MarkRadius);
        // The design's label first: it is the one the sheet is about.
        painter.setFont(PageFont(8, true));
        const QString label = Fitted(painter, ToQString(model_.mark->label), plot_.width() / 2);
        const double width = QFontMetricsF(painter.font()).horizontalAdvance(label) + 4;
        const PlacedLabel placed =
            placement.Place(at.x(), at.y(), width, 12, MarkRadius + LabelGap);
        DrawLabel(painter, placed, at, label, MarkColour(), true);
    }
    painter.setFont(PageFont(7));
    for (std::size_t i = 0; i < model_.points.size(); ++i) {
        const ChartMark& point = model_.points[i];
        if (!Plottable(point.at) || point.label.empty()) {
            continue;
        }
        const QPointF at = drawnAt[i];
        const QString label = Fitted(painter, ToQString(point.label), plot_.width() / 3);
        const double width = QFontMetricsF(painter.font()).horizontalAdvance(label) + 2;
        const PlacedLabel placed = placement.Place(at.x(), at.y(), width, LabelHeight,
                                                   (point.slow ? SlowRingRadius : PointRadius) + 1);
        DrawLabel(painter, placed, at, label, point.slow ? SlowColour() : PointColour(), false);
    }
}

void DesignChart::DrawLabel(QPainter& painter, const PlacedLabel& placed, const QPointF& at,
                            const QString& label, const QColor& colour, bool onWhite) const {
    const QRectF box = RectOf(placed.box);
    if (placed.leader) {
        painter.setPen(QPen(colour, 0.5));
        painter.drawLine(at, NearestOnBox(box, at));
    }
    if (onWhite) {
        // On a white ground, so that it reads where it crosses a line.
        painter.fillRect(box, QColor(255, 255, 255, 230));
    }
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, label);
}

// The note and the footer, under the x axis's label.
void DesignChart::DrawUnder(QPainter& painter) const {
    double top = plot_.bottom() + BottomMargin;
    painter.setPen(Qt::black);
    painter.setFont(PageFont(8));
    if (!model_.note.empty()) {
        painter.drawText(QRectF(area_.left(), top, area_.width(), LineRoom),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         Fitted(painter, ToQString(model_.note), area_.width()));
        top += LineRoom;
    }
    if (!model_.footer.empty()) {
        painter.setPen(QColor(64, 64, 64));
        painter.drawText(QRectF(area_.left(), top, area_.width(), LineRoom),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         Fitted(painter, ToQString(model_.footer), area_.width()));
    }
}

} // namespace drainage::report
