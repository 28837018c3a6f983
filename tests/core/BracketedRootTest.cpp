#include "core/BracketedRoot.hpp"
#include "FloatCompare.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace drainage;

namespace {

// Each root is known in closed form; the solver must land on it, or on its
// neighbour where f's own rounding leaves the sign change a unit off.
TEST(BracketedRoot, FindsTheRootToFullPrecision) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double low, high, root;
    };
    const Case cases[] = {
        {"x^2 - 2", [](double x) { return x * x - 2; }, 0, 2, std::sqrt(2.0)},
        {"bracket given high to low", [](double x) { return x * x - 2; }, 2, 0, std::sqrt(2.0)},
        {"x^3 - 3", [](double x) { return x * x * x - 3; }, 1, 10, std::cbrt(3.0)},
        {"e^x - 10", [](double x) { return std::exp(x) - 10; }, -5, 50, std::log(10.0)},
        {"flat near its root, (x - 1)^9", [](double x) { return std::pow(x - 1, 9); }, -3, 4.5, 1},
        {"1/x - 7: steep at the low end", [](double x) { return 1 / x - 7; }, 1e-6, 1e6, 1.0 / 7},
        {"tiny scale", [](double x) { return x - 3e-300; }, 0, 1e-299, 3e-300},
        {"huge scale", [](double x) { return x / 1e300 - 2; }, 1e299, 1e301, 2e300},
        {"cos x - x", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607},
    };
    for (const Case& c : cases) {
        const double found = BracketedRoot(c.f, c.low, c.high);
        EXPECT_LE(DoubleStepsApart(found, c.root), 1) << c.name << ": " << found;
    }
}

// At a step where f changes sign the two ends close in on the step itself, and
// a root at either end is returned as it is.
TEST(BracketedRoot, FindsAStepAndARootAtAnEnd) {
    const auto step = [](double x) { return x < 0.7 ? 1.0 : -2.0; };
    EXPECT_LE(DoubleStepsApart(BracketedRoot(step, 0, 100), 0.7), 1);
    const auto line = [](double x) { return 5 - x; };
    EXPECT_EQ(BracketedRoot(line, 5, 9), 5);
    EXPECT_EQ(BracketedRoot(line, 1, 5), 5);
}

TEST(BracketedRoot, RefusesEndsThatDoNotBracketARoot) {
    const auto square = [](double x) { return x * x + 1; };
    EXPECT_THROW(BracketedRoot(square, -1, 1), std::domain_error);
    const auto notANumber = [](double x) { return x < 0 ? std::nan("") : -1.0; };
    EXPECT_THROW(BracketedRoot(notANumber, -1, 1), std::domain_error);
}

} // namespace
