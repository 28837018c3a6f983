// Inputs at the very edge of what each rule takes: a velocity equal to the
// minimum asked for, a number that narrows to 32 bits as a negative or an
// infinity, and metric lengths at the end of the 32-bit range.
#include "RaisedCause.hpp"
#include "core/LateralLength.hpp"
#include "core/MetricUnits.hpp"
#include "core/PipeSizing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using namespace drainage;

namespace {

// A velocity equal to the minimum is enough; the next double above it is not.
TEST(Boundaries, AVelocityEqualToTheMinimumIsEnough) {
    LaidPipe pipe;
    pipe.slope = 0.3;
    const double flow = 0.05;
    const SizingAnswer plain = CheckPipe(pipe, 6, flow);
    const double velocity = plain.pipe.velocity;
    ASSERT_GT(velocity, 0);
    const double above = std::nextafter(velocity, INFINITY);
    EXPECT_EQ(CheckPipe(pipe, 6, flow, velocity).verdict, SizingVerdict::Fits);
    EXPECT_EQ(CheckPipe(pipe, 6, flow, above).verdict, SizingVerdict::BelowMinimumVelocity);
    const double sizes[] = {6};
    EXPECT_EQ(SizePipe(pipe, sizes, flow, velocity).verdict, SizingVerdict::Fits);
    EXPECT_EQ(SizePipe(pipe, sizes, flow, above).verdict, SizingVerdict::BelowMinimumVelocity);
    // The least grade that reaches a velocity is the grade whose own velocity
    // it is; a hair more needs the next step.
    const std::optional<std::int32_t> steps = MinimumSlopeSteps(pipe, 6, flow);
    ASSERT_TRUE(steps.has_value());
    LaidPipe at = pipe;
    at.slope = SlopeOfSteps(*steps + 40);
    const double thatVelocity = CapacityOf(at, 6).velocity;
    EXPECT_EQ(MinimumSlopeSteps(pipe, 6, flow, thatVelocity), *steps + 40);
    EXPECT_EQ(MinimumSlopeSteps(pipe, 6, flow, std::nextafter(thatVelocity, INFINITY)),
              *steps + 41);
}

// DC, spacing and n are held in 32 bits: a number that narrows to a negative
// or to an infinity is refused as not above zero, as the smallest negative and
// the largest finite float show either side of the line.
TEST(Boundaries, ANumberThatNarrowsToANegativeOrAnInfinityIsRefused) {
    const double beyondFloat = 3.5e38; // past FLT_MAX, narrows to +infinity
    const double refused[] = {-0.013, -1e-30, beyondFloat, 1e300,
                              std::numeric_limits<double>::infinity()};
    for (const double bad : refused) {
        std::optional<LateralInput> failed;
        EXPECT_EQ(RaisedCause([&] {
                      CapacityLengthSteps({bad, 100, 0.015, 4, 0.1, 0}, failed);
                  }),
                  FailureCause::NotAboveZero)
            << "DC " << bad;
        EXPECT_EQ(failed, LateralInput::DrainageCoefficient);
        EXPECT_EQ(RaisedCause([&] {
                      CapacityLengthSteps({0.375, bad, 0.015, 4, 0.1, 0}, failed);
                  }),
                  FailureCause::NotAboveZero)
            << "spacing " << bad;
        EXPECT_EQ(failed, LateralInput::Spacing);
        EXPECT_EQ(RaisedCause([&] {
                      CapacityLengthSteps({0.375, 100, bad, 4, 0.1, 0}, failed);
                  }),
                  FailureCause::NotAboveZero)
            << "n " << bad;
        EXPECT_EQ(failed, LateralInput::ManningN);
        EXPECT_EQ(RaisedCause([&] { FullFlowSteps(bad, 4, 0.1, 0); }), FailureCause::NotAboveZero)
            << "n " << bad;
    }
    // The smallest negative double narrows to -0, which is not below zero.
    EXPECT_NE(RaisedCause([] { FullFlowSteps(-0x1p-1074, 4, 0.1, 0); }),
              FailureCause::NotAboveZero);
    EXPECT_EQ(RaisedCause([] { FullFlowSteps(0.015, 4, 0.1, 0); }), std::nullopt);
}

// Whole 5 m steps of a capacity length in feet, by integers: exact for the
// whole numbers a float holds at this size.
std::optional<std::int32_t> ExactMaxLengthMetres(float feet) {
    const auto wholeFeet = static_cast<std::int64_t>(feet);
    const std::int64_t steps = wholeFeet * 3048 / 50000;
    if (steps * 5 > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(steps * 5);
}

TEST(Boundaries, MetricLengthsAtTheEndOfThe32BitRange) {
    // 2^31 - 1 m is 7,045,550,033 ft; the floats either side of it there, 512
    // ft apart, cross the last whole 5 m (2,147,483,645) into a length the
    // range has no room for.
    float feet = 7.045e9f;
    int within = 0;
    int beyond = 0;
    for (int i = 0; i < 4000; ++i, feet = std::nextafter(feet, INFINITY)) {
        const std::optional<std::int32_t> expected = ExactMaxLengthMetres(feet);
        if (expected) {
            ++within;
            EXPECT_EQ(SafeMaxLengthMetres(feet), *expected) << feet;
        } else {
            ++beyond;
            EXPECT_EQ(RaisedCause([&] { SafeMaxLengthMetres(feet); }), FailureCause::OutOfRange)
                << feet;
        }
    }
    EXPECT_GT(within, 100);
    EXPECT_GT(beyond, 100);
    // Below, at the negative end, as far out.
    EXPECT_EQ(RaisedCause([] { SafeMaxLengthMetres(-7.1e9f); }), FailureCause::OutOfRange);

    // The spacing in half metres: 2^31 - 1 of them are 1,073,741,823.5 m, half
    // a step further is past the range.
    const double lastFeet = (2147483647.5 * 5000) / 3048;
    const double pastFeet = (2147483648.5 * 5000) / 3048;
    EXPECT_EQ(SafeSpacingMetres(lastFeet), 1073741823.5);
    EXPECT_EQ(RaisedCause([&] { SafeSpacingMetres(pastFeet); }), FailureCause::OutOfRange);

    // The required length: 2,000,000,000 m stays, less its float share
    // (2e9 x 2^-23 = 238.4 m) rounded up; 1e10 ft (3.048e9 m) does not fit.
    EXPECT_EQ(SafeRequiredLengthMetres(2e9 / 0.3048), 2000000000 - 238);
    EXPECT_EQ(RaisedCause([] { SafeRequiredLengthMetres(1e10); }), FailureCause::OutOfRange);
}

} // namespace
