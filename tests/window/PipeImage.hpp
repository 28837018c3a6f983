#pragma once

#include "toolkit/DrawingCanvas.hpp"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <cmath>
#include <optional>

// Reads the pipe drawing back from the canvas's image, in the drawing's own
// units: 120 across the inner area, y = 110 at its top, the bore's centre at
// (0, 50).
class PipeImage {
public:
    explicit PipeImage(const drainage::toolkit::DrawingCanvas& canvas) : canvas_(canvas) {}

    const QImage& Image() const { return canvas_.image(); }

    // Logical units per image pixel.
    double UnitsPerPixel() const { return 120.0 / Image().width(); }

    QPoint PixelAt(double x, double y) const {
        const QPointF p = canvas_.mapToImage(x, y);
        return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
    }

    QColor ColourAt(double x, double y) const { return Image().pixelColor(PixelAt(x, y)); }

    // Topmost sediment-brown pixel in the column through x = 0, as the logical
    // height of that pixel's centre; nothing when the column holds no brown.
    std::optional<double> SedimentTop() const {
        const QColor brown(128, 64, 0);
        const int column = PixelAt(0, 50).x();
        for (int row = 0; row < Image().height(); ++row) {
            if (Image().pixelColor(column, row) == brown) {
                return 110 - (row + 0.5) * UnitsPerPixel();
            }
        }
        return std::nullopt;
    }

private:
    const drainage::toolkit::DrawingCanvas& canvas_;
};
