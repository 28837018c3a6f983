#include "core/SheetFigures.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace drainage {

namespace {

std::string Fixed(double value, int decimals) {
    std::array<char, 400> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    std::string written(text.data());
    // No "-0" for a figure that rounds to nothing.
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string::npos) {
        written.erase(0, 1);
    }
    return written;
}

// The text's number where the whole text is one, finite.
std::optional<double> Number(std::string_view text) {
    const std::string held(text);
    if (held.empty() || held.find_first_not_of(" +-.0123456789eE") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(held.c_str(), &end);
    if (end == held.c_str() || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string FourFigures(double value) {
    if (!std::isfinite(value)) {
        return "-";
    }
    if (value == 0) {
        return "0";
    }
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
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string WholeFigure(double value) {
    return std::isfinite(value) ? Fixed(std::round(value), 0) : "-";
}

std::string Hundredths(double value) {
    return std::isfinite(value) ? Fixed(value, 2) : "-";
}

std::string Tenths(double value) {
    return std::isfinite(value) ? Fixed(value, 1) : "-";
}

std::string SheetFigure(std::string_view text, FigureKind kind) {
    const std::optional<double> value = Number(text);
    if (!value) {
        return std::string(text);
    }
    switch (kind) {
    case FigureKind::Significant:
        return FourFigures(*value);
    case FigureKind::Whole:
        return WholeFigure(*value);
    case FigureKind::Tenth:
        return Tenths(*value);
    case FigureKind::Hundredth:
        return Hundredths(*value);
    case FigureKind::AsGiven:
        break;
    }
    std::string given(text);
    if (!given.empty() && given.front() == ' ') {
        given.erase(0, 1);
    }
    return given;
}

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
    if (has("slope")) {
        return FigureKind::AsGiven;
    }
    if (has("flow") || has("capacity") || has("velocity") || has("pct") || has("n_used")) {
        return FigureKind::Significant;
    }
    return FigureKind::AsGiven;
}

} // namespace drainage
