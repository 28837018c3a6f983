#pragma once

#include <stdexcept>

namespace drainage {

// What went wrong in a calculation, by kind of fault.
enum class FailureCause {
    // A finite number divided by zero, or zero to a negative power: a pole.
    DivisionByZero,
    // An operation with no defined result from operands that are numbers:
    // 0 / 0, an infinity times 0, infinity less infinity, the sine of an infinity.
    InvalidOperation,
    // A finite result too large for its width, in 64-bit arithmetic or when
    // narrowing to 32 bits.
    Overflow,
    // A root of a negative number, as a square root or as a negative base to a
    // fractional power: both have no real value, and both arise where a length
    // or a rate that cannot be negative has become so.
    NegativeRoot,
    // A number that does not fit the integer it is converted to: a rounding to
    // 16 or 32 bits, or a count of 10-foot steps turned back into feet.
    OutOfRange,
    // An input that only makes sense above zero was not: a drainage coefficient,
    // spacing or roughness that is negative or beyond the 32-bit range (zero
    // fails where it is divided by), or a drained area below zero or infinite.
    // Worked through, they would give a negative length, or a zero one that
    // looks like an answer.
    NotAboveZero,
};

// Raised by any arithmetic or conversion fault of a calculation. Only the
// Calculate command catches it; it reports every cause with one warning.
class CalculationFailure : public std::runtime_error {
public:
    CalculationFailure(FailureCause cause, const char* what)
        : std::runtime_error(what), cause_(cause) {}

    FailureCause cause() const noexcept { return cause_; }

private:
    FailureCause cause_;
};

} // namespace drainage
