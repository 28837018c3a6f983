#pragma once

#include "core/CalculationFailure.hpp"

#include <optional>
#include <ostream>

namespace drainage {

// Names the cause in test messages.
inline void PrintTo(FailureCause cause, std::ostream* out) {
    switch (cause) {
    case FailureCause::DivisionByZero:
        *out << "division by zero";
        return;
    case FailureCause::InvalidOperation:
        *out << "invalid operation";
        return;
    case FailureCause::Overflow:
        *out << "overflow";
        return;
    case FailureCause::NegativeRoot:
        *out << "root of a negative number";
        return;
    case FailureCause::OutOfRange:
        *out << "out of range";
        return;
    case FailureCause::NotAboveZero:
        *out << "input not above zero";
        return;
    }
    *out << "cause " << static_cast<int>(cause);
}

} // namespace drainage

// The cause of the CalculationFailure that running step raises; none when it
// runs to the end. Any other exception passes on and fails the test.
template <typename Step> std::optional<drainage::FailureCause> RaisedCause(Step&& step) {
    try {
        step();
    } catch (const drainage::CalculationFailure& failure) {
        return failure.cause();
    }
    return std::nullopt;
}
