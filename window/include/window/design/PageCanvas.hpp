#pragma once

#include <QSizeF>
#include <QWidget>

#include <functional>

class QPainter;

namespace drainage::window {

// A sheet drawn by someone else (the report library) into the widget, kept
// to its paper's proportions and centred, white as paper is, at whatever
// size the layout gives it.
class PageCanvas : public QWidget {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter& painter, const QRectF& page)>;

    explicit PageCanvas(QWidget* parent = nullptr);

    // The sheet's proportions (width to height) and how it is drawn; no
    // painter leaves the canvas showing `empty`.
    void SetSheet(QSizeF paper, Painter painter);
    void SetEmptyText(const QString& empty);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF paper_{11, 8.5};
    Painter painter_;
    QString empty_;
};

} // namespace drainage::window
