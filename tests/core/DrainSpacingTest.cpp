#include "core/DrainSpacing.hpp"
#include "core/SpacingFailure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace drainage;

namespace {

constexpr double Deep = std::numeric_limits<double>::infinity();

// Drains 3.5 ft deep holding the water table 1 ft below the surface (h = 2.5
// ft) in a soil of 1 in/hr over a barrier at 10 ft (D = 6.5 ft), tubing of
// 0.2 in effective radius.
DrainedSoil Field(SpacingMethod method = SpacingMethod::Hooghoudt,
                  DepthMethod depthMethod = DepthMethod::Moody) {
    DrainedSoil soil;
    soil.kAbove = 1;
    soil.kBelow = 1;
    soil.drainDepth = 3.5;
    soil.waterTable = 1;
    soil.barrierDepth = 10;
    soil.drainRadius = 0.2;
    soil.method = method;
    soil.depthMethod = depthMethod;
    return soil;
}

// Expected spacings from a separate model (Python: the same equations through
// its own mathematics library, solved by a fine upward scan and bisection),
// the ellipse's by hand: sqrt(4 x 24 x (2.5^2 + 2 x 6.5 x 2.5) / 0.375) =
// sqrt(9920) = 99.599 ft.
TEST(DrainSpacing, SolvesEachMethodForTheDesignRate) {
    struct Case {
        const char* name;
        DrainedSoil soil;
        double dc, spacing;
        std::int32_t wholeFeet;
        std::optional<double> depth; // at the whole-foot spacing
    };
    DrainedSoil deepMoody = Field();
    deepMoody.barrierDepth = Deep;
    DrainedSoil deepSeries = Field(SpacingMethod::Hooghoudt, DepthMethod::Series);
    deepSeries.barrierDepth = Deep;
    // K1 and K2 in their own terms: 4 K1 h^2 and 8 K2 d h.
    DrainedSoil layered = Field();
    layered.kAbove = 2;
    layered.kBelow = 0.5;
    const Case cases[] = {
        {"Moody", Field(), 0.375, 75.76737408625945, 75, 3.2182247433807816},
        {"series", Field(SpacingMethod::Hooghoudt, DepthMethod::Series), 0.375, 75.04811515523403,
         75, 3.149130386300929},
        {"Moody, deep barrier", deepMoody, 0.375, 86.4108088867821, 86, 4.564607051096804},
        {"series, deep barrier", deepSeries, 0.375, 86.37423143983536, 86, 4.561357979815663},
        {"Moody, K1 2 and K2 0.5 in/hr", layered, 0.375, 72.25310414307401, 72, 3.1512970151475748},
        {"ellipse", Field(SpacingMethod::Ellipse), 0.375, 99.59919678390986, 99, std::nullopt},
    };
    for (const Case& c : cases) {
        const SpacingAnswer answer = SolveSpacing(c.soil, c.dc);
        EXPECT_NEAR(answer.spacing, c.spacing, 1e-9 * c.spacing) << c.name;
        EXPECT_EQ(answer.wholeFeet, c.wholeFeet) << c.name;
        EXPECT_EQ(answer.waterTableHeight, 2.5) << c.name;
        ASSERT_EQ(answer.depth.has_value(), c.depth.has_value()) << c.name;
        if (c.depth) {
            EXPECT_NEAR(*answer.depth, *c.depth, 1e-12 * *c.depth) << c.name;
        }
        // The check gives back the design rate at the spacing as solved, and
        // the whole-foot spacing drains at least that.
        EXPECT_NEAR(DrainageRate(c.soil, answer.spacing).rate, c.dc, 1e-14) << c.name;
        EXPECT_GE(DrainageRate(c.soil, answer.wholeFeet).rate, c.dc) << c.name;
    }
}

// Worked by hand at L = 100 ft: D/L = 0.065, alpha = 3.4544, (8/pi) ln(6.5 ft /
// 0.2 in) = 15.193, d = 6.5 / (1 + 0.065 x 11.738) = 3.6869 ft, so q = (8 x 24
// x 3.6869 x 2.5 + 4 x 24 x 2.5^2) / 100^2 = 0.23697 in/day (to 17 digits by
// the separate model). By the series: x = 2 pi 6.5 / 100 = 0.4084, F = pi^2 /
// (4x) + ln(x / 2 pi) = 3.3081, ln(100 ft / (pi 0.2 in)) = 7.5548, d = 100 pi /
// (8 x 10.8629) = 3.6150 ft and q = 0.23352 in/day. Solved at those rates, the
// spacing is 100 ft again.
TEST(DrainSpacing, TheRateAtAPlannedSpacingSolvesBackToIt) {
    EXPECT_NEAR(DrainageRate(Field(), 100).rate, 0.23697266162493988, 1e-15);
    EXPECT_NEAR(*DrainageRate(Field(), 100).depth, 3.6869304505195806, 1e-13);
    EXPECT_NEAR(SolveSpacing(Field(), 0.23697266162493988).spacing, 100, 1e-11);
    const DrainedSoil series = Field(SpacingMethod::Hooghoudt, DepthMethod::Series);
    EXPECT_NEAR(DrainageRate(series, 100).rate, 0.23352166044976508, 1e-15);
    EXPECT_NEAR(*DrainageRate(series, 100).depth, 3.6150, 5e-5);
    EXPECT_NEAR(DrainageRate(series, 60).rate, 0.5386143040722287, 1e-15);
    EXPECT_NEAR(SolveSpacing(series, 0.23352166044976508).spacing, 100, 1e-11);
    // The ellipse's own inverse: 4 x 24 x 38.75 / 80^2.
    EXPECT_DOUBLE_EQ(DrainageRate(Field(SpacingMethod::Ellipse), 80).rate, 0.58125);
    EXPECT_FALSE(DrainageRate(Field(SpacingMethod::Ellipse), 80).depth.has_value());
}

// With the barrier 30 ft below the drains Moody's forms meet at 100 ft, and
// 0.31 in/day falls between the rate just short of it (0.30968, narrow form)
// and at it (0.31038, wide form): the rate reaches 0.31 at 99.920 ft, climbs
// back above it at 100 ft and reaches it again at 100.093 ft. The narrower
// spacing is the answer, and its whole foot is 99, not 100.
TEST(DrainSpacing, TakesTheFirstCrossingWhereMoodysFormsMeet) {
    DrainedSoil soil = Field();
    soil.barrierDepth = 33.5;
    const SpacingAnswer answer = SolveSpacing(soil, 0.31);
    EXPECT_NEAR(answer.spacing, 99.92038423294498, 1e-9);
    EXPECT_EQ(answer.wholeFeet, 99);
    EXPECT_NEAR(*answer.depth, 5.156494806773872, 1e-12);
    EXPECT_NEAR(DrainageRate(soil, answer.spacing).rate, 0.31, 1e-14);
    EXPECT_GT(DrainageRate(soil, 100).rate, 0.31) << "the second crossing lies beyond 100 ft";
}

TEST(DrainSpacing, RefusesInputsItCannotWorkFrom) {
    struct Case {
        const char* name;
        void (*change)(DrainedSoil&);
        SpacingProblem problem;
        double dc = 0.375;
    };
    const Case cases[] = {
        {"K 0", [](DrainedSoil& s) { s.kAbove = 0; }, SpacingProblem::ConductivityNotAboveZero},
        {"K infinite", [](DrainedSoil& s) { s.kAbove = Deep; },
         SpacingProblem::ConductivityNotAboveZero},
        {"K below negative", [](DrainedSoil& s) { s.kBelow = -1; },
         SpacingProblem::ConductivityBelowNotAboveZero},
        {"radius 0", [](DrainedSoil& s) { s.drainRadius = 0; }, SpacingProblem::RadiusNotAboveZero},
        {"rate 0", [](DrainedSoil&) {}, SpacingProblem::RateNotAboveZero, 0},
        {"rate NaN", [](DrainedSoil&) {}, SpacingProblem::RateNotAboveZero, std::nan("")},
        {"water table above the surface", [](DrainedSoil& s) { s.waterTable = -0.5; },
         SpacingProblem::WaterTableAboveSurface},
        {"water table at the drains", [](DrainedSoil& s) { s.waterTable = 3.5; },
         SpacingProblem::WaterTableNotAboveDrains},
        {"water table below the drains", [](DrainedSoil& s) { s.waterTable = 4; },
         SpacingProblem::WaterTableNotAboveDrains},
        {"barrier at the drains", [](DrainedSoil& s) { s.barrierDepth = 3.5; },
         SpacingProblem::BarrierNotBelowDrains},
        {"barrier above the drains", [](DrainedSoil& s) { s.barrierDepth = 2; },
         SpacingProblem::BarrierNotBelowDrains},
        // 0.6 in is 0.05 ft, the depth of the layer.
        {"radius reaching the barrier",
         [](DrainedSoil& s) {
             s.barrierDepth = 3.55;
             s.drainRadius = 0.6;
         },
         SpacingProblem::RadiusNotBelowLayer},
        {"ellipse with a deep barrier",
         [](DrainedSoil& s) {
             s.method = SpacingMethod::Ellipse;
             s.barrierDepth = Deep;
         },
         SpacingProblem::NoBarrier},
        // Even 4 radii (0.067 ft) apart the soil drains only about 1.5 x 10^5
        // in/day (the separate model).
        {"a rate no spacing drains", [](DrainedSoil&) {}, SpacingProblem::NoSpacing, 1e8},
        // 4 K1 h^2 alone, 4 x 24 x 10^10 x 6.25 / 10^-6, is (2.4 x 10^9 ft)^2:
        // wider than a whole-foot count holds.
        {"wider than can be counted",
         [](DrainedSoil& s) {
             s.kAbove = 1e10;
             s.kBelow = 1e10;
         },
         SpacingProblem::NoSpacing, 1e-6},
        // Drains 10^4 in/day only 0.25 ft apart (the separate model).
        {"less than a foot apart", [](DrainedSoil&) {}, SpacingProblem::NoSpacing, 1e4},
    };
    for (const Case& c : cases) {
        DrainedSoil soil = Field();
        c.change(soil);
        try {
            SolveSpacing(soil, c.dc);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const SpacingFailure& failure) {
            EXPECT_EQ(failure.problem(), c.problem) << c.name << ": " << failure.what();
        }
    }
    for (double spacing : {0.0, -10.0, Deep}) {
        try {
            DrainageRate(Field(), spacing);
            ADD_FAILURE() << spacing << ": no failure";
        } catch (const SpacingFailure& failure) {
            EXPECT_EQ(failure.problem(), SpacingProblem::SpacingNotAboveZero);
        }
    }
    // Three radii apart, where Moody's d has its pole and a deep barrier leaves
    // it no cap.
    DrainedSoil deep = Field();
    deep.barrierDepth = Deep;
    try {
        DrainageRate(deep, 0.05);
        ADD_FAILURE() << "no failure at the pole";
    } catch (const SpacingFailure& failure) {
        EXPECT_EQ(failure.problem(), SpacingProblem::SpacingTooNarrow);
    }
    // Narrower than the drain itself (0.0001 ft against its 0.2-inch radius),
    // where d is finite and the rate would be some 10^11 in/day: refused as
    // the solve refuses it, below 4 radii; 4 radii apart is answered.
    try {
        DrainageRate(Field(), 0.0001);
        ADD_FAILURE() << "no failure narrower than the drain";
    } catch (const SpacingFailure& failure) {
        EXPECT_EQ(failure.problem(), SpacingProblem::SpacingTooNarrow);
    }
    EXPECT_TRUE(std::isfinite(DrainageRate(Field(), 4 * (0.2 / 12)).rate));
}

} // namespace
