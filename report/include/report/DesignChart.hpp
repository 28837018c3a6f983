#pragma once

#include "report/ChartModel.hpp"
#include "report/LogAxis.hpp"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QVector>

class QPainter;

namespace drainage::report {

struct PlacedLabel;

// The markers a line's points are drawn with, one a line, so that lines read
// apart in black and white as well as in colour.
enum class MarkerShape { Circle, Square, TriangleUp, Diamond, TriangleDown, Hollow };

// A log-log chart laid out in a rectangle of the page, in points (1/72 inch of
// the painter's logical units): title above, the axes' labels beside the plot,
// decade grid lines with labelled ticks, a line for each series in a colour,
// dash and marker of its own with its label beside the plot, the points apart
// from them (in their line's colour and marker, a slow one in a red ring), and
// the mark as a black ring; every label placed where it covers no other label
// and no marker.
class DesignChart {
public:
    DesignChart(const ChartModel& model, const QRectF& area);

    const QRectF& PlotArea() const { return plot_; }
    const LogAxis& XAxis() const { return x_; }
    const LogAxis& YAxis() const { return y_; }
    QPointF Position(const ChartPoint& point) const;

    // The colour, the dash (in pen widths; empty for solid) and the marker of
    // the series at an index: no two series of a chart share a colour.
    static QColor SeriesColour(std::size_t index);
    static QVector<qreal> SeriesDashes(std::size_t index);
    static MarkerShape SeriesMarker(std::size_t index);
    static QColor MarkColour();
    static QColor PointColour();
    static QColor SlowColour();
    static void DrawMarker(QPainter& painter, MarkerShape shape, const QPointF& at, double radius);

    void Draw(QPainter& painter) const;

private:
    void DrawGrid(QPainter& painter) const;
    void DrawSeries(QPainter& painter) const;
    void DrawLabels(QPainter& painter) const;
    void DrawLabel(QPainter& painter, const PlacedLabel& placed, const QPointF& at,
                   const QString& label, const QColor& colour, bool onWhite) const;
    void DrawUnder(QPainter& painter) const;

    const ChartModel& model_;
    QRectF area_;
    QRectF plot_;
    LogAxis x_;
    LogAxis y_;
};

// Whether a point can stand on a log-log chart: both figures above zero and finite.
bool Plottable(const ChartPoint& point);

} // namespace drainage::report
