#pragma once

#include "cli/DrainSpacingArguments.hpp"
#include "cli/Streams.hpp"
#include "cli/options/CommonOptions.hpp"
#include "cli/options/CsvOptions.hpp"
#include "cli/options/LateralInputs.hpp"
#include "cli/options/PictureOptions.hpp"
#include "work/RowBatch.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// `spacing`: the laterals' spacing from the soil (with --spacing, the rate a
// planned spacing achieves), carried on to the lateral when any of the pipe's
// inputs is given; with --csv, one field a row; with --report, the spacing's
// sheet of a job's report alone.
struct SpacingCommand {
    struct Options {
        CommonOptions common; // no window reading: the soil's figures have no box
        DrainSpacingArguments soil;
        LateralInputs inputs;
        std::string format = "text";
        bool details = false;
        std::optional<std::string> csv;
        CsvReading reading;
        PictureOptions pictures; // the spacing's sheet, as a job's report has it
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams);
};

} // namespace drainage::cli
