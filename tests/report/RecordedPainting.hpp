#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <utility>
#include <vector>

// What a painting drew, each piece in page coordinates (the painter's whole
// transform applied), with the pen or brush it was drawn in: a picture's
// geometry read back without rasterising it, to a fraction of a point.
struct DrawnText {
    QString text;
    QRectF box; // from the baseline's start: its advance wide, ascent plus descent high
    double baseline = 0;
    QColor colour;
};

struct DrawnShape {
    QRectF bounds;
    QColor pen;   // invalid when there is no pen
    QColor brush; // invalid when there is no brush
    bool rectangle = false;
    double penWidth = 0;         // in points, as the pen was set (0 when there is no pen)
    std::vector<QPointF> points; // a line's, a path's or a polygon's; none for a box or an ellipse
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        Shape(QPainterPath(), r, false);
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            Shape(QPainterPath(), rects[i], true);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            Shape(path, {}, false);
        }
    }
    void drawEllipse(const QRectF& r) override { Shape(QPainterPath(), r, false); }
    void drawPath(const QPainterPath& path) override { Shape(path, {}, false); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i) {
            path.lineTo(points[i]);
        }
        Shape(path, {}, false);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QTransform& t = painter()->combinedTransform();
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        texts.push_back({item.text(), t.mapRect(box), t.map(p).y(), painter()->pen().color()});
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;

private:
    void Shape(const QPainterPath& path, const QRectF& rect, bool rectangle) {
        const QTransform& t = painter()->combinedTransform();
        const QRectF bounds = t.mapRect(path.isEmpty() ? rect : path.boundingRect());
        const QPen pen = painter()->pen();
        const QBrush brush = painter()->brush();
        const bool penned = pen.style() != Qt::NoPen;
        std::vector<QPointF> points;
        for (int i = 0; i < path.elementCount(); ++i) {
            points.push_back(t.map(QPointF(path.elementAt(i))));
        }
        shapes.push_back({bounds, penned ? pen.color() : QColor(),
                          brush.style() == Qt::NoBrush ? QColor() : brush.color(), rectangle,
                          penned ? pen.widthF() : 0.0, std::move(points)});
    }
};

// A page of the size in points, at 72 dots to the inch: one unit a point.
class RecordedPage : public QPaintDevice {
public:
    explicit RecordedPage(QSizeF size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    RecordingEngine& Engine() { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return static_cast<int>(size_.width());
        case PdmHeight:
            return static_cast<int>(size_.height());
        case PdmWidthMM:
            return static_cast<int>(size_.width() * 25.4 / 72);
        case PdmHeightMM:
            return static_cast<int>(size_.height() * 25.4 / 72);
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSizeF size_;
    mutable RecordingEngine engine_;
};
