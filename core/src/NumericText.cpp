#include "core/NumericText.hpp"

#include "core/CalculationFailure.hpp"

#include <algorithm>
#include <array>
#include <bit>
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

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, 28> powersOf(std::uint64_t base) {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& each : powers) {
        each = power;
        power *= base;
    }
    return powers;
}

// 5^27 is the highest power of five below 2^63.
constexpr int largestFivePower = 27;
constexpr std::array<std::uint64_t, 28> powersOfFive = powersOf(5);
constexpr std::array<std::uint64_t, 28> powersOfTen = powersOf(10);

// printf's %.{digits}E rounding of a normal, positive number, worked out
// exactly in 128-bit integers: magnitude = M x 2^E, so magnitude x 10^k is
// M x 5^k x 2^(E + k), one integer over another, whose quotient and remainder
// round it to nearest, ties to even. Gives the rounded digits (`digits` of them,
// the first not zero) and the exponent, or false where 10^k lies beyond 5^27
// and the integers would overflow, which to_chars is left to.
bool roundedDigits(double magnitude, int digits, std::uint64_t& rounded, int& exponent) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023; // of the leading bit
    const int E = binaryExponent - 52;
    const std::uint64_t low = powersOfTen[static_cast<std::size_t>(digits - 1)];
    const std::uint64_t high = powersOfTen[static_cast<std::size_t>(digits)];
    // floor(binaryExponent x log10 2), which misses the decimal exponent by at
    // most one; the quotient tells.
    exponent = (binaryExponent * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = digits - 1 - exponent;
        if (k > largestFivePower || k < -largestFivePower) {
            return false;
        }
        Wide numerator = mantissa;
        Wide denominator = 1;
        if (k >= 0) {
            numerator *= powersOfFive[static_cast<std::size_t>(k)];
        } else {
            denominator = powersOfFive[static_cast<std::size_t>(-k)];
        }
        const int shift = E + k;
        Wide quotient = 0;
        Wide remainder = 0;
        if (shift >= 0) {
            if (shift > 63 || (numerator >> (127 - shift)) != 0) {
                return false;
            }
            numerator <<= shift;
            quotient = numerator / denominator;
            remainder = numerator % denominator;
        } else if (-shift > 63 || (denominator >> (127 + shift)) != 0) {
            return false;
        } else if (k >= 0) {
            // Over a power of two: a shift and a mask.
            quotient = numerator >> -shift;
            remainder = numerator & ((Wide{1} << -shift) - 1);
            denominator <<= -shift;
        } else {
            denominator <<= -shift;
            quotient = numerator / denominator;
            remainder = numerator % denominator;
        }
        if (quotient < low) {
            --exponent;
            continue;
        }
        if (quotient >= high) {
            ++exponent;
            continue;
        }
        rounded = static_cast<std::uint64_t>(quotient);
        const Wide twice = remainder * 2;
        if (twice > denominator || (twice == denominator && (rounded & 1) != 0)) {
            ++rounded;
        }
        if (rounded == high) {
            rounded = low;
            ++exponent;
        }
        return true;
    }
    return false;
}

// The digits of 00 to 99, two by two.
constexpr std::array<char, 200> pairs = [] {
    std::array<char, 200> made{};
    for (std::size_t i = 0; i < 100; ++i) {
        made[2 * i] = static_cast<char>('0' + i / 10);
        made[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return made;
}();

// printf's %.{digits}G of rounded digits and their exponent: fixed where
// -4 <= exponent < digits, else with an exponent of at least two digits;
// trailing zeros dropped.
std::string generalLayout(bool negative, std::uint64_t rounded, int digits, int exponent) {
    // Exactly `digits` of them, two at a time.
    std::array<char, 24> written{};
    int i = digits;
    for (; i >= 2; i -= 2) {
        const std::size_t pair = 2 * static_cast<std::size_t>(rounded % 100);
        rounded /= 100;
        written[static_cast<std::size_t>(i - 2)] = pairs[pair];
        written[static_cast<std::size_t>(i - 1)] = pairs[pair + 1];
    }
    if (i == 1) {
        written[0] = static_cast<char>('0' + rounded);
    }
    int count = digits;
    while (count > 1 && written[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
    }
    const char* const d = written.data();
    std::array<char, 48> text{};
    char* t = text.data();
    if (negative) {
        *t++ = '-';
    }
    if (exponent >= -4 && exponent < digits) {
        if (exponent < 0) {
            *t++ = '0';
            *t++ = '.';
            t = std::fill_n(t, -exponent - 1, '0');
            t = std::copy_n(d, count, t);
        } else if (count <= exponent + 1) {
            t = std::copy_n(d, count, t);
            t = std::fill_n(t, exponent + 1 - count, '0');
        } else {
            t = std::copy_n(d, exponent + 1, t);
            *t++ = '.';
            t = std::copy_n(d + exponent + 1, count - exponent - 1, t);
        }
        return std::string(text.data(), t);
    }
    *t++ = d[0];
    if (count > 1) {
        *t++ = '.';
        t = std::copy_n(d + 1, count - 1, t);
    }
    *t++ = 'E';
    *t++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        *t++ = '0';
    }
    t = std::to_chars(t, text.data() + text.size(), magnitude).ptr;
    return std::string(text.data(), t);
}

template <typename Float> std::string generalText(Float number, int significantDigits) {
    // Most numbers are rounded here, exactly and several times faster than by
    // to_chars, which keeps the zeros, subnormals, the far ranges and the
    // words below.
    if (std::isnormal(static_cast<double>(number))) {
        std::uint64_t rounded = 0;
        int exponent = 0;
        const double magnitude = std::fabs(static_cast<double>(number));
        if (roundedDigits(magnitude, significantDigits, rounded, exponent)) {
            return generalLayout(number < 0, rounded, significantDigits, exponent);
        }
    }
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

// How many decimal digits a 32-bit magnitude has: 1 to 10.
std::size_t digitCount(std::uint32_t magnitude) {
    std::size_t count = 1;
    for (std::uint32_t bound = 10; count < 10 && magnitude >= bound; bound *= 10) {
        ++count;
    }
    return count;
}

// The digits of a 32-bit integer after a minus, or after a blank when blankLead
// and it is not negative. Written straight into the string's own short buffer,
// filled with blanks first so that the blank is already in place (a sign
// position and ten digits never need more), from the last digit back, two at a
// time: the string comes back where the caller keeps it (NRVO), never moved.
// erase, which only shortens, cuts it to length: resize would bring along its
// path for lengthening, never taken here.
template <bool blankLead> std::string integerText(std::int32_t number) {
    constexpr std::size_t shortLength = 15;
    std::string text(shortLength, ' ');
    const bool negative = number < 0;
    // The magnitude in unsigned arithmetic, where that of INT32_MIN fits.
    std::uint32_t magnitude =
        negative ? 0U - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    const std::size_t length = (negative || blankLead ? 1 : 0) + digitCount(magnitude);
    char* p = text.data() + length;
    while (magnitude >= 100) {
        const std::size_t pair = 2 * static_cast<std::size_t>(magnitude % 100);
        magnitude /= 100;
        *--p = pairs[pair + 1];
        *--p = pairs[pair];
    }
    if (magnitude >= 10) {
        *--p = pairs[2 * magnitude + 1];
        *--p = pairs[2 * magnitude];
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    if (negative) {
        text[0] = '-';
    }
    text.erase(length);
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
    return generalText(number, 7);
}

std::string PlainText(double number) {
    return generalText(number, 15);
}

std::string FloatHeldText(double number) {
    return generalText(number, 7);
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
