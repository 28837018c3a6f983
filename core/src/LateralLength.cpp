#include "core/LateralLength.hpp"

#include "core/FlowUnits.hpp"
#include "core/NumericText.hpp"
#include "core/SiltedSection.hpp"
#include "core/WatchedArithmetic.hpp"

#include <cmath>
#include <cstdint>

namespace drainage {

using namespace watched;

namespace {

// The raising is kept apart from the checks below, which stay small enough for
// the compiler to place inline.
[[noreturn]] void RaiseLengthOutOfRange() {
    throw CalculationFailure(FailureCause::OutOfRange, "length out of range");
}

[[noreturn]] void RaiseNotAboveZero() {
    throw CalculationFailure(FailureCause::NotAboveZero,
                             "input must be a finite number above zero");
}

// Ten-foot steps back to feet, in 32-bit integer arithmetic.
std::int32_t TimesTen(std::int32_t steps) {
    const std::int64_t feet = std::int64_t{10} * steps;
    if (feet < INT32_MIN || feet > INT32_MAX) {
        RaiseLengthOutOfRange();
    }
    return static_cast<std::int32_t>(feet);
}

// A drainage coefficient, spacing or roughness below zero or beyond the 32-bit
// range would give a negative length, or a zero one that looks like an answer;
// the designer is told instead. Zero itself fails where it is divided by.
void RequireNotNegativeOrInfinite(float value) {
    if (value < 0 || std::isinf(value)) {
        RaiseNotAboveZero();
    }
}

// The steps from the diameter on, with the length (WithLength) or without it
// (the capacity alone: DC, spacing, D and L left 0). One body for both, placed
// inline in each: a call between the capacity and the length would cost the
// length a tenth of its time.
template <bool WithLength>
CapacitySteps Steps(float DC, float spacing, float n, double diameter, double slope,
                    double sediment, std::optional<LateralInput>& failedInput) {
    using enum LateralInput;
    failedInput = Diameter;
    const float a = Narrow(Div(diameter, 12.0));
    failedInput = Slope;
    const float s = Narrow(Div(slope, 100.0));
    // An infinite diameter makes any sediment depth undefined.
    failedInput = std::isinf(a) ? Diameter : Sediment;
    const float b = Narrow(Div(Mul(sediment, a), 100.0));
    const float pi = Narrow(Mul(ArcTangentOfOne, 4.0));

    // A zero or infinite diameter leaves the share of the bore undefined.
    failedInput = Diameter;
    const float x = Narrow(Div(Sub(a, Mul(2.0, b)), a));
    // Only a sediment below 0 % or from 100 % up takes x out of (-1, 1].
    failedInput = Sediment;
    const float Theta = Narrow(Arccos(x));
    const double sinTheta = Sine(Theta);
    // A negative diameter gives a negative perimeter, and so a negative R.
    failedInput = Diameter;
    const float A = PipeArea(a, b, pi, Theta, sinTheta);
    const double P = WP(a, b, pi, Theta, sinTheta);
    const float R = Narrow(Div(A, P));

    // Manning's equation in feet and seconds, one input to a statement.
    failedInput = ManningN;
    const double capacityOverN = Div(1.486, n);
    failedInput = Diameter;
    const double C = Mul(Mul(capacityOverN, A), Power(R, Div(2.0, 3.0)));
    failedInput = Slope;
    const double Q = Mul(Power(s, 0.5), C);
    if constexpr (!WithLength) {
        failedInput.reset();
        return {0, 0, n, a, s, b, pi, x, Theta, A, P, R, C, Q, 0, 0};
    } else {
        const double D = DrainageWaterPerFoot(DC, spacing);
        // No water to carry fails on its input; any other failure here is a
        // length beyond the range.
        if (DC == 0) {
            failedInput = DrainageCoefficient;
        } else if (spacing == 0) {
            failedInput = Spacing;
        } else {
            failedInput.reset();
        }
        const float L = Narrow(Div(Q, D));
        // Built whole at the end: a CapacitySteps made first and filled in
        // would be zeroed first for nothing.
        return {DC, spacing, n, a, s, b, pi, x, Theta, A, P, R, C, Q, D, L};
    }
}

} // namespace

CapacitySteps CapacityLengthSteps(std::string_view dcText, std::string_view spacingText,
                                  std::string_view nText, std::string_view diameterText,
                                  std::string_view slopeText, std::string_view sedimentText) {
    std::optional<LateralInput> failedInput;
    return CapacityLengthSteps(dcText, spacingText, nText, diameterText, slopeText, sedimentText,
                               failedInput);
}

// Each step first names the input it belongs to, so that a raise from it is told
// against the right box.
CapacitySteps CapacityLengthSteps(std::string_view dcText, std::string_view spacingText,
                                  std::string_view nText, std::string_view diameterText,
                                  std::string_view slopeText, std::string_view sedimentText,
                                  std::optional<LateralInput>& failedInput) {
    return CapacityLengthSteps({TextToNumber(dcText), TextToNumber(spacingText),
                                TextToNumber(nText), TextToNumber(diameterText),
                                TextToNumber(slopeText), TextToNumber(sedimentText)},
                               failedInput);
}

CapacitySteps CapacityLengthSteps(const CapacityInputs& inputs,
                                  std::optional<LateralInput>& failedInput) {
    using enum LateralInput;
    // Plain narrowing: a number beyond the 32-bit range becomes an infinity of
    // its sign, which the check below then refuses.
    const auto DC = static_cast<float>(inputs.dc);
    const auto spacing = static_cast<float>(inputs.spacing);
    const auto n = static_cast<float>(inputs.n);
    failedInput = DrainageCoefficient;
    RequireNotNegativeOrInfinite(DC);
    failedInput = Spacing;
    RequireNotNegativeOrInfinite(spacing);
    failedInput = ManningN;
    RequireNotNegativeOrInfinite(n);
    return Steps<true>(DC, spacing, n, inputs.diameter, inputs.slope, inputs.sediment, failedInput);
}

CapacitySteps FullFlowSteps(double n, double diameter, double slope, double sediment) {
    const auto narrowed = static_cast<float>(n);
    RequireNotNegativeOrInfinite(narrowed);
    std::optional<LateralInput> failedInput;
    return Steps<false>(0, 0, narrowed, diameter, slope, sediment, failedInput);
}

// Both results step by 10 x RoundLong(v / 10 + 0.5), which gives the next multiple
// of 10 above v, and for an exact multiple v or v + 10 as the tie goes to even.
std::string CapacityLengthText(float L) {
    const std::int32_t k = RoundLong(Add(Div(L, 10.0), 0.5));
    return SignedText(TimesTen(k));
}

double RequiredLength(std::string_view areaText, float spacing) {
    return RequiredLength(TextToNumber(areaText), spacing);
}

double RequiredLength(double area, float spacing) {
    // A negative area would give a negative length of line.
    if (!(std::isfinite(area) && area >= 0)) {
        throw CalculationFailure(FailureCause::NotAboveZero,
                                 "area must be a finite number not below zero");
    }
    return Div(Mul(area, SquareFeetPerAcre), spacing);
}

std::string RequiredLengthText(double length) {
    const std::int32_t j = RoundLong(Div(Add(length, 5.0), 10.0));
    return PlainText(TimesTen(j));
}

} // namespace drainage
