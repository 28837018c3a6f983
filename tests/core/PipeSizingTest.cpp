#include "core/PipeSizing.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"
#include "core/LateralLength.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace drainage;

namespace {

// The expected figures of this file come from a separate model of the steps,
// kept out of the tree: the section and Manning's equation in Python, every
// 32-bit quantity rounded by packing it into an IEEE single, and the grade
// search as a plain scan of every step from 0.01 % up. The hand figures in
// the comments check the model: Q = 1.486 / n A R^(2/3) S^(1/2), with A =
// pi D^2 / 4 and R = D / 4 for a pipe with no sediment.

struct CapacityCase {
    const char* what;
    LaidPipe pipe;
    double diameter;
    float n;
    double Q;
    double velocity;
};

TEST(PipeCapacity, FlowingFullAboveTheSedimentForEachMaterial) {
    const CapacityCase cases[] = {
        // The window's start values: Q 0.0171252069 ft3/s as the length is worked with.
        {"3 in plastic", {.slope = 0.05}, 3, 0.015f, 0.017125206942539065, 0.34887184134797877},
        // Sediment takes area and radius: 20 % of a 3 in pipe leaves 80 % of Q.
        {"3 in plastic, 20 % sediment",
         {.slope = 0.05, .sediment = 20},
         3,
         0.015f,
         0.013628177989562295,
         0.32372199969128629},
        // By hand: 99.07 x 0.3491 x 0.3029 x 0.03162 = 0.3312.
        {"8 in plastic", {.slope = 0.1}, 8, 0.015f, 0.33118256579454641, 0.94876811001407557},
        {"10 in plastic takes 0.017",
         {.slope = 0.1},
         10,
         0.017f,
         0.52982989727389151,
         0.97142452497094045},
        {"15 in plastic takes 0.02, 10 % sediment",
         {.slope = 0.2, .sediment = 10},
         15,
         0.02f,
         1.7337953312742753,
         1.4903892968261607},
        {"6 in tile",
         {.material = Material::ClayConcreteTile, .slope = 0.2},
         6,
         0.013f,
         0.25093449551312119,
         1.2779988557383386},
        {"12 in smooth wall, 10 % sediment",
         {.material = Material::SmoothWall, .slope = 0.5, .sediment = 10},
         12,
         0.011f,
         2.7490232779547767,
         3.6923285639297831},
        {"4 in other at n 0.02",
         {.material = Material::Other, .otherN = 0.02, .slope = 0.3},
         4,
         0.02f,
         0.067755209690411447,
         0.7764174673549511},
    };
    for (const CapacityCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeCapacity capacity = CapacityOf(c.pipe, c.diameter);
        EXPECT_EQ(capacity.n, c.n);
        EXPECT_TRUE(MatchesPrinted(capacity.Q, c.Q, 15));
        EXPECT_TRUE(MatchesPrinted(capacity.velocity, c.velocity, 15));
    }
}

// The capacity is the one the length is worked from, to the bit.
TEST(PipeCapacity, IsTheCapacityOfTheLengthSteps) {
    const CapacitySteps k = CapacityLengthSteps("0.375", "100", "0.017", "10", "0.3", "27");
    const PipeCapacity capacity = CapacityOf({.slope = 0.3, .sediment = 27}, 10);
    EXPECT_EQ(capacity.Q, k.Q);
    EXPECT_EQ(capacity.A, k.A);
}

struct FlowCase {
    const char* what;
    double flow;
    double expected;
};

TEST(DesignFlow, LateralsAndMains) {
    const FlowCase cases[] = {
        // 0.375 in/day = 0.03125 ft in 86,400 s, over 100 ft x 1,300 ft.
        {"lateral 1,300 ft at 100 ft", LateralDesignFlow(0.375f, 100, 1300), 0.047019675933749991},
        // 0.03125 / 86,400 x 20 x 43,560 = 0.315104 ft3/s.
        {"main draining 20 acres", MainDesignFlow(0.375f, 20), 0.31510416671909991},
        {"a lateral of no length", LateralDesignFlow(0.375f, 100, 0), 0},
    };
    for (const FlowCase& c : cases) {
        EXPECT_TRUE(MatchesPrinted(c.flow, c.expected, 15)) << c.what;
    }
}

TEST(DesignFlow, ALateralOfItsCapacityLengthUsesAllOfItsCapacity) {
    struct Case {
        const char* sediment;
        double slope;
    };
    for (const Case c : {Case{"0", 0.05}, Case{"20", 0.05}, Case{"0", 0.3}}) {
        SCOPED_TRACE(c.sediment);
        const CapacitySteps k =
            CapacityLengthSteps("0.375", "100", "0.015", "3", std::to_string(c.slope), c.sediment);
        const double flow = LateralDesignFlow(k.DC, k.spacing, k.L);
        EXPECT_EQ(CapacityUsedPercent(flow, k.Q), 100.0f);
        EXPECT_TRUE(Carries(flow, k.Q));
    }
    // The window's maximum is stepped up to 480 ft: 480 / 473.4777 of it.
    const CapacitySteps k = CapacityLengthSteps("0.375", "100", "0.015", "3", "0.05", "0");
    const double flow = LateralDesignFlow(k.DC, k.spacing, 480);
    EXPECT_TRUE(WithinOneFloatUlp(CapacityUsedPercent(flow, k.Q), 101.377525));
    EXPECT_FALSE(Carries(flow, k.Q));
}

TEST(DesignFlow, RefusesWhatTheLengthRefuses) {
    EXPECT_EQ(RaisedCause([] { LateralDesignFlow(0, 100, 10); }), FailureCause::NotAboveZero);
    EXPECT_EQ(RaisedCause([] { LateralDesignFlow(0.375f, 0, 10); }), FailureCause::NotAboveZero);
    EXPECT_EQ(RaisedCause([] { LateralDesignFlow(0.375f, 100, -1); }), FailureCause::NotAboveZero);
    EXPECT_EQ(RaisedCause([] { MainDesignFlow(-0.375f, 1); }), FailureCause::NotAboveZero);
    EXPECT_EQ(RaisedCause([] { MainDesignFlow(0.375f, 1.0 / 0.0); }), FailureCause::NotAboveZero);
}

struct ShareCase {
    double flow;
    double capacity;
    float share;
    bool carries;
    std::int32_t parallel;
};

TEST(CapacityShare, ShareFitAndPipesSideBySide) {
    const ShareCase cases[] = {
        {0, 0.5, 0, true, 1},
        {0.25, 0.5, 50, true, 1},
        {0.5, 0.5, 100, true, 1},
        {0.5000001, 0.5, 100.00002f, false, 2},
        // Exactly twice: two pipes, not three.
        {1, 0.5, 200, false, 2},
        {1.25, 0.5, 250, false, 3},
        {0.3, 0.1, 300, false, 3},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.flow);
        EXPECT_EQ(CapacityUsedPercent(c.flow, c.capacity), c.share);
        EXPECT_EQ(Carries(c.flow, c.capacity), c.carries);
        EXPECT_EQ(ParallelCount(c.flow, c.capacity), c.parallel);
    }
    EXPECT_EQ(RaisedCause([] { CapacityUsedPercent(1, 0); }), FailureCause::DivisionByZero);
    EXPECT_EQ(RaisedCause([] { CapacityUsedPercent(1e30, 1e-10); }), FailureCause::Overflow);
    EXPECT_EQ(RaisedCause([] { ParallelCount(1e10, 1); }), FailureCause::OutOfRange);
}

TEST(Sizing, SmallestDiameterParallelPipesAndVelocity) {
    const LaidPipe plastic{.slope = 0.1};
    // 20 acres at 3/8 in/day, 0.3151 ft3/s at 0.1 %: 6 in carries 0.1538
    // (by hand 99.07 x 0.1963 x 0.25 x 0.03162), 8 in 0.3312.
    const SizingAnswer eight = SizePipe(plastic, SizingDiameters, MainDesignFlow(0.375f, 20));
    EXPECT_EQ(eight.pipe.diameter, 8);
    EXPECT_EQ(eight.verdict, SizingVerdict::Fits);
    EXPECT_TRUE(
        WithinOneFloatUlp(eight.capacityUsed, 0.31510416671909991 * 100 / 0.33118256579454641));
    EXPECT_EQ(eight.parallelCount, 1);
    // The same at a velocity it does not reach: still 8 in, reported slow.
    EXPECT_EQ(SizePipe(plastic, SizingDiameters, MainDesignFlow(0.375f, 20), 1.0).verdict,
              SizingVerdict::BelowMinimumVelocity);
    // Only 3 to 6 in listed: the largest, and how many of it side by side.
    const std::vector<double> small = {3, 4, 5, 6};
    const SizingAnswer none = SizePipe(plastic, small, MainDesignFlow(0.375f, 20));
    EXPECT_EQ(none.verdict, SizingVerdict::NoDiameterCarries);
    EXPECT_EQ(none.pipe.diameter, 6);
    EXPECT_EQ(none.parallelCount, 3); // 0.3151 / 0.1538 = 2.05
    EXPECT_EQ(VerdictText(none.verdict), "no listed diameter carries it");
}

TEST(Sizing, ALevelPipeCarriesNothing) {
    try {
        SizePipe({.slope = 0}, SizingDiameters, 0.1);
        ADD_FAILURE() << "a level pipe was sized";
    } catch (const CalculationFailure& failure) {
        EXPECT_EQ(failure.cause(), FailureCause::NotAboveZero);
        EXPECT_STREQ(failure.what(), "slope must be above 0");
    }
    EXPECT_EQ(RaisedCause([] { CheckPipe({.slope = -1}, 6, 0.1); }), FailureCause::NotAboveZero);
}

TEST(Sizing, CheckOfAPlannedLine) {
    const CapacitySteps k = CapacityLengthSteps("0.375", "100", "0.015", "3", "0.05", "0");
    const LaidPipe pipe{.slope = 0.05};
    const SizingAnswer fits = CheckPipe(pipe, 3, LateralDesignFlow(0.375f, 100, 470));
    EXPECT_EQ(fits.verdict, SizingVerdict::Fits);
    EXPECT_EQ(VerdictText(fits.verdict, true), "fits");
    const SizingAnswer over = CheckPipe(pipe, 3, LateralDesignFlow(0.375f, 100, 480));
    EXPECT_EQ(over.verdict, SizingVerdict::OverCapacity);
    EXPECT_EQ(over.parallelCount, 2);
    EXPECT_EQ(over.pipe.Q, k.Q);
}

struct SlopeCase {
    const char* what;
    LaidPipe pipe;
    double diameter;
    double flow;
    std::optional<double> minVelocity;
    std::optional<std::int32_t> steps;
};

TEST(MinimumSlope, LeastGradeInHundredthsOfAPercent) {
    const double lateral = LateralDesignFlow(0.375f, 100, 1300);
    const SlopeCase cases[] = {
        {"6 in for a 1,300 ft lateral: the least step", {}, 6, lateral, {}, 1},
        {"and at 1 ft/s", {}, 6, lateral, 1.0, 17},
        {"4 in", {}, 4, lateral, {}, 9},
        {"3 in", {}, 3, lateral, {}, 38},
        {"3 in, 20 % sediment", {.sediment = 20}, 3, lateral, {}, 60},
        {"4 in main of 5 acres", {}, 4, MainDesignFlow(0.375f, 5), {}, 23},
        {"3 in main of 100 acres: none up to 100 %", {}, 3, MainDesignFlow(0.375f, 100), {}, {}},
        {"a velocity no grade reaches", {}, 6, lateral, 1000.0, {}},
    };
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MinimumSlopeSteps(c.pipe, c.diameter, c.flow, c.minVelocity), c.steps);
    }
    const SizingAnswer found = FindMinimumSlope({}, 3, lateral);
    EXPECT_EQ(found.slopeSteps, 38);
    EXPECT_TRUE(MatchesPrinted(found.pipe.Q, 0.047210936753950543, 15));
    EXPECT_EQ(FindMinimumSlope({}, 3, MainDesignFlow(0.375f, 100)).verdict,
              SizingVerdict::NoGradeCarries);
}

} // namespace
