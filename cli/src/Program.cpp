#include "cli/Program.hpp"

#include "cli/OldForms.hpp"
#include "cli/UsageSuggestion.hpp"
#include "cli/commands/Command.hpp"
#include "cli/commands/CommandHelp.hpp"
#include "drainage/ProgramInfo.hpp"
#include "tables/InputOutputError.hpp"
#include "tables/OutputBuffer.hpp"
#include "tables/ShownText.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/RunFiles.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drainage::cli {

namespace {

// The files a command reads and writes, for the checks made before either.
std::vector<RunFile> RunFilesOf(const CLI::App& command) {
    std::vector<RunFile> files;
    for (const auto& [option, role] :
         {std::pair{"--csv", RunFile::Role::Input}, std::pair{"FILE", RunFile::Role::Input},
          std::pair{"--output", RunFile::Role::Output}, std::pair{"--bill", RunFile::Role::Output},
          std::pair{"--chart", RunFile::Role::Picture},
          std::pair{"--report", RunFile::Role::Picture}}) {
        const CLI::Option* given = command.get_option_no_throw(option);
        if (given != nullptr && given->count() > 0) {
            // A command's own file is named as the command line names it.
            files.push_back({option == std::string_view("FILE") ? command.get_name() : option,
                             given->as<std::string>(), role});
        }
    }
    return files;
}

// Parses the arguments into the command they name and runs it.
BatchOutcome Dispatch(const std::vector<std::string>& typed, Streams& streams) {
    CLI::App program(ProgramDescription, std::string(CommandName));
    program.set_version_flag("--version",
                             std::string(CommandName) + " " + std::string(ProgramVersion),
                             "Print the version and exit");
    program.set_help_flag("-h,--help", "Print this help and exit");
    program.footer(ProgramFooter);
    program.require_subcommand(0, 1);
    const std::vector<std::unique_ptr<Command>> commands = AllCommands();
    std::vector<CLI::App*> parsers;
    for (const std::unique_ptr<Command>& command : commands) {
        parsers.push_back(command->Register(program));
    }
    // The list of commands in a narrower first column than their options.
    program.formatter(HelpLayout(14));
    CheckArguments(typed, program);
    const std::vector<std::string> arguments = InCommandForm(typed);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        program.parse(reversed);
    } catch (const CLI::CallForHelp& request) {
        OutputBuffer out(streams.output);
        out.Append(program.help());
        out.Flush();
        return {Done, true};
    } catch (const CLI::CallForVersion& request) {
        OutputBuffer out(streams.output);
        out.Append(std::string(request.what()) + "\n");
        out.Flush();
        return {Done, true};
    } catch (const CLI::ParseError& error) {
        throw UsageError(ParseErrorMessage(error, program));
    }
    for (std::size_t i = 0; i < parsers.size(); ++i) {
        if (parsers[i]->parsed()) {
            CheckRunFiles(RunFilesOf(*parsers[i]));
            return commands[i]->Run(streams);
        }
    }
    OutputBuffer out(streams.output);
    out.Append(program.help());
    out.Flush();
    return {Done, true};
}

} // namespace

int RunProgram(int argc, const char* const* argv, ByteSource& standardInput,
               ByteSink& standardOutput, std::ostream& standardError) {
    // Every error of every command ends here, as its message and exit status.
    try {
        Streams streams{standardInput, standardOutput, standardError};
        return Dispatch(std::vector<std::string>(argv + 1, argv + argc), streams).status;
    } catch (const UsageError& error) {
        standardError << CommandName << ": " << error.what() << "\nRun with --help for more "
                      << "information.\n";
        return Malformed;
    } catch (const InputOutputError& error) {
        standardError << CommandName << ": " << error.what() << '\n';
        return CannotRead;
    } catch (const std::bad_alloc&) {
        standardError << CommandName << ": out of memory\n";
        return CannotRead;
    }
}

} // namespace drainage::cli
