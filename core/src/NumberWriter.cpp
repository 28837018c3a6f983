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

// printf's %.{digits}G of rounded digits and their exponent, written at t:
// fixed where -4 <= exponent < digits, else with an exponent of at least two
// digits; trailing zeros dropped.
char* generalLayout(char* t, bool negative, std::uint64_t rounded, int digits, int exponent) {
    // Exactly `digits` of them, two at a time.
    std::array<char, 16> written{};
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
    if (negative) {
        *t++ = '-';
    }
    if (exponent >= -4 && exponent < digits) {
        if (exponent < 0) {
            *t++ = '0';
            *t++ = '.';
            t = std::fill_n(t, -exponent - 1, '0');
            return std::copy_n(d, count, t);
        }
        if (count <= exponent + 1) {
            t = std::copy_n(d, count, t);
            return std::fill_n(t, exponent + 1 - count, '0');
        }
        t = std::copy_n(d, exponent + 1, t);
        *t++ = '.';
        return std::copy_n(d + exponent + 1, count - exponent - 1, t);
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
    // A 64-bit float's decimal exponent has at most three digits.
    return std::to_chars(t, t + 3, magnitude).ptr;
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
