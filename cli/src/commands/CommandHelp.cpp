#include "cli/commands/CommandHelp.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

CLI::App* AddCommand(CLI::App& program, const std::string& name, const std::string& description,
                     const std::string& footer) {
    CLI::App* command = program.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "Print this help and exit");
    command->footer(footer);
    command->group("Commands");
    return command;
}

} // namespace drainage::cli
