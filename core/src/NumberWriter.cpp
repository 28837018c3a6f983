#include "core/NumberWriter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace drainage {

namespace {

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

// The 10^k up to 10^22, 64-bit floats exactly.
constexpr std::array<double, 23> exactPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1;
    for (double& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

// The rounding below tried first in doubles, where it can be told to be the
// same: magnitude x 10^k is rounded once, to `scaled`, which is then within
// scaled x 2^-53 of the exact product. So where the fraction of `scaled` is
// further than twice that from a half, the exact product lies on the same
// side of the half and rounds to the same whole number; nearer a half (a tie
// among them), or where the digits are not `digits` of them or 10^k is not
// exact, the exact rounding decides. A whole part of 1 or more is exactly
// what the conversion keeps, and the fraction exactly what is left.
bool scaledInDoubles(double magnitude, int digits, std::uint64_t low, std::uint64_t high,
                     std::uint64_t& rounded, int& exponent) {
    const int k = digits - 1 - exponent;
    if (k < 0 || k >= static_cast<int>(exactPowersOfTen.size())) {
        return false;
    }
    const double scaled = magnitude * exactPowersOfTen[static_cast<std::size_t>(k)];
    if (!(scaled >= static_cast<double>(low) && scaled < static_cast<double>(high))) {
        return false;
    }
    // Below 10^15, so a signed conversion (one instruction) takes it.
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (!(std::fabs(fraction - 0.5) > scaled * 0x1p-52)) {
        return false;
    }
    rounded = static_cast<std::uint64_t>(fraction > 0.5 ? whole + 1 : whole);
    if (rounded == high) {
        rounded = low;
        ++exponent;
    }
    return true;
}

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
    if (scaledInDoubles(magnitude, digits, low, high, rounded, exponent)) {
        return true;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = digits - 1 - exponent;
        if (k > largestFivePower || k < -largestFivePower) {
            return false;
        }
        const int shift = E + k;
        if (k >= 0 && shift < 0 && shift > -64) {
            // Most numbers written: magnitude x 10^k is M x 5^k over a power of
            // two below 2^64, so the quotient is the product's two halves
            // shifted and the remainder its low bits, in 64-bit steps.
            const Wide product = Wide{mantissa} * powersOfFive[static_cast<std::size_t>(k)];
            const auto lowHalf = static_cast<std::uint64_t>(product);
            const auto highHalf = static_cast<std::uint64_t>(product >> 64);
            const int places = -shift;
            // A quotient of 2^64 or more is at least `high`.
            const std::uint64_t quotient = (highHalf >> places) != 0
                                               ? high
                                               : (lowHalf >> places) | (highHalf << (64 - places));
            if (quotient < low) {
                --exponent;
                continue;
            }
            if (quotient >= high) {
                ++exponent;
                continue;
            }
            const std::uint64_t remainder = lowHalf & ((std::uint64_t{1} << places) - 1);
            const std::uint64_t half = std::uint64_t{1} << (places - 1);
            rounded = quotient;
            if (remainder > half || (remainder == half && (rounded & 1) != 0)) {
                ++rounded;
            }
            if (rounded == high) {
                rounded = low;
                ++exponent;
            }
            return true;
        }
        Wide numerator = mantissa;
        Wide denominator = 1;
        if (k >= 0) {
            numerator *= powersOfFive[static_cast<std::size_t>(k)];
        } else {
            denominator = powersOfFive[static_cast<std::size_t>(-k)];
        }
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

// The digit pairs "00" to "99".
constexpr std::array<char, 200> pairs = [] {
    std::array<char, 200> made{};
    for (std::size_t i = 0; i < 100; ++i) {
        made[2 * i] = static_cast<char>('0' + i / 10);
        made[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return made;
}();

// Writes the `count` digits of value (below 10^count, leading zeros written)
// to end at `end`, two at a time from the last.
template <typename Unsigned> void digitsEndingAt(char* end, Unsigned value, int count) {
    for (; count >= 2; count -= 2) {
        const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
        value /= 100;
        end -= 2;
        end[0] = pairs[pair];
        end[1] = pairs[pair + 1];
    }
    if (count == 1) {
        end[-1] = static_cast<char>('0' + value);
    }
}

char* zeros(char* t, int count) {
    for (; count > 0; --count) {
        *t++ = '0';
    }
    return t;
}

// printf's %.{digits}G of rounded digits (exactly `digits` of them, the first
// not 0) and their exponent, written at t: fixed where -4 <= exponent <
// digits, else with an exponent of at least two digits; trailing zeros
// dropped. Each digit is written once, in its place, but for those before a
// point, written one place on and moved back: no division by a power of ten.
template <typename Unsigned>
char* layoutIn(char* t, bool negative, Unsigned rounded, int digits, int exponent) {
    int count = digits;
    // Trailing zeros dropped eight, four, then two at a time: a whole number
    // to 15 digits ("3" is 300000000000000) in three steps, not seven.
    if (count > 8 && rounded % 100000000 == 0) {
        rounded /= 100000000;
        count -= 8;
    }
    if (count > 4 && rounded % 10000 == 0) {
        rounded /= 10000;
        count -= 4;
    }
    while (count > 2 && rounded % 100 == 0) {
        rounded /= 100;
        count -= 2;
    }
    if (count > 1 && rounded % 10 == 0) {
        rounded /= 10;
        --count;
    }
    if (negative) {
        *t++ = '-';
    }
    if (exponent >= -4 && exponent < digits) {
        if (exponent < 0) {
            *t++ = '0';
            *t++ = '.';
            t = zeros(t, -exponent - 1);
            digitsEndingAt(t + count, rounded, count);
            return t + count;
        }
        if (count <= exponent + 1) {
            digitsEndingAt(t + count, rounded, count);
            return zeros(t + count, exponent + 1 - count);
        }
        // The whole part's exponent + 1 digits, the point, the rest.
        digitsEndingAt(t + 1 + count, rounded, count);
        for (int i = 0; i <= exponent; ++i) {
            t[i] = t[i + 1];
        }
        t[exponent + 1] = '.';
        return t + 1 + count;
    }
    digitsEndingAt(t + 1 + count, rounded, count);
    t[0] = t[1];
    if (count > 1) {
        t[1] = '.';
        t += count + 1;
    } else {
        ++t;
    }
    *t++ = 'E';
    *t++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // A 64-bit float's decimal exponent has two or three digits here.
    const int exponentDigits = magnitude < 100 ? 2 : 3;
    digitsEndingAt(t + exponentDigits, static_cast<Unsigned>(magnitude), exponentDigits);
    return t + exponentDigits;
}

// The digits of a float's 7 are worked in 32 bits, which is cheaper.
char* generalLayout(char* t, bool negative, std::uint64_t rounded, int digits, int exponent) {
    return digits <= 9
               ? layoutIn(t, negative, static_cast<std::uint32_t>(rounded), digits, exponent)
               : layoutIn(t, negative, rounded, digits, exponent);
}

// How many decimal digits a 32-bit magnitude has: 1 to 10.
std::size_t digitCount(std::uint32_t magnitude) {
    std::size_t count = 1;
    for (std::uint32_t bound = 10; count < 10 && magnitude >= bound; bound *= 10) {
        ++count;
    }
    return count;
}

// A 32-bit integer's digits, after a minus if it is negative: its length
// counted first, then written from the last digit back, two at a time, where
// to_chars was (checked against it at every width and both ends).
char* integerDigits(char* at, std::int32_t number) {
    const bool negative = number < 0;
    if (negative) {
        *at++ = '-';
    }
    // The magnitude in unsigned arithmetic, where that of INT32_MIN fits.
    std::uint32_t magnitude =
        negative ? 0U - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    char* const end = at + digitCount(magnitude);
    char* p = end;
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
    return end;
}

char* copied(char* at, std::string_view text) {
    return std::copy(text.begin(), text.end(), at);
}

template <typename Float> char* generalText(char* at, Float number, int significantDigits) {
    // Most numbers are rounded here, exactly and several times faster than by
    // to_chars, which keeps the zeros, subnormals, the far ranges and the
    // words below.
    if (std::isnormal(static_cast<double>(number))) {
        std::uint64_t rounded = 0;
        int exponent = 0;
        const double magnitude = std::fabs(static_cast<double>(number));
        if (roundedDigits(magnitude, significantDigits, rounded, exponent)) {
            return generalLayout(at, number < 0, rounded, significantDigits, exponent);
        }
    }
    if (std::isnan(number)) {
        return copied(at, "NaN");
    }
    if (std::isinf(number)) {
        return copied(at, number < 0 ? "-Infinity" : "Infinity");
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                      std::chars_format::general, significantDigits);
    // Engineering readers expect "1E+39", not "1e+39".
    return std::transform(buffer.data(), result.ptr, at, [](char c) { return c == 'e' ? 'E' : c; });
}

} // namespace

char* NumberWriter::Plain(char* at, double number) {
    return generalText(at, number, 15);
}

char* NumberWriter::Plain(char* at, float number) {
    return generalText(at, number, 7);
}

char* NumberWriter::FloatHeld(char* at, double number) {
    return generalText(at, number, 7);
}

char* NumberWriter::Plain(char* at, std::int32_t number) {
    return integerDigits(at, number);
}

char* NumberWriter::Signed(char* at, std::int32_t number) {
    if (number >= 0) {
        *at++ = ' ';
    }
    return integerDigits(at, number);
}

} // namespace drainage
