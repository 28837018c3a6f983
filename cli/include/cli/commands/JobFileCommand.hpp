#pragma once

#include "cli/Streams.hpp"
#include "cli/options/CommonOptions.hpp"
#include "cli/options/PictureOptions.hpp"
#include "work/RowBatch.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// `job FILE.toml`: a whole design from its job file, the spacing from the soil
// to the network's runs sized, its bill and the report of every sheet.
struct JobFileCommand {
    struct Options {
        std::string file;
        std::optional<std::string> output; // the sized runs; standard output without it
        std::optional<std::string> bill;
        PictureOptions pictures; // the report and its paper
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams);
};

} // namespace drainage::cli
