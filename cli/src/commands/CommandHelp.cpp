/*
 * Creates subcommands with a common help flag, footer, group and layout. AddCommand gives each
 * command a formatter from HelpLayout, which wraps the option descriptions and puts the option
 * lists in a fixed order.
 */
#include "cli/commands/CommandHelp.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace drainage::cli {

namespace {

constexpr std::size_t HelpWidth = 80;

// Wraps a text at blanks into lines of at most `width` characters.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::size_t word = end - start;
        // The 1 counts the blank before the word. With a width of 10, "aaaa bbbb cc" fills 4, then
        // 4 + 1 + 4 = 9 characters; 9 + 1 + 2 = 12 is too many, so "cc" starts a new line. A word
        // longer than the width is not cut.
        if (lineLength > 0 && lineLength + 1 + word > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped.append(text, start, word);
        lineLength += word;
        start = end + 1;
    }
    return wrapped;
}

class WrappingFormatter : public CLI::Formatter {
public:
    explicit WrappingFormatter(std::size_t column) { column_width(column); }
    std::string make_option_desc(const CLI::Option* option) const override {
        // A column of 30 leaves 50 characters for the description. The subtraction is unsigned, so
        // the column must not exceed HelpWidth.
        return Wrapped(option->get_description(), HelpWidth - get_column_width());
    }
    // The parser lists the options an option needs or excludes in the order
    // they lie in memory: here by name, so that the help is the same each run.
    std::string make_option_opts(const CLI::Option* option) const override {
        std::istringstream words(CLI::Formatter::make_option_opts(option));
        std::string opts;
        std::vector<std::string> names;
        const auto flush = [&opts, &names] {
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                opts += " " + name;
            }
            names.clear();
        };
        bool inList = false;
        for (std::string word; words >> word;) {
            // A word ending in a colon heads a list, and the words up to the next heading are its
            // names: "Needs: --b --a" becomes "Needs: --a --b". The names gathered before a
            // heading are flushed first, so that they stay under their own.
            if (word.back() == ':') {
                flush();
                inList = true;
                opts += " " + word;
            } else if (inList) {
                names.push_back(word);
            } else {
                opts += " " + word;
            }
        }
        flush();
        return opts;
    }
};

} // namespace

CLI::App* AddCommand(CLI::App& program, const std::string& name, const std::string& description,
                     const std::string& footer) {
    CLI::App* command = program.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "Print this help and exit");
    command->footer(footer);
    command->group("Commands");
    command->formatter(HelpLayout(30));
    return command;
}

std::shared_ptr<CLI::Formatter> HelpLayout(std::size_t column) {
    auto layout = std::make_shared<WrappingFormatter>(column);
    layout->label("SUBCOMMAND", "COMMAND");
    return layout;
}

} // namespace drainage::cli
