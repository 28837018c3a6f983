#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

namespace drainage {

// A root of f between low and high, where f(low) and f(high) are of opposite
// signs (or one of them is 0), by Brent's method: inverse quadratic or secant
// steps while they close in fast enough, bisection otherwise, so that it never
// takes many more evaluations than bisection would. Once Brent's tolerance is
// met the bracket is bisected on until its ends are neighbouring doubles, and
// of the two the end where |f| is smaller is returned: the root to full
// precision, with no fixed count of rounds. f must be continuous between the
// ends for the result to be a root; at a step where f changes sign, the step
// is found instead. Only +, -, * and / are used, so the result has the same
// bits wherever f does.
//
// Raises std::domain_error when f(low) and f(high) have the same sign, or
// either is not a number.
template <typename Function> double BracketedRoot(Function&& f, double low, double high) {
    double a = low;
    double b = high;
    double fa = f(a);
    double fb = f(b);
    if (std::isnan(fa) || std::isnan(fb) || (fa > 0 && fb > 0) || (fa < 0 && fb < 0)) {
        throw std::domain_error("the ends do not bracket a root");
    }
    if (fa == 0) {
        return a;
    }
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    constexpr double smallest = std::numeric_limits<double>::min();
    double c = a;
    double fc = fa;
    double step = b - a;
    double lastStep = step;
    while (fb != 0) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            step = lastStep = b - a;
        }
        // b is the best end so far, c the other end of the bracket.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = 2 * epsilon * std::fabs(b) + smallest;
        const double half = 0.5 * (c - b);
        if (std::fabs(half) <= tolerance) {
            break;
        }
        if (std::fabs(lastStep) < tolerance || std::fabs(fa) <= std::fabs(fb)) {
            step = lastStep = half;
        } else {
            double p;
            double q;
            const double s = fb / fa;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            const double earlier = lastStep;
            lastStep = step;
            // Interpolate only where the step falls well inside the bracket and
            // shrinks faster than bisection would.
            if (2 * p < 3 * half * q - std::fabs(tolerance * q) &&
                p < std::fabs(0.5 * earlier * q)) {
                step = p / q;
            } else {
                step = lastStep = half;
            }
        }
        a = b;
        fa = fb;
        b += std::fabs(step) > tolerance ? step : (half > 0 ? tolerance : -tolerance);
        fb = f(b);
    }
    if (fb == 0) {
        return b;
    }
    // Brent's tolerance leaves a bracket of a few units in the last place;
    // bisect it down to two neighbouring doubles.
    for (;;) {
        const double middle = b + 0.5 * (c - b);
        if (middle == b || middle == c) {
            break;
        }
        const double fm = f(middle);
        if (fm == 0) {
            return middle;
        }
        if ((fm > 0) == (fb > 0)) {
            b = middle;
            fb = fm;
        } else {
            c = middle;
            fc = fm;
        }
    }
    return std::fabs(fc) < std::fabs(fb) ? c : b;
}

} // namespace drainage
