/*
 * Turns figures held as text into the rounded text a sheet shows. KindOfColumn chooses a kind of
 * rounding from a column's name, and SheetFigure parses the text and hands the number to the
 * formatter of its kind. Text that is not a plain finite number passes through unchanged.
 */
#include "report/SheetFigures.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace drainage::report {

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string written(text);
    // No "-0" for a figure that rounds to nothing.
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string::npos) {
        written.erase(0, 1);
    }
    return written;
}

// Decimals that give four significant figures: 12.34 has a floor of 1 and gets 2, 0.05 has a floor
// of -2 and gets 5, and 12345 gets 0 rather than -1. The magnitude must be above zero for the
// logarithm.
int Decimals(double magnitude) {
    return std::max(0, 3 - static_cast<int>(std::floor(std::log10(magnitude))));
}

std::optional<double> Number(std::string_view text) {
    const std::string held(text);
    // strtod alone would also take "inf", "nan" and hexadecimal, so other characters are refused
    // first.
    if (held.empty() || held.find_first_not_of(" +-.0123456789eE") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(held.c_str(), &end);
    // The whole text must be used up, so "12-3" and "12 " are no numbers; "1e999" overflows to
    // infinity and is refused too.
    if (end == held.c_str() || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string SignificantFigure(double value) {
    if (!std::isfinite(value)) {
        return "-";
    }
    if (value == 0) {
        return "0.000";
    }
    int decimals = Decimals(std::abs(value));
    // 9.9996 rounds to 10.00, not 10.000: count the figures after rounding.
    const double rounded = std::abs(std::stod(Fixed(value, decimals)));
    // A text that reads back as zero has no logarithm, so the first count of decimals stands.
    if (rounded > 0) {
        decimals = Decimals(rounded);
    }
    return Fixed(value, decimals);
}

std::string WholeFigure(double value) {
    return Fixed(value, 0);
}

std::string TenthFigure(double value) {
    return Fixed(value, 1);
}

std::string HundredthFigure(double value) {
    return Fixed(value, 2);
}

std::string SheetFigure(std::string_view text, FigureKind kind) {
    const std::optional<double> value = Number(text);
    if (!value) {
        return std::string(text);
    }
    switch (kind) {
    case FigureKind::Significant:
        return SignificantFigure(*value);
    case FigureKind::Whole:
        return WholeFigure(*value);
    case FigureKind::Tenth:
        return TenthFigure(*value);
    case FigureKind::Hundredth:
        return HundredthFigure(*value);
    case FigureKind::AsGiven:
        break;
    }
    std::string given(text);
    if (!given.empty() && given.front() == ' ') {
        given.erase(0, 1);
    }
    return given;
}

// The order of the tests matters, as names are matched by their parts: "capacity_length" also
// holds "length" and "capacity", and must be caught before either.
FigureKind KindOfColumn(std::string_view column) {
    const auto has = [column](std::string_view part) {
        return column.find(part) != std::string_view::npos;
    };
    if (has("capacity_length")) {
        return FigureKind::Tenth;
    }
    if (has("length")) {
        return FigureKind::Whole;
    }
    if (has("acres") || has("_ha")) {
        return FigureKind::Hundredth;
    }
    if (has("flow") || has("capacity") || has("velocity") || has("pct") || has("n_used")) {
        // A slope keeps its digits as given, even where its name also holds "pct".
        return has("slope") ? FigureKind::AsGiven : FigureKind::Significant;
    }
    return FigureKind::AsGiven;
}

} // namespace drainage::report
