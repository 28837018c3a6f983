#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// The name nearest to a mistyped word by edit distance, when one is near
// enough to be what was meant.
std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names);

} // namespace drainage::cli
