#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace drainage::report {

// The pipe's cross-section with its sediment, by the drawing rules the window
// follows (core/PipeSection.hpp), drawn to scale in a rectangle of the page
// (points) and dimensioned: the inside diameter on the right, the sediment
// depth on the left, the scale below; in inches, or when metric in mm.
class SectionDrawing {
public:
    SectionDrawing(double diameterInches, std::int16_t percent, const QRectF& area,
                   bool metric = false);

    // The size drawn over the real size, a power of two: 0.5 for half size.
    double Scale() const { return scale_; }
    QString ScaleText() const;
    // Where a point of the drawing's own units falls on the page.
    QPointF Position(double x, double y) const;

    void Draw(QPainter& painter) const;

private:
    void DrawDimension(QPainter& painter, double x, double top, const QString& text,
                       bool textRight) const;

    QString Size(double inches) const;

    double diameterInches_;
    std::int16_t percent_;
    bool metric_;
    QRectF area_;
    double scale_ = 1;
    double pointsPerUnit_ = 1;
    QPointF centre_;
};

} // namespace drainage::report
