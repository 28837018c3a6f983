#pragma once

#include "core/WatchedArithmetic.hpp"

namespace drainage {

// 10^-7 as the 64-bit float nearest it, rather than pow(10, -7) at run time,
// which a mathematics library may miss by a few units in the last place.
inline constexpr double TenToMinusSeven = 0x1.ad7f29abcaf48p-24;

// Feet per second in one inch per day (1/12 foot in 86,400 seconds), as every
// flow of the program is worked with.
inline constexpr double FeetPerSecondPerInchPerDay = TenToMinusSeven * 9.64506173;

inline constexpr double SquareFeetPerAcre = 43560;

// The drainage water per foot of lateral line, cubic foot per second per foot:
// the drainage coefficient (inch/day) in feet per second times the strip of
// `spacing` feet that each foot of line drains.
inline double DrainageWaterPerFoot(float DC, float spacing) {
    return watched::Mul(watched::Mul(FeetPerSecondPerInchPerDay, spacing), DC);
}

} // namespace drainage
