#include "cli/DrainSpacingRows.hpp"

#include "cli/BatchStatus.hpp"
#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/SpacingFailure.hpp"

#include <cmath>
#include <optional>

namespace drainage::cli {

namespace {

enum Column : std::size_t { K, KBelow, DrainDepth, WaterTable, BarrierDepth, Dc, DrainRadius };

} // namespace

std::string SpacingMethodName(const DrainedSoil& soil) {
    if (soil.method == SpacingMethod::Ellipse) {
        return "ellipse";
    }
    return soil.depthMethod == DepthMethod::Series ? "hooghoudt/series" : "hooghoudt/moody";
}

// The quantity each column converts by in metric units.
constexpr Quantity ColumnQuantities[] = {
    Quantity::Conductivity, Quantity::Conductivity, Quantity::Length,  Quantity::Length,
    Quantity::Length,       Quantity::DepthPerDay,  Quantity::Diameter};
static_assert(std::size(ColumnQuantities) == SpacingColumns.size());

DrainSpacingRows::DrainSpacingRows(const DrainedSoil& method, UnitSystem units)
    : method_(method), units_(units) {}

std::string_view DrainSpacingRows::Invalid(std::string_view why) {
    status_ = std::string(StatusInvalidInput) + ": " + std::string(why);
    return status_;
}

std::string_view DrainSpacingRows::Work(const RowCells& cells, std::vector<std::string>& results) {
    const bool ellipse = method_.method == SpacingMethod::Ellipse;
    std::array<std::optional<double>, SpacingColumns.size()> values;
    for (std::size_t i = 0; i < SpacingColumns.size(); ++i) {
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
        if (!cell.problem.empty() || !std::isfinite(value)) {
            const std::string problem =
                cell.problem.empty() ? "is not a number" : std::string(cell.problem);
            return Invalid(std::string(SpacingColumns[i].name) + " " + problem);
        }
        values[i] = units_ == UnitSystem::Si ? ToUs(ColumnQuantities[i], value) : value;
    }
    for (Column needed : {K, DrainDepth, WaterTable, Dc, DrainRadius}) {
        if (!values[needed] && !(ellipse && needed == DrainRadius)) {
            return Invalid(std::string(SpacingColumns[needed].name) + " is missing");
        }
    }
    if (ellipse && !values[BarrierDepth]) {
        return Invalid("the ellipse equation needs barrier_depth");
    }
    DrainedSoil soil = method_;
    soil.kAbove = *values[K];
    soil.kBelow = values[KBelow] ? *values[KBelow] : soil.kAbove;
    soil.drainDepth = *values[DrainDepth];
    soil.waterTable = *values[WaterTable];
    if (values[BarrierDepth]) {
        soil.barrierDepth = *values[BarrierDepth];
    }
    soil.drainRadius = values[DrainRadius] ? *values[DrainRadius] : 0;
    try {
        const SpacingAnswer answer = SolveSpacing(soil, *values[Dc]);
        if (units_ == UnitSystem::Si) {
            const MetricSpacingAnswer metric = MetricSpacing(soil, answer);
            results[0] = PlainText(metric.metres);
            results[1] =
                metric.depth ? PlainText(ToMetric(Quantity::Length, *metric.depth)) : std::string();
            results[2] = PlainText(ToMetric(Quantity::Length, answer.waterTableHeight));
        } else {
            results[0] = PlainText(answer.wholeFeet);
            results[1] = answer.depth ? PlainText(*answer.depth) : std::string();
            results[2] = PlainText(answer.waterTableHeight);
        }
        results[3] = SpacingMethodName(soil);
    } catch (const SpacingFailure& failure) {
        return Invalid(failure.what());
    } catch (const CalculationFailure& failure) {
        return Invalid(failure.what());
    }
    return StatusOk;
}

} // namespace drainage::cli
