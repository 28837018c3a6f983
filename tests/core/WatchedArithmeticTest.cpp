#include "core/WatchedArithmetic.hpp"
#include "RaisedCause.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

using namespace drainage;
using namespace drainage::watched;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct FaultCase {
    const char* what;
    std::function<double()> step;
    std::optional<FailureCause> cause; // none: the step goes on
};

// The faults are what IEEE 754 flags as division by zero, invalid or overflow,
// with a root of a negative number as a cause of its own; quiet infinity
// arithmetic and underflow go on.
TEST(WatchedArithmetic, RaisesExactlyOnDivisionByZeroInvalidAndOverflow) {
    const FaultCase cases[] = {
        {"1 / 0", [] { return Div(1, 0); }, FailureCause::DivisionByZero},
        {"-1 / 0", [] { return Div(-1, 0); }, FailureCause::DivisionByZero},
        {"0^-1", [] { return Power(0, -1); }, FailureCause::DivisionByZero},
        {"0 / 0", [] { return Div(0, 0); }, FailureCause::InvalidOperation},
        {"inf x 0", [] { return Mul(inf, 0); }, FailureCause::InvalidOperation},
        {"inf - inf", [] { return Sub(inf, inf); }, FailureCause::InvalidOperation},
        {"sin(inf)", [] { return Sine(inf); }, FailureCause::InvalidOperation},
        {"1e200 x 1e200", [] { return Mul(1e200, 1e200); }, FailureCause::Overflow},
        {"1e308 + 1e308", [] { return Add(1e308, 1e308); }, FailureCause::Overflow},
        {"-1e308 - 1e308", [] { return Sub(-1e308, 1e308); }, FailureCause::Overflow},
        // An infinite quotient with a divisor that is not zero.
        {"1e300 / 1e-300", [] { return Div(1e300, 1e-300); }, FailureCause::Overflow},
        {"10^400", [] { return Power(10, 400); }, FailureCause::Overflow},
        {"narrow 1e39", [] { return Narrow(1e39); }, FailureCause::Overflow},
        {"narrow -1e39", [] { return Narrow(-1e39); }, FailureCause::Overflow},
        {"sqrt(-1)", [] { return Sqrt(-1); }, FailureCause::NegativeRoot},
        {"(-1)^0.5", [] { return Power(-1, 0.5); }, FailureCause::NegativeRoot},
        {"(-inf)^0.5", [] { return Power(-inf, 0.5); }, FailureCause::NegativeRoot},
        {"inf x 2", [] { return Mul(inf, 2); }, std::nullopt},
        {"1 / inf", [] { return Div(1, inf); }, std::nullopt},
        {"inf / 0", [] { return Div(inf, 0); }, std::nullopt},
        {"narrow inf", [] { return Narrow(inf); }, std::nullopt},
        {"1e-300 x 1e-300", [] { return Mul(1e-300, 1e-300); }, std::nullopt},
        {"narrow 1e-50", [] { return Narrow(1e-50); }, std::nullopt},
        {"0^(2/3)", [] { return Power(0, 2.0 / 3.0); }, std::nullopt},
        {"(-2)^2", [] { return Power(-2, 2); }, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedCause(c.step), c.cause) << c.what;
    }
}

TEST(WatchedArithmetic, UnderflowGivesZero) {
    EXPECT_EQ(Mul(1e-300, 1e-300), 0.0);
    EXPECT_EQ(Narrow(1e-50), 0.0f);
}

} // namespace
