#include "report/ReportPage.hpp"

#include "report/PageText.hpp"
#include "report/TitleBlockDrawing.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace drainage::report {

namespace {

constexpr double Margin = 54; // three quarters of an inch
constexpr double TitleHeight = 44;
constexpr double ColumnShare = 0.58; // of the body's width, for the tables
constexpr double RowHeight = 13;
constexpr double HeadingHeight = 17;
constexpr double FooterHeight = 14;
constexpr double ChartHeightShare = 0.46; // of the body's height

// Where the report has a title block, it stands in the lower margin, half an
// inch from the edge as on a job's sheets, and says the date and program the
// footer would: the body ends above it.
constexpr double TitleBlockMargin = 36;
constexpr double TitleBlockGap = 6;

QRectF Body(const ReportModel& model, const QSizeF& page) {
    const double bottom = model.titleBlock
                              ? page.height() - TitleBlockMargin - TitleBlockHeight - TitleBlockGap
                              : page.height() - Margin;
    return QRectF(Margin, Margin, page.width() - 2 * Margin, bottom - Margin);
}

double FooterOf(const ReportModel& model) {
    return model.titleBlock ? 0 : FooterHeight;
}

constexpr double BlockGap = 6;
constexpr double SentenceHeight = 40;

double TableHeight(const std::vector<LabelledValue>& rows) {
    return HeadingHeight + RowHeight * static_cast<double>(rows.size());
}

// Where the column of tables and its sentence end, as Draw lays them out.
double ColumnBottom(const ReportModel& model, const QRectF& body) {
    return body.top() + TitleHeight + BlockGap + TableHeight(model.inputs) + BlockGap +
           TableHeight(model.results) + BlockGap + TableHeight(model.details) + 4 + SentenceHeight;
}

// Across the lower part of the page, and lower still where a long column of
// tables needs the room: the chart gives way rather than be written over.
QRectF ChartArea(const ReportModel& model, const QRectF& body) {
    const double bottom = body.bottom() - FooterOf(model) - 8;
    const double top =
        std::max(bottom - body.height() * ChartHeightShare, ColumnBottom(model, body) + 6);
    return QRectF(body.left(), top, body.width(), bottom - top);
}

QRectF SectionArea(const ReportModel& model, const QRectF& body) {
    const double left = body.left() + body.width() * ColumnShare + 10;
    const double top = body.top() + TitleHeight + 6;
    const double bottom = ChartArea(model, body).top() - 16;
    return QRectF(left, top, body.right() - left, bottom - top);
}

} // namespace

ReportPage::ReportPage(const ReportModel& model, const QSizeF& page)
    : model_(model), body_(Body(model, page)), chart_(model.chart, ChartArea(model, body_)),
      section_(model.diameterInches, model.sedimentPercent, SectionArea(model, body_),
               model.metric) {}

void ReportPage::Draw(QPainter& painter) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(PageFont(17, true));
    painter.drawText(QRectF(body_.left(), body_.top(), body_.width(), 22), Qt::AlignLeft,
                     Fitted(painter, ToQString(model_.title), body_.width()));
    painter.setFont(PageFont(10));
    painter.drawText(QRectF(body_.left(), body_.top() + 23, body_.width(), 14), Qt::AlignLeft,
                     Fitted(painter, ToQString(model_.subtitle), body_.width()));
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(body_.left(), body_.top() + TitleHeight - 4),
                     QPointF(body_.right(), body_.top() + TitleHeight - 4));

    double top = body_.top() + TitleHeight + BlockGap;
    top = DrawTable(painter, top, "Inputs", model_.inputs);
    top = DrawTable(painter, top + BlockGap, "Results", model_.results);
    top = DrawTable(painter, top + BlockGap, "Details", model_.details);
    painter.setPen(Qt::black);
    painter.setFont(PageFont(8));
    const double columnWidth = body_.width() * ColumnShare;
    painter.drawText(QRectF(body_.left(), top + 4, columnWidth, SentenceHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ToQString(model_.rounding));

    section_.Draw(painter);
    chart_.Draw(painter);

    if (model_.titleBlock) {
        DrawTitleBlock(
            painter,
            QRectF(body_.left(), body_.bottom() + TitleBlockGap, body_.width(), TitleBlockHeight),
            *model_.titleBlock, 1, 1);
    } else {
        painter.setPen(QPen(Qt::black, 0.5));
        painter.drawLine(QPointF(body_.left(), body_.bottom() - FooterHeight),
                         QPointF(body_.right(), body_.bottom() - FooterHeight));
        painter.setFont(PageFont(8));
        painter.drawText(QRectF(body_.left(), body_.bottom() - FooterHeight + 3, body_.width(), 11),
                         Qt::AlignLeft, ToQString(model_.footer));
    }
    painter.restore();
}

// A heading, then each label on the left and its value on the right of the
// column, one row each; gives where the next block may start.
double ReportPage::DrawTable(QPainter& painter, double top, const char* heading,
                             const std::vector<LabelledValue>& rows) const {
    const double width = body_.width() * ColumnShare;
    painter.setPen(Qt::black);
    painter.setFont(PageFont(11, true));
    painter.drawText(QRectF(body_.left(), top, width, HeadingHeight), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromUtf8(heading));
    top += HeadingHeight;
    painter.setFont(PageFont(9));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QRectF row(body_.left(), top, width, RowHeight);
        if (i % 2 == 0) {
            painter.fillRect(row, QColor(242, 242, 242));
        }
        // The value has the row's width less its label's.
        const QRectF inner = row.adjusted(4, 0, -4, 0);
        const QString label = ToQString(rows[i].label);
        const double labelWidth = QFontMetricsF(painter.font()).horizontalAdvance(label);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, label);
        painter.drawText(
            inner, Qt::AlignRight | Qt::AlignVCenter,
            Fitted(painter, ToQString(rows[i].value), inner.width() - labelWidth - 12));
        top += RowHeight;
    }
    return top;
}

} // namespace drainage::report
