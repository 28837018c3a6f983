#pragma once

#include "cli/Streams.hpp"
#include "cli/options/OptionText.hpp"
#include "core/MetricUnits.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/RowBatch.hpp"

#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace drainage::cli {

// The options every command reads: the units of its figures, where its answer
// goes, and how its numbers are written (and, where it reads the lateral's
// numbers, how they are read).
struct CommonOptions {
    std::string units = "us";
    std::optional<std::string> output;
    bool windowReading = false;
    // The command line's numbers, and a CSV file's, with a decimal comma.
    bool decimalComma = false;
};

// Adds --units, --output and --decimal-comma, and --window-reading where
// `windowReading`.
void AddCommonOptions(CLI::App& command, CommonOptions& options, bool windowReading = true);

UnitSystem Units(const CommonOptions& options);

// How the command's number options are read.
OptionReading NumberReading(const CommonOptions& options);

// Adds an option that holds a text, empty until it is given.
CLI::Option* AddText(CLI::App& command, const std::string& name, std::optional<std::string>& value,
                     const std::string& description);

// Runs `answer` into standard output, or with --output into a file that is
// put in place only once the answer is whole.
BatchOutcome WithOutput(const CommonOptions& options, Streams& streams,
                        const std::function<BatchOutcome(OutputBuffer&)>& answer);

} // namespace drainage::cli
