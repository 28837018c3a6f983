#include "core/EquivalentDepth.hpp"

#include "core/PortableLogarithm.hpp"
#include "core/WatchedArithmetic.hpp"

#include <cmath>
#include <limits>

namespace drainage {

using namespace watched;

namespace {

constexpr double Pi = 0x1.921fb54442d18p1;
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double MoodyLimit = 0.3;

// pi L / (8 denominator), and an unbounded d where the denominator has
// reached its pole or passed it.
double DepthOverDenominator(double L, double denominator) {
    return denominator > 0 ? Div(Mul(Pi, L), Mul(8, denominator)) : Infinity;
}

// F(x) of the series, x = 2 pi D / L: the closed form for x <= 0.5, where the
// series converges slowly, and the sum over odd n above it until a term no
// longer changes the sum. e^(-2nx) is built up by powers of e^(-2x), one
// exponential a sum.
double SeriesF(double x) {
    if (x <= 0.5) {
        return Add(Div(Pi * Pi, Mul(4, x)), NaturalLog(Div(x, 2 * Pi)));
    }
    const double step = Exponential(-2 * x);
    const double stepSquared = step * step;
    double e = step;
    double sum = 0;
    for (int n = 1;; n += 2) {
        const double term = Div(4 * e, n * (1 - e));
        if (sum + term == sum) {
            return sum;
        }
        sum += term;
        e *= stepSquared;
    }
}

} // namespace

double MoodyFormsMeet(double D) {
    return Div(D, MoodyLimit);
}

double MoodyNarrowSpacingDepth(double L, double r0) {
    return DepthOverDenominator(L, Sub(NaturalLog(Div(L, r0)), 1.15));
}

double MoodyWideSpacingDepth(double D, double L, double r0) {
    const double u = Div(D, L);
    const double alpha = Add(Sub(3.55, Mul(1.6, u)), Mul(2, Mul(u, u)));
    const double c = Mul(Div(8, Pi), NaturalLog(Div(D, r0)));
    return Div(D, Add(1, Mul(u, Sub(c, alpha))));
}

double SeriesDepth(double D, double L, double r0) {
    const double F = std::isinf(D) ? 0 : SeriesF(Div(Mul(2 * Pi, D), L));
    return DepthOverDenominator(L, Add(NaturalLog(Div(L, Mul(Pi, r0))), F));
}

double EquivalentDepth(DepthMethod method, double D, double L, double r0) {
    double d;
    if (method == DepthMethod::Series) {
        d = SeriesDepth(D, L, r0);
    } else if (std::isinf(D) || L < MoodyFormsMeet(D)) {
        d = MoodyNarrowSpacingDepth(L, r0);
    } else {
        d = MoodyWideSpacingDepth(D, L, r0);
    }
    return d < D ? d : D;
}

} // namespace drainage
