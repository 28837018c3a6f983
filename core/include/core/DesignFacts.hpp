#pragma once

#include "core/Roughness.hpp"

#include <limits>
#include <string_view>

// What every front end shows and starts from: the inputs' start values and
// what each accepts, the warning, the captions of the materials and the labels
// of the two results. Written once here so that the window and the command line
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

// What an input accepts: from `low` (itself included or not) up to `high`
// included. Outside it Calculate warns, except for the sediment, which its box
// holds to its range.
struct AcceptedRange {
    double low;
    bool lowIncluded;
    double high;
};

inline constexpr double NoUpperBound = std::numeric_limits<double>::infinity();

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

} // namespace drainage
