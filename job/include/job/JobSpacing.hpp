#pragma once

#include "core/DrainSpacing.hpp"
#include "job/Job.hpp"

#include <optional>

namespace drainage::job {

// The laterals' spacing worked out from the job's [soil] at its drainage
// coefficient, as the spacing command works it out and rounds it.
struct JobSpacing {
    DrainedSoil soil; // in US units, as worked
    double dc = 0;    // inch/day
    SpacingAnswer answer;
    // The laterals' spacing in the job's units: the whole foot below the
    // spacing solved for, or in metric units the half metre below it.
    double spacing = 0;
    std::optional<double> depth; // Hooghoudt's d at that spacing, foot
    // The same spacing in feet, as a lateral's spacing cell reaches the network.
    float spacingFeet = 0;
};

// The spacing of a soil (US units) at a drainage coefficient (inch/day),
// rounded for `units`. Raises SpacingFailure and CalculationFailure as
// SolveSpacing does: for the spacing command, which names its own options.
JobSpacing SpacingOf(const DrainedSoil& soil, double dc, UnitSystem units);

// Raises JobError naming the job file, the line and the key the soil cannot be
// worked out from ("north80.toml:9: [soil] water_table must be above
// drain_depth"). Only for a job with [soil] and a drainage coefficient.
JobSpacing WorkSpacing(const Job& job);

} // namespace drainage::job
