/*
 * Turns a cell that lists diameters into a sorted list in inches. Each distinct text is parsed
 * once: Add looks it up first, and List hands out a view of the stored numbers, so rows that
 * repeat a cell share one list.
 */
#include "work/DiameterLists.hpp"

#include "core/NumericText.hpp"
#include "tables/StrictNumber.hpp"

#include <algorithm>

namespace drainage::cli {

std::optional<std::span<const double>> DiameterLists::Add(const RowCells& cells,
                                                          std::string_view cell, UnitSystem units) {
    // The key is the text alone, so one object must serve a single unit system and number
    // convention.
    const auto found = indexOfCell_.find(std::string(cell));
    if (found != indexOfCell_.end()) {
        return List(found->second);
    }
    std::vector<double> list;
    // Where the comma is the decimal mark, only a semicolon separates: "4,5;6" is 4.5 and 6.
    // Otherwise "4,6;8" is three diameters.
    const char* const separators = cells.convention.decimalMark == ',' ? ";" : ",;";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = cell.find_first_of(separators, start);
        const std::string_view item = cell.substr(start, end - start);
        std::string scratch;
        const std::optional<std::string_view> number =
            cells.windowReading ? std::optional<std::string_view>(item)
                                : StrictNumber(item, cells.convention, scratch);
        if (!number) {
            // One unreadable item refuses the whole cell, and the refusal is remembered too.
            indexOfCell_.emplace(std::string(cell), std::nullopt);
            return std::nullopt;
        }
        const double value = TextToNumber(*number);
        list.push_back(units == UnitSystem::Si ? ToUs(Quantity::Diameter, value) : value);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::sort(list.begin(), list.end());
    lists_.push_back(std::move(list));
    indexOfCell_.emplace(std::string(cell), lists_.size() - 1);
    return List(lists_.size() - 1);
}

std::optional<std::span<const double>> DiameterLists::List(std::optional<std::size_t> index) const {
    if (!index) {
        return std::nullopt;
    }
    return std::span<const double>(lists_[*index]);
}

} // namespace drainage::cli
