#pragma once

#include "core/CalculationFailure.hpp"
#include "core/DesignFacts.hpp"
#include "core/LateralInput.hpp"
#include "core/LateralLength.hpp"
#include "core/MetricUnits.hpp"
#include "core/ResultPart.hpp"
#include "core/Roughness.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace drainage {

// The texts of one lateral, each starting with the window's start value; n has
// none, as it follows from the material. The texts are viewed, not held: whoever
// fills them keeps them alive while they are used.
struct LateralTexts {
    std::string_view dc = StartDrainageCoefficient; // drainage coefficient, inch/day
    std::string_view spacing = StartSpacing;        // feet
    std::string_view n = {};                        // Manning's n
    std::string_view diameter = StartDiameter;      // inside diameter, inches
    std::string_view slope = StartSlope;            // percent
    std::string_view sediment = StartSediment;      // percent of the diameter
    std::string_view area = StartArea;              // acres
};

// The same inputs as their texts read (TextToNumber), for a caller that has
// read them already; n, for Material::Other only, is none for an empty answer.
struct LateralValues {
    double dc = 0;
    double spacing = 0;
    std::optional<double> n;
    double diameter = 0;
    double slope = 0;
    double sediment = 0;
    double area = 0;
};

// The numbers typed texts read as, an empty n as none.
LateralValues ReadValues(const LateralTexts& typed);

// Why a lateral could not be worked out.
struct LateralFailure {
    // The input whose step failed; none when every input passed its own steps
    // and a length came out beyond the 32-bit range.
    std::optional<LateralInput> input;
    FailureCause cause = FailureCause::InvalidOperation;
    // Names it for a batch's status: "invalid input: spacing".
    std::string_view text;
};

// One lateral as far as it was worked out, in the order Calculate writes it:
// the steps, then the maximum length, then the amount required. A failure
// leaves the later parts out and keeps the earlier ones. The steps are always in
// feet, as the calculation holds them; the lengths are in metres where the
// lateral was asked for in metric units, and rounded the safe way
// (SafeMaxLengthMetres, SafeRequiredLengthMetres). Each part is a ResultPart,
// so that a result starts empty at the cost of six flags, not of clearing its
// parts.
struct LateralResult {
    ResultPart<CapacitySteps> steps;
    ResultPart<float> capacityLength;           // feet, before the 10-foot stepping: steps->L
    ResultPart<std::string> maxLength;          // stepped, with a sign position: " 480"
    ResultPart<double> requiredLength;          // feet, area x 43,560 / spacing before stepping
    ResultPart<std::string> requiredLengthText; // stepped: "440"
    ResultPart<LateralFailure> failure;
};

// The start texts in the given units: the window's start values, or the same
// converted exactly to metric units (9.525 mm/day, 30.48 m, 76.2 mm, 0.40468564224 ha).
LateralTexts StartTexts(UnitSystem units);

// Calculate as the window runs it on the texts its boxes hold: the n box as the
// material wrote it, the sediment box as typing into it or leaving it left it.
LateralResult CalculateLateral(const LateralTexts& boxes);

// The same from texts as a user types them, before the window's boxes settle
// them: n follows the material as its option writes the n box (plastic tubing by
// the diameter; for Other, `typed.n` is the answer to the roughness prompt, an
// empty one standing for its default), and the sediment is held to 0 to 90 and
// rounded as leaving its box holds it.
LateralResult CalculateLateral(const LateralTexts& typed, Material material);

// The same from the typed texts as they read: the same steps, faults and
// results, bit for bit.
LateralResult CalculateLateral(const LateralValues& typed, Material material);

// The same from texts in the given units: in metric units the drainage
// coefficient in mm/day, spacing in m, diameter in mm and area in ha (slope and
// sediment in %), each converted to its US unit before the calculation reads it,
// so that plastic tubing's n follows the diameter in inches (203.2 mm is
// 8 inches). The result's lengths are then in metres: the capacity length and
// the required length converted before rounding, and their texts rounded the
// safe way. A length beyond the range fails with a text that names no unit.
LateralResult CalculateLateral(const LateralTexts& typed, Material material, UnitSystem units);

// The same from the typed texts in the given units as they read, bit for bit.
LateralResult CalculateLateral(const LateralValues& typed, Material material, UnitSystem units);

} // namespace drainage
