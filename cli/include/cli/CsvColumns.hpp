#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace drainage::cli {

// A column that a batch reads: its name in lower case and the unit it is read
// in (empty for a column with no unit, such as a material).
struct CsvColumn {
    std::string_view name;
    std::string_view unit;
};

// Where each column of a schema stands in a file's header.
struct CsvHeader {
    static constexpr std::size_t Absent = static_cast<std::size_t>(-1);
    // For each column of the schema, the index of its field, or Absent.
    std::vector<std::size_t> fieldOfColumn;
};

// Matches a header row against the columns of a schema. A header cell names a
// column when what stands before a bracket does, whatever its letter case and
// the blanks around it ("Diameter (in)", "Slope [%]", " DC (inch/day)"); the unit
// in the brackets must be one the column is read in. Any other cell (an id, a
// note, an empty cell) is a column of the file's own that the batch passes
// through. Raises CsvFormatError at `line` for a column named twice, for a unit
// that is not the column's (naming both) and for one it does not know.
CsvHeader MatchHeader(const std::vector<std::string_view>& cells, std::span<const CsvColumn> schema,
                      std::size_t line);

} // namespace drainage::cli
