#include "core/NumericText.hpp"

#include "core/CalculationFailure.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdlib.h>

namespace drainage {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtod in the "C" locale: a desktop process may run with a locale whose
// decimal separator is a comma, and the texts here always use ".".
double parseInCLocale(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(number.c_str(), nullptr, cLocale);
}

template <typename Float> std::string generalText(Float number, int significantDigits) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-Infinity" : "Infinity";
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                      std::chars_format::general, significantDigits);
    std::string text(buffer.data(), result.ptr);
    // Engineering readers expect "1E+39", not "1e+39".
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

template <typename Integer> Integer roundChecked(double x, double lowest, double highest) {
    // nearbyint rounds in the current mode, which the program never changes
    // from round-to-nearest-even; it raises no exception of its own.
    const double rounded = std::nearbyint(x);
    if (!(rounded >= lowest && rounded <= highest)) {
        throw CalculationFailure(FailureCause::OutOfRange, "rounding out of range");
    }
    return static_cast<Integer>(rounded);
}

} // namespace

double TextToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
    }
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    // An exponent counts only when it is complete: "3e" is 3, "3e+" is 3.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j++];
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                exponent += text[j++];
            }
            number += exponent;
        }
    }
    return parseInCLocale(number);
}

std::string PlainText(float number) {
    return generalText(number, 7);
}

std::string PlainText(double number) {
    return generalText(number, 15);
}

std::string PlainText(std::int32_t number) {
    return std::to_string(number);
}

std::string SignedText(std::int32_t number) {
    return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

std::int32_t RoundLong(double x) {
    return roundChecked<std::int32_t>(x, -2147483648.0, 2147483647.0);
}

std::int16_t RoundInteger(double x) {
    return roundChecked<std::int16_t>(x, -32768.0, 32767.0);
}

} // namespace drainage
