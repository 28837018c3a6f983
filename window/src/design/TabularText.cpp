/*
 * Converts between tab-separated text and rows of cells. The writer quotes just the cells the
 * reader would otherwise split or unquote, so cells read back unchanged, though a row without
 * cells returns holding one empty cell.
 */
#include "window/design/TabularText.hpp"

namespace drainage::window {

QList<QStringList> ReadTabular(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Set by an opening quote too, so that "" ending the text still counts as a cell.
    bool cellStarted = false;
    const auto endCell = [&] {
        row.append(cell);
        cell.clear();
        cellStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one: "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char('\t')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // Taken as one break; otherwise the line feed would add a row of one empty cell.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            endCell();
            rows.append(row);
            row.clear();
        } else {
            cell.append(c);
            cellStarted = true;
        }
    }
    // The last row may lack its line break; a\t still gives two cells, the second empty.
    if (cellStarted || !row.isEmpty()) {
        endCell();
        rows.append(row);
    }
    return rows;
}

namespace {

QString Quoted(const QString& cell) {
    // A quote further in, as in 4" pipe, needs no quoting: the reader keeps it literally.
    if (!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')) && !cell.startsWith(QLatin1Char('"'))) {
        return cell;
    }
    QString doubled = cell;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace

QString WriteTabular(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) {
            cells.append(Quoted(cell));
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace drainage::window
