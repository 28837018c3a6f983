#include "cli/SizingOptions.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace drainage::cli {

namespace {

// The modes of the program, of which one at a time runs.
constexpr std::array<const char*, 6> Modes = {"--size",    "--min-slope", "--check",
                                              "--network", "--csv",       "--table"};

} // namespace

void AddSizingOptions(CLI::App& app, SizingOptions& options) {
    app.add_flag("--size", options.size,
                 "Give the smallest listed diameter that carries the design flow of a lateral "
                 "(--length) or a main (--area) at --slope");
    app.add_flag("--min-slope", options.minSlope,
                 "Give the least grade, in steps of 0.01 % up to 100 %, at which --diameter "
                 "carries the design flow");
    app.add_flag("--check", options.check,
                 "Give the share of capacity a planned pipe of --diameter at --slope uses, and "
                 "whether it fits");
    app.add_option("--length", options.length, "Length of a lateral (feet), for the pipe questions")
        ->type_name("FT");
    app.add_option("--min-velocity", options.minVelocity,
                   "Report a velocity flowing full below this (ft/s): slow lines silt up")
        ->type_name("FPS");
    app.add_option("--network", options.network,
                   "Size or check each pipe run of a CSV file of laterals, submains and mains "
                   "(\"-\" for standard input)")
        ->type_name("FILE");
    app.add_option("--bill", options.bill,
                   "With --network, write the total length of each material and diameter here")
        ->type_name("FILE");
}

bool PipeQuestionAsked(const SizingOptions& options) {
    return options.size || options.minSlope || options.check;
}

std::optional<std::string> SizingCombinationError(const CLI::App& app,
                                                  const SizingOptions& options) {
    const auto given = [&app](const char* option) { return app.count(option) > 0; };
    std::vector<const char*> modes;
    for (const char* mode : Modes) {
        if (given(mode)) {
            modes.push_back(mode);
        }
    }
    const bool sizingMode = PipeQuestionAsked(options) || given("--network");
    if (sizingMode && modes.size() > 1) {
        return std::string(modes[0]) + " cannot be given with " + modes[1] +
               ": the program answers one question at a time";
    }
    const char* mode = modes.empty() ? "" : modes[0];
    // Given with another mode, an option is refused as one that mode does not read.
    if (modes.empty()) {
        if (given("--length")) {
            return std::string("--length needs --size, --min-slope or --check");
        }
        if (given("--min-velocity")) {
            return std::string("--min-velocity needs --size, --min-slope, --check or --network");
        }
        if (given("--bill")) {
            return std::string("--bill needs --network");
        }
    }
    if (given("--network")) {
        for (const char* option : {"--length", "--spacing", "--diameter", "--slope", "--area"}) {
            if (given(option)) {
                return std::string(option) +
                       " cannot be given with --network, which reads it from the file for "
                       "each run";
            }
        }
        return std::nullopt;
    }
    if (!PipeQuestionAsked(options)) {
        return std::nullopt;
    }
    // Only a pipe sized or checked has a report; no pipe question a chart.
    for (const char* option : {"--report", "--chart"}) {
        if (given(option) && (options.minSlope || std::string_view(option) == "--chart")) {
            return std::string(option) + " cannot be given with " + mode +
                   ", which draws no picture";
        }
    }
    if (given("--details")) {
        return std::string("--details cannot be given with ") + mode +
               ", which prints its own figures";
    }
    const bool lateral = given("--length");
    const bool main = given("--area");
    if (lateral == main) {
        return lateral ? std::string("--length and --area cannot both be given: a lateral has a "
                                     "length (at --spacing), a main the area it drains")
                       : std::string(mode) + " needs --length (a lateral) or --area (a main)";
    }
    if (main && given("--spacing")) {
        return std::string("--spacing is read only for a lateral (--length), not with --area");
    }
    if (options.size && given("--diameter")) {
        return std::string("--diameter cannot be given with --size, which chooses it from "
                           "--diameters");
    }
    if (options.minSlope && given("--slope")) {
        return std::string("--slope cannot be given with --min-slope, which finds it");
    }
    if ((options.minSlope || options.check) && !given("--diameter")) {
        return std::string(mode) + " needs --diameter";
    }
    if (options.check && !given("--slope")) {
        return std::string("--check needs --slope");
    }
    return std::nullopt;
}

} // namespace drainage::cli
