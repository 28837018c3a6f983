#include "core/SiltedSection.hpp"

#include "core/WatchedArithmetic.hpp"

#include <cmath>

namespace drainage {

using namespace watched;

double Arccos(const float& x) {
    if (x == 1) {
        return 0.0;
    }
    const double h = ArcTangentOfOne;
    // 1 - x*x in 32-bit steps: these roundings are part of the result.
    const float m = Narrow(Mul(-x, x));
    const float t = Narrow(Add(m, 1.0));
    const double r = Sqrt(t);
    const double q = Div(-x, r);
    return Add(ArcTangent(q), Mul(2.0, h));
}

float PipeArea(const float& a, const float& b, const float& pi, const float& Theta,
               double sinTheta) {
    const double u = Mul(Div(Sub(a, Mul(2.0, b)), 4.0), a);
    const double v = Mul(u, sinTheta);
    const double w = Div(Mul(Mul(Sub(pi, Theta), a), a), 4.0);
    return Narrow(Add(v, w));
}

double WP(const float& a, const float& /*b*/, const float& pi, const float& Theta,
          double sinTheta) {
    return Add(Mul(Sub(pi, Theta), a), Mul(a, sinTheta));
}

} // namespace drainage
