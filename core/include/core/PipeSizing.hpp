#pragma once

#include "core/Roughness.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Sizing a pipe for a design flow: what a pipe of each diameter carries flowing
// full above its sediment, the water a lateral or a main must carry, and the
// smallest diameter, the number side by side and the least grade that carry
// it. Every capacity comes from the steps of the capacity length
// (FullFlowSteps), so a size and a length never disagree. Faults raise
// CalculationFailure.
namespace drainage {

// A pipe of one material at a grade with sediment in it, before its diameter
// is chosen.
struct LaidPipe {
    Material material = Material::CorrugatedPlastic;
    double otherN = 0.011; // Manning's n, read only for Material::Other
    double slope = 0;      // percent
    double sediment = 0;   // percent of the inside diameter, as the window holds it
};

// What one diameter of that pipe carries, flowing full above its sediment.
struct PipeCapacity {
    double diameter = 0; // inches
    float n = 0;         // Manning's n used
    float A = 0;         // open flow area, square foot
    double Q = 0;        // capacity, cubic foot per second
    // Q / A, foot per second; 0 for a section too small to have a flow area
    // (below the smallest 32-bit float), which carries nothing.
    double velocity = 0;
};

// Standard inside diameters (inches) that sizing picks from.
inline constexpr std::array<double, 12> SizingDiameters = {3,  4,  5,  6,  8,  10,
                                                           12, 15, 18, 24, 30, 36};

// The diameters (inches) sizing picks from, smallest first: those typed, read
// as the window reads its boxes, or SizingDiameters when none are.
std::vector<double> ListedDiameters(const std::vector<std::string>& texts);

// The n a material takes at a diameter: plastic tubing by the diameter, as in
// the window; the tiles and smooth wall their own; other the pipe's otherN.
float ManningN(const LaidPipe& pipe, double diameter);

PipeCapacity CapacityOf(const LaidPipe& pipe, double diameter);

// The design flow of a lateral, cubic foot per second: the water per foot of
// line its capacity length is measured against, times its length (feet), so
// that a lateral of exactly its capacity length uses all of its capacity.
// DC in inch/day, spacing and length in feet. As for the capacity length, a DC
// or spacing must be above 0 and a length not below it, all finite; otherwise
// CalculationFailure (NotAboveZero).
double LateralDesignFlow(float DC, float spacing, double length);

// The design flow of a main or submain draining `acres`: DC in feet per second
// times the drained area in square feet. The DC must be above 0 and the area
// not below it, both finite.
double MainDesignFlow(float DC, double acres);

// The share of the capacity a design flow uses, percent, held at 32 bits as the
// capacity length is: a lateral of exactly its capacity length then shows 100
// rather than the last bits of that length's rounding. A zero capacity raises
// CalculationFailure (nothing carries a flow above 0, and 0 / 0 has no share).
float CapacityUsedPercent(double designFlow, double capacity);

// Whether that share is at most 100 %.
bool Carries(double designFlow, double capacity);

// How many pipes of the capacity, side by side, carry the flow: the smallest
// count k of at least 1 whose share k x 100 % is no less than the share used.
// Raises CalculationFailure (OutOfRange) beyond the 32-bit range.
std::int32_t ParallelCount(double designFlow, double capacity);

// The smallest of `diameters` (in the order given, smallest first) that
// carries the flow; when none does, the last, with `carried` false.
struct SizedPipe {
    PipeCapacity pipe;
    bool carried = false;
};
SizedPipe SmallestCarrying(const LaidPipe& pipe, std::span<const double> diameters,
                           double designFlow);

// Slopes are searched in hundredths of a percent up to 100 %.
inline constexpr std::int32_t SlopeStepsPerPercent = 100;
inline constexpr std::int32_t MaxSlopeSteps = 100 * SlopeStepsPerPercent;

// The least grade, in hundredths of a percent from 1 to MaxSlopeSteps, at which
// a pipe of the diameter carries the flow and, when asked, reaches the minimum
// velocity (foot per second); nothing when no grade up to 100 % does. The
// pipe's own slope plays no part.
std::optional<std::int32_t> MinimumSlopeSteps(const LaidPipe& pipe, double diameter,
                                              double designFlow,
                                              std::optional<double> minVelocity = {});

// The slope of a number of steps, percent: the number its text "0.07" reads as.
double SlopeOfSteps(std::int32_t steps);

// What SizePipe and CheckPipe raise for a pipe whose slope is not above 0.
inline constexpr std::string_view LevelPipeFailure = "slope must be above 0";

// What a sizing, a check or a grade search comes to.
enum class SizingVerdict {
    Fits,                 // carried, at the minimum velocity if one was asked for
    OverCapacity,         // a given diameter too small
    NoDiameterCarries,    // none of the diameters carries it alone
    NoGradeCarries,       // no grade up to 100 % carries it (or reaches the velocity)
    BelowMinimumVelocity, // carried, but slower than asked for: such a line silts up
};

// The verdict as the front ends write it: "ok" (or "fits" for a check),
// "over capacity", "no listed diameter carries it", "no grade up to 100 %
// carries it", "below minimum velocity".
std::string_view VerdictText(SizingVerdict verdict, bool asCheck = false);

struct SizingAnswer {
    PipeCapacity pipe;      // the pipe answered (the largest listed when none carries)
    double designFlow = 0;  // cubic foot per second
    float capacityUsed = 0; // percent
    std::int32_t parallelCount = 1;
    SizingVerdict verdict = SizingVerdict::Fits;
    // The grade found, in hundredths of a percent (grade searches only, and
    // only when one was found).
    std::optional<std::int32_t> slopeSteps;
};

// The smallest of the diameters that carries the flow at the pipe's slope,
// with the velocity checked when a minimum is given. The slope must be above
// 0 (a level pipe carries nothing): otherwise CalculationFailure
// (NotAboveZero, "slope must be above 0"), as for other faults.
SizingAnswer SizePipe(const LaidPipe& pipe, std::span<const double> diameters, double designFlow,
                      std::optional<double> minVelocity = {});

// One planned pipe of the diameter at the pipe's slope: its share of capacity,
// whether it fits and how many side by side would carry the flow. The slope
// must be above 0, as for SizePipe.
SizingAnswer CheckPipe(const LaidPipe& pipe, double diameter, double designFlow,
                       std::optional<double> minVelocity = {});

// The least grade for the diameter, as MinimumSlopeSteps, answered at that
// grade; at 100 % with NoGradeCarries when there is none.
SizingAnswer FindMinimumSlope(const LaidPipe& pipe, double diameter, double designFlow,
                              std::optional<double> minVelocity = {});

} // namespace drainage
