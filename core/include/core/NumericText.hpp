#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drainage {

namespace detail {

// Powers of ten up to 10^22 are 64-bit floats exactly.
inline constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::int64_t largestExactPower = 22;

// Fifteen decimal digits are below 10^15 < 2^53, and with no exponent the
// power of ten is at most the number of digits after the point, so such a
// number is read exactly by one division.
inline constexpr std::size_t plainDigitsHeld = 15;
static_assert(plainDigitsHeld <= largestExactPower);

// The number at number..end, negative when told (its sign already read), in
// any form TextToNumber takes: what the short form below leaves to it.
double readAnyForm(const char* number, const char* end, bool negative);

// Digits with at most one point, read from p to where they stop: their value
// modulo 2^64, where the point stands (none if not) and how many digits.
struct PlainDigits {
    std::uint64_t digits = 0;
    const char* point = nullptr;
    std::size_t count = 0;
};

// The digits from p on taken into value, modulo 2^64, and p moved past them.
// Both are held in locals while the digits are read: through a reference, the
// value would be stored after each digit, as a char read may alias it.
inline std::uint64_t readDigitRun(const char*& from, const char* end, std::uint64_t value) {
    const char* p = from;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) {
            break;
        }
        value = value * 10 + digit;
    }
    from = p;
    return value;
}

// The digits before the point and those after it each in a loop of its own, so
// that no digit pays for a look at the point.
inline PlainDigits readPlainDigits(const char*& from, const char* end) {
    const char* p = from;
    PlainDigits read;
    std::uint64_t digits = readDigitRun(p, end, 0);
    if (p != end && *p == '.') {
        read.point = p;
        ++p;
        digits = readDigitRun(p, end, digits);
    }
    const auto length = static_cast<std::size_t>(p - from);
    read.digits = digits;
    read.count = read.point == nullptr ? length : length - 1;
    from = p;
    return read;
}

// The value of digits read up to `end`, at most plainDigitsHeld of them: below
// 10^15, so a signed conversion takes them exactly, and one division places
// the point.
inline double plainValue(const PlainDigits& read, const char* end) {
    const auto exact = static_cast<double>(static_cast<std::int64_t>(read.digits));
    return read.point == nullptr ? exact : exact / powersOfTen[end - read.point - 1];
}

} // namespace detail

// The number a text that is wholly digits with at most one point reads as
// ("12", "0.375", ".5", "5."; at most 15 digits), as TextToNumber reads it;
// none for any other text, which is left to TextToNumber.
inline std::optional<double> PlainNumber(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const detail::PlainDigits read = detail::readPlainDigits(p, end);
    if (p != end || read.count == 0 || read.count > detail::plainDigitsHeld) {
        return std::nullopt;
    }
    return detail::plainValue(read, end);
}

// The number a text begins with: leading blanks skipped, then an optional sign,
// digits with at most one decimal point "." and an optional exponent. A text that
// does not begin with a number gives 0. Never fails; a number beyond the 64-bit
// range gives an infinity of its sign. Independent of the process locale.
//
// The short plain form a form's box mostly holds is read here, in line at each
// caller; any other form is read out of line.
inline double TextToNumber(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end) {
        return 0.0;
    }
    bool negative = false;
    // A text that starts with a digit, as nearly every one typed into a form
    // does, has neither blanks nor a sign to pass.
    if (static_cast<unsigned>(static_cast<unsigned char>(*p) - unsigned{'0'}) > 9) {
        while (p != end && (*p == ' ' || *p == '\t')) {
            ++p;
        }
        if (p != end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
    }
    // Digits with at most one point, in one pass.
    const char* const number = p;
    const detail::PlainDigits read = detail::readPlainDigits(p, end);
    // Most texts typed into a form have a few digits (1 to plainDigitsHeld: one
    // unsigned comparison) and no exponent.
    if (read.count - 1 < detail::plainDigitsHeld && (p == end || (*p != 'e' && *p != 'E'))) {
        const double magnitude = detail::plainValue(read, p);
        return negative ? -magnitude : magnitude;
    }
    if (read.count == 0) {
        return 0.0;
    }
    return detail::readAnyForm(number, end, negative);
}

// Number to text with no sign position: at most 7 significant digits for a 32-bit
// float, 15 for a 64-bit float, trailing zeros dropped, "0.015" rather than ".015".
std::string PlainText(float number);
std::string PlainText(double number);
std::string PlainText(std::int32_t number);
// A figure worked out in part from 32-bit floats and widened to a double: the 7
// significant digits the float held ("0.6", not "0.600000004577637").
std::string FloatHeldText(double number);

// The digits with one blank in front of zero and positive numbers, a minus in
// front of negative ones: 130 gives " 130".
std::string SignedText(std::int32_t number);

namespace detail {

[[noreturn]] void raiseRoundingOutOfRange();

// In line at each caller, with the raise out of line: both lengths of a
// lateral are rounded on the way to their texts.
template <typename Integer> Integer roundChecked(double x, double lowest, double highest) {
    // nearbyint rounds in the current mode, which the program never changes
    // from round-to-nearest-even; it raises no exception of its own.
    const double rounded = std::nearbyint(x);
    if (!(rounded >= lowest && rounded <= highest)) {
        raiseRoundingOutOfRange();
    }
    return static_cast<Integer>(rounded);
}

} // namespace detail

// Nearest 32-bit / 16-bit signed integer, ties to the even neighbour. Raise
// CalculationFailure when the rounded value does not fit (or x is not a number).
inline std::int32_t RoundLong(double x) {
    return detail::roundChecked<std::int32_t>(x, -2147483648.0, 2147483647.0);
}
inline std::int16_t RoundInteger(double x) {
    return detail::roundChecked<std::int16_t>(x, -32768.0, 32767.0);
}

} // namespace drainage
