#include "cli/OldForms.hpp"

#include <algorithm>
#include <string_view>

namespace drainage::cli {

namespace {

// The flags that chose a question, in the order the earlier form tried them.
struct OldFlag {
    std::string_view flag;
    std::string_view command;
    bool takesFile; // the flag's value is the command's file
    bool keepsFlag; // the command reads the flag itself
};

constexpr OldFlag OldFlags[] = {
    {"--drain-spacing", "spacing", false, false}, {"--csv", "lateral", false, true},
    {"--network", "network", true, false},        {"--size", "size", false, false},
    {"--min-slope", "min-slope", false, false},   {"--check", "check", false, false},
    {"--table", "table", false, false},
};

bool IsFlag(const std::string& argument, std::string_view flag) {
    return argument == flag ||
           (argument.size() > flag.size() && argument.compare(0, flag.size(), flag) == 0 &&
            argument[flag.size()] == '=');
}

} // namespace

std::vector<std::string> InCommandForm(std::vector<std::string> arguments) {
    if (!arguments.empty() && (arguments[0].empty() || arguments[0][0] != '-')) {
        return arguments;
    }
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    for (const OldFlag& old : OldFlags) {
        const auto at = std::find_if(arguments.begin(), end, [&old](const std::string& argument) {
            return IsFlag(argument, old.flag);
        });
        if (at == end) {
            continue;
        }
        std::vector<std::string> command = {std::string(old.command)};
        if (old.takesFile) {
            if (at->size() > old.flag.size()) {
                command.push_back(at->substr(old.flag.size() + 1));
                arguments.erase(at);
            } else if (at + 1 != arguments.end()) {
                command.push_back(*(at + 1));
                arguments.erase(at, at + 2);
            } else {
                arguments.erase(at);
            }
        } else if (!old.keepsFlag) {
            arguments.erase(at);
        }
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
    const bool programOption = std::any_of(arguments.begin(), end, [](const std::string& argument) {
        return argument == "--help" || argument == "-h" || argument == "--version";
    });
    if (!programOption) {
        arguments.insert(arguments.begin(), "lateral");
    }
    return arguments;
}

} // namespace drainage::cli
