#include "report/PageText.hpp"

namespace drainage::report {

QFont PageFont(int points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    font.setBold(bold);
    return font;
}

} // namespace drainage::report
