#pragma once

#include <string>
#include <string_view>

// How every figure on a picture or a report sheet is written, in one place for
// every front end and layer that makes sheets: the digits a designer reads and
// none beyond, never in exponent form. Flows, velocities, shares and n to 4
// significant figures, lengths in whole feet or metres, the unstepped capacity
// length to the tenth, areas (and money) to the hundredth. The command line's
// text and CSV keep all their digits; only sheets are written this way.
namespace drainage {

// To 4 significant figures, zeros kept: 1.260, 0.5977, 0.0000003617; from
// 1000 up whole, the figures past the fourth rounded away: 10210.
std::string FourFigures(double value);

// The same without the zeros that end a decimal: a figure as the designer
// gave it (0.5, 3.5, 4) or a pipe's size (101.6).
std::string GivenFigure(double value);

// To a whole number: lengths in feet or metres.
std::string WholeFigure(double value);

// To two decimals: acres, hectares, money.
std::string Hundredths(double value);

// To one decimal: the unstepped capacity length.
std::string Tenths(double value);

// The kind of figure a sheet's row or a chart's text holds.
enum class FigureKind {
    Significant, // flows, velocities, shares, n, flow areas: FourFigures
    Whole,       // lengths
    Tenth,       // the unstepped capacity length
    Hundredth,   // areas
    AsGiven,     // counts, diameters and grades as given, and words
};

// A figure the core wrote as text, in the kind's form; a text that is not
// wholly a number (a status, "-", an empty one) stays as it is, and one as
// given loses only its sign position.
std::string SheetFigure(std::string_view text, FigureKind kind);

// The kind of a pipe question's figure, by the CSV column it fills
// (PipeFigure::column).
FigureKind KindOfColumn(std::string_view column);

} // namespace drainage
