// The portable logarithm and exponential against this machine's library over
// each stretch where the code takes a path of its own: subnormals (scaled up
// first), either side of sqrt(1/2) (where m is halved), near 1, around each
// power of two, up to the largest double; and for e^x both ends of the
// exponent's range, where 2^k is built in two halves.
#include "FloatCompare.hpp"
#include "core/PortableLogarithm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace drainage;

namespace {

// The library rounds within a unit; ours is held within two of it.
constexpr std::int64_t Ulps = 2;

TEST(LogarithmBranches, NaturalLogOnEachStretch) {
    std::mt19937_64 random(24);
    const auto sweep = [&](const char* name, double from, double to) {
        // Evenly in the logarithm of x across the stretch, and its two ends.
        std::uniform_real_distribution<double> t(0, 1);
        for (int i = 0; i < 4000; ++i) {
            const double x = i == 0 ? from : i == 1 ? to : from * std::pow(to / from, t(random));
            ASSERT_LE(DoubleStepsApart(NaturalLog(x), std::log(x)), Ulps) << name << ": ln " << x;
        }
    };
    sweep("the smallest subnormals", 0x1p-1074, 0x1p-1060);
    sweep("subnormals", 0x1p-1060, 0x1p-1022);
    sweep("the first normals", 0x1p-1022, 0x1p-1000);
    sweep("below sqrt(1/2)", 0.6, 0x1.6a09e667f3bccp-1);
    sweep("above sqrt(1/2)", 0x1.6a09e667f3bcep-1, 0.8);
    sweep("just below 1", 1 - 0x1p-20, 1 - 0x1p-53);
    sweep("just above 1", 1 + 0x1p-52, 1 + 0x1p-20);
    sweep("around sqrt 2", 1.35, 1.5);
    sweep("the largest doubles", 0x1p1000, std::numeric_limits<double>::max());
    // Every power of two and its neighbours: m at 1 and at either end.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY),
                               p * 0x1.6a09e667f3bcdp-1, p * 0x1.6a09e667f3bcdp0}) {
            if (x > 0 && std::isfinite(x)) {
                ASSERT_LE(DoubleStepsApart(NaturalLog(x), std::log(x)), Ulps) << "ln " << x;
            }
        }
    }
}

TEST(LogarithmBranches, ExponentialOnEachStretch) {
    std::mt19937_64 random(24);
    const auto sweep = [&](const char* name, double from, double to) {
        std::uniform_real_distribution<double> t(from, to);
        for (int i = 0; i < 4000; ++i) {
            const double x = i == 0 ? from : i == 1 ? to : t(random);
            ASSERT_LE(DoubleStepsApart(Exponential(x), std::exp(x)), Ulps) << name << ": exp " << x;
        }
    };
    sweep("the lowest exponents", -708, -700);
    sweep("near 0", -1e-3, 1e-3);
    sweep("half of ln 2 either side", -0.35, 0.35);
    sweep("moderate", -50, 50);
    // k reaches 1024 from about 709.436: 2^k taken as 2^1023 x 2.
    sweep("the highest exponents, k 1023", 708.5, 709.43);
    sweep("the highest exponents, k 1024", 709.44, 709.78);
    // Each k at the point where the reduction rounds to it, and either side.
    for (int k = -1021; k <= 1024; ++k) {
        const double middle = (k - 0.5) * 0.6931471805599453;
        for (const double x : {middle, std::nextafter(middle, -INFINITY),
                               std::nextafter(middle, INFINITY), k * 0.6931471805599453}) {
            if (x >= -708 && x <= 709.78) {
                ASSERT_LE(DoubleStepsApart(Exponential(x), std::exp(x)), Ulps) << "exp " << x;
            }
        }
    }
    // The largest result, just short of the overflow.
    EXPECT_LE(DoubleStepsApart(Exponential(709.78), std::exp(709.78)), Ulps);
    EXPECT_GT(Exponential(709.78), 0x1p1023);
}

} // namespace
