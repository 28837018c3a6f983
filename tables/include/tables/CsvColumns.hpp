#pragma once

#include <cstddef>
#include <optional>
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

// Which of `candidates` (columns of the schema) a header cell that names none
// of the schema's columns would be taken for by a person: the name mistyped
// (one edit for a name of up to five letters, two for a longer one), or
// written with a unit or a word beside it that the batch does not take
// ("diameter_in", "Inside diameter", "Slope percent"), or a word that stands
// for it ("acres" for area); the nearest, where several are.
std::optional<std::size_t> ResembledColumn(std::string_view cell, std::span<const CsvColumn> schema,
                                           std::span<const std::size_t> candidates);

} // namespace drainage::cli
