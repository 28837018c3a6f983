#pragma once

#include "tables/OutputBuffer.hpp"

#include <string_view>

namespace drainage::cli {

// Writes one CSV field: as it is, or in double quotes with its quotes doubled
// when it holds the separator, a quote or a line break.
void AppendCsvField(OutputBuffer& out, std::string_view field, char separator = ',');

} // namespace drainage::cli
