#pragma once

#include "core/EquivalentDepth.hpp"

#include <cstdint>
#include <limits>
#include <optional>

namespace drainage {

// The equation a spacing comes from.
enum class SpacingMethod {
    // Hooghoudt's steady state: q L^2 = 8 K2 d h + 4 K1 h^2.
    Hooghoudt,
    // The ellipse equation: L^2 = 4 K (m^2 + 2 a m) / q, with m = h and a the
    // depth of the barrier below the drains; no radial resistance, one K.
    Ellipse,
};

// The soil and the drains of a field, in the units of US practice.
struct DrainedSoil {
    double kAbove = 0;     // hydraulic conductivity above the drains (the ellipse's K), inch/hour
    double kBelow = 0;     // hydraulic conductivity below the drains, inch/hour
    double drainDepth = 0; // the drains below the surface, foot
    double waterTable = 0; // the target depth of the midway water table, foot
    double barrierDepth = std::numeric_limits<double>::infinity(); // restrictive layer, foot;
                                                                   // infinity: a deep barrier
    double drainRadius = 0; // the drain's effective radius, inch (not read by the ellipse)
    SpacingMethod method = SpacingMethod::Hooghoudt;
    DepthMethod depthMethod = DepthMethod::Moody;
};

// A spacing worked out for a drainage coefficient.
struct SpacingAnswer {
    double spacing = 0;          // as solved, foot
    std::int32_t wholeFeet = 0;  // rounded down to a whole foot, at which the soil still drains
    std::optional<double> depth; // Hooghoudt's d at the whole-foot spacing, foot
    double waterTableHeight = 0; // h, foot
};

// What a planned spacing drains.
struct RateAnswer {
    double rate = 0;             // inch/day
    std::optional<double> depth; // Hooghoudt's d at the spacing, foot
};

// The spacing at which the soil drains `dc` (inch/day). Hooghoudt's d depends
// on the spacing, so the equation is solved for it by a bracketing search from
// narrow spacings upward; where Moody's formulas meet, d steps up on the wide
// side and the rate can reach dc twice, and the first crossing (the narrower,
// safe spacing) is taken. Raises SpacingFailure for inputs it cannot work from
// and CalculationFailure for an arithmetic fault.
SpacingAnswer SolveSpacing(const DrainedSoil& soil, double dc);

// The drainage rate (inch/day) laterals `spacing` feet apart achieve, with d at
// that spacing. Raises as SolveSpacing does.
RateAnswer DrainageRate(const DrainedSoil& soil, double spacing);

// A spacing solved for in metric units: the answer's spacing rounded down to a
// whole half metre (SafeSpacingMetres), and Hooghoudt's d (foot) at that
// spacing rather than at the whole foot.
struct MetricSpacingAnswer {
    double metres = 0;
    std::optional<double> depth;
};
MetricSpacingAnswer MetricSpacing(const DrainedSoil& soil, const SpacingAnswer& answer);

} // namespace drainage
