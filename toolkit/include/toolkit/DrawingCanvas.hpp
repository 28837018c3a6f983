#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPointF>

namespace drainage::toolkit {

// A sunken box whose drawings persist: everything is drawn into an off-screen
// image, and the box repaints from it, so a drawing made before the window
// shows, or while it is covered, is still there.
//
// Positions are logical: setLogicalCorners() maps the corners of the inner area
// to chosen coordinates (y may grow upward). Pen widths are in pixels, whatever
// the logical scale.
class DrawingCanvas : public QFrame {
    Q_OBJECT

public:
    enum class FillStyle { Transparent, Solid };

    explicit DrawingCanvas(QWidget* parent = nullptr);

    // Logical coordinates of the inner area's top-left and bottom-right corners.
    void setLogicalCorners(double left, double top, double right, double bottom);

    void setPenColour(const QColor& colour) { penColour_ = colour; }
    void setBackgroundColour(const QColor& colour) { backgroundColour_ = colour; }
    void setPenWidth(int pixels) { penWidth_ = pixels; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    void setFillColour(const QColor& colour) { fillColour_ = colour; }

    // Fills the whole image with the background colour; the logical corners stay.
    void clear();
    // Outline in the pen colour at the pen width, filled with the fill colour
    // when the fill style is solid. The radius is in horizontal units.
    void drawCircle(double x, double y, double radius);
    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour);

    const QImage& image() const { return image_; }
    // Where a logical point falls in the image, in image pixels (the screen's
    // own pixels on a high-density screen).
    QPointF mapToImage(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitImage();
    QPointF mapToInnerArea(double x, double y) const;

    QImage image_;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    QColor penColour_ = Qt::black;
    QColor backgroundColour_ = Qt::white;
    QColor fillColour_ = Qt::black;
    int penWidth_ = 1;
    FillStyle fillStyle_ = FillStyle::Transparent;
};

} // namespace drainage::toolkit
