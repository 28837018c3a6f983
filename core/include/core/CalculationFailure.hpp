#pragma once

#include <stdexcept>

namespace drainage {

// Raised by any arithmetic or conversion fault of a calculation. Only the
// Calculate command catches it; it reports every cause with one warning.
class CalculationFailure : public std::runtime_error {
public:
    explicit CalculationFailure(const char* what) : std::runtime_error(what) {}
};

} // namespace drainage
