#pragma once

#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// Adds a command to the program, with its one-line description and the
// examples (and any short notes) its --help ends with.
CLI::App* AddCommand(CLI::App& program, const std::string& name, const std::string& description,
                     const std::string& footer);

} // namespace drainage::cli
