#pragma once

#include "cli/Streams.hpp"
#include "cli/options/CommonOptions.hpp"
#include "cli/options/LateralInputs.hpp"
#include "cli/options/PictureOptions.hpp"
#include "work/RowBatch.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// `table`: the design table, the maximum length of each diameter at each
// slope, and its chart.
struct TableCommand {
    struct Options {
        CommonOptions common;
        LateralInputs inputs;                 // dc, spacing, sediment, material, n
        std::optional<std::string> diameters; // the standard ones in the units
        std::optional<std::string> slopes;
        std::string format = "text";
        bool details = false;
        PictureOptions pictures;          // the chart only
        std::string chartKind = "length"; // or "area": the area each pipe drains as a main
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams);
};

} // namespace drainage::cli
