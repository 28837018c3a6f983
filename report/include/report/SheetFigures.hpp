#pragma once

#include <string>
#include <string_view>

// How every figure on a picture or a report sheet is written, in one place, so
// that a sheet shows the digits a designer reads and none beyond: flows,
// velocities, shares and n to 4 significant figures, lengths in whole feet or
// metres, areas to the hundredth, never in exponent form. The command line's
// text and CSV keep all their digits; only sheets are written this way.
namespace drainage::report {

// 4 significant figures, zeros kept: 1.260, 0.5977, 46.00; a figure of 10,000
// and more in whole units (10200).
std::string SignificantFigure(double value);
// A length in whole feet or metres: 480.
std::string WholeFigure(double value);
// A length to the tenth: the unstepped capacity length, 1676.8.
std::string TenthFigure(double value);
// Acres or hectares to the hundredth: 0.40.
std::string HundredthFigure(double value);

// The kind of figure a sheet's row or a chart's text holds.
enum class FigureKind {
    Significant, // flows, velocities, shares, n, flow areas
    Whole,       // lengths
    Tenth,       // the unstepped capacity length
    Hundredth,   // areas
    AsGiven,     // counts, diameters and grades as given, and words
};

// A figure the core wrote as text, in the kind's form; a text that is not
// wholly a number (a status, "-", an empty one) stays as it is.
std::string SheetFigure(std::string_view text, FigureKind kind);

// The kind of a pipe question's figure, by the CSV column it fills.
FigureKind KindOfColumn(std::string_view column);

} // namespace drainage::report
