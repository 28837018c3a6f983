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

// `network FILE`: a system of laterals, submains and mains, one pipe run a
// row, each sized or checked; its bill of materials and its chart.
struct NetworkFileCommand {
    struct Options {
        CommonOptions common;
        std::string file; // "-" for standard input
        CsvReading reading;
        LateralInputs inputs;                 // dc, sediment, material, n
        std::optional<std::string> diameters; // the standard sizing list
        std::optional<std::string> minVelocity;
        std::optional<std::string> bill;
        PictureOptions pictures; // the chart only
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams);
};

} // namespace drainage::cli
