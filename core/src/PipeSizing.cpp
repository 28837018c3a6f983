#include "core/PipeSizing.hpp"

#include "core/CalculationFailure.hpp"
#include "core/FlowUnits.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/WatchedArithmetic.hpp"

#include <algorithm>
#include <cmath>

namespace drainage {

using namespace watched;

namespace {

[[noreturn]] void RaiseNotAboveZero(const char* what) {
    throw CalculationFailure(FailureCause::NotAboveZero, what);
}

void RequireAboveZero(double value) {
    if (!(value > 0) || std::isinf(value)) {
        RaiseNotAboveZero("input must be a finite number above zero");
    }
}

void RequireNotNegative(double value) {
    if (!(value >= 0) || std::isinf(value)) {
        RaiseNotAboveZero("input must be a finite number not below zero");
    }
}

// A level pipe carries nothing, so there is no size or share to give for it.
void RequireSlopeAboveZero(const LaidPipe& pipe) {
    if (!(pipe.slope > 0)) {
        RaiseNotAboveZero(LevelPipeFailure.data());
    }
    RequireAboveZero(pipe.slope);
}

// The verdict of a pipe that carries the flow: the velocity checked.
SizingVerdict CarriedVerdict(const PipeCapacity& pipe, std::optional<double> minVelocity) {
    return minVelocity && pipe.velocity < *minVelocity ? SizingVerdict::BelowMinimumVelocity
                                                       : SizingVerdict::Fits;
}

SizingAnswer Answer(const PipeCapacity& pipe, double designFlow) {
    SizingAnswer answer;
    answer.pipe = pipe;
    answer.designFlow = designFlow;
    answer.capacityUsed = CapacityUsedPercent(designFlow, pipe.Q);
    answer.parallelCount = ParallelCount(designFlow, pipe.Q);
    return answer;
}

} // namespace

float ManningN(const LaidPipe& pipe, double diameter) {
    if (pipe.material == Material::CorrugatedPlastic) {
        return Roughness(static_cast<float>(diameter));
    }
    if (pipe.material == Material::Other) {
        return static_cast<float>(pipe.otherN);
    }
    // The n the window writes in its box for the material, read as it reads it.
    return static_cast<float>(TextToNumber(RoughnessText(pipe.material, {})));
}

PipeCapacity CapacityOf(const LaidPipe& pipe, double diameter) {
    const float n = ManningN(pipe, diameter);
    const CapacitySteps k = FullFlowSteps(n, diameter, pipe.slope, pipe.sediment);
    PipeCapacity capacity;
    capacity.diameter = diameter;
    capacity.n = k.n;
    capacity.A = k.A;
    capacity.Q = k.Q;
    capacity.velocity = k.A > 0 ? Div(k.Q, k.A) : 0.0;
    return capacity;
}

double LateralDesignFlow(float DC, float spacing, double length) {
    RequireAboveZero(DC);
    RequireAboveZero(spacing);
    RequireNotNegative(length);
    return Mul(DrainageWaterPerFoot(DC, spacing), length);
}

double MainDesignFlow(float DC, double acres) {
    RequireAboveZero(DC);
    RequireNotNegative(acres);
    return Mul(Mul(Mul(FeetPerSecondPerInchPerDay, DC), acres), SquareFeetPerAcre);
}

float CapacityUsedPercent(double designFlow, double capacity) {
    return Narrow(Div(Mul(designFlow, 100.0), capacity));
}

bool Carries(double designFlow, double capacity) {
    return CapacityUsedPercent(designFlow, capacity) <= 100.0f;
}

std::int32_t ParallelCount(double designFlow, double capacity) {
    // The share is a float, so share / 100 is an exact whole number exactly
    // when the share is a whole multiple of 100: ceil never rounds up a flow
    // that k pipes carry exactly.
    const double pipes = std::ceil(Div(CapacityUsedPercent(designFlow, capacity), 100.0));
    if (pipes > INT32_MAX) {
        throw CalculationFailure(FailureCause::OutOfRange, "parallel count out of range");
    }
    return pipes < 1 ? 1 : static_cast<std::int32_t>(pipes);
}

SizedPipe SmallestCarrying(const LaidPipe& pipe, std::span<const double> diameters,
                           double designFlow) {
    SizedPipe sized;
    for (const double diameter : diameters) {
        sized.pipe = CapacityOf(pipe, diameter);
        if (Carries(designFlow, sized.pipe.Q)) {
            sized.carried = true;
            break;
        }
    }
    return sized;
}

double SlopeOfSteps(std::int32_t steps) {
    // Both are whole numbers well inside 2^53, so the one division rounds as
    // the text of the slope is read.
    return static_cast<double>(steps) / SlopeStepsPerPercent;
}

std::optional<std::int32_t> MinimumSlopeSteps(const LaidPipe& pipe, double diameter,
                                              double designFlow,
                                              std::optional<double> minVelocity) {
    LaidPipe laid = pipe;
    const auto enough = [&](std::int32_t steps) {
        laid.slope = SlopeOfSteps(steps);
        const PipeCapacity capacity = CapacityOf(laid, diameter);
        return Carries(designFlow, capacity.Q) &&
               (!minVelocity || capacity.velocity >= *minVelocity);
    };
    // The capacity and the velocity grow with the grade (the 32-bit slope
    // never falls as the steps rise, and its root times the same section
    // never falls either), so the least grade is found by halving the range
    // rather than trying every step.
    if (!enough(MaxSlopeSteps)) {
        return std::nullopt;
    }
    std::int32_t low = 0; // not enough (or no grade at all)
    std::int32_t high = MaxSlopeSteps;
    while (high - low > 1) {
        const std::int32_t middle = low + (high - low) / 2;
        if (enough(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return high;
}

std::string_view VerdictText(SizingVerdict verdict, bool asCheck) {
    switch (verdict) {
    case SizingVerdict::Fits:
        break;
    case SizingVerdict::OverCapacity:
        return "over capacity";
    case SizingVerdict::NoDiameterCarries:
        return "no listed diameter carries it";
    case SizingVerdict::NoGradeCarries:
        return "no grade up to 100 % carries it";
    case SizingVerdict::BelowMinimumVelocity:
        return "below minimum velocity";
    }
    return asCheck ? "fits" : "ok";
}

SizingAnswer SizePipe(const LaidPipe& pipe, std::span<const double> diameters, double designFlow,
                      std::optional<double> minVelocity) {
    RequireSlopeAboveZero(pipe);
    const SizedPipe sized = SmallestCarrying(pipe, diameters, designFlow);
    SizingAnswer answer = Answer(sized.pipe, designFlow);
    answer.verdict =
        sized.carried ? CarriedVerdict(sized.pipe, minVelocity) : SizingVerdict::NoDiameterCarries;
    return answer;
}

SizingAnswer CheckPipe(const LaidPipe& pipe, double diameter, double designFlow,
                       std::optional<double> minVelocity) {
    RequireSlopeAboveZero(pipe);
    const PipeCapacity capacity = CapacityOf(pipe, diameter);
    SizingAnswer answer = Answer(capacity, designFlow);
    answer.verdict = Carries(designFlow, capacity.Q) ? CarriedVerdict(capacity, minVelocity)
                                                     : SizingVerdict::OverCapacity;
    return answer;
}

SizingAnswer FindMinimumSlope(const LaidPipe& pipe, double diameter, double designFlow,
                              std::optional<double> minVelocity) {
    const std::optional<std::int32_t> steps =
        MinimumSlopeSteps(pipe, diameter, designFlow, minVelocity);
    LaidPipe laid = pipe;
    laid.slope = SlopeOfSteps(steps.value_or(MaxSlopeSteps));
    SizingAnswer answer = Answer(CapacityOf(laid, diameter), designFlow);
    answer.slopeSteps = steps;
    answer.verdict = steps ? SizingVerdict::Fits : SizingVerdict::NoGradeCarries;
    return answer;
}

std::vector<double> ListedDiameters(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return {SizingDiameters.begin(), SizingDiameters.end()};
    }
    std::vector<double> diameters;
    for (const std::string& text : texts) {
        diameters.push_back(TextToNumber(text));
    }
    // Smallest first, whatever order the list was typed in.
    std::sort(diameters.begin(), diameters.end());
    return diameters;
}

} // namespace drainage
