#include "core/PortableLogarithm.hpp"

#include "core/CalculationFailure.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace drainage {

namespace {

// ln 2 in two parts: the high part has its last 11 bits zero, so that k times it
// is exact for every exponent k a double has.
constexpr double Ln2High = 0x1.62e42fefa3800p-1;
constexpr double Ln2Low = 0x1.ef35793c76730p-45;
constexpr double InverseLn2 = 0x1.71547652b82fep0;
constexpr double SqrtHalf = 0x1.6a09e667f3bcdp-1;
constexpr int ExponentBias = 1023;
constexpr int MantissaBits = 52;

// 2^k for a k of the normal range, built from its bits.
double PowerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + ExponentBias) << MantissaBits);
}

} // namespace

double NaturalLog(double x) {
    if (std::isnan(x) || x < 0) {
        throw CalculationFailure(FailureCause::InvalidOperation, "logarithm of a negative number");
    }
    if (x == 0) {
        throw CalculationFailure(FailureCause::DivisionByZero, "logarithm of zero");
    }
    if (std::isinf(x)) {
        return x;
    }
    // x = m 2^k with m from sqrt(1/2) to sqrt(2); a subnormal x is first scaled
    // into the normal range, exactly.
    int k = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        k = -54;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    k += static_cast<int>(bits >> MantissaBits) - ExponentBias;
    double m = std::bit_cast<double>((bits & ((std::uint64_t{1} << MantissaBits) - 1)) |
                                     (static_cast<std::uint64_t>(ExponentBias) << MantissaBits));
    if (m > 2 * SqrtHalf) {
        m *= 0.5;
        ++k;
    }
    // ln m = 2 atanh s = 2 (s + s^3/3 + s^5/5 + ...) with s = (m - 1) / (m + 1),
    // |s| <= 0.1716; the terms past s^23 are below 2^-58 of the sum.
    const double s = (m - 1) / (m + 1);
    const double z = s * s;
    double series = 1.0 / 25;
    for (int n = 23; n >= 3; n -= 2) {
        series = series * z + 1.0 / n;
    }
    const double twoS = 2 * s;
    const double lnM = twoS + twoS * z * series;
    return (k * Ln2High + (k * Ln2Low + lnM));
}

double Exponential(double x) {
    if (std::isnan(x)) {
        throw CalculationFailure(FailureCause::InvalidOperation, "exponential of a NaN");
    }
    if (x > 709.78) {
        throw CalculationFailure(FailureCause::Overflow, "floating-point overflow");
    }
    if (x < -708) {
        return 0;
    }
    // x = k ln 2 + r with |r| <= ln 2 / 2, then e^r by its Taylor series, whose
    // terms past r^18 / 18! are below 2^-60 of the sum.
    const int k = static_cast<int>(x * InverseLn2 + (x < 0 ? -0.5 : 0.5));
    const double r = (x - k * Ln2High) - k * Ln2Low;
    double series = 1;
    for (int n = 18; n >= 1; --n) {
        series = 1 + series * r / n;
    }
    // k is at most 1024 here; 2^k is taken in two halves there.
    if (k > 1023) {
        return series * PowerOfTwo(k - 1) * 2;
    }
    if (k < -1022) {
        return series * PowerOfTwo(k + 1) * 0.5;
    }
    return series * PowerOfTwo(k);
}

} // namespace drainage
