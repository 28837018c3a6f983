#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

// Published figures have 9 significant digits: enough to name one 32-bit float
// exactly, so a 32-bit result must lie within one unit in the last place of
// the float that figure names.
inline std::int64_t FloatOrder(float f) {
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : bits;
}

inline ::testing::AssertionResult WithinOneFloatUlp(float actual, double published) {
    const float expected = static_cast<float>(published);
    if (std::llabs(FloatOrder(actual) - FloatOrder(expected)) <= 1) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out.precision(10);
    out << actual << " is more than one float step from " << expected;
    return ::testing::AssertionFailure() << out.str();
}

// How many 64-bit floats apart two doubles lie: 0 for the same number, 1 for
// neighbours.
inline std::int64_t DoubleStepsApart(double x, double y) {
    const auto order = [](double d) {
        std::int64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return bits < 0 ? -(bits & INT64_MAX) : bits;
    };
    const std::int64_t difference = order(x) - order(y);
    return difference < 0 ? -difference : difference;
}

// A 64-bit result against a figure printed with `digits` significant digits:
// it must round to that figure.
inline ::testing::AssertionResult MatchesPrinted(double actual, double published, int digits = 9) {
    if (published == 0 ? actual == 0
                       : std::fabs(actual - published) <=
                             0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(published))) -
                                                      (digits - 1))) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out.precision(17);
    out << actual << " does not print as " << published;
    return ::testing::AssertionFailure() << out.str();
}
