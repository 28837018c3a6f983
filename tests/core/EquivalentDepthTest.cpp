#include "core/EquivalentDepth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace drainage;

namespace {

constexpr double Deep = std::numeric_limits<double>::infinity();

// Hooghoudt's table of d for a drain of radius 0.1 m, as drainage manuals
// print it (to 0.01 m). Each cell is also what a separate model of Moody's
// formulas (a few lines of Python) gives when rounded to 0.01 m, and lies
// within 3 % of the series summed to convergence.
TEST(EquivalentDepth, MoodyFollowsHooghoudtsTableWithinTwoPercent) {
    struct Cell {
        double L, D, d; // m
    };
    const Cell table[] = {
        {50, 1, 0.96},  {50, 2, 1.72},  {50, 3, 2.29},  {50, 4, 2.71},
        {100, 1, 0.98}, {100, 2, 1.85}, {100, 3, 2.60}, {100, 4, 3.24},
        {150, 1, 0.99}, {150, 2, 1.90}, {150, 3, 2.72}, {150, 4, 3.46},
    };
    for (const Cell& c : table) {
        const double d = EquivalentDepth(DepthMethod::Moody, c.D, c.L, 0.1);
        EXPECT_NEAR(d, c.d, 0.02 * c.d) << "L " << c.L << " m, D " << c.D << " m";
    }
}

// Against the separate Python model to 12 digits: each method's forms, the
// series both below and above x = 2 pi D / L = 0.5, the deep barrier's limits,
// the cap at D and the pole a few radii out.
TEST(EquivalentDepth, EachFormAndLimitAsTheSeparateModelGivesIt) {
    struct Case {
        const char* name;
        DepthMethod method;
        double D, L, r0, d;
    };
    const Case cases[] = {
        {"Moody, D/L <= 0.3", DepthMethod::Moody, 4, 50, 0.1, 2.708727147101108},
        {"Moody, D/L small", DepthMethod::Moody, 1, 150, 0.1, 0.984742643219857},
        {"Moody, D/L > 0.3", DepthMethod::Moody, 3, 8, 0.1, 0.9720194196069138},
        {"Moody, deep barrier", DepthMethod::Moody, Deep, 100, 0.1, 6.820350339171519},
        {"series, x > 0.5 summed", DepthMethod::Series, 4, 50, 0.1, 2.63454299390969},
        {"series, x far above 0.5", DepthMethod::Series, 30, 40, 0.1, 3.240721471805122},
        {"series, x < 0.5 closed form", DepthMethod::Series, 1, 150, 0.1, 0.9807225637455032},
        {"series, x = 0.126", DepthMethod::Series, 2, 100, 0.1, 1.8277011879772198},
        {"series, x = 0.94", DepthMethod::Series, 3, 20, 0.1, 1.611269900339354},
        {"series, deep barrier", DepthMethod::Series, Deep, 100, 0.1, 6.814113333018925},
        // D / r0 = 3: the formula gives 0.3065, more than the layer holds.
        {"Moody capped at D", DepthMethod::Moody, 0.3, 10, 0.1, 0.3},
        {"Moody at its pole: D", DepthMethod::Moody, 1, 0.3, 0.1, 1},
        {"series at its pole: D", DepthMethod::Series, 1, 0.3, 0.1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EquivalentDepth(c.method, c.D, c.L, c.r0), c.d, 1e-12 * c.d) << c.name;
    }
    EXPECT_TRUE(std::isinf(EquivalentDepth(DepthMethod::Moody, Deep, 0.3, 0.1)));
    EXPECT_TRUE(std::isinf(EquivalentDepth(DepthMethod::Series, Deep, 0.3, 0.1)));
}

// Where Moody's forms meet, d steps up on the wide side, by about 1 % for
// D / r0 = 10 (worked by hand: 0.5605 against 0.5555 at L = 10/3 m).
TEST(EquivalentDepth, MoodyStepsUpWhereItsFormsMeet) {
    const double meet = MoodyFormsMeet(1);
    EXPECT_DOUBLE_EQ(meet, 1 / 0.3);
    const double narrow = EquivalentDepth(DepthMethod::Moody, 1, std::nextafter(meet, 0), 0.1);
    const double wide = EquivalentDepth(DepthMethod::Moody, 1, meet, 0.1);
    EXPECT_NEAR(narrow, 0.5554698827830271, 1e-9);
    EXPECT_NEAR(wide, 0.560523840417124, 1e-12);
    EXPECT_NEAR(wide / narrow - 1, 0.0091, 0.0001);
}

} // namespace
