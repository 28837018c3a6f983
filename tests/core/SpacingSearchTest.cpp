// The spacing search over many soils, held to what a spacing means rather than
// to figures: at the spacing solved the soil drains the design rate, at every
// narrower spacing it drains more (the first crossing, the safe one), and at
// the whole foot it still drains enough. Moody's two forms meet at D / 0.3;
// soils whose answer lies on the wide side, and rates just either side of the
// rate at the meeting point, go through the search of the wide form.
#include "core/DrainSpacing.hpp"
#include "core/EquivalentDepth.hpp"
#include "core/SpacingFailure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

using namespace drainage;

namespace {

std::string Described(const DrainedSoil& soil, double dc) {
    std::ostringstream text;
    text.precision(17);
    text << "K " << soil.kAbove << "/" << soil.kBelow << " in/hr, drains " << soil.drainDepth
         << " ft, water table " << soil.waterTable << " ft, barrier " << soil.barrierDepth
         << " ft, radius " << soil.drainRadius << " in, "
         << (soil.depthMethod == DepthMethod::Series ? "series" : "Moody") << ", dc " << dc;
    return text.str();
}

// Whether the answer is the first spacing at which the soil drains dc; a
// message saying where it is not.
::testing::AssertionResult IsFirstCrossing(const DrainedSoil& soil, double dc,
                                           const SpacingAnswer& answer) {
    const double L = answer.spacing;
    const double rate = DrainageRate(soil, L).rate;
    // A root, or the step where Moody's forms meet if the rate steps down
    // across dc there.
    const bool step = rate < dc && DrainageRate(soil, std::nextafter(L, 0)).rate > dc;
    if (!(std::fabs(rate - dc) <= 1e-9 * dc) && !step) {
        return ::testing::AssertionFailure() << "drains " << rate << " at " << L << " ft";
    }
    // Narrower spacings, from 4 drain radii up to just short of the answer.
    const double narrowest = 4 * soil.drainRadius / 12;
    for (int i = 0; i < 300; ++i) {
        const double at = narrowest * std::pow(L * (1 - 1e-7) / narrowest, i / 299.0);
        if (at >= L) {
            break;
        }
        if (!(DrainageRate(soil, at).rate > dc)) {
            return ::testing::AssertionFailure()
                   << "already drains only " << DrainageRate(soil, at).rate << " at " << at
                   << " ft, short of the answer " << L << " ft";
        }
    }
    if (!(answer.wholeFeet <= L && answer.wholeFeet + 2 > L &&
          DrainageRate(soil, answer.wholeFeet).rate >= dc)) {
        return ::testing::AssertionFailure() << "whole feet " << answer.wholeFeet << " for " << L;
    }
    return ::testing::AssertionSuccess();
}

TEST(SpacingSearch, EachSoilGetsTheFirstSpacingThatDrainsTheRate) {
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) {
        return low * std::pow(high / low, unit(random));
    };
    int solved = 0;
    int wide = 0;
    for (int i = 0; i < 1500; ++i) {
        DrainedSoil soil;
        soil.kAbove = between(0.02, 20);
        soil.kBelow = i % 3 == 0 ? soil.kAbove : between(0.02, 20);
        soil.waterTable = between(0.2, 3);
        soil.drainDepth = soil.waterTable + between(0.3, 6);
        soil.barrierDepth = i % 7 == 0 ? std::numeric_limits<double>::infinity()
                                       : soil.drainDepth + between(0.5, 80);
        soil.drainRadius = between(0.05, 3);
        soil.depthMethod = i % 4 == 0 ? DepthMethod::Series : DepthMethod::Moody;
        const double dc = between(0.05, 3);
        try {
            const SpacingAnswer answer = SolveSpacing(soil, dc);
            ASSERT_TRUE(IsFirstCrossing(soil, dc, answer)) << Described(soil, dc);
            ++solved;
            const double D = soil.barrierDepth - soil.drainDepth;
            wide += std::isfinite(D) && answer.spacing > MoodyFormsMeet(D) &&
                    soil.depthMethod == DepthMethod::Moody;
        } catch (const SpacingFailure& failure) {
            // Only a soil that drains too little even at the narrowest spacing,
            // or would need laterals closer than a foot, has no answer.
            ASSERT_EQ(failure.problem(), SpacingProblem::NoSpacing) << Described(soil, dc);
            ASSERT_LT(DrainageRate(soil, 2).rate, dc) << Described(soil, dc) << failure.what();
        }
    }
    // The table reaches both forms, most soils having an answer.
    EXPECT_GT(solved, 1000);
    EXPECT_GT(wide, 100);
}

// A barrier so close below the drains (more than one drain radius, less than
// 1.2) that Moody's forms, meeting at D / 0.3, meet short of the narrowest
// spacing tried, 4 drain radii: the wide form alone holds from there, and the
// answer is still the first crossing.
TEST(SpacingSearch, ABarrierJustBelowTheDrains) {
    for (const double radius : {0.5, 3.0, 6.0}) { // inches
        for (const double share : {1.001, 1.1, 1.19}) {
            DrainedSoil soil;
            soil.kAbove = 1;
            soil.kBelow = 0.5;
            soil.waterTable = 1;
            soil.drainDepth = 3.5;
            soil.drainRadius = radius;
            soil.barrierDepth = soil.drainDepth + share * radius / 12;
            ASSERT_LT(MoodyFormsMeet(soil.barrierDepth - soil.drainDepth), 4 * radius / 12);
            // Rates of everyday soils, and, where it is a foot or more, those at
            // spacings just past the narrowest, where a search begun anywhere
            // else would land.
            std::vector<double> rates = {0.1, 0.375, 1.0};
            const double narrowest = 4 * radius / 12;
            if (narrowest >= 1) {
                rates.push_back(DrainageRate(soil, 1.1 * narrowest).rate);
                rates.push_back(DrainageRate(soil, 1.5 * narrowest).rate);
            }
            for (const double dc : rates) {
                const SpacingAnswer answer = SolveSpacing(soil, dc);
                EXPECT_TRUE(IsFirstCrossing(soil, dc, answer)) << Described(soil, dc);
            }
        }
    }
}

// For a few barrier depths, the rate just short of the meeting point (the
// narrow form's) and at it (the wide form's), and rates between and beyond:
// the answer is the first crossing from either side.
TEST(SpacingSearch, RatesEitherSideOfTheMeetingPoint) {
    for (const double D : {2.0, 6.5, 30.0, 120.0}) {
        DrainedSoil soil;
        soil.kAbove = 1;
        soil.kBelow = 1;
        soil.waterTable = 1;
        soil.drainDepth = 3.5;
        soil.barrierDepth = soil.drainDepth + D;
        soil.drainRadius = 0.2;
        const double meet = MoodyFormsMeet(D);
        const double narrowSide = DrainageRate(soil, std::nextafter(meet, 0)).rate;
        const double wideSide = DrainageRate(soil, meet).rate;
        for (const double dc : {narrowSide * 1.01, narrowSide, std::nextafter(narrowSide, 0.0),
                                (narrowSide + wideSide) / 2, wideSide,
                                std::nextafter(wideSide, 0.0), wideSide * 0.99, wideSide * 0.5}) {
            const SpacingAnswer answer = SolveSpacing(soil, dc);
            EXPECT_TRUE(IsFirstCrossing(soil, dc, answer)) << Described(soil, dc);
            // Clearly below both of them, the answer lies at or past the meeting point.
            if (dc < std::min(narrowSide, wideSide) * (1 - 1e-6)) {
                EXPECT_GE(answer.spacing, meet) << Described(soil, dc);
            }
            if (dc > std::max(narrowSide, wideSide) * (1 + 1e-6)) {
                EXPECT_LE(answer.spacing, meet) << Described(soil, dc);
            }
        }
    }
}

} // namespace
