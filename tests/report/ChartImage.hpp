#pragma once

#include "report/ChartModel.hpp"
#include "report/DesignChart.hpp"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <cmath>

// A chart painted onto an image with one logical unit to the pixel, and read
// back through the chart's own axes.
class ChartImage {
public:
    ChartImage(const drainage::report::ChartModel& model, QSize size)
        : image_(size, QImage::Format_RGB32), chart_(model, QRectF(QPointF(0, 0), QSizeF(size))) {
        image_.fill(Qt::white);
        QPainter painter(&image_);
        chart_.Draw(painter);
    }

    const QImage& Image() const { return image_; }
    const drainage::report::DesignChart& Chart() const { return chart_; }

    QPoint PixelAt(double x, double y) const {
        const QPointF p = chart_.Position({x, y});
        return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
    }
    QColor ColourAt(double x, double y) const { return image_.pixelColor(PixelAt(x, y)); }

    int CountOf(const QColor& colour) const {
        int count = 0;
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                count += image_.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // Kept for a person to look at: build/<preset>/review/<name>.png.
    void Keep(const QString& name) const {
        QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
        image_.save(QStringLiteral(REVIEW_IMAGE_DIR "/") + name + QStringLiteral(".png"));
    }

private:
    QImage image_;
    drainage::report::DesignChart chart_;
};
