/*
 * Compares the columns a work needs with those a file's header or the command line gives, and
 * decides whether the batch can go on. Needed columns that nothing gives are gathered first, then
 * the header names no column reads, and a name resembling a missing column gets a hint on
 * `errors`. After that a missing column either has its start value announced there or ends the
 * batch with a CsvFormatError.
 */
#include "work/ColumnNeeds.hpp"

#include "tables/CsvFormatError.hpp"
#include "tables/ShownText.hpp"
#include "work/CommandName.hpp"

#include <algorithm>

namespace drainage::cli {

namespace {

// At most this many of the columns passed through unread are named.
constexpr std::size_t UnreadNamed = 5;

std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

// A start value with its unit: "0.375 inch/day", "1 acre".
std::string WithUnit(const std::string& value, std::string_view unit) {
    if (unit.empty()) {
        return value;
    }
    // Only the exact text "1" takes the singular: "1.0" with "acres" stays "1.0 acres". The size
    // check keeps a unit that is just "s" from becoming empty.
    if (value == "1" && unit.size() > 1 && unit.back() == 's') {
        unit.remove_suffix(1);
    }
    return value + " " + std::string(unit);
}

} // namespace

void CheckColumnNeeds(const std::vector<std::string_view>& names, const CsvHeader& header,
                      std::span<const CsvColumn> schema, const std::vector<char>& given,
                      std::span<const ColumnNeed> needs, std::string_view sourceName,
                      std::size_t line, std::ostream& errors) {
    std::vector<std::size_t> absent;
    for (const ColumnNeed& need : needs) {
        // `given` is indexed by schema column, so it must reach every column the needs name.
        if (!given[need.column]) {
            absent.push_back(need.column);
        }
    }
    if (absent.empty()) {
        return; // an id or a note is never taken for what is there
    }
    // Turns the header's map from column to field round, to mark by field which names of the file
    // are read.
    std::vector<char> read(names.size());
    for (const std::size_t field : header.fieldOfColumn) {
        if (field != CsvHeader::Absent) {
            read[field] = 1;
        }
    }
    std::vector<std::string_view> unread;
    for (std::size_t field = 0; field < names.size(); ++field) {
        // A header cell of blanks alone has no name to suggest or list.
        if (read[field] || names[field].find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        unread.push_back(names[field]);
        // Only the missing columns are passed as candidates, not the whole schema.
        if (const std::optional<std::size_t> column =
                ResembledColumn(names[field], schema, absent)) {
            errors << CommandName << ": " << sourceName << ", line " << line << ": column "
                   << Quoted(names[field]) << " is not read; did you mean " << schema[*column].name
                   << "?\n";
        }
    }
    std::string stops;
    for (const ColumnNeed& need : needs) {
        if (!given[need.column] && need.kind == ColumnNeed::Stop) {
            stops += stops.empty() ? "" : ", ";
            stops += "no " + std::string(schema[need.column].name) + " column and no " +
                     std::string(need.option);
        }
    }
    const bool anyRead =
        std::any_of(read.begin(), read.end(), [](char field) { return field != 0; });
    // A sheet of which nothing is read stops after this, saying so.
    if (stops.empty() && anyRead) {
        for (const ColumnNeed& need : needs) {
            if (!given[need.column] && need.kind == ColumnNeed::StartValue) {
                errors << CommandName << ": " << schema[need.column].name << ": no column and no "
                       << need.option << "; " << WithUnit(need.startValue, schema[need.column].unit)
                       << ", the start value, used for every row\n";
            }
        }
    }
    if (stops.empty()) {
        return;
    }
    std::string message = stops + ": a batch never takes the pipe from start values";
    if (!unread.empty()) {
        message += "; the columns passed through unread: ";
        for (std::size_t i = 0; i < unread.size() && i < UnreadNamed; ++i) {
            message += (i == 0 ? "" : ", ") + Quoted(unread[i]);
        }
        // With seven unread columns, five are named and " and 2 more" follows.
        if (unread.size() > UnreadNamed) {
            message += " and " + std::to_string(unread.size() - UnreadNamed) + " more";
        }
    }
    // Raised last, so the hints above are already on `errors`.
    throw CsvFormatError(line, message);
}

} // namespace drainage::cli
