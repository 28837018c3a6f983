#include "toolkit/DrawingCanvas.hpp"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace drainage::toolkit {

DrawingCanvas::DrawingCanvas(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
}

void DrawingCanvas::setLogicalCorners(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

// In the widget's own (device-independent) pixels: a painter on the image
// scales these, and the pen widths with them, to the image's pixels.
QPointF DrawingCanvas::mapToInnerArea(double x, double y) const {
    const QSizeF size = image_.deviceIndependentSize();
    return {(x - left_) / (right_ - left_) * size.width(),
            (y - top_) / (bottom_ - top_) * size.height()};
}

QPointF DrawingCanvas::mapToImage(double x, double y) const {
    return mapToInnerArea(x, y) * image_.devicePixelRatio();
}

void DrawingCanvas::clear() {
    fitImage();
    image_.fill(backgroundColour_);
    update();
}

void DrawingCanvas::drawCircle(double x, double y, double radius) {
    fitImage();
    QPainter painter(&image_);
    QPen pen(penColour_);
    pen.setWidth(penWidth_);
    painter.setPen(pen);
    painter.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(fillColour_) : QBrush(Qt::NoBrush));
    const double r = std::abs(radius / (right_ - left_) * image_.deviceIndependentSize().width());
    painter.drawEllipse(mapToInnerArea(x, y), r, r);
    update();
}

void DrawingCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& colour) {
    fitImage();
    QPainter painter(&image_);
    QPen pen(colour);
    pen.setWidth(penWidth_);
    painter.setPen(pen);
    painter.drawLine(mapToInnerArea(x1, y1), mapToInnerArea(x2, y2));
    update();
}

void DrawingCanvas::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), image_);
}

void DrawingCanvas::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
}

// A box that is not shown yet gets no resize event, so every drawing first makes
// sure the image matches the inner area it has now.
// On a high-density screen the image has the screen's own pixels, so the drawing
// stays sharp; pen widths scale with it.
void DrawingCanvas::fitImage() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = contentsRect().size() * ratio;
    if (size != image_.size()) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(backgroundColour_);
        QPainter(&resized).drawImage(0, 0, image_);
        image_ = resized;
    }
    image_.setDevicePixelRatio(ratio);
}

} // namespace drainage::toolkit
