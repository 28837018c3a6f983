#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drainage::cli {

// The columns a UTF-8 text takes in a terminal: one per character.
std::size_t DisplayWidth(std::string_view text);

// Appends the text with blanks after it (left-aligned) or before it
// (right-aligned) up to `width` columns.
void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width);
void AppendRightAligned(std::string& out, std::string_view text, std::size_t width);

} // namespace drainage::cli
