/*
 * Turns a job's soil and drainage rate into a drain spacing. WorkSpacing converts a metric job's
 * inputs to US units, fills a DrainedSoil and hands it to SpacingOf, which solves and then gives
 * the spacing and depth in the job's own units. A SpacingFailure or CalculationFailure on the way
 * leaves as a JobError that points to a key of the job file and, where it is known, to its line.
 */
#include "job/JobSpacing.hpp"

#include "core/CalculationFailure.hpp"
#include "core/MetricUnits.hpp"
#include "core/SpacingFailure.hpp"
#include "job/JobError.hpp"

#include <string>

namespace drainage::job {

namespace {

// The key of the job file a problem of the soil lies in, and what is wrong.
std::pair<std::string, std::string> ProblemKey(const SpacingFailure& failure) {
    switch (failure.problem()) {
    case SpacingProblem::ConductivityNotAboveZero:
        return {"soil.k", "[soil] k must be above 0"};
    case SpacingProblem::ConductivityBelowNotAboveZero:
        return {"soil.k_below", "[soil] k_below must be above 0"};
    case SpacingProblem::RateNotAboveZero:
        return {"design.dc", "[design] dc must be above 0"};
    case SpacingProblem::RadiusNotAboveZero:
        return {"soil.drain_radius", "[soil] drain_radius must be above 0"};
    case SpacingProblem::WaterTableAboveSurface:
        return {"soil.water_table",
                "[soil] water_table must not be above the surface (0 or more below it)"};
    case SpacingProblem::WaterTableNotAboveDrains:
        return {"soil.water_table", "[soil] water_table must be above drain_depth"};
    case SpacingProblem::BarrierNotBelowDrains:
        return {"soil.barrier_depth", "[soil] barrier_depth must be below drain_depth"};
    case SpacingProblem::RadiusNotBelowLayer:
        return {"soil.drain_radius", "[soil] drain_radius must be below the depth of the layer "
                                     "under the drains (barrier_depth less drain_depth)"};
    case SpacingProblem::NoBarrier:
        return {"soil.barrier_depth", "[soil] method \"ellipse\" needs barrier_depth"};
    // These three share the return after the switch, which points to soil.k and carries the
    // failure's own text, as no message of their own is set here.
    case SpacingProblem::SpacingNotAboveZero:
    case SpacingProblem::SpacingTooNarrow:
    case SpacingProblem::NoSpacing:
        break;
    }
    return {"soil.k", std::string("[soil] no spacing found for [design] dc: ") + failure.what()};
}

std::string At(const Job& job, const std::string& key) {
    const auto found = job.keyLines.find(key);
    return job.fileName + (found != job.keyLines.end() ? ":" + std::to_string(found->second) : "");
}

} // namespace

JobSpacing WorkSpacing(const Job& job) {
    // The job must have its soil set: value() stands outside the try below, so its exception would
    // not become a JobError.
    const JobSoil& s = job.soil.value();
    const bool metric = job.units == UnitSystem::Si;
    const auto us = [metric](Quantity quantity, double value) {
        return metric ? ToUs(quantity, value) : value;
    };
    DrainedSoil soil;
    soil.method = s.method;
    soil.depthMethod = s.equivalentDepth;
    soil.kAbove = us(Quantity::Conductivity, s.k);
    // Without k_below the lower layer takes kAbove, which is already converted and so must not
    // pass through us a second time.
    soil.kBelow = s.kBelow ? us(Quantity::Conductivity, *s.kBelow) : soil.kAbove;
    soil.drainDepth = us(Quantity::Length, s.drainDepth);
    soil.waterTable = us(Quantity::Length, s.waterTable);
    if (s.barrierDepth) {
        soil.barrierDepth = us(Quantity::Length, *s.barrierDepth);
    }
    // Only Hooghoudt is given a radius here, a missing one as 0; for another method the field
    // keeps its default.
    if (s.method == SpacingMethod::Hooghoudt) {
        soil.drainRadius = us(Quantity::Diameter, s.drainRadius.value_or(0));
    }
    const double dc = us(Quantity::DepthPerDay, job.design.dc.value_or(0));
    try {
        return SpacingOf(soil, dc, job.units);
    } catch (const SpacingFailure& failure) {
        const auto [key, what] = ProblemKey(failure);
        throw JobError(At(job, key) + ": " + what);
    } catch (const CalculationFailure& failure) {
        throw JobError(At(job, "soil.k") +
                       ": the spacing cannot be worked out from [soil]: " + failure.what());
    }
}

JobSpacing SpacingOf(const DrainedSoil& soil, double dc, UnitSystem units) {
    const bool metric = units == UnitSystem::Si;
    JobSpacing result;
    result.soil = soil;
    result.dc = dc;
    result.answer = SolveSpacing(soil, dc);
    if (metric) {
        const MetricSpacingAnswer spacing = MetricSpacing(soil, result.answer);
        result.spacing = spacing.metres;
        result.depth = spacing.depth;
    } else {
        result.spacing = result.answer.wholeFeet;
        result.depth = result.answer.depth;
    }
    // Taken from the spacing in the job's units rather than from wholeFeet, so that a metric job's
    // feet agree with the metres it reports.
    result.spacingFeet =
        static_cast<float>(metric ? ToUs(Quantity::Length, result.spacing) : result.spacing);
    return result;
}

} // namespace drainage::job
