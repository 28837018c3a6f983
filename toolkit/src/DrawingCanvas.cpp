#include "toolkit/PictureCanvas.hpp"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace drainage::toolkit {

PictureCanvas::PictureCanvas(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureCanvas::Scale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

// In the widget's own (device-independent) pixels: a painter on the image
// scales these, and the pen widths with them, to the image's pixels.
QPointF PictureCanvas::Map(double x, double y) const {
    const QSizeF size = image_.deviceIndependentSize();
    return {(x - left_) / (right_ - left_) * size.width(),
            (y - top_) / (bottom_ - top_) * size.height()};
}

QPointF PictureCanvas::ToPixels(double x, double y) const {
    return Map(x, y) * image_.devicePixelRatio();
}

void PictureCanvas::Cls() {
    FitImage();
    image_.fill(backColor_);
    update();
}

void PictureCanvas::Circle(double x, double y, double radius) {
    FitImage();
    QPainter painter(&image_);
    QPen pen(foreColor_);
    pen.setWidth(drawWidth_);
    painter.setPen(pen);
    painter.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
    const double r = std::abs(radius / (right_ - left_) * image_.deviceIndependentSize().width());
    painter.drawEllipse(Map(x, y), r, r);
    update();
}

void PictureCanvas::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    FitImage();
    QPainter painter(&image_);
    QPen pen(colour);
    pen.setWidth(drawWidth_);
    painter.setPen(pen);
    painter.drawLine(Map(x1, y1), Map(x2, y2));
    update();
}

void PictureCanvas::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), image_);
}

void PictureCanvas::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FitImage();
}

// A box that is not shown yet gets no resize event, so every drawing first makes
// sure the image matches the inner area it has now.
// On a high-density screen the image has the screen's own pixels, so the drawing
// stays sharp; pen widths scale with it.
void PictureCanvas::FitImage() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = contentsRect().size() * ratio;
    if (size != image_.size()) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(backColor_);
        QPainter(&resized).drawImage(0, 0, image_);
        image_ = resized;
    }
    image_.setDevicePixelRatio(ratio);
}


} // namespace drainage::toolkit
