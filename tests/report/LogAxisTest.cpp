#include "report/LogAxis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using drainage::report::LogAxis;

namespace {

struct PositionCase {
    double value;
    double position;
};

// Two decades, 0.01 to 1, from x = 100 to x = 300: 100 units a decade.
TEST(LogAxis, PlacesEachValueByItsLogarithm) {
    const LogAxis axis(-2, 0, 100, 300);
    const PositionCase cases[] = {
        {0.01, 100},
        {0.1, 200},
        {1, 300},
        // log10(0.05) = -1.30103: 69.897 units into the first decade.
        {0.05, 169.897},
        // sqrt(10) times a decade lies half way through it.
        {0.1 * std::sqrt(10.0), 250},
    };
    for (const PositionCase& c : cases) {
        EXPECT_NEAR(axis.Position(c.value), c.position, 1e-3) << c.value;
        EXPECT_NEAR(axis.Value(c.position), c.value, c.value * 1e-5) << c.position;
    }
}

// A vertical axis grows upward: its larger values lie at smaller y.
TEST(LogAxis, RunsEitherWayAlongItsLine) {
    const LogAxis axis(2, 5, 400, 100); // 100 to 100,000, 100 units a decade
    EXPECT_DOUBLE_EQ(axis.Position(100), 400);
    EXPECT_DOUBLE_EQ(axis.Position(100000), 100);
    EXPECT_NEAR(axis.Position(2000), 400 - 100 * (1 + std::log10(2.0)), 1e-9);
}

struct SpanCase {
    double least;
    double most;
    double low;
    double high;
};

// The data fill the axis: it ends at the nearest steps of 1, 2 and 5 outside them.
TEST(LogAxis, SpansTheStepsThatHoldTheValues) {
    const SpanCase cases[] = {
        {0.05, 1.0, 0.05, 1},       // the standard grades, each end a step itself
        {480, 116090, 200, 200000}, // the standard table's lengths
        {10, 10, 5, 20},            // one value, a step itself, gets a step either side
        {3, 7, 2, 10},
        {0.0157, 43.4, 0.01, 50}, // a network's runs and its largest pipe
        // Within the rounding slack of a step, to its very edge (this value less
        // a billionth of itself is 2 exactly), a value counts as the step: the
        // axis ends at 2, not at the next step, 5.
        {1, 2.000000002, 1, 2},
    };
    for (const SpanCase& c : cases) {
        const LogAxis axis = LogAxis::Spanning(c.least, c.most, 0, 1);
        EXPECT_DOUBLE_EQ(axis.Low(), c.low) << c.least << " to " << c.most;
        EXPECT_DOUBLE_EQ(axis.High(), c.high) << c.least << " to " << c.most;
        EXPECT_TRUE(axis.Holds(c.least) && axis.Holds(c.most));
    }
}

TEST(LogAxis, GridLinesAtDecadesAndTicksBetween) {
    const LogAxis axis(-2, 0, 0, 1);
    const std::vector<double> decades = axis.Decades();
    ASSERT_EQ(decades.size(), 3u);
    EXPECT_DOUBLE_EQ(decades[0], 0.01);
    EXPECT_DOUBLE_EQ(decades[2], 1);
    // 2 to 9 in each of the two decades, none at a decade itself.
    const std::vector<double> ticks = axis.MinorTicks();
    ASSERT_EQ(ticks.size(), 16u);
    EXPECT_DOUBLE_EQ(ticks.front(), 0.02);
    EXPECT_DOUBLE_EQ(ticks[7], 0.09);
    EXPECT_DOUBLE_EQ(ticks[8], 0.2);
    EXPECT_DOUBLE_EQ(ticks.back(), 0.9);
    const std::vector<double> halves = axis.HalfDecadeTicks();
    ASSERT_EQ(halves.size(), 4u);
    EXPECT_DOUBLE_EQ(halves[1], 0.05);
    EXPECT_DOUBLE_EQ(halves[2], 0.2);
    EXPECT_DOUBLE_EQ(LogAxis(2, 5, 400, 100).DecadeLength(), 100);
}

struct EndsCase {
    double least;
    double most;
    std::vector<double> ends; // the ends that are not decades, which get labels of their own
};

// An axis labels its decades; an end between decades is labelled too, low or high.
TEST(LogAxis, LabelsEachEndThatIsNotADecade) {
    const EndsCase cases[] = {
        {0.05, 1.0, {0.05}},  // 0.05 to 1: the top is a decade
        {3, 40, {2, 50}},     // 2 to 50: neither end is
        {0.0157, 43.4, {50}}, // 0.01 to 50: only the top
        {0.012, 0.09, {}},    // 0.01 to 0.1: both are decades
        {480, 116090, {200, 200000}},
    };
    for (const EndsCase& c : cases) {
        const std::vector<double> ends = LogAxis::Spanning(c.least, c.most, 0, 1).Ends();
        ASSERT_EQ(ends.size(), c.ends.size()) << c.least << " to " << c.most;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_DOUBLE_EQ(ends[i], c.ends[i]) << c.least << " to " << c.most;
        }
    }
}

TEST(LogAxis, LabelsDecadesAsPlainNumbers) {
    const std::pair<double, const char*> cases[] = {
        {0.01, "0.01"},    {0.05, "0.05"}, {1, "1"},          {5000, "5000"},
        {50000, "50,000"}, {1000, "1000"}, {10000, "10,000"}, {1000000, "1,000,000"},
    };
    for (const auto& [decade, label] : cases) {
        EXPECT_EQ(LogAxis::DecadeLabel(decade), label);
    }
}

} // namespace
