#pragma once

#include "core/LateralInput.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace drainage {

// Every quantity of one capacity-length calculation, at the width it is held in.
struct CapacitySteps {
    float DC = 0;      // drainage coefficient, inch per day
    float spacing = 0; // distance between lateral lines, foot
    float n = 0;       // Manning's roughness
    float a = 0;       // inside diameter, foot
    float s = 0;       // slope, foot per foot
    float b = 0;       // sediment depth, foot
    float pi = 0;
    float x = 0;     // cosine of Theta
    float Theta = 0; // half-angle of the sediment chord, radian
    float A = 0;     // flow area, square foot
    double P = 0;    // wetted perimeter, foot
    float R = 0;     // hydraulic radius, foot
    double C = 0;    // capacity before the slope term, cubic foot per second
    double Q = 0;    // capacity flowing full above the sediment, cubic foot per second
    double D = 0;    // drainage water per foot of line, cubic foot per second per foot
    float L = 0;     // capacity length before stepping, foot
};

// The six inputs of a capacity length as their texts read (TextToNumber), for
// a caller that has read them already.
struct CapacityInputs {
    double dc = 0;       // drainage coefficient, inch/day
    double spacing = 0;  // feet
    double n = 0;        // Manning's n
    double diameter = 0; // inches
    double slope = 0;    // percent
    double sediment = 0; // percent of the diameter
};

// The section and the capacity flowing full above the sediment, from the numbers
// the texts below stand for: Manning's n, inside diameter (inches), slope (%)
// and sediment (% of the diameter). DC, spacing, D and L are left 0. Raises
// CalculationFailure as CapacityLengthSteps does for these four.
CapacitySteps FullFlowSteps(double n, double diameter, double slope, double sediment);

// Works out the capacity length from the six input texts: drainage coefficient
// (inch/day), spacing (feet), Manning's n, inside diameter (inches), slope (%)
// and sediment (% of the diameter). Raises CalculationFailure on a fault of the
// watched steps (a zero or missing diameter, a negative diameter or slope,
// sediment below 0 % or from 100 % up), and when the drainage coefficient,
// spacing or n is negative or beyond the 32-bit range.
CapacitySteps CapacityLengthSteps(std::string_view dcText, std::string_view spacingText,
                                  std::string_view nText, std::string_view diameterText,
                                  std::string_view slopeText, std::string_view sedimentText);

// The same; when it raises, `failedInput` names the input whose step failed,
// and is empty when every input passed its own steps and the capacity length
// itself came out beyond the 32-bit range.
CapacitySteps CapacityLengthSteps(std::string_view dcText, std::string_view spacingText,
                                  std::string_view nText, std::string_view diameterText,
                                  std::string_view slopeText, std::string_view sedimentText,
                                  std::optional<LateralInput>& failedInput);

// The same from the inputs as their texts read, with the same steps and faults.
CapacitySteps CapacityLengthSteps(const CapacityInputs& inputs,
                                  std::optional<LateralInput>& failedInput);

// L in 10-foot steps with a sign position: " 480", "-470".
std::string CapacityLengthText(float L);

// Total lateral length in feet for the drained area (acres) at the given
// spacing, area x 43,560 / spacing, before any stepping. Raises
// CalculationFailure with NotAboveZero when the area is negative or not finite,
// and for a zero spacing or a result beyond the 64-bit range.
double RequiredLength(std::string_view areaText, float spacing);
// The same from the area as its text reads.
double RequiredLength(double area, float spacing);

// That length in 10-foot steps with no sign position: "440". Raises
// CalculationFailure when the result leaves the 32-bit range.
std::string RequiredLengthText(double length);

} // namespace drainage
