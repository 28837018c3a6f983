#include "core/LateralLength.hpp"

#include "core/NumericText.hpp"
#include "core/SiltedSection.hpp"
#include "core/WatchedArithmetic.hpp"

#include <cmath>
#include <cstdint>

namespace drainage {

using namespace watched;

namespace {

// 10^-7 as the 64-bit float nearest it, rather than pow(10, -7) at run time,
// which a mathematics library may miss by a few units in the last place.
constexpr double TenToMinusSeven = 0x1.ad7f29abcaf48p-24;

// Ten-foot steps back to feet, in 32-bit integer arithmetic.
std::int32_t TimesTen(std::int32_t steps) {
    const std::int64_t feet = std::int64_t{10} * steps;
    if (feet < INT32_MIN || feet > INT32_MAX) {
        throw CalculationFailure(FailureCause::OutOfRange, "length out of range");
    }
    return static_cast<std::int32_t>(feet);
}

// A drainage coefficient, spacing or roughness below zero or beyond the 32-bit
// range would give a negative length, or a zero one that looks like an answer;
// the designer is told instead. Zero itself fails where it is divided by.
void RequireNotNegativeOrInfinite(float value) {
    if (value < 0 || std::isinf(value)) {
        throw CalculationFailure(FailureCause::NotAboveZero,
                                 "input must be a finite number above zero");
    }
}

} // namespace

CapacitySteps CapacityLengthSteps(std::string_view dcText, std::string_view spacingText,
                                  std::string_view nText, std::string_view diameterText,
                                  std::string_view slopeText, std::string_view sedimentText) {
    CapacitySteps k;
    // Plain narrowing: a number beyond the 32-bit range becomes an infinity of
    // its sign, which the check below then refuses.
    k.DC = static_cast<float>(TextToNumber(dcText));
    k.spacing = static_cast<float>(TextToNumber(spacingText));
    k.n = static_cast<float>(TextToNumber(nText));
    RequireNotNegativeOrInfinite(k.DC);
    RequireNotNegativeOrInfinite(k.spacing);
    RequireNotNegativeOrInfinite(k.n);

    k.a = Narrow(Div(TextToNumber(diameterText), 12.0));
    k.s = Narrow(Div(TextToNumber(slopeText), 100.0));
    k.b = Narrow(Div(Mul(TextToNumber(sedimentText), k.a), 100.0));
    k.pi = Narrow(Mul(ArcTangentOfOne, 4.0));

    k.x = Narrow(Div(Sub(k.a, Mul(2.0, k.b)), k.a));
    k.Theta = Narrow(Arccos(k.x));
    k.A = PipeArea(k.a, k.b, k.pi, k.Theta);
    k.P = WP(k.a, k.b, k.pi, k.Theta);
    k.R = Narrow(Div(k.A, k.P));

    // Manning's equation in feet and seconds.
    k.C = Mul(Mul(Div(1.486, k.n), k.A), Power(k.R, Div(2.0, 3.0)));
    k.Q = Mul(Power(k.s, 0.5), k.C);
    // Inches per day to feet per second, times the strip each foot of line drains.
    k.D = Mul(Mul(Mul(TenToMinusSeven, 9.64506173), k.spacing), k.DC);
    k.L = Narrow(Div(k.Q, k.D));
    return k;
}

float CapacityLength(std::string_view dcText, std::string_view spacingText, std::string_view nText,
                     std::string_view diameterText, std::string_view slopeText,
                     std::string_view sedimentText) {
    return CapacityLengthSteps(dcText, spacingText, nText, diameterText, slopeText, sedimentText).L;
}

// Both results step by 10 x RoundLong(v / 10 + 0.5), which gives the next multiple
// of 10 above v, and for an exact multiple v or v + 10 as the tie goes to even.
std::string CapacityLengthText(float L) {
    const std::int32_t k = RoundLong(Add(Div(L, 10.0), 0.5));
    return SignedText(TimesTen(k));
}

std::string RequiredLengthText(std::string_view areaText, float spacing) {
    const double area = TextToNumber(areaText);
    // A negative area would give a negative length of line.
    if (!(std::isfinite(area) && area >= 0)) {
        throw CalculationFailure(FailureCause::NotAboveZero,
                                 "area must be a finite number not below zero");
    }
    const std::int32_t j = RoundLong(Div(Add(Div(Mul(area, 43560.0), spacing), 5.0), 10.0));
    return PlainText(TimesTen(j));
}

} // namespace drainage
