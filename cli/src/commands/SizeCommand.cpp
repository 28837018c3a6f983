/*
 * Puts the size command under the program by handing its name, description and examples to
 * PipeQuestionCommand::Register, which shapes the command line by the question already set in the
 * options.
 */
#include "cli/commands/SizeCommand.hpp"

namespace drainage::cli {

CLI::App* SizeCommand::Register(CLI::App& program, Options& options) {
    return PipeQuestionCommand::Register(program, options, "size",
                                         "The smallest listed pipe for a lateral or a main",
                                         R"(Examples:
  drainage-laterals-cli size --dc 0.375 --area 20 --slope 0.1
  drainage-laterals-cli size --dc 0.375 --length 1300 --spacing 100 --slope 0.1 --format csv
  drainage-laterals-cli size --dc 0.375 --area 20 --slope 0.1 --report size.pdf
)");
}

} // namespace drainage::cli
