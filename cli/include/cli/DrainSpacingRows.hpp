#pragma once

#include "cli/CsvColumns.hpp"
#include "cli/RowBatch.hpp"
#include "core/DrainSpacing.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// The columns of a CSV batch of drain spacings, with the units they are read in.
inline constexpr std::array<CsvColumn, 7> SpacingColumns = {{
    {"k", "in/hr"},
    {"k_below", "in/hr"},
    {"drain_depth", "ft"},
    {"water_table", "ft"},
    {"barrier_depth", "ft"},
    {"dc", "inch/day"},
    {"drain_radius", "in"},
}};

// The method and d method as the output names them: "hooghoudt/moody".
std::string SpacingMethodName(const DrainedSoil& soil);

// One field's drain spacing a row, by the method of the whole batch: the
// columns spacing_ft, equivalent_depth_ft, water_table_height_ft and method,
// and a status saying why where a row cannot be worked out.
class DrainSpacingRows : public RowWork {
public:
    explicit DrainSpacingRows(const DrainedSoil& method);

    std::span<const CsvColumn> Columns() const override { return SpacingColumns; }
    std::span<const ResultColumn> Results() const override { return Results_; }
    std::string_view Work(const RowCells& cells, std::vector<std::string>& results) override;

private:
    static constexpr std::array<ResultColumn, 5> Results_ = {{
        {"spacing_ft", ResultColumn::Number},
        {"equivalent_depth_ft", ResultColumn::Number},
        {"water_table_height_ft", ResultColumn::Number},
        {"method", ResultColumn::Text},
        {"status", ResultColumn::Status},
    }};

    std::string_view Invalid(std::string_view why);

    DrainedSoil method_;
    std::array<std::string, SpacingColumns.size()> scratch_;
    std::string status_;
};

} // namespace drainage::cli
