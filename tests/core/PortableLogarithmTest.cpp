#include "core/PortableLogarithm.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace drainage;

namespace {

// Against this machine's library, which rounds log and exp within a unit: ours
// must be within two units of it over the whole range, at the edges of the
// reduction (near 1, near sqrt 2, near the powers of two) and for subnormals.
TEST(PortableLogarithm, FollowsTheLibraryWithinTwoUnitsInTheLastPlace) {
    const double values[] = {0x1p-1074,
                             3e-310,
                             0x1p-1022,
                             1e-300,
                             1e-20,
                             0.0166666,
                             0.5,
                             0x1.6a09e667f3bccp-1,
                             0x1.6a09e667f3bcep-1,
                             1 - 0x1p-53,
                             1 + 0x1p-52,
                             1 + 1e-9,
                             1.15,
                             2,
                             2.718281828459045,
                             3.15,
                             10,
                             86.41,
                             1e100,
                             std::numeric_limits<double>::max()};
    for (double x : values) {
        EXPECT_LE(DoubleStepsApart(NaturalLog(x), std::log(x)), 2) << "ln " << x;
    }
    for (double x = 1e-12; x < 1e12; x *= 1.0007) {
        ASSERT_LE(DoubleStepsApart(NaturalLog(x), std::log(x)), 2) << "ln " << x;
    }
    for (double x = -700; x < 709; x += 0.0173) {
        ASSERT_LE(DoubleStepsApart(Exponential(x), std::exp(x)), 2) << "exp " << x;
    }
    for (double x : {-708.0, -2 * 0.5, -1e-300, 0x1p-30, 1.0, 0.5 * 0.6931471805599453, 709.78}) {
        EXPECT_LE(DoubleStepsApart(Exponential(x), std::exp(x)), 2) << "exp " << x;
    }
}

TEST(PortableLogarithm, ExactValuesAndTheEdgesOfTheRange) {
    EXPECT_EQ(NaturalLog(1), 0.0);
    EXPECT_EQ(Exponential(0), 1.0);
    EXPECT_EQ(Exponential(-0.0), 1.0);
    EXPECT_EQ(NaturalLog(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    // Below the normal range the exponential is taken as 0.
    EXPECT_EQ(Exponential(-709), 0.0);
    EXPECT_EQ(Exponential(-std::numeric_limits<double>::infinity()), 0.0);
}

TEST(PortableLogarithm, RaisesWhereThereIsNoValue) {
    EXPECT_EQ(RaisedCause([] { NaturalLog(0); }), FailureCause::DivisionByZero);
    EXPECT_EQ(RaisedCause([] { NaturalLog(-1); }), FailureCause::InvalidOperation);
    EXPECT_EQ(RaisedCause([] { NaturalLog(std::nan("")); }), FailureCause::InvalidOperation);
    EXPECT_EQ(RaisedCause([] { Exponential(710); }), FailureCause::Overflow);
    EXPECT_EQ(RaisedCause([] { Exponential(std::nan("")); }), FailureCause::InvalidOperation);
}

} // namespace
