#pragma once

#include "core/Roughness.hpp"

#include <array>
#include <limits>
#include <string_view>

// What every front end shows and starts from: the inputs' start values, labels
// and what each accepts, the warning, the captions of the materials, the labels
// of the two results and of the details beside them, and the lists of a design
// table. Written once here so that the window and the command line
// cannot drift apart.
namespace drainage {

// The texts the input boxes start with; n follows from the material and the
// diameter, so it has none of its own.
inline constexpr std::string_view StartDrainageCoefficient = "0.375"; // inch per day
inline constexpr std::string_view StartSpacing = "100";               // foot
inline constexpr std::string_view StartDiameter = "3";                // inch
inline constexpr std::string_view StartSlope = "0.05";                // percent
inline constexpr std::string_view StartSediment = "0";                // percent of the diameter
inline constexpr std::string_view StartArea = "1";                    // acre
inline constexpr Material StartMaterial = Material::CorrugatedPlastic;

// The labels of the inputs, each with its unit, and of the materials' frame.
inline constexpr std::string_view DrainageCoefficientLabel = "Drainage Coefficient (inch/day)";
inline constexpr std::string_view SpacingLabel = "Spacing (feet)";
inline constexpr std::string_view DiameterLabel = "Inside diameter (inches)";
inline constexpr std::string_view SlopeLabel = "Slope (%)";
inline constexpr std::string_view AreaLabel = "Area (acre)";
inline constexpr std::string_view SedimentLabel = "Percentage Sedimentation (%)";
inline constexpr std::string_view MaterialsLabel = "Materials";
// The inputs with a metric unit, in metric units.
inline constexpr std::string_view MetricDrainageCoefficientLabel = "Drainage coefficient (mm/day)";
inline constexpr std::string_view MetricSpacingLabel = "Spacing (m)";
inline constexpr std::string_view MetricDiameterLabel = "Inside diameter (mm)";
inline constexpr std::string_view MetricAreaLabel = "Area (ha)";

// The same start values in metric units, converted exactly, so that a metric
// answer from them is the start lateral's answer converted.
inline constexpr std::string_view MetricStartDrainageCoefficient = "9.525"; // mm per day
inline constexpr std::string_view MetricStartSpacing = "30.48";             // metre
inline constexpr std::string_view MetricStartDiameter = "76.2";             // mm
inline constexpr std::string_view MetricStartArea = "0.40468564224";        // hectare

// What an input accepts: from `low` (itself included or not) up to `high`
// included. Outside it Calculate warns, except for the sediment, which its box
// holds to its range.
struct AcceptedRange {
    double low;
    bool lowIncluded;
    double high;
};

inline constexpr double NoUpperBound = std::numeric_limits<double>::infinity();

// Whether a number lies in the range: a finite number, above its low end (or
// at it, where included) and not above its high end.
constexpr bool Accepts(const AcceptedRange& range, double value) {
    return (value > range.low || (range.lowIncluded && value == range.low)) &&
           value <= range.high && value < NoUpperBound;
}

inline constexpr AcceptedRange DrainageCoefficientRange{0, false, NoUpperBound};
inline constexpr AcceptedRange SpacingRange{0, false, NoUpperBound};
inline constexpr AcceptedRange ManningNRange{0, false, NoUpperBound};
inline constexpr AcceptedRange DiameterRange{0, false, NoUpperBound};
inline constexpr AcceptedRange SlopeRange{0, true, NoUpperBound};
inline constexpr AcceptedRange AreaRange{0, true, NoUpperBound};
// The sediment box holds whatever is typed into it to this range.
inline constexpr AcceptedRange SedimentRange{0, true, 90};

// The warning when a lateral cannot be worked out, and its title.
inline constexpr std::string_view InvalidInputWarning =
    "Invalid input data. Please Check your input data.";
inline constexpr std::string_view WarningTitle = "Warning";

// The captions of the material options, which the window also shows above its
// results.
constexpr std::string_view MaterialCaption(Material material) {
    switch (material) {
    case Material::CorrugatedPlastic:
        return "Corrugated plastic tubing";
    case Material::ClayConcreteTile:
        return "Clay and concrete tile";
    case Material::SmoothWall:
        return "Smooth Wall";
    case Material::Other:
        break;
    }
    return "Other";
}

// The labels of the two results.
inline constexpr std::string_view MaxLengthLabel = "Maximum length (feet)";
inline constexpr std::string_view RequiredLengthLabel = "Amount Required  (feet)";
// In metric units, each rounded the safe way.
inline constexpr std::string_view MetricMaxLengthLabel = "Maximum length (m)";
inline constexpr std::string_view MetricRequiredLengthLabel = "Amount required (m)";

// The labels of the details a designer checks beside the length.
inline constexpr std::string_view ManningNLabel = "Manning's n";
inline constexpr std::string_view FlowAreaLabel = "Open flow area (ft²)";
inline constexpr std::string_view CapacityLabel = "Capacity flowing full (ft³/s)";
inline constexpr std::string_view VelocityLabel = "Velocity (ft/s)";
inline constexpr std::string_view LateralAreaLabel = "Area one lateral drains (acres)";
// The capacity length before the 10-foot steps, no wider than the labels
// above, so that lines laid out under them keep their places.
inline constexpr std::string_view CapacityLengthLabel = "Unstepped capacity length (ft)";
// The same in metric units.
inline constexpr std::string_view MetricFlowAreaLabel = "Open flow area (cm²)";
inline constexpr std::string_view MetricCapacityLabel = "Capacity flowing full (L/s)";
inline constexpr std::string_view MetricVelocityLabel = "Velocity (m/s)";
inline constexpr std::string_view MetricLateralAreaLabel = "Area one lateral drains (ha)";
inline constexpr std::string_view MetricCapacityLengthLabel = "Unrounded capacity length (m)";

// The standard inside diameters (inches) and grades (percent) of a design table.
inline constexpr std::array<std::string_view, 8> TableDiameters = {"3", "4",  "5",  "6",
                                                                   "8", "10", "12", "15"};
// The same inside diameters in millimetres, converted exactly.
inline constexpr std::array<std::string_view, 8> MetricTableDiameters = {
    "76.2", "101.6", "127", "152.4", "203.2", "254", "304.8", "381"};
inline constexpr std::array<std::string_view, 6> TableSlopes = {"0.05", "0.1", "0.2",
                                                                "0.3",  "0.5", "1.0"};

} // namespace drainage
