#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// How many insertions, deletions, substitutions and swaps of neighbours make
// one text the other.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The name nearest to a mistyped word by edit distance, when one is near
// enough to be what was meant.
std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names);

} // namespace drainage::cli
