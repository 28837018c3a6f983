#pragma once

#include "core/MetricUnits.hpp"
#include "work/RowBatch.hpp"

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// The lists of a `diameters` column, each read once however many runs give it:
// a yard's list is mostly the same on every row.
class DiameterLists {
public:
    // The list a cell gives, its items separated by semicolons (or by commas
    // where the decimal mark is a point), smallest first, in inches; nothing
    // when an item is not a number.
    std::optional<std::span<const double>> Add(const RowCells& cells, std::string_view cell,
                                               UnitSystem units);

private:
    std::optional<std::span<const double>> List(std::optional<std::size_t> index) const;

    std::map<std::string, std::optional<std::size_t>> indexOfCell_;
    // A deque never moves what it holds, so the runs may view its lists.
    std::deque<std::vector<double>> lists_;
};

} // namespace drainage::cli
