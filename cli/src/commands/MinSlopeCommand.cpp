/*
 * Sets up the min-slope command through PipeQuestionCommand::Register, supplying only the name,
 * the description and the examples of its help, and returns the command that call gives.
 */
#include "cli/commands/MinSlopeCommand.hpp"

namespace drainage::cli {

CLI::App* MinSlopeCommand::Register(CLI::App& program, Options& options) {
    return PipeQuestionCommand::Register(program, options, "min-slope",
                                         "The least grade at which a pipe carries the flow",
                                         R"(Examples:
  drainage-laterals-cli min-slope --dc 0.375 --spacing 100 --diameter 6 --length 1300 --min-velocity 1
  drainage-laterals-cli min-slope --dc 0.375 --diameter 8 --area 20
)");
}

} // namespace drainage::cli
