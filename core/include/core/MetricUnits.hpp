#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The metric (SI) form of a lateral's figures. The calculation itself works in
// feet and inches only; a metric figure is converted to its US unit before it
// reaches the calculation as a text, and the calculation's unstepped results are
// converted back after, so that a metric answer is the US answer converted and
// stepped, never a second formula.
namespace drainage {

// The units a front end reads and writes its figures in.
enum class UnitSystem { Us, Si };

// The factors, each exact by definition of the units.
namespace si {
inline constexpr double MillimetresPerInch = 25.4;
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double HectaresPerAcre = 0.40468564224;
inline constexpr double SquareMetresPerHectare = 10000;
inline constexpr double SquareCentimetresPerSquareFoot = 929.0304; // 30.48 cm squared
inline constexpr double LitresPerCubicFoot = 28.316846592;         // 3.048 dm cubed
inline constexpr double MetresPerDayPerInchPerHour = 0.6096;       // 0.0254 m x 24
} // namespace si

// How an input converts from its metric unit to the US one the calculation reads.
enum class Quantity {
    DepthPerDay,  // mm/day to inch/day: a drainage coefficient or rate
    Length,       // m to feet
    Diameter,     // mm to inches: a diameter or a drain's radius
    Area,         // ha to acres
    Conductivity, // m/day to inch/hour: a soil's hydraulic conductivity
    Velocity,     // m/s to ft/s
    Flow,         // L/s to ft3/s
    Unitless,     // a percentage or Manning's n: the same number
};

// The number a metric text begins with (read as the calculation reads a text)
// in the US unit, as a text the calculation reads back to exactly that number.
std::string UsText(Quantity quantity, std::string_view metricText);

// A number in a US unit in the metric one, and back.
double ToMetric(Quantity quantity, double us);
double ToUs(Quantity quantity, double metric);

// The metric lengths are rounded the safe way, rather than by the window's
// 10-foot steps. The maximum length goes down to a whole 5 m, so that the
// lateral shown never reaches beyond what its pipe carries; from `feet`, the
// capacity length before stepping. Raises CalculationFailure (OutOfRange) for a
// length beyond the 32-bit range.
inline constexpr std::int32_t MaxLengthStepMetres = 5;
std::int32_t SafeMaxLengthMetres(float feet);

// The amount required goes up to a whole metre, so that it is never short; from
// `feet`, the required length before stepping. The spacing reaches the
// calculation as a 32-bit float, which carries it only to 1 part in 2^24, so a
// length that lies above a whole metre by no more than twice that share (1.2 mm
// in 10 km) is that metre: else 1 ha at a 25 m spacing would need 401 m. Raises
// CalculationFailure (OutOfRange) for a length beyond the 32-bit range.
std::int32_t SafeRequiredLengthMetres(double feet);

// A laterals' spacing from the soil goes down to a whole half metre, never
// wider than the soil drains; from `feet`, the spacing as solved.
inline constexpr double SpacingStepMetres = 0.5;
double SafeSpacingMetres(double feet);

} // namespace drainage
