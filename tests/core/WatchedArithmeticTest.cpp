#include "core/WatchedArithmetic.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace drainage;
using namespace drainage::watched;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct FaultCase {
    const char* what;
    std::function<double()> step;
    bool faults;
};

// The faults are what IEEE 754 flags as division by zero, invalid or overflow;
// quiet infinity arithmetic and underflow go on.
TEST(WatchedArithmetic, RaisesExactlyOnDivisionByZeroInvalidAndOverflow) {
    const FaultCase cases[] = {
        {"1 / 0", [] { return Div(1, 0); }, true},
        {"0 / 0", [] { return Div(0, 0); }, true},
        {"inf x 0", [] { return Mul(inf, 0); }, true},
        {"inf - inf", [] { return Sub(inf, inf); }, true},
        {"1e200 x 1e200", [] { return Mul(1e200, 1e200); }, true},
        {"1e308 + 1e308", [] { return Add(1e308, 1e308); }, true},
        {"narrow 1e39", [] { return Narrow(1e39); }, true},
        {"sqrt(-1)", [] { return Sqrt(-1); }, true},
        {"(-1)^0.5", [] { return Power(-1, 0.5); }, true},
        {"(-inf)^0.5", [] { return Power(-inf, 0.5); }, true},
        {"0^-1", [] { return Power(0, -1); }, true},
        {"sin(inf)", [] { return Sine(inf); }, true},
        {"inf x 2", [] { return Mul(inf, 2); }, false},
        {"1 / inf", [] { return Div(1, inf); }, false},
        {"inf / 0", [] { return Div(inf, 0); }, false},
        {"narrow inf", [] { return Narrow(inf); }, false},
        {"1e-300 x 1e-300", [] { return Mul(1e-300, 1e-300); }, false},
        {"narrow 1e-50", [] { return Narrow(1e-50); }, false},
        {"0^(2/3)", [] { return Power(0, 2.0 / 3.0); }, false},
        {"(-2)^2", [] { return Power(-2, 2); }, false},
    };
    for (const auto& c : cases) {
        if (c.faults) {
            EXPECT_THROW(c.step(), CalculationFailure) << c.what;
        } else {
            EXPECT_NO_THROW(c.step()) << c.what;
        }
    }
}

TEST(WatchedArithmetic, UnderflowGivesZero) {
    EXPECT_EQ(Mul(1e-300, 1e-300), 0.0);
    EXPECT_EQ(Narrow(1e-50), 0.0f);
}

} // namespace
