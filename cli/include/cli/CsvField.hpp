#pragma once

#include "cli/OutputBuffer.hpp"

#include <string_view>

namespace drainage::cli {

// Writes one CSV field: as it is, or in double quotes with its quotes doubled
// when it holds a comma, a quote or a line break.
void AppendCsvField(OutputBuffer& out, std::string_view field);

} // namespace drainage::cli
