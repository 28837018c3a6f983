#pragma once

#include "cli/CsvColumns.hpp"
#include "cli/RowBatch.hpp"
#include "core/DrainSpacing.hpp"
#include "core/MetricUnits.hpp"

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

// The same read in metric units.
inline constexpr std::array<CsvColumn, 7> MetricSpacingColumns = {{
    {"k", "m/day"},
    {"k_below", "m/day"},
    {"drain_depth", "m"},
    {"water_table", "m"},
    {"barrier_depth", "m"},
    {"dc", "mm/day"},
    {"drain_radius", "mm"},
}};

// The method and d method as the output names them: "hooghoudt/moody".
std::string SpacingMethodName(const DrainedSoil& soil);

// One field's drain spacing a row, by the method of the whole batch: the
// columns spacing_ft, equivalent_depth_ft, water_table_height_ft and method,
// and a status saying why where a row cannot be worked out. In metric units the
// columns are read in MetricSpacingColumns' units and the results are
// spacing_m (down to a whole half metre), equivalent_depth_m and
// water_table_height_m.
class DrainSpacingRows : public RowWork {
public:
    explicit DrainSpacingRows(const DrainedSoil& method, UnitSystem units = UnitSystem::Us);

    std::span<const CsvColumn> Columns() const override {
        return units_ == UnitSystem::Si ? std::span<const CsvColumn>(MetricSpacingColumns)
                                        : std::span<const CsvColumn>(SpacingColumns);
    }
    std::span<const ResultColumn> Results() const override {
        return units_ == UnitSystem::Si ? std::span<const ResultColumn>(MetricResults_)
                                        : std::span<const ResultColumn>(Results_);
    }
    std::string_view Work(const RowCells& cells, std::vector<std::string>& results) override;

private:
    static constexpr std::array<ResultColumn, 5> Results_ = {{
        {"spacing_ft", ResultColumn::Number},
        {"equivalent_depth_ft", ResultColumn::Number},
        {"water_table_height_ft", ResultColumn::Number},
        {"method", ResultColumn::Text},
        {"status", ResultColumn::Status},
    }};
    static constexpr std::array<ResultColumn, 5> MetricResults_ = {{
        {"spacing_m", ResultColumn::Number},
        {"equivalent_depth_m", ResultColumn::Number},
        {"water_table_height_m", ResultColumn::Number},
        {"method", ResultColumn::Text},
        {"status", ResultColumn::Status},
    }};

    std::string_view Invalid(std::string_view why);

    DrainedSoil method_;
    UnitSystem units_;
    std::array<std::string, SpacingColumns.size()> scratch_;
    std::string status_;
};

} // namespace drainage::cli
