#pragma once

#include "core/LateralCalculation.hpp"
#include "core/MetricUnits.hpp"
#include "tables/CsvColumns.hpp"
#include "work/LateralAnswer.hpp"
#include "work/RowBatch.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// The columns of a lateral in a batch, in the order of the window's inputs,
// with the units they are read in.
inline constexpr std::array<CsvColumn, 8> LateralColumns = {{
    {"dc", "inch/day"},
    {"spacing", "ft"},
    {"diameter", "in"},
    {"slope", "%"},
    {"sediment", "%"},
    {"area", "acres"},
    {"material", ""},
    {"n", ""},
}};

// The same read in metric units.
inline constexpr std::array<CsvColumn, 8> MetricLateralColumns = {{
    {"dc", "mm/day"},
    {"spacing", "m"},
    {"diameter", "mm"},
    {"slope", "%"},
    {"sediment", "%"},
    {"area", "ha"},
    {"material", ""},
    {"n", ""},
}};

// The status of a row whose material has no name the program knows.
inline constexpr std::string_view StatusUnknownMaterial = "unknown material";

// Adds the columns a lateral writes to a batch's results: max_length_ft,
// required_length_ft (in metric units max_length_m, required_length_m), the
// status, and with details the details after it.
void AppendLateralResults(std::vector<ResultColumn>& results, bool withDetails, UnitSystem units);

// What a batch that carries its rows on to laterals needs of their columns,
// LateralColumns starting at `first`: the pipe's diameter and slope, never
// taken from start values; the area, and with `fieldWide` the dc and spacing,
// each taking its start value, said once. Sediment, material and n start as
// the window starts, silently.
std::vector<ColumnNeed> LateralNeeds(std::size_t first, UnitSystem units, bool fieldWide);

// The lateral of a batch row, read and worked out by the same rules in every
// batch that carries a row on to a lateral: a column the row lacks keeps the
// start value, n is read only where the material is "other" (an empty n
// standing for the window prompt's 0.011), an empty sediment stands for 0, and
// a row that cannot be worked out names its first input out of range, or the
// cause of the step that failed.
class LateralCells {
public:
    // `first`: where LateralColumns start among the batch's columns. In metric
    // units the texts are metric, as CalculateLateral reads them with
    // UnitSystem::Si.
    LateralCells(std::size_t first, UnitSystem units)
        : first_(first), units_(units), startValues_(ReadValues(StartTexts(units))) {}

    // Reads the row's lateral cells into `inputs` and `material`, where the
    // row has them (the texts viewing the row or this object, until the next
    // call), `inputs` starting from StartTexts. `values` gets the numbers all
    // of `inputs` read as, each text read once. Gives the row's status where a
    // cell cannot be read, else empty.
    std::string_view Read(const RowCells& cells, LateralTexts& inputs, LateralValues& values,
                          Material& material);

    // Works out the lateral read, from `values` (what `inputs` read as, the
    // texts naming an input out of range), filling the columns
    // AppendLateralResults added from `results[at]` on; gives the row's status.
    std::string_view Answer(const RowCells& cells, const LateralTexts& inputs,
                            const LateralValues& values, Material material, bool withDetails,
                            std::vector<std::string>& results, std::size_t at);

private:
    // Reads the number cell of `column` (of LateralColumns) strictly, or
    // gives false with the row's status made.
    bool ReadNumber(const RowCells& cells, std::size_t column, std::string_view& input,
                    double& value);
    std::string_view Why(std::optional<LateralInput> failedInput, FailureCause cause,
                         std::string_view failure, const LateralTexts& inputs);
    std::string_view Invalid(const std::string& why);

    std::size_t first_;
    UnitSystem units_;
    LateralValues startValues_;
    std::array<std::string, LateralColumns.size()> scratch_;
    std::string status_;
};

} // namespace drainage::cli
