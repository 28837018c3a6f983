#include "core/MetricUnits.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/WatchedArithmetic.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace drainage {

using namespace watched;

namespace {

// How many of the metric unit make one of the US unit.
double Factor(Quantity quantity) {
    switch (quantity) {
    case Quantity::DepthPerDay:
    case Quantity::Diameter:
        return si::MillimetresPerInch;
    case Quantity::Length:
    case Quantity::Velocity:
        return si::MetresPerFoot;
    case Quantity::Flow:
        return si::LitresPerCubicFoot;
    case Quantity::Area:
        return si::HectaresPerAcre;
    case Quantity::Conductivity:
        return si::MetresPerDayPerInchPerHour;
    case Quantity::Unitless:
        break;
    }
    return 1;
}

// Feet to metres as 3048 / 10000: the product of a 32-bit float and 3048 is a
// 64-bit float exactly, so only the division rounds.
constexpr double TenThousandthsOfAMetrePerFoot = 3048;

std::int32_t CheckedTimes(std::int32_t count, std::int32_t step) {
    const std::int64_t product = std::int64_t{count} * step;
    if (product > INT32_MAX || product < INT32_MIN) {
        throw CalculationFailure(FailureCause::OutOfRange, "length out of range");
    }
    return static_cast<std::int32_t>(product);
}

} // namespace

double ToMetric(Quantity quantity, double us) {
    return us * Factor(quantity);
}

double ToUs(Quantity quantity, double metric) {
    return metric / Factor(quantity);
}

std::string UsText(Quantity quantity, std::string_view metricText) {
    const double us = ToUs(quantity, TextToNumber(metricText));
    if (std::isinf(us)) {
        // Beyond the 64-bit range, as the calculation reads such a text too.
        return us < 0 ? "-1e999" : "1e999";
    }
    // The shortest digits that read back to the same 64-bit float.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), us);
    return std::string(buffer.data(), written.ptr);
}

std::int32_t SafeMaxLengthMetres(float feet) {
    // feet x 3048 / 50000 is the count of whole 5 m steps. Rounded once, it can
    // never reach a whole number the exact quotient falls short of: with 24
    // bits of feet, the exact quotient lies further from any whole number than
    // half a unit of its last place.
    const double steps =
        Div(Mul(feet, TenThousandthsOfAMetrePerFoot), 10000.0 * MaxLengthStepMetres);
    return CheckedTimes(RoundLong(std::floor(steps)), MaxLengthStepMetres);
}

double SafeSpacingMetres(double feet) {
    const double steps = Div(Mul(feet, TenThousandthsOfAMetrePerFoot), 10000.0 * SpacingStepMetres);
    return RoundLong(std::floor(steps)) * SpacingStepMetres;
}

std::int32_t SafeRequiredLengthMetres(double feet) {
    const double metres = Div(Mul(feet, TenThousandthsOfAMetrePerFoot), 10000.0);
    // Twice the share a 32-bit float's rounding leaves in the spacing: 2^-23.
    constexpr double spacingShare = 0x1p-23;
    return RoundLong(std::ceil(Sub(metres, Mul(metres, spacingShare))));
}

} // namespace drainage
