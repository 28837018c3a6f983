#pragma once

#include <string_view>

namespace drainage::cli {

// Whether a typed name, such as a CSV column name or a material, is `lowerName`
// whatever its ASCII letter case and the blanks or tabs around it.
bool MatchesName(std::string_view text, std::string_view lowerName);

} // namespace drainage::cli
