/*
 * Sets up the check command by passing its name, one-line description and help examples to
 * PipeQuestionCommand::Register, whose returned command is handed on as it is.
 */
#include "cli/commands/CheckCommand.hpp"

namespace drainage::cli {

CLI::App* CheckCommand::Register(CLI::App& program, Options& options) {
    return PipeQuestionCommand::Register(program, options, "check",
                                         "The share of capacity a planned pipe uses",
                                         R"(Examples:
  drainage-laterals-cli check --dc 0.375 --spacing 100 --diameter 4 --slope 0.1 --length 1300
  drainage-laterals-cli check --dc 0.375 --spacing 100 --diameter 4 --slope 0.1 --length 1300 --report check.pdf
)");
}

} // namespace drainage::cli
