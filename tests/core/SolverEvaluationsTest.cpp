// How much work the bracketing solver does for its root: never many more
// evaluations than plain bisection down to neighbouring doubles, and far fewer
// where f is smooth; and where f is flat or changes form, a root all the same.
#include "core/BracketedRoot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace drainage;

namespace {

// The evaluations plain bisection takes from low..high to two neighbouring
// doubles: the measure the solver is held to.
int BisectionEvaluations(const std::function<double(double)>& f, double low, double high) {
    int count = 2;
    double flow = f(low);
    f(high);
    for (;;) {
        const double middle = low + 0.5 * (high - low);
        if (middle == low || middle == high) {
            return count;
        }
        const double fm = f(middle);
        ++count;
        if (fm == 0) {
            return count;
        }
        if ((fm > 0) == (flow > 0)) {
            low = middle;
            flow = fm;
        } else {
            high = middle;
        }
    }
}

// Whether x is a root to full precision: f is 0 there, or changes sign between
// x and one of its neighbours.
bool SignChangesAt(const std::function<double(double)>& f, double x) {
    const double here = f(x);
    if (here == 0) {
        return true;
    }
    for (const double beside : {std::nextafter(x, -INFINITY), std::nextafter(x, INFINITY)}) {
        const double there = f(beside);
        if (there == 0 || (there > 0) != (here > 0)) {
            return true;
        }
    }
    return false;
}

TEST(SolverEvaluations, FewerThanBisectionWhereSmoothAndNoMoreThanItAnywhere) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double low, high;
        bool smooth; // a simple root of a smooth f: superlinear steps
    };
    const Case cases[] = {
        {"x^2 - 2", [](double x) { return x * x - 2; }, 0, 2, true},
        {"x^3 - x - 1", [](double x) { return x * x * x - x - 1; }, 1, 2, true},
        {"x^5 - 32 over a wide bracket", [](double x) { return x * x * x * x * x - 32; }, 0, 1000,
         true},
        {"1 - x, falling", [](double x) { return 1 - x; }, 0, 5, true},
        {"a line through a root near 0", [](double x) { return x - 1e-300; }, -1, 1, true},
        {"a line far out", [](double x) { return x - 3e300; }, 0, 1e301, true},
        {"(x - 0.3)^7: flat at its root",
         [](double x) {
             const double t = x - 0.3;
             return t * t * t * t * t * t * t;
         },
         -1, 2, false},
        {"flat at -1, then rising from 5.3", [](double x) { return x < 5.3 ? -1.0 : x - 5.3; }, 0,
         10, false},
        {"a step at 2", [](double x) { return x < 2 ? -1.0 : 1.0; }, 0, 10, false},
        {"one form below 3 and another above, meeting in a jump across 0",
         [](double x) { return x < 3 ? x - 3.5 : 2 * x - 5.9; }, 0, 10, false},
        {"a kink at the root", [](double x) { return x < 0.3 ? 100 * (x - 0.3) : x - 0.3; }, 0, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int evaluations = 0;
        const auto counted = [&](double x) {
            ++evaluations;
            return c.f(x);
        };
        const double root = BracketedRoot(counted, c.low, c.high);
        EXPECT_TRUE(SignChangesAt(c.f, root)) << root;
        const int bisection = BisectionEvaluations(c.f, c.low, c.high);
        // Brent's method bisects whenever interpolation has not halved the
        // bracket over the last two steps, so it takes at most about three
        // evaluations for each halving bisection would make.
        EXPECT_LE(evaluations, 3 * bisection) << "bisection takes " << bisection;
        if (c.smooth) {
            EXPECT_LE(evaluations, bisection / 2) << "bisection takes " << bisection;
        }
    }
}

// Of the two neighbouring doubles the sign change lies between, the one where
// |f| is smaller; exactly the root where f has one there.
TEST(SolverEvaluations, GivesTheNeighbourNearerTheRoot) {
    // f(x) = x - r with r between two doubles, a third of the way from a.
    const double a = 1.0;
    const double b = std::nextafter(1.0, 2.0);
    const double r = a + (b - a) / 3; // rounds to a
    const auto nearA = [&](double x) { return (x - a) * 3 - (b - a); };
    EXPECT_EQ(BracketedRoot(nearA, 0, 2), a) << r;
    const auto nearB = [&](double x) { return (x - a) * 3 - 2 * (b - a); };
    EXPECT_EQ(BracketedRoot(nearB, 0, 2), b);
    // Exact roots, at an end and inside.
    const auto line = [](double x) { return x - 0.75; };
    EXPECT_EQ(BracketedRoot(line, 0.75, 4), 0.75);
    EXPECT_EQ(BracketedRoot(line, -4, 0.75), 0.75);
    EXPECT_EQ(BracketedRoot(line, 0, 1), 0.75);
}

} // namespace
