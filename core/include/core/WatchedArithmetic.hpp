#pragma once

#include "core/CalculationFailure.hpp"
#include "core/RoundedSquareRoot.hpp"

#include <cmath>
#include <initializer_list>

// Arithmetic whose floating-point faults raise CalculationFailure.
//
// A fault is what IEEE 754 would flag as division by zero, invalid operation or
// overflow: a NaN made from operands that are numbers, or an infinity made from
// finite operands. Infinity arithmetic that IEEE does not flag (an infinity times
// a finite number, a finite number over an infinity) goes on quietly, and
// underflow is not a fault. The square root of a negative number and a negative
// base to a fractional power, which IEEE counts as invalid, are caught before
// the operation and reported as a root of a negative number. The checks look at
// operands and results only, so they hold at every optimisation level, unlike
// reading the floating-point status flags, which the compiler is free to move
// or fold away.
namespace drainage::watched {

// An infinity made from finite operands is an overflow unless the caller names
// the pole it comes from.
inline double Checked(double result, std::initializer_list<double> operands,
                      FailureCause infinityCause = FailureCause::Overflow) {
    // A finite result is no fault whatever the operands were, so only an infinite
    // or NaN result needs them looked at.
    if (std::isfinite(result)) [[likely]] {
        return result;
    }
    bool allFinite = true;
    bool anyNaN = false;
    for (double operand : operands) {
        allFinite = allFinite && std::isfinite(operand);
        anyNaN = anyNaN || std::isnan(operand);
    }
    if (std::isnan(result) && !anyNaN) {
        throw CalculationFailure(FailureCause::InvalidOperation,
                                 "invalid floating-point operation");
    }
    if (std::isinf(result) && allFinite) {
        throw CalculationFailure(infinityCause, infinityCause == FailureCause::DivisionByZero
                                                    ? "floating-point division by zero"
                                                    : "floating-point overflow");
    }
    return result;
}

inline double Add(double x, double y) {
    return Checked(x + y, {x, y});
}
inline double Sub(double x, double y) {
    return Checked(x - y, {x, y});
}
inline double Mul(double x, double y) {
    return Checked(x * y, {x, y});
}
inline double Div(double x, double y) {
    return Checked(x / y, {x, y}, y == 0 ? FailureCause::DivisionByZero : FailureCause::Overflow);
}

// Rounds to the nearest 32-bit float; a finite value beyond its range overflows.
inline float Narrow(double x) {
    const float narrowed = static_cast<float>(x);
    Checked(narrowed, {x});
    return narrowed;
}

inline double Sqrt(double x) {
    if (x < 0) {
        throw CalculationFailure(FailureCause::NegativeRoot, "square root of a negative number");
    }
    return Checked(RoundedSquareRoot(x), {x});
}

// A negative base to a fractional power has no real value; that holds for a
// negative infinity too, which IEEE pow would quietly turn into +infinity.
inline double Power(double base, double exponent) {
    if (base < 0 && std::trunc(exponent) != exponent) {
        throw CalculationFailure(FailureCause::NegativeRoot, "negative base to a fractional power");
    }
    // The power 0.5 is the square root, rounded once here; a library pow misses
    // it by a unit now and then. Adding +0 gives the +0 that pow gives for -0.
    if (exponent == 0.5) {
        return Checked(RoundedSquareRoot(base) + 0.0, {base, exponent});
    }
    // Zero to a negative power is a pole, like a division by zero.
    return Checked(std::pow(base, exponent), {base, exponent},
                   base == 0 && exponent < 0 ? FailureCause::DivisionByZero
                                             : FailureCause::Overflow);
}

inline double Sine(double x) {
    return Checked(std::sin(x), {x});
}

inline double ArcTangent(double x) {
    return Checked(std::atan(x), {x});
}

} // namespace drainage::watched
