#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPointF>

namespace drainage::toolkit {

// A picture box whose drawings persist: everything is drawn into an off-screen
// image, and the box repaints from it, so a drawing made before the window
// shows, or while it is covered, is still there.
//
// Positions are logical: Scale() maps the corners of the inner area to chosen
// coordinates (y may grow upward). Pen widths are in pixels, whatever the scale.
class PictureCanvas : public QFrame {
    Q_OBJECT

public:
    enum class FillStyle { Transparent, Solid };

    explicit PictureCanvas(QWidget* parent = nullptr);

    // Logical coordinates of the inner area's top-left and bottom-right corners.
    void Scale(double left, double top, double right, double bottom);

    void SetForeColor(const QColor& colour) { foreColor_ = colour; }
    void SetBackColor(const QColor& colour) { backColor_ = colour; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels; }
    void SetFillStyle(FillStyle style) { fillStyle_ = style; }
    void SetFillColor(const QColor& colour) { fillColor_ = colour; }

    // Clears the whole image to the background colour; the scale stays.
    void Cls();
    // Outline in the foreground colour at the pen width, filled with the fill
    // colour when the fill style is solid. The radius is in horizontal units.
    void Circle(double x, double y, double radius);
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);

    const QImage& Image() const { return image_; }
    // Where a logical point falls in the image, in image pixels (the screen's
    // own pixels on a high-density screen).
    QPointF ToPixels(double x, double y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitImage();
    QPointF Map(double x, double y) const;

    QImage image_;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = Qt::white;
    QColor fillColor_ = Qt::black;
    int drawWidth_ = 1;
    FillStyle fillStyle_ = FillStyle::Transparent;
};

} // namespace drainage::toolkit
