#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace drainage::window {

// Cells as a spreadsheet puts them on the clipboard: rows on lines, cells
// split by tabs, a cell holding a tab, a line break or a quote written in
// double quotes with its quotes doubled. Reading takes the same back, and a
// last line break ends the last row rather than starting an empty one.
QList<QStringList> ReadTabular(const QString& text);
QString WriteTabular(const QList<QStringList>& rows);

} // namespace drainage::window
