#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace CLI {
class App;
class Formatter;
} // namespace CLI

namespace drainage::cli {

// Adds a command to the program, with its one-line description and the
// examples (and any short notes) its --help ends with.
CLI::App* AddCommand(CLI::App& program, const std::string& name, const std::string& description,
                     const std::string& footer);

// A help layout with the options' names in a first column `column` wide and
// their descriptions wrapped beside it, so that a help fits 80 columns.
std::shared_ptr<CLI::Formatter> HelpLayout(std::size_t column);

} // namespace drainage::cli
