#pragma once

#include <stdexcept>

namespace drainage {

// Why a drain spacing cannot be worked out from the soil and drain inputs.
enum class SpacingProblem {
    ConductivityNotAboveZero,      // above the drains, or for the ellipse its one K
    ConductivityBelowNotAboveZero, // below the drains
    RateNotAboveZero,              // the drainage coefficient
    RadiusNotAboveZero,
    SpacingNotAboveZero, // a planned spacing to check
    WaterTableAboveSurface,
    WaterTableNotAboveDrains,
    BarrierNotBelowDrains,
    RadiusNotBelowLayer, // the drain's radius reaches the barrier
    NoBarrier,           // the ellipse equation needs the barrier's depth
    SpacingTooNarrow,    // a planned spacing at the pole of the equivalent depth
    NoSpacing,           // the solve finds no spacing; what() says why
};

// Raised for inputs from which no spacing or drainage rate can be worked out.
// what() is a sentence for the designer.
class SpacingFailure : public std::runtime_error {
public:
    SpacingFailure(SpacingProblem problem, const char* what)
        : std::runtime_error(what), problem_(problem) {}

    SpacingProblem problem() const noexcept { return problem_; }

private:
    SpacingProblem problem_;
};

} // namespace drainage
