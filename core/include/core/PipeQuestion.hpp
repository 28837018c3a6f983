#pragma once

#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "core/PipeSizing.hpp"
#include "core/Roughness.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage {

// The three questions asked of one pipe.
enum class PipeQuestion {
    Size,     // the smallest listed diameter that carries the flow
    MinSlope, // the least grade at which the given diameter carries it
    Check,    // the share of capacity a planned pipe uses, and whether it fits
};

// One pipe's inputs as texts, read as the window reads its boxes. Exactly one
// of `length` (a lateral at `spacing`) and `area` (a main draining it) is given.
struct PipeQuestionTexts {
    PipeQuestion question = PipeQuestion::Size;
    std::string dc{StartDrainageCoefficient};
    std::string spacing{StartSpacing};
    std::optional<std::string> length;   // feet
    std::optional<std::string> area;     // acres
    std::string diameter{StartDiameter}; // for MinSlope and Check
    std::string slope{StartSlope};       // for Size and Check
    std::string sediment{StartSediment}; // held 0 to 90 as the window's box holds it
    Material material = StartMaterial;
    std::string n;                          // read only for Material::Other
    std::vector<std::string> diameters;     // for Size; empty for the standard list
    std::optional<std::string> minVelocity; // ft/s
    // In metric units every text above is metric (mm/day, m, ha, mm, m/s) and
    // so is every figure of the answer (mm, L/s, m/s, m); the standard list is
    // the US one's inside diameters converted exactly.
    UnitSystem units = UnitSystem::Us;
};

// The inputs of a pipe question that have no box in the window, as the
// report labels them.
inline constexpr std::string_view LengthLabel = "Length of the lateral (feet)";
inline constexpr std::string_view DiametersLabel = "Diameters listed (inches)";
inline constexpr std::string_view MinVelocityLabel = "Least velocity asked (ft/s)";
inline constexpr std::string_view DrainedAreaLabel = "Area drained (acres)";

// One figure of the answer: its label as text, its column in CSV, its text.
struct PipeFigure {
    std::string_view label;
    std::string_view column;
    std::string text;
};

// The question answered: the pipe, and its figures in the order the front
// ends write them (the grade found first for MinSlope; the unstepped capacity
// length last for the check of a lateral).
struct PipeQuestionAnswer {
    SizingAnswer answer;
    std::vector<PipeFigure> figures;
};

// Raises CalculationFailure where the pipe cannot be worked out
// (LevelPipeFailure for a slope of 0 where the question reads a slope).
PipeQuestionAnswer AnswerPipeQuestion(const PipeQuestionTexts& texts);

} // namespace drainage
