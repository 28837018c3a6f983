#include "report/DesignChart.hpp"

#include "report/PageText.hpp"

#include <QFontMetricsF>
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
constexpr double RightMargin = 78;  // the series' labels
constexpr double TopGap = 6;
constexpr double TickLength = 4;
constexpr double MinorTickLength = 2.5;
constexpr double LineWidth = 1.5;
constexpr double DotRadius = 2.2;
constexpr double MarkRadius = 5.5;
constexpr double PointRadius = 3;
constexpr double PointLabelWidth = 110;
constexpr double HalfDecadeLabelRoom = 120; // points a decade

// Ten colours apart from each other and from the grid's greys and the mark's black.
constexpr std::array<QRgb, 10> Palette = {
    0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
    0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x3b3bff,
};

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

QRectF PlotIn(const ChartModel& model, const QRectF& area) {
    const double top = area.top() + TitleHeight(model) + TopGap;
    return QRectF(QPointF(area.left() + LeftMargin, top),
                  QPointF(area.right() - RightMargin, area.bottom() - BottomMargin));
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
    return QColor::fromRgb(Palette[index % Palette.size()]);
}

QColor DesignChart::MarkColour() {
    return Qt::black;
}

QColor DesignChart::PointColour() {
    return Qt::black;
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
    DrawPoints(painter);
    DrawMark(painter);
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

    // The frame, then the ticks outside it and the labels of the decades.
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
    for (double decade : x_.Decades()) {
        const double x = x_.Position(decade);
        painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + TickLength));
        painter.drawText(QRectF(x - 30, plot_.bottom() + TickLength + 1, 60, 11),
                         Qt::AlignHCenter | Qt::AlignTop, ToQString(LogAxis::DecadeLabel(decade)));
    }
    for (double decade : y_.Decades()) {
        const double y = y_.Position(decade);
        painter.drawLine(QPointF(plot_.left() - TickLength, y), QPointF(plot_.left(), y));
        painter.drawText(QRectF(plot_.left() - TickLength - 48, y - 6, 46, 12),
                         Qt::AlignRight | Qt::AlignVCenter,
                         ToQString(LogAxis::DecadeLabel(decade)));
    }
    // Where a decade is long, 2 and 5 times it are labelled too, in grey.
    painter.setPen(QColor(96, 96, 96));
    painter.setFont(PageFont(7));
    if (x_.DecadeLength() >= HalfDecadeLabelRoom) {
        for (double tick : x_.HalfDecadeTicks()) {
            const double x = x_.Position(tick);
            painter.drawText(QRectF(x - 30, plot_.bottom() + MinorTickLength + 2, 60, 10),
                             Qt::AlignHCenter | Qt::AlignTop,
                             ToQString(LogAxis::DecadeLabel(tick)));
        }
    }
    if (y_.DecadeLength() >= HalfDecadeLabelRoom) {
        for (double tick : y_.HalfDecadeTicks()) {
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

void DesignChart::DrawSeries(QPainter& painter) const {
    painter.setFont(PageFont(8));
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
        painter.setPen(QPen(colour, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const ChartPoint& point : points) {
            painter.drawEllipse(Position(point), DotRadius, DotRadius);
        }
        const QPointF end = Position(points.back());
        painter.setPen(colour);
        const QRectF box(end.x() + 5, end.y() - 6, RightMargin - 6, 12);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         Fitted(painter, ToQString(model_.series[i].label), box.width()));
    }
}

void DesignChart::DrawPoints(QPainter& painter) const {
    painter.setFont(PageFont(7));
    for (const ChartMark& point : model_.points) {
        if (!Plottable(point.at)) {
            continue;
        }
        const QPointF at = Position(point.at);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PointColour());
        painter.drawEllipse(at, PointRadius, PointRadius);
        // To the upper right of the dot, clear of the line it stands near.
        painter.setPen(PointColour());
        const QRectF box(at.x() + PointRadius + 1, at.y() - PointRadius - 10, PointLabelWidth, 10);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom,
                         Fitted(painter, ToQString(point.label), box.width()));
    }
}

void DesignChart::DrawMark(QPainter& painter) const {
    if (!model_.mark || !Plottable(model_.mark->at)) {
        return;
    }
    const QPointF at = Position(model_.mark->at);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(MarkColour(), 1.6));
    painter.drawEllipse(at, MarkRadius, MarkRadius);
    painter.setFont(PageFont(8, true));
    const QString label = Fitted(painter, ToQString(model_.mark->label), plot_.width() / 2);
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(label) + 4;
    // Above the ring, to the left of it when it is near the right of the plot.
    const double left = at.x() + width + 8 > plot_.right() ? at.x() - width - 4 : at.x() + 4;
    // On a white ground, so that it reads where it crosses a line.
    const QRectF box(left, at.y() - MarkRadius - 14, width, 12);
    painter.fillRect(box, QColor(255, 255, 255, 220));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, label);
}

} // namespace drainage::report
