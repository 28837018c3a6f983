/*
 * Holds the options and the output path that the commands share. AddCommonOptions has the parse
 * fill CommonOptions, Units and NumberReading translate them afterwards, and WithOutput runs a
 * command's answer against a buffer over either standard output or the --output file.
 */
#include "cli/options/CommonOptions.hpp"

#include "tables/OutputFile.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

void AddCommonOptions(CLI::App& command, CommonOptions& options, bool windowReading) {
    command
        .add_option("--units", options.units,
                    "Units of every figure in and out: us (inches, feet, acres) or si "
                    "(mm, m, ha; lengths rounded the safe way)")
        ->transform(CLI::IsMember({"us", "si"}, CLI::ignore_case))
        ->capture_default_str();
    AddText(command, "--output", options.output,
            "Write the answer to FILE (\"-\" for standard output), replaced only once "
            "it is whole")
        ->type_name("FILE");
    command.add_flag("--decimal-comma", options.decimalComma,
                     "Numbers have a decimal comma: the options' (a list's items then separated "
                     "by \";\"), and a CSV file's (so too with a semicolon separator)");
    if (windowReading) {
        command.add_flag("--window-reading", options.windowReading,
                         "Read each number as the window reads its boxes: the number a text "
                         "begins with");
    }
}

UnitSystem Units(const CommonOptions& options) {
    return options.units == "si" ? UnitSystem::Si : UnitSystem::Us;
}

OptionReading NumberReading(const CommonOptions& options) {
    return {options.windowReading, options.decimalComma};
}

// The callback runs only for an option that was typed, so value stays empty otherwise and callers
// can tell the two apart; a default_str chained on later changes the help alone. value is captured
// by reference and must outlive the parse.
CLI::Option* AddText(CLI::App& command, const std::string& name, std::optional<std::string>& value,
                     const std::string& description) {
    return command
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = text; }, description)
        ->type_name("TEXT");
}

BatchOutcome WithOutput(const CommonOptions& options, Streams& streams,
                        const std::function<BatchOutcome(OutputBuffer&)>& answer) {
    // "-" is standard output, as "-" for an input is standard input.
    std::optional<OutputFile> file;
    if (options.output && *options.output != "-") {
        file.emplace(*options.output);
    }
    // Declared after file, so it is destroyed first and its sink outlives it.
    OutputBuffer out(file ? static_cast<ByteSink&>(*file) : streams.output);
    const BatchOutcome outcome = answer(out);
    // Flushing comes before Commit, or the file could be put in place without its last buffered
    // bytes. If answer throws, neither is reached.
    out.Flush();
    if (file && outcome.complete) {
        file->Commit();
    }
    return outcome;
}

} // namespace drainage::cli
