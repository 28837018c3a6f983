#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drainage::cli {

// The columns a UTF-8 text takes in a terminal: one per character.
std::size_t DisplayWidth(std::string_view text);

// Appends the text with blanks after it (left-aligned) or before it
// (right-aligned) up to `width` columns.
void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width);
void AppendRightAligned(std::string& out, std::string_view text, std::size_t width);

// Labelled values, a line each: the labels left-aligned in one column, the values
// right-aligned in the next; a label with an empty value stands alone, with no
// trailing blanks.
using LabelledValue = std::pair<std::string_view, std::string_view>;
void AppendLabelledLines(std::string& out, const std::vector<LabelledValue>& lines);

} // namespace drainage::cli
