#pragma once

#include <QFont>
#include <QString>

#include <string_view>

namespace drainage::report {

// The face every picture writes in, at a size in the page's logical units
// (points), so that text keeps its size on a device of any resolution.
QFont PageFont(int points, bool bold = false);

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace drainage::report
