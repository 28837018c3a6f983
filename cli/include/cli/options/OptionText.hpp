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

// The text of a number option as the calculation reads it: strictly, a usage
// error when it is not wholly a number; with window reading as it is.
std::string OptionNumber(const char* option, const std::string& value, bool windowReading);

// The items of a comma-separated list (--diameters, --slopes), each a strict number.
std::vector<std::string> ListItems(const char* option, const std::string& list);

// A size in bytes: digits with an optional K, M or G.
std::size_t SizeOption(const std::string& text);

// The separator --delimiter names; 0 when none is given.
char Separator(const std::string& delimiter);

// The material names as a choice: "{plastic,clay,smooth,other}".
std::string MaterialChoices();

// The material --material names.
Material MaterialOption(const std::string& name);

} // namespace drainage::cli
