/*
 * Writes numbers as text, to four significant figures or to a set number of decimals, with a dash
 * for a value that is not finite.
 */
#include "job/SheetFigures.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace drainage::job {

namespace {

std::string Fixed(double value, int decimals) {
    // Room for the largest double, which has 309 digits before the point.
    std::array<char, 400> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    std::string written(text.data());
    // No "-0" for a figure that rounds to nothing.
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string::npos) {
        written.erase(0, 1);
    }
    return written;
}

} // namespace

std::string FourFigures(double value) {
    if (!std::isfinite(value)) {
        return "-";
    }
    if (value == 0) {
        return "0";
    }
    // The power of ten of the first figure: 0.01234 gives -2, hence 5 decimals below; 12346 gives
    // 4, hence a unit of 10 and the text 12350.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (exponent >= 3) {
        // Whole, with the figures past the fourth rounded away.
        const double unit = std::pow(10.0, exponent - 3);
        return Fixed(std::round(value / unit) * unit, 0);
    }
    std::string text = Fixed(value, 3 - exponent);
    // 9.9996 rounds to 10.000, a figure too many.
    const double rounded = std::fabs(std::stod(text));
    if (rounded >= std::pow(10.0, exponent + 1) && 3 - exponent > 0) {
        text = Fixed(value, 2 - exponent);
    }
    return text;
}

std::string GivenFigure(double value) {
    std::string text = FourFigures(value);
    // Only zeros after a point go: 2.500 becomes 2.5 and 3.000 becomes 3, but 1200 stays.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string WholeFigure(double value) {
    // Rounded first, so that halves go away from zero: 2.5 gives 3, where printf alone would give
    // 2.
    return std::isfinite(value) ? Fixed(std::round(value), 0) : "-";
}

std::string Hundredths(double value) {
    return std::isfinite(value) ? Fixed(value, 2) : "-";
}

std::string Tenths(double value) {
    return std::isfinite(value) ? Fixed(value, 1) : "-";
}

} // namespace drainage::job
