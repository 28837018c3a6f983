#pragma once

#include <string>

// Figures as a sheet a designer signs writes them: to the digits a reader
// uses, never in exponent form. The text and CSV outputs keep every digit.
namespace drainage::job {

// To 4 significant figures: 1.260, 0.5977, 0.0000003617, 10200.
std::string FourFigures(double value);

// To 4 significant figures without the zeros that end a decimal: a figure as
// the designer gave it (0.5, 3.5, 4) or a pipe's size (101.6).
std::string GivenFigure(double value);

// To a whole number: lengths in feet or metres.
std::string WholeFigure(double value);

// To two decimals: acres, hectares, money.
std::string Hundredths(double value);

// To one decimal: the unstepped capacity length.
std::string Tenths(double value);

} // namespace drainage::job
