#include "report/PageText.hpp"

#include <QFontMetricsF>
#include <QPainter>

namespace drainage::report {

QFont PageFont(int points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    font.setBold(bold);
    return font;
}

QString Fitted(const QPainter& painter, const QString& text, double width) {
    return QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, width);
}

} // namespace drainage::report
