#include "core/NumericText.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumberWriter.hpp"

#include <algorithm>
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

// Moves p past the digits it is at, taking each into value (modulo 2^64: only a
// value of at most nineteen digits is used).
const char* readDigits(const char* p, const char* end, std::uint64_t& value) {
    for (; p != end && isDigit(*p); ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
    }
    return p;
}

// No text in memory has anywhere near 10^15 digits, so an exponent held up to
// there places the value against 1 and against the 64-bit range as the whole
// exponent would.
constexpr std::int64_t exponentEnough = 1'000'000'000'000'000;

// Whether a number too far from 1 for a 64-bit float is too large rather than
// too small. whole and fraction are its digits before and after the point, with
// one of them not 0 (a zero is never out of range).
bool aboveOne(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    const auto notZero = [](char c) { return c != '0'; };
    // The mantissa lies in [10^(order - 1), 10^order).
    std::int64_t order = 0;
    if (const auto first = std::find_if(whole.begin(), whole.end(), notZero);
        first != whole.end()) {
        order = whole.end() - first;
    } else {
        order = fraction.begin() - std::find_if(fraction.begin(), fraction.end(), notZero);
    }
    return order + exponent > 0;
}

// Nineteen decimal digits always fit 64 bits.
constexpr std::size_t digitsHeld = 19;

// A whole number of at most 53 bits and a power of ten up to 10^22 are both
// 64-bit floats exactly, so the one multiplication or division of the two
// rounds their exact product or quotient to nearest, as strtod would.
double exactly(std::uint64_t digits, std::int64_t power) {
    const auto exact = static_cast<double>(digits);
    return power < 0 ? exact / detail::powersOfTen[-power] : exact * detail::powersOfTen[power];
}

bool exactlyRepresented(std::uint64_t digits, std::size_t digitCount, std::int64_t power) {
    return digitCount <= digitsHeld && digits <= std::uint64_t{1} << 53 &&
           power >= -detail::largestExactPower && power <= detail::largestExactPower;
}

// An integer's text made in the string's own short buffer, which a sign
// position and ten digits never outgrow, and cut to its length with erase,
// which only shortens: the string comes back where the caller keeps it (NRVO),
// never copied in from elsewhere nor moved.
template <bool signPosition> std::string integerText(std::int32_t number) {
    std::string text(15, ' ');
    char* const at = text.data();
    char* const end =
        signPosition ? NumberWriter::Signed(at, number) : NumberWriter::Plain(at, number);
    text.erase(static_cast<std::size_t>(end - at));
    return text;
}

} // namespace

namespace detail {

// The number at number..end, negative when told (its sign already read), in
// any form TextToNumber takes: digits with at most one point, then an exponent
// that counts only when complete ("3e" is 3, "3e+" is 3).
double readAnyForm(const char* number, const char* end, bool negative) {
    std::uint64_t digits = 0;
    const char* p = readDigits(number, end, digits);
    const std::string_view whole(number, p - number);
    std::string_view fraction;
    if (p != end && *p == '.') {
        const char* const first = p + 1;
        p = readDigits(first, end, digits);
        fraction = std::string_view(first, p - first);
    }
    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q != end && *q == '-';
        if (q != end && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != end && isDigit(*q)) {
            for (p = q; p != end && isDigit(*p); ++p) {
                if (exponent < exponentEnough) {
                    exponent = exponent * 10 + (*p - '0');
                }
            }
            exponent = negativeExponent ? -exponent : exponent;
        }
    }
    const std::int64_t power = exponent - static_cast<std::int64_t>(fraction.size());
    if (exactlyRepresented(digits, whole.size() + fraction.size(), power)) {
        const double magnitude = exactly(digits, power);
        return negative ? -magnitude : magnitude;
    }
    // Only digits, one point and a complete exponent reach from_chars, so its own
    // forms (infinity, NaN, hexadecimal) never come into play. Like strtod in the
    // "C" locale it rounds to nearest, and it does not depend on the process
    // locale.
    double magnitude = 0.0;
    if (std::from_chars(number, p, magnitude).ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; strtod gives an infinity or a zero.
        magnitude =
            aboveOne(whole, fraction, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace detail

std::string PlainText(float number) {
    char text[NumberWriter::NumberTextMost];
    return std::string(text, NumberWriter::Plain(text, number));
}

std::string PlainText(double number) {
    char text[NumberWriter::NumberTextMost];
    return std::string(text, NumberWriter::Plain(text, number));
}

std::string FloatHeldText(double number) {
    char text[NumberWriter::NumberTextMost];
    return std::string(text, NumberWriter::FloatHeld(text, number));
}

std::string PlainText(std::int32_t number) {
    return integerText<false>(number);
}

std::string SignedText(std::int32_t number) {
    return integerText<true>(number);
}

namespace detail {

void raiseRoundingOutOfRange() {
    throw CalculationFailure(FailureCause::OutOfRange, "rounding out of range");
}

} // namespace detail

} // namespace drainage
