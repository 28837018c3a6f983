#pragma once

#include <QFont>
#include <QString>

class QPainter;

#include <string_view>

namespace drainage::report {

// The face every picture writes in, at a size in the page's logical units
// (points), so that text keeps its size on a device of any resolution.
QFont PageFont(int points, bool bold = false);

// The text cut to the width with an ellipsis where it is wider, in the
// painter's font: a box's text can be as long as a user types it.
QString Fitted(const QPainter& painter, const QString& text, double width);

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace drainage::report
