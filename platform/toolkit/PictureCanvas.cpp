#include "platform/toolkit/PictureCanvas.hpp"

#include <QPainter>
#include <QPen>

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

QPointF PictureCanvas::ToPixels(double x, double y) const {
    return {(x - left_) / (right_ - left_) * image_.width(),
            (y - top_) / (bottom_ - top_) * image_.height()};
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
    const double r = radius / (right_ - left_) * image_.width();
    painter.drawEllipse(ToPixels(x, y), std::abs(r), std::abs(r));
    update();
}

void PictureCanvas::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    FitImage();
    QPainter painter(&image_);
    QPen pen(colour);
    pen.setWidth(drawWidth_);
    painter.setPen(pen);
    painter.drawLine(ToPixels(x1, y1), ToPixels(x2, y2));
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
void PictureCanvas::FitImage() {
    const QSize size = contentsRect().size();
    if (size != image_.size()) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(backColor_);
        QPainter(&resized).drawImage(0, 0, image_);
        image_ = resized;
    }
}

} // namespace drainage::toolkit
