#include "core/WatchedArithmetic.hpp"
#include "RaisedCause.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ios>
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

struct RootCase {
    double x;
    double root; // the 64-bit float nearest the exact square root of x
};

// Each exact root lies within 0.0003 of a unit in the last place of a midpoint
// between two 64-bit floats: a root formed in an 80-bit register and rounded
// again to 64 bits lands on the wrong side, one unit off.
TEST(WatchedArithmetic, SquareRootIsRoundedOnce) {
    const RootCase cases[] = {
        {0x1.b374e6p+1, 0x1.d82e09afde7d5p+0}, {0x1.608de8p+1, 0x1.a8dcb33d6a8cbp+0},
        {0x1.7a029ap+0, 0x1.3714698441c9bp+0}, {0x1.acb2ccp+1, 0x1.d4805dfc23613p+0},
        {0x1.2aa4b6p+0, 0x1.148036a0270b9p+0}, {0x1.f22be8p+0, 0x1.651db87d048fdp+0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sqrt(c.x), c.root)
            << std::hexfloat << "root of " << c.x << ": " << Sqrt(c.x) << ", not " << c.root;
    }
}

// Slopes (32-bit values, as the slope term takes them) whose root a library pow
// with the exponent 0.5 misses by one unit in the last place.
TEST(WatchedArithmetic, PowerOneHalfIsTheRoundedSquareRoot) {
    const RootCase cases[] = {
        {0x1.905f86p-5, 0x1.c4c2660dec3cep-3}, {0x1.d7a47cp-7, 0x1.eb6839c2bdfa1p-4},
        {0x1.2ae028p-5, 0x1.872ee7949c2fep-3}, {0x1.955732p-7, 0x1.c78f368afa1ffp-4},
        {0x1.750ef4p-8, 0x1.350917e45ffc0p-4}, {0x1.7809bp-6, 0x1.364462292b250p-3},
        {0x1.788a86p-7, 0x1.b713d6bb4fea0p-4}, {0x1.b4b34ap-6, 0x1.4e5ba78b4a166p-3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Power(c.x, 0.5), c.root)
            << std::hexfloat << "root of " << c.x << ": " << Power(c.x, 0.5) << ", not " << c.root;
    }
    // As for pow, the root of either zero is +0 and of +infinity is +infinity.
    EXPECT_FALSE(std::signbit(Power(-0.0, 0.5)));
    EXPECT_FALSE(std::signbit(Power(0.0, 0.5)));
    EXPECT_EQ(Power(inf, 0.5), inf);
}

TEST(WatchedArithmetic, UnderflowGivesZero) {
    EXPECT_EQ(Mul(1e-300, 1e-300), 0.0);
    EXPECT_EQ(Narrow(1e-50), 0.0f);
}

} // namespace
