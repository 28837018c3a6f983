#pragma once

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

// `lateral`: one lateral's lengths and figures, or with --csv those of every
// row of a sheet.
struct LateralCommand {
    struct Options {
        CommonOptions common;
        LateralInputs inputs;
        bool details = false;
        PictureOptions pictures; // the report only
        std::optional<std::string> csv;
        CsvReading reading;
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams);
};

} // namespace drainage::cli
