/*
 * Draws one sheet of a job's report: its title, its blocks from top to bottom and the title block
 * at the foot. Draw carries a running height, top, through the blocks; each kind draws at it and
 * moves it down by the room it took, and DrawTable hands back the new height. The blocks thus
 * stand in the order of the sheet's list, with no page break between them.
 */
#include "report/SheetPage.hpp"

#include "report/DesignChart.hpp"
#include "report/PageText.hpp"
#include "report/PlanDrawing.hpp"
#include "report/TitleBlockDrawing.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace drainage::report {

namespace {

constexpr double Margin = 36; // half an inch
constexpr double TitleHeight = 30;
constexpr double HeadingHeight = 20;
constexpr double EquationHeight = 20;
constexpr double RowHeight = 12;
constexpr double CellPadding = 4;
constexpr double Gap = 6;
constexpr double LeastChartHeight = 240;

// A cell that reads as a figure stands to the right of its column (in a table
// of more than a label and its value).
bool IsFigure(const std::string& text) {
    // At least one digit is needed, so a lone "-" stays on the left as text. The search goes byte
    // by byte, so the × of UTF-8 is let through as its separate bytes.
    return !text.empty() && text.find_first_not_of("0123456789.,-$ ×") == std::string::npos &&
           text.find_first_of("0123456789") != std::string::npos;
}

} // namespace

// The sheet is an index from zero and must be within the report's sheets, as Draw does not check
// it. The plan may be null.
SheetPage::SheetPage(const job::JobReport& report, std::size_t sheet, const ChartModel& chart,
                     const PlanModel* plan, const QSizeF& page)
    : report_(report), sheet_(sheet), chart_(chart), plan_(plan), page_(page) {}

void SheetPage::Draw(QPainter& painter) const {
    // The body ends one Gap above the title block, whose place is reckoned from the page's lower
    // edge and does not depend on the blocks.
    const job::Sheet& sheet = report_.sheets[sheet_];
    const QRectF body(Margin, Margin, page_.width() - 2 * Margin,
                      page_.height() - 2 * Margin - TitleBlockHeight - Gap);
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(PageFont(16, true));
    painter.drawText(QRectF(body.left(), body.top(), body.width(), 22), Qt::AlignLeft,
                     Fitted(painter, ToQString(sheet.title), body.width()));
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(body.left(), body.top() + TitleHeight - 4),
                     QPointF(body.right(), body.top() + TitleHeight - 4));
    double top = body.top() + TitleHeight + 2;
    for (const job::SheetBlock& block : sheet.blocks) {
        switch (block.kind) {
        case job::BlockKind::Heading:
            painter.setPen(Qt::black);
            painter.setFont(PageFont(11, true));
            painter.drawText(QRectF(body.left(), top + 4, body.width(), HeadingHeight - 4),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             Fitted(painter, ToQString(block.text), body.width()));
            top += HeadingHeight;
            break;
        case job::BlockKind::Text: {
            painter.setPen(Qt::black);
            painter.setFont(PageFont(9));
            // Measured and drawn with the same font, room and flags, so that the measured height
            // is that of the wrapped lines. The text starts 2 points down, which leaves 4 of the
            // Gap below it.
            const QRectF room(body.left(), top + 2, body.width(), body.bottom() - top);
            const QRectF used =
                painter.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, ToQString(block.text));
            painter.drawText(room, Qt::AlignLeft | Qt::TextWordWrap, ToQString(block.text));
            top += used.height() + Gap;
            break;
        }
        case job::BlockKind::Equation:
            painter.setPen(Qt::black);
            painter.setFont(PageFont(11));
            painter.drawText(QRectF(body.left() + 24, top, body.width() - 24, EquationHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             Fitted(painter, ToQString(block.text), body.width() - 24));
            top += EquationHeight;
            break;
        case job::BlockKind::Table:
            top = DrawTable(painter, top + 2, block) + Gap;
            break;
        case job::BlockKind::NetworkChart: {
            // Takes all that is left of the body, and at least LeastChartHeight. Either way top
            // ends at the body's foot or lower, so this suits the last block of a sheet.
            const double height = std::max(body.bottom() - top, LeastChartHeight);
            DesignChart(chart_, QRectF(body.left(), top, body.width(), height)).Draw(painter);
            top += height;
            break;
        }
        case job::BlockKind::Plan: {
            const double height = std::max(body.bottom() - top, LeastChartHeight);
            // Without a plan the room is still taken, and later blocks stand where they would with
            // one.
            if (plan_ != nullptr) {
                PlanDrawing(*plan_, QRectF(body.left(), top, body.width(), height)).Draw(painter);
            }
            top += height;
            break;
        }
        }
    }
    // Sheets are counted from one for the reader, while sheet_ counts from zero.
    DrawTitleBlock(painter,
                   QRectF(Margin, page_.height() - Margin - TitleBlockHeight,
                          page_.width() - 2 * Margin, TitleBlockHeight),
                   report_.title, static_cast<int>(sheet_ + 1),
                   static_cast<int>(report_.sheets.size()));
    painter.restore();
}

// The columns as wide as their widest cell, narrowed where the whole would be
// wider than the page; gives where the next block may start.
double SheetPage::DrawTable(QPainter& painter, double top, const job::SheetBlock& block) const {
    const double left = Margin;
    const double width = page_.width() - 2 * Margin;
    if (block.rows.empty()) {
        return top;
    }
    const std::size_t columns = block.rows.front().size();
    std::vector<double> widths(columns, 0);
    const QFont plain = PageFont(8);
    const QFont bold = PageFont(8, true);
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        // The flags may be fewer than the rows, and a row beyond them counts as unflagged. The
        // heading's own flag is ignored.
        const bool marked = r > 0 && r < block.flagged.size() && block.flagged[r];
        // Measured in the font the row is drawn in, as bold text is usually wider and would
        // otherwise be cut.
        const QFontMetricsF metrics(r == 0 || marked ? bold : plain);
        for (std::size_t c = 0; c < columns && c < block.rows[r].size(); ++c) {
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(ToQString(block.rows[r][c])) +
                                                2 * CellPadding);
        }
    }
    // Too wide for the page: the widest column gives way first, down to a
    // share of its own, and only then all of them alike.
    double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // With 540 points to fill, columns of 400, 200 and 100 are 160 over; the first gives all of it
    // and becomes 240. Columns of 600, 300 and 300 are 660 over; the first gives only its half,
    // 300, and the 900 left are scaled by 0.6 to 180 each. With no columns the total is zero, so
    // the widest is not looked for.
    if (total > width) {
        double& widest = *std::max_element(widths.begin(), widths.end());
        const double given = std::min(total - width, widest * 0.5);
        widest -= given;
        total -= given;
    }
    const double scale = total > width ? width / total : 1;
    for (double& w : widths) {
        w *= scale;
    }
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        // The shading and the closing line end with the last column; the minimum keeps a rounding
        // error in the scaled total from passing the margin.
        const QRectF row(left, top, std::min(total * scale, width), RowHeight);
        if (r == 0) {
            // The shade is laid before the row's text, which it would cover. A flag goes before
            // the striping of even rows.
            painter.fillRect(row, QColor(225, 225, 225));
        } else if (r < block.flagged.size() && block.flagged[r]) {
            painter.fillRect(row, QColor(255, 224, 204));
        } else if (r % 2 == 0) {
            painter.fillRect(row, QColor(245, 245, 245));
        }
        const bool marked = r > 0 && r < block.flagged.size() && block.flagged[r];
        painter.setFont(r == 0 || marked ? bold : plain);
        painter.setPen(Qt::black);
        double x = left;
        for (std::size_t c = 0; c < columns && c < block.rows[r].size(); ++c) {
            const QRectF cell(x + CellPadding, top, widths[c] - 2 * CellPadding, RowHeight);
            const std::string& text = block.rows[r][c];
            painter.drawText(
                cell,
                (r > 0 && columns > 2 && IsFigure(text) ? Qt::AlignRight : Qt::AlignLeft) |
                    Qt::AlignVCenter,
                Fitted(painter, ToQString(text), cell.width()));
            x += widths[c];
        }
        top += RowHeight;
    }
    painter.setPen(QPen(QColor(120, 120, 120), 0.5));
    painter.drawLine(QPointF(left, top), QPointF(left + std::min(total * scale, width), top));
    return top;
}

} // namespace drainage::report
