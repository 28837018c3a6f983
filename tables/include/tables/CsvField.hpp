#pragma once

#include "tables/OutputBuffer.hpp"

#include <cstddef>
#include <string_view>

namespace drainage::cli {

// Writes one CSV field: as it is, or in double quotes with its quotes doubled
// when it holds the separator, a quote or a line break.
void AppendCsvField(OutputBuffer& out, std::string_view field, char separator = ',');

// The most bytes a field of `size` bytes takes written (every byte a quote).
constexpr std::size_t MostCsvFieldSize(std::size_t size) {
    return 2 * size + 2;
}

// The same in quotes, whatever it holds.
char* PutQuotedCsvField(char* at, std::string_view field);

// The same written at `at`, which has room for MostCsvFieldSize bytes; gives
// where it ends. Copied as it is checked, in line: most fields a batch adds
// are a few bytes, that need no quotes.
inline char* PutCsvField(char* at, std::string_view field, char separator = ',') {
    char* p = at;
    for (const char c : field) {
        if (c == separator || c == '"' || c == '\n' || c == '\r') {
            return PutQuotedCsvField(at, field);
        }
        *p++ = c;
    }
    return p;
}

} // namespace drainage::cli
