/*
 * Draws the title block of a page inside the area given: a grid of labelled boxes on the left and
 * an empty box for a signature or seal on the right. DrawTitleBlock divides the area and has Cell
 * draw each labelled box, then puts a heavier frame round the whole. The painter's state is saved
 * first and restored at the end, so the caller's pens and fonts are kept.
 */
#include "report/TitleBlockDrawing.hpp"

#include "report/PageText.hpp"

#include <QPainter>

#include <string>

namespace drainage::report {

namespace {

constexpr double LabelHeight = 9;
constexpr double SealShare = 0.24; // of the block's width, for the signature or seal

// One box of the block: its label small above, its text below.
void Cell(QPainter& painter, const QRectF& box, const char* label, const std::string& text,
          bool bold = false) {
    painter.setPen(QPen(Qt::black, 0.6));
    painter.drawRect(box);
    painter.setFont(PageFont(6));
    painter.setPen(QColor(90, 90, 90));
    // Keeps label and text clear of the box's lines; the text is centred in the height left under
    // the label.
    const QRectF inner = box.adjusted(3, 1.5, -3, -1.5);
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), LabelHeight),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(label));
    painter.setFont(PageFont(bold ? 10 : 8, bold));
    painter.setPen(Qt::black);
    const QRectF value(inner.left(), inner.top() + LabelHeight, inner.width(),
                       inner.height() - LabelHeight);
    painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                     Fitted(painter, ToQString(text), value.width()));
}

} // namespace

// The sheet number is printed as given, so callers count from one.
void DrawTitleBlock(QPainter& painter, const QRectF& area, const job::TitleBlock& title, int sheet,
                    int sheets) {
    painter.save();
    // An area 540 wide gives 129.6 to the seal and 410.4 to the grid, whose thirds are 136.8 each.
    const double sealWidth = area.width() * SealShare;
    const QRectF grid(area.left(), area.top(), area.width() - sealWidth, area.height());
    const double row = grid.height() / 4;
    const double third = grid.width() / 3;
    // Row and column count from zero, and span is in thirds. The spans of a row must add up to
    // three, or the grid is left with a gap or an overlap.
    const auto box = [&](int r, int column, int span) {
        return QRectF(grid.left() + third * column, grid.top() + row * r, third * span, row);
    };
    Cell(painter, box(0, 0, 2), "PROJECT", title.project, true);
    Cell(painter, box(0, 2, 1), "SHEET",
         "Sheet " + std::to_string(sheet) + " of " + std::to_string(sheets), true);
    Cell(painter, box(1, 0, 2), "FIELD", title.field);
    Cell(painter, box(1, 2, 1), "DATE", title.date);
    Cell(painter, box(2, 0, 1), "OWNER", title.owner);
    Cell(painter, box(2, 1, 1), "DESIGNED BY", title.designer);
    Cell(painter, box(2, 2, 1), "CHECKED BY", title.checker);
    Cell(painter, box(3, 0, 2), "REVISION", title.revision);
    Cell(painter, box(3, 2, 1), "PROGRAM", title.program);
    // Left empty for the engineer's signature or seal.
    const QRectF seal(grid.right(), area.top(), sealWidth, area.height());
    painter.setPen(QPen(Qt::black, 0.6));
    painter.drawRect(seal);
    painter.setFont(PageFont(6));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(seal.adjusted(3, 1.5, -3, -1.5), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("SIGNATURE / SEAL"));
    painter.setPen(QPen(Qt::black, 1.2));
    // The frame comes last so that its thicker line covers the boxes' outer edges. With a brush
    // set it would be filled and hide everything inside.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.restore();
}

} // namespace drainage::report
