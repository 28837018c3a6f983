#pragma once

#include "core/WatchedArithmetic.hpp"

#include <numbers>

// Geometry of a circular pipe whose bottom is filled with sediment up to a
// horizontal chord. The section parameters are 32-bit:
//   a      inside diameter, feet
//   b      sediment depth above the lowest point of the wall, feet
//   pi     the 32-bit float nearest pi
//   Theta  half-angle at the centre between the downward vertical and the
//          radius to an end of the sediment chord, radians
// Every step runs at the width written, so the results are the same to the bit
// on every build. Faults raise CalculationFailure.
//
// The three steps are placed inline, with their floats passed by value, in the
// steps of every capacity: a call costs them a tenth of their instructions.
namespace drainage {

// atan(1), the 64-bit float nearest pi/4, held as a constant: a library's atan
// need not round it exactly, a constant is the same on every build.
inline constexpr double ArcTangentOfOne = std::numbers::pi / 4;

// Inverse cosine as atan(-x / sqrt(1 - x*x)) + pi/2, with 1 - x*x formed in
// 32-bit steps; 0 for exactly 1. Fails for -1 (division by a zero root) and for
// values outside [-1, 1] (root of a negative number).
inline double Arccos(float x) {
    using namespace watched;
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

// Flow area above the sediment, square feet, given sinTheta, the watched sine
// of Theta (taken once by a caller that needs the perimeter too): the circle
// less the sediment segment, (pi - Theta) a^2 / 4 + a (a - 2b) sin(Theta) / 4.
inline float PipeArea(float a, float b, float pi, float Theta, double sinTheta) {
    using namespace watched;
    const double u = Mul(Div(Sub(a, Mul(2.0, b)), 4.0), a);
    const double v = Mul(u, sinTheta);
    const double w = Div(Mul(Mul(Sub(pi, Theta), a), a), 4.0);
    return Narrow(Add(v, w));
}

// Wetted perimeter, feet, given sinTheta as above: the wall arc above the chord
// plus the chord itself, (pi - Theta) a + a sin(Theta). b plays no part.
inline double WP(float a, float /*b*/, float pi, float Theta, double sinTheta) {
    using namespace watched;
    return Add(Mul(Sub(pi, Theta), a), Mul(a, sinTheta));
}

} // namespace drainage
