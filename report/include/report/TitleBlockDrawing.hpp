#pragma once

#include "job/JobReport.hpp"

#include <QRectF>

class QPainter;

namespace drainage::report {

// The height, in points, the title block takes at the foot of a sheet.
inline constexpr double TitleBlockHeight = 92;

// Draws the title block in the rectangle: the project, the field, the owner,
// the designer, the checker, the date, the program, the revision line and
// "Sheet k of n", each under its label, with an empty box beside them for a
// signature or seal.
void DrawTitleBlock(QPainter& painter, const QRectF& area, const job::TitleBlock& title, int sheet,
                    int sheets);

} // namespace drainage::report
