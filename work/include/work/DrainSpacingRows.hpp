#pragma once

#include "core/DrainSpacing.hpp"
#include "core/MetricUnits.hpp"
#include "tables/CsvColumns.hpp"
#include "work/LateralCells.hpp"
#include "work/RowBatch.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// The soil's and the drain's columns of a CSV batch of drain spacings, with the
// units they are read in.
inline constexpr std::array<CsvColumn, 6> SoilColumns = {{
    {"k", "in/hr"},
    {"k_below", "in/hr"},
    {"drain_depth", "ft"},
    {"water_table", "ft"},
    {"barrier_depth", "ft"},
    {"drain_radius", "in"},
}};

// The same read in metric units.
inline constexpr std::array<CsvColumn, 6> MetricSoilColumns = {{
    {"k", "m/day"},
    {"k_below", "m/day"},
    {"drain_depth", "m"},
    {"water_table", "m"},
    {"barrier_depth", "m"},
    {"drain_radius", "mm"},
}};

// Every column of the batch: the soil's, then the lateral's, whose dc is the
// drainage coefficient the spacing drains and whose spacing is a planned one.
constexpr std::array<CsvColumn, SoilColumns.size() + LateralColumns.size()>
BatchColumns(const std::array<CsvColumn, 6>& soil, const std::array<CsvColumn, 8>& lateral) {
    std::array<CsvColumn, SoilColumns.size() + LateralColumns.size()> all{};
    std::copy(soil.begin(), soil.end(), all.begin());
    std::copy(lateral.begin(), lateral.end(), all.begin() + soil.size());
    return all;
}
inline constexpr auto SpacingColumns = BatchColumns(SoilColumns, LateralColumns);
inline constexpr auto MetricSpacingColumns = BatchColumns(MetricSoilColumns, MetricLateralColumns);

// The method and d method as the output names them: "hooghoudt/moody".
std::string SpacingMethodName(const DrainedSoil& soil);

// Whether a drainage rate drains a drainage coefficient: "drains" or "too wide".
std::string_view SpacingVerdict(double rate, double dc);

// One field a row, by the method of the whole batch: its spacing (spacing_ft,
// equivalent_depth_ft, water_table_height_ft, method), or where the rows have a
// planned spacing the rate it drains (drainage_rate_in_per_day,
// equivalent_depth_ft, and where they have a dc the verdict). Where they have
// any of the pipe's columns the lateral follows at that spacing as the lateral
// batch works it out (max_length_ft, required_length_ft). A status says why
// where a row cannot be worked out. In metric units the columns are read in
// MetricSpacingColumns' units and the results are in metres (the spacing down
// to a whole half metre) and mm/day.
class DrainSpacingRows : public RowWork {
public:
    explicit DrainSpacingRows(const DrainedSoil& method, UnitSystem units = UnitSystem::Us);

    std::span<const CsvColumn> Columns() const override {
        return units_ == UnitSystem::Si ? std::span<const CsvColumn>(MetricSpacingColumns)
                                        : std::span<const CsvColumn>(SpacingColumns);
    }
    void ColumnsGiven(const std::vector<char>& given) override;
    std::vector<ColumnNeed> Needs(const std::vector<char>& given) const override;
    std::span<const ResultColumn> Results() const override { return results_; }
    std::string_view Work(const RowCells& cells, std::vector<std::string>& results) override;
    std::unique_ptr<RowWork> Copy() const override {
        return std::make_unique<DrainSpacingRows>(*this);
    }

private:
    std::string_view Invalid(std::string_view why);
    std::string_view Figures(const DrainedSoil& soil, const LateralTexts& inputs,
                             std::vector<std::string>& results);

    DrainedSoil method_;
    UnitSystem units_;
    bool planned_ = false; // a spacing to check rather than to answer
    bool verdict_ = false;
    bool lateral_ = false;
    std::size_t figures_ = 0; // the results before the lateral's
    std::vector<ResultColumn> results_;
    LateralCells lateralCells_;
    std::array<std::string, SoilColumns.size()> scratch_;
    std::string spacing_;
    std::string status_;
};

} // namespace drainage::cli
