#include "cli/UsageSuggestion.hpp"

#include "cli/options/OptionText.hpp"
#include "tables/ShownText.hpp"
#include "tables/Suggestion.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>

namespace drainage::cli {

namespace {

std::vector<std::string> CommandNames(const CLI::App& program) {
    std::vector<std::string> names;
    for (const CLI::App* command : program.get_subcommands({})) {
        names.push_back(command->get_name());
    }
    return names;
}

// The long names of a command's options; with `values`, only those taking a value.
std::vector<std::string> OptionNames(const CLI::App& command, bool values) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        if (!values || option->get_expected_min() > 0) {
            for (const std::string& name : option->get_lnames()) {
                names.push_back("--" + name);
            }
        }
    }
    return names;
}

// Whether an argument is an option rather than a value: "--details", "-h", but
// not "-" (standard input) or "-0.375".
bool LooksLikeOption(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') {
        return false;
    }
    const char second = argument[1];
    return second == '-' || !(second == '.' || (second >= '0' && second <= '9'));
}

} // namespace

void CheckArguments(const std::vector<std::string>& arguments, const CLI::App& program) {
    if (!arguments.empty() && !LooksLikeOption(arguments[0])) {
        const std::vector<std::string> names = CommandNames(program);
        if (std::find(names.begin(), names.end(), arguments[0]) == names.end()) {
            const std::optional<std::string> nearest = NearestName(arguments[0], names);
            throw UsageError(Quoted(arguments[0]) + " is not a command" +
                             (nearest ? "; did you mean " + *nearest + "?" : ""));
        }
    }
    // Any command's: the earlier forms name no command, and an option that
    // takes a value takes one wherever it is given.
    std::vector<std::string> valueOptions;
    for (const CLI::App* command : program.get_subcommands({})) {
        const std::vector<std::string> names = OptionNames(*command, true);
        valueOptions.insert(valueOptions.end(), names.begin(), names.end());
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            break;
        }
        if (argument.size() > 3 && argument.substr(0, 2) == "--" && argument.back() == '=' &&
            argument.find('=') == argument.size() - 1) {
            throw UsageError(Quoted(argument) + " gives no value after \"=\"");
        }
        const bool takesValue =
            std::find(valueOptions.begin(), valueOptions.end(), argument) != valueOptions.end();
        if (takesValue && i + 1 < arguments.size() && LooksLikeOption(arguments[i + 1])) {
            throw UsageError(std::string(argument) + " needs a value; " + Quoted(arguments[i + 1]) +
                             " is an option");
        }
    }
}

std::string ParseErrorMessage(const CLI::ParseError& error, const CLI::App& program) {
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        for (const CLI::App* command : program.get_subcommands()) {
            const std::vector<std::string> extras = command->remaining();
            if (extras.empty()) {
                continue;
            }
            const std::string& extra = extras.front();
            const std::string name = command->get_name();
            if (!LooksLikeOption(extra)) {
                return name + " takes no argument " + Quoted(extra);
            }
            const std::string option = extra.substr(0, extra.find('='));
            // A command's name as an option (--check, the earlier form of the
            // check command) is no slip for an option near it (--checker).
            const std::vector<const CLI::App*> commands = program.get_subcommands({});
            const bool namesCommand =
                std::any_of(commands.begin(), commands.end(), [&option](const CLI::App* other) {
                    return "--" + other->get_name() == option;
                });
            const std::optional<std::string> nearest =
                namesCommand ? std::nullopt : NearestName(option, OptionNames(*command, false));
            return name + " has no option " + ShownText(option) +
                   (nearest ? "; did you mean " + *nearest + "?" : "");
        }
    }
    // The parser's own words in the program's.
    std::string message = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        const std::string option = message.substr(0, message.find(':'));
        if (message.find("At Most") != std::string::npos) {
            return ShownText(option) + " is given more than once; give it once";
        }
        if (message.find("missing") != std::string::npos) {
            return ShownText(option) + " needs a value";
        }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        for (const CLI::App* command : program.get_subcommands()) {
            if (const std::size_t at = message.find(" is required"); at != std::string::npos) {
                return command->get_name() + " needs " + message.substr(0, at);
            }
        }
    }
    // A choice not among the option's: "--units: metric not in {us,si}".
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        const std::size_t colon = message.find(": ");
        const std::size_t notIn = message.rfind(" not in {");
        if (colon != std::string::npos && notIn != std::string::npos && notIn > colon &&
            message.back() == '}') {
            const std::string choices = message.substr(notIn + 9, message.size() - notIn - 10);
            return message.substr(0, colon) + " " +
                   Quoted(message.substr(colon + 2, notIn - colon - 2)) + ": use " +
                   Alternatives(choices);
        }
    }
    // "A excludes B" and "A requires B" in the words of the rest.
    const auto reword = [&message](const std::string& from, const std::string& to) {
        if (const std::size_t at = message.find(from); at != std::string::npos) {
            message.replace(at, from.size(), to);
        }
    };
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        reword(" excludes ", " cannot be given with ");
    } else if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
        reword(" requires ", " needs ");
    }
    return ShownText(message, 3 * ShownCharacters);
}

} // namespace drainage::cli
