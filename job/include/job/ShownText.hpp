#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drainage::job {

// How many characters of a user's text a message shows.
inline constexpr std::size_t ShownCharacters = 60;

// A user's text (a column name, a value, a table label) as a message or a label
// copies it: control characters written as escapes ("\r", "\n", "\t", "\x1B",
// "\u0085"), so that none acts on the terminal, and the text cut after
// `characters` characters with "..." after it. Bytes that are not UTF-8 are
// written as "\xFF" escapes too.
std::string ShownText(std::string_view text, std::size_t characters = ShownCharacters);

} // namespace drainage::job
