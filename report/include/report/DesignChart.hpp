#pragma once

#include "report/ChartModel.hpp"
#include "report/LogAxis.hpp"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace drainage::report {

// A log-log chart laid out in a rectangle of the page, in points (1/72 inch of
// the painter's logical units): title above, the axes' labels beside the plot,
// decade grid lines with labelled ticks, a line for each series with a dot at
// each of its points, the points apart from them as black dots with their
// labels, and the mark as a black ring with its label.
class DesignChart {
public:
    DesignChart(const ChartModel& model, const QRectF& area);

    const QRectF& PlotArea() const { return plot_; }
    const LogAxis& XAxis() const { return x_; }
    const LogAxis& YAxis() const { return y_; }
    QPointF Position(const ChartPoint& point) const;

    // The colour of the series at an index; series beyond the palette repeat it.
    static QColor SeriesColour(std::size_t index);
    static QColor MarkColour();
    static QColor PointColour();

    void Draw(QPainter& painter) const;

private:
    void DrawGrid(QPainter& painter) const;
    void DrawSeries(QPainter& painter) const;
    void DrawPoints(QPainter& painter) const;
    void DrawMark(QPainter& painter) const;

    const ChartModel& model_;
    QRectF area_;
    QRectF plot_;
    LogAxis x_;
    LogAxis y_;
};

// Whether a point can stand on a log-log chart: both figures above zero and finite.
bool Plottable(const ChartPoint& point);

} // namespace drainage::report
