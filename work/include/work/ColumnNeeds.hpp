#pragma once

#include "tables/CsvColumns.hpp"

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// What a batch does where a column it reads is neither in the file nor given
// by an option.
struct ColumnNeed {
    enum Kind {
        Suggest,    // the work says what is missing; only a resembling header cell is named
        StartValue, // every row takes `startValue`, said once
        Stop,       // the batch stops before any row
    };
    std::size_t column; // in the work's columns
    Kind kind;
    std::string_view option; // the option that would give it ("--diameter")
    std::string startValue;  // for StartValue: the text every row takes
};

// Checks a header against what a batch needs, for the columns neither the
// file nor an option gives (`given`): names on `errors` each header cell the
// batch does not read that resembles one of them ("column "diamter" is not
// read; did you mean diameter?"), says once for each start value taken that it
// is used for every row, and raises CsvFormatError at `line` naming every
// input the batch stops for, the option that would give it, and the first few
// of the columns passed through unread.
void CheckColumnNeeds(const std::vector<std::string_view>& names, const CsvHeader& header,
                      std::span<const CsvColumn> schema, const std::vector<char>& given,
                      std::span<const ColumnNeed> needs, std::string_view sourceName,
                      std::size_t line, std::ostream& errors);

} // namespace drainage::cli
