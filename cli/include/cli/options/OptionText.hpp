#pragma once

#include "core/Roughness.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// How the command line's option texts are read. Each raises UsageError, naming
// the option, for a text that is not what the option takes.

// A text in quotes, made safe to show.
std::string Quoted(std::string_view text);

// The items joined by commas.
std::string Joined(const std::vector<std::string>& items);

// How the command line writes its numbers.
struct OptionReading {
    // Each number as the window reads its boxes, not strictly.
    bool windowReading = false;
    // A decimal comma rather than a point; a list's items then separated by
    // semicolons.
    bool decimalComma = false;
};

// The items of a comma-separated list as alternatives: "a, b or c".
std::string Alternatives(const std::string& commaList);

// The text of a number option as the calculation reads it: strictly, a usage
// error when it is not wholly a number, and never with its thousands grouped
// (a comma is a decimal comma written where a point belongs, or a separator
// the figure does not need: either way the text is refused, saying how to
// write it); with --decimal-comma the comma is the mark and a point is
// refused. With window reading as it is, a decimal comma made a point.
std::string OptionNumber(const char* option, const std::string& value, OptionReading reading);

// The items of a list (--diameters, --slopes), each a strict number, separated
// by commas, or with --decimal-comma by semicolons.
std::vector<std::string> ListItems(const char* option, const std::string& list,
                                   OptionReading reading);

// A size in bytes: digits with an optional K, M or G.
std::size_t SizeOption(const std::string& text);

// The separator --delimiter names; 0 when none is given.
char Separator(const std::string& delimiter);

// The material names as a choice: "{plastic,clay,smooth,other}".
std::string MaterialChoices();

// The material --material names.
Material MaterialOption(const std::string& name);

} // namespace drainage::cli
