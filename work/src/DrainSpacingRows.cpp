/*
 * Works rows of soil figures: it solves the drain spacing for a drainage coefficient or, where a
 * spacing column is given, finds the drainage rate of that planned spacing. If the batch has pipe
 * columns too, it goes on to the lateral's own results. ColumnsGiven must come first, as it
 * settles which of these apply and the order of the results that Needs, Work and Figures depend
 * on. Work reads the soil cells itself and leaves the remaining ones to the lateral's reader;
 * Figures then fills the leading results, and the lateral's answer follows them. The soil is
 * calculated in US units whatever the row's units are.
 */
#include "work/DrainSpacingRows.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/SpacingFailure.hpp"
#include "work/BatchStatus.hpp"

#include <cmath>
#include <optional>

namespace drainage::cli {

namespace {

// These index SoilColumns, ColumnQuantities and the values read from a row, so all must keep the
// same order.
enum Column : std::size_t { K, KBelow, DrainDepth, WaterTable, BarrierDepth, DrainRadius };

// The lateral's columns among the batch's.
constexpr std::size_t Dc = SoilColumns.size();
// With six soil columns, dc is column 6, spacing 7 and the first pipe column 8.
constexpr std::size_t Spacing = Dc + 1;
constexpr std::size_t FirstPipe = Spacing + 1;

// The quantity each soil column converts by in metric units.
constexpr Quantity ColumnQuantities[] = {Quantity::Conductivity, Quantity::Conductivity,
                                         Quantity::Length,       Quantity::Length,
                                         Quantity::Length,       Quantity::Diameter};
// This checks the count only; the order of the quantities must be kept by hand.
static_assert(std::size(ColumnQuantities) == SoilColumns.size());

} // namespace

// The ellipse is named alone, as the depth method is not consulted for it.
std::string SpacingMethodName(const DrainedSoil& soil) {
    if (soil.method == SpacingMethod::Ellipse) {
        return "ellipse";
    }
    return soil.depthMethod == DepthMethod::Series ? "hooghoudt/series" : "hooghoudt/moody";
}

// A rate equal to the coefficient still drains.
std::string_view SpacingVerdict(double rate, double dc) {
    return rate >= dc ? "drains" : "too wide";
}

// The lateral's cells are read from an offset of the soil's column count, which is where dc
// stands.
DrainSpacingRows::DrainSpacingRows(const DrainedSoil& method, UnitSystem units)
    : method_(method), units_(units), lateralCells_(SoilColumns.size(), units) {}

// Settles, for the whole batch, what is calculated and which results are shown. Figures writes its
// results by position, so the order here and the order there must change together.
void DrainSpacingRows::ColumnsGiven(const std::vector<char>& given) {
    planned_ = given[Spacing];
    // A verdict compares the rate with a coefficient, so it needs a dc column as well as a
    // spacing.
    verdict_ = planned_ && given[Dc];
    // Any one pipe column is enough to ask for the lateral's results.
    lateral_ = std::any_of(given.begin() + FirstPipe, given.end(), [](char c) { return c; });
    const bool metric = units_ == UnitSystem::Si;
    const std::string_view depth = metric ? "equivalent_depth_m" : "equivalent_depth_ft";
    results_.clear();
    if (planned_) {
        results_.push_back({metric ? "drainage_rate_mm_per_day" : "drainage_rate_in_per_day",
                            ResultColumn::Number});
        results_.push_back({depth, ResultColumn::Number});
        if (verdict_) {
            results_.push_back({"verdict", ResultColumn::Text});
        }
    } else {
        results_.push_back({metric ? "spacing_m" : "spacing_ft", ResultColumn::Number});
        results_.push_back({depth, ResultColumn::Number});
        results_.push_back(
            {metric ? "water_table_height_m" : "water_table_height_ft", ResultColumn::Number});
        results_.push_back({"method", ResultColumn::Text});
    }
    // Where the lateral's results begin: after 2 figures for a planned spacing, 3 with a verdict,
    // or 4 for a solved one.
    figures_ = results_.size();
    if (lateral_) {
        AppendLateralResults(results_, false, units_);
    } else {
        results_.push_back({"status", ResultColumn::Status});
    }
}

std::vector<ColumnNeed> DrainSpacingRows::Needs(const std::vector<char>&) const {
    // The soil's figures each row says it lacks; the pipe's as a lateral's.
    std::vector<ColumnNeed> needs;
    // The k below and the barrier depth are not suggested here, since an empty cell of either has
    // a meaning of its own. The ellipse does not read the drain radius, so it is not asked for
    // then.
    for (Column soil : {K, DrainDepth, WaterTable, DrainRadius}) {
        if (soil != DrainRadius || method_.method != SpacingMethod::Ellipse) {
            needs.push_back({soil, ColumnNeed::Suggest, {}, {}});
        }
    }
    if (!planned_) {
        needs.push_back({Dc, ColumnNeed::Suggest, {}, {}});
    }
    if (lateral_) {
        const std::vector<ColumnNeed> pipe = LateralNeeds(Dc, units_, false);
        needs.insert(needs.end(), pipe.begin(), pipe.end());
    }
    return needs;
}

// The view returned points into `status_` and holds only until the next call.
std::string_view DrainSpacingRows::Invalid(std::string_view why) {
    status_ = std::string(StatusInvalidInput) + ": " + std::string(why);
    return status_;
}

// Returns the row's status. Problems in soil cells are told first, then those in the lateral's
// cells, then missing figures, so a row with several faults names the first in that order.
std::string_view DrainSpacingRows::Work(const RowCells& cells, std::vector<std::string>& results) {
    const bool ellipse = method_.method == SpacingMethod::Ellipse;
    std::array<std::optional<double>, SoilColumns.size()> values;
    for (std::size_t i = 0; i < SoilColumns.size(); ++i) {
        // What the method does not read is not looked at.
        if (!cells.Has(i) || (ellipse && (i == KBelow || i == DrainRadius))) {
            continue;
        }
        const NumberCell cell = ReadNumberCell(cells, i, scratch_[i]);
        // An empty barrier depth is a deep barrier, an empty k_below the k above.
        if (cell.problem == "is empty" && (i == BarrierDepth || i == KBelow)) {
            continue;
        }
        const double value = cell.problem.empty() ? TextToNumber(cell.text) : 0;
        // A text can be read and still give a value that is not finite; it is refused here before
        // it reaches the equations.
        if (!cell.problem.empty() || !std::isfinite(value)) {
            const std::string problem =
                cell.problem.empty() ? "is not a number" : std::string(cell.problem);
            return Invalid(std::string(SoilColumns[i].name) + " " + problem);
        }
        values[i] = units_ == UnitSystem::Si ? ToUs(ColumnQuantities[i], value) : value;
    }
    // The drainage coefficient and a planned spacing are the lateral's too, read
    // by its rules.
    LateralTexts inputs = StartTexts(units_);
    LateralValues lateralValues;
    Material material = StartMaterial;
    if (const std::string_view unread = lateralCells_.Read(cells, inputs, lateralValues, material);
        !unread.empty()) {
        return unread;
    }
    // An empty cell of these was refused above, so what is missing here is a column the batch does
    // not have.
    for (Column needed : {K, DrainDepth, WaterTable, DrainRadius}) {
        if (!values[needed] && !(ellipse && needed == DrainRadius)) {
            return Invalid(std::string(SoilColumns[needed].name) + " is missing");
        }
    }
    if (!planned_ && !cells.Has(Dc)) {
        return Invalid("dc is missing");
    }
    // The deep barrier that an empty cell stands for will not do for the ellipse.
    if (ellipse && !values[BarrierDepth]) {
        return Invalid("the ellipse equation needs barrier_depth");
    }
    // Starts from a copy, so that one row's soil does not carry over into the next. A barrier
    // depth left empty keeps the value that the method came with.
    DrainedSoil soil = method_;
    soil.kAbove = *values[K];
    soil.kBelow = values[KBelow] ? *values[KBelow] : soil.kAbove;
    soil.drainDepth = *values[DrainDepth];
    soil.waterTable = *values[WaterTable];
    if (values[BarrierDepth]) {
        soil.barrierDepth = *values[BarrierDepth];
    }
    // Only the ellipse can come this far without a radius, and it does not read one.
    soil.drainRadius = values[DrainRadius] ? *values[DrainRadius] : 0;
    if (const std::string_view unworked = Figures(soil, inputs, results); !unworked.empty()) {
        return unworked;
    }
    if (!lateral_) {
        return StatusOk;
    }
    if (!planned_) {
        // The text and the number both come from the spacing as shown, so the lateral is worked
        // for the rounded figure in the row and not for the exact solution.
        inputs.spacing = spacing_;
        lateralValues.spacing = TextToNumber(spacing_);
    }
    const std::string_view status =
        lateralCells_.Answer(cells, inputs, lateralValues, material, false, results, figures_);
    if (status != StatusOk) {
        // Nothing of a row is shown that is not worked out whole.
        for (std::string& result : results) {
            result.clear();
        }
    }
    return status;
}

// The spacing's figures, or the status of a row whose spacing cannot be worked
// out.
std::string_view DrainSpacingRows::Figures(const DrainedSoil& soil, const LateralTexts& inputs,
                                           std::vector<std::string>& results) {
    const bool metric = units_ == UnitSystem::Si;
    // A figure of the row in the US unit the soil is worked in, and one of the
    // answer in the row's units.
    const auto number = [metric](Quantity quantity,
                                 std::string_view text) -> std::optional<double> {
        const double value = metric ? ToUs(quantity, TextToNumber(text)) : TextToNumber(text);
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    const auto shown = [metric](Quantity quantity, std::optional<double> us) {
        // A figure that the answer does not have becomes an empty cell.
        return !us ? std::string() : PlainText(metric ? ToMetric(quantity, *us) : *us);
    };
    const std::optional<double> dc = number(Quantity::DepthPerDay, inputs.dc);
    if (!dc) {
        return Invalid("dc is not a number");
    }
    // A calculation that fails becomes the status of this row, so the rows after it are still
    // worked.
    try {
        if (planned_) {
            const std::optional<double> spacing = number(Quantity::Length, inputs.spacing);
            if (!spacing) {
                return Invalid("spacing is not a number");
            }
            const RateAnswer answer = DrainageRate(soil, *spacing);
            results[0] = shown(Quantity::DepthPerDay, answer.rate);
            results[1] = shown(Quantity::Length, answer.depth);
            if (verdict_) {
                // Compares the calculated rate, not its shown text, with the coefficient, both in
                // US units.
                results[2] = SpacingVerdict(answer.rate, *dc);
            }
        } else {
            const SpacingAnswer answer = SolveSpacing(soil, *dc);
            if (metric) {
                // In metric units the spacing is rounded in metres, and the depth shown is the one
                // that goes with that rounded spacing.
                const MetricSpacingAnswer rounded = MetricSpacing(soil, answer);
                spacing_ = PlainText(rounded.metres);
                results[1] = shown(Quantity::Length, rounded.depth);
            } else {
                spacing_ = PlainText(answer.wholeFeet);
                results[1] = shown(Quantity::Length, answer.depth);
            }
            // `spacing_` is kept beyond this call, as Work hands it on to the lateral.
            results[0] = spacing_;
            results[2] = shown(Quantity::Length, answer.waterTableHeight);
            results[3] = SpacingMethodName(soil);
        }
    } catch (const SpacingFailure& failure) {
        return Invalid(failure.what());
    } catch (const CalculationFailure& failure) {
        return Invalid(failure.what());
    }
    // An empty status tells Work that the figures are filled in and it can go on.
    return {};
}

} // namespace drainage::cli
