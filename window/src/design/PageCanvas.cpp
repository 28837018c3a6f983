/*
 * Draws one sheet of paper, centred and as large as the widget allows, by handing a QPainter and
 * the page's rectangle to the function given to SetSheet. While no such function is set, the text
 * from SetEmptyText is drawn instead. Both setters ask for a repaint.
 */
#include "window/design/PageCanvas.hpp"

#include <QPainter>
#include <QPalette>

#include <cmath>

namespace drainage::window {

PageCanvas::PageCanvas(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
}

void PageCanvas::SetSheet(QSizeF paper, Painter painter) {
    paper_ = paper;
    painter_ = std::move(painter);
    updateGeometry();
    update();
}

void PageCanvas::SetEmptyText(const QString& empty) {
    empty_ = empty;
    update();
}

QSize PageCanvas::sizeHint() const {
    // Some thirty lines of text wide: a sheet that reads on any screen's font.
    const int width = fontMetrics().averageCharWidth() * 70;
    return {width, heightForWidth(width)};
}

int PageCanvas::heightForWidth(int width) const {
    // Paper 11 wide and 8.5 high at width 700 gives 700 * 8.5 / 11 = 540.9, rounded to 541. The
    // paper's width must not be zero.
    return static_cast<int>(std::lround(width * paper_.height() / paper_.width()));
}

void PageCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    QSizeF sheet = paper_;
    sheet.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF page((area.width() - sheet.width()) / 2, (area.height() - sheet.height()) / 2,
                      sheet.width(), sheet.height());
    if (!painter_) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, empty_);
        return;
    }
    painter.fillRect(page, Qt::white);
    // The sheet's function may change the pen, font or transform; restoring keeps that out of the
    // focus frame below.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, page);
    painter.restore();
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(page.adjusted(1, 1, -1, -1));
    }
}

} // namespace drainage::window
