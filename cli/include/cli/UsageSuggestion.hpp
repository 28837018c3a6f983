#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
} // namespace CLI

namespace drainage::cli {

// Refuses, before the parser sees them, what it would take wrongly: an unknown
// command (suggesting the nearest), a value that is an option ("--area
// --details") and an empty value ("--dc=").
void CheckArguments(const std::vector<std::string>& arguments, const CLI::App& program);

// The parser's refusal in the program's words: an unknown option of a command
// with the nearest it has.
std::string ParseErrorMessage(const CLI::ParseError& error, const CLI::App& program);

} // namespace drainage::cli
