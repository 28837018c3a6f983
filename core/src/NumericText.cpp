#include "core/NumericText.hpp"

#include "core/CalculationFailure.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace drainage {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p, const char* end) {
    while (p != end && isDigit(*p)) {
        ++p;
    }
    return p;
}

// Whether a number too far from 1 for a 64-bit float is too large rather than
// too small. whole and fraction are its digits before and after the point, with
// one of them not 0 (a zero is never out of range); exponent is the exponent's
// optional sign and digits, empty when there is none.
bool aboveOne(std::string_view whole, std::string_view fraction, std::string_view exponent) {
    const auto notZero = [](char c) { return c != '0'; };
    // The mantissa lies in [10^(order - 1), 10^order).
    std::int64_t order = 0;
    if (const auto first = std::find_if(whole.begin(), whole.end(), notZero);
        first != whole.end()) {
        order = whole.end() - first;
    } else {
        order = fraction.begin() - std::find_if(fraction.begin(), fraction.end(), notZero);
    }
    const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        exponent.remove_prefix(1);
    }
    // No text in memory has anywhere near 10^15 digits, so an exponent held there
    // decides the comparison with 1 as the whole exponent would.
    constexpr std::int64_t enough = 1'000'000'000'000'000;
    std::int64_t magnitude = 0;
    for (std::size_t i = 0; i < exponent.size() && magnitude < enough; ++i) {
        magnitude = magnitude * 10 + (exponent[i] - '0');
    }
    return order + (negativeExponent ? -magnitude : magnitude) > 0;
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
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const number = p;
    p = skipDigits(p, end);
    const std::string_view whole(number, p - number);
    std::string_view fraction;
    if (p != end && *p == '.') {
        const char* const first = p + 1;
        p = skipDigits(first, end);
        fraction = std::string_view(first, p - first);
    }
    if (whole.empty() && fraction.empty()) {
        return 0.0;
    }
    // An exponent counts only when it is complete: "3e" is 3, "3e+" is 3.
    std::string_view exponent;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* const first = p + 1;
        const char* q = first;
        if (q != end && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != end && isDigit(*q)) {
            p = skipDigits(q, end);
            exponent = std::string_view(first, p - first);
        }
    }
    // Only digits, one point and a complete exponent reach from_chars, so its own
    // forms (infinity, NaN, hexadecimal) never come into play. Like strtod in the
    // "C" locale it rounds to nearest, and it does not depend on the process locale.
    double magnitude = 0.0;
    if (std::from_chars(number, p, magnitude).ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; strtod gives an infinity or a zero.
        magnitude =
            aboveOne(whole, fraction, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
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
