#include "cli/ModeOptions.hpp"

#include "cli/DrainSpacingCommand.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace drainage::cli {

namespace {

using Names = std::vector<std::string_view>;

// The options every mode reads.
const Names Everywhere = {"--help", "--version", "--output", "--units"};

// The inputs of one pipe, and of its material.
const Names PipeInputs = {"--dc",       "--spacing", "--diameter", "--slope",
                          "--sediment", "--area",    "--material", "--n"};
const Names Reading = {"--delimiter", "--decimal-comma", "--encoding", "--max-record-size"};

struct ModeReading {
    Mode mode;
    // How a message names the mode: its own options.
    std::string_view name;
    std::vector<Names> reads;
};

// The question's own flags are read by it; a mode's own name is read by it.
const ModeReading Modes[] = {
    {Mode::OneLateral,
     "one lateral",
     {PipeInputs, Names{"--details", "--window-reading", "--report", "--paper"}}},
    {Mode::Batch, "--csv", {PipeInputs, Reading, Names{"--csv", "--details", "--window-reading"}}},
    {Mode::Table,
     "--table",
     {Names{"--table", "--dc", "--spacing", "--sediment", "--material", "--n", "--diameters",
            "--slopes", "--format", "--details", "--window-reading", "--chart"}}},
    {Mode::Size,
     "--size",
     {Names{"--size", "--dc", "--spacing", "--length", "--area", "--slope", "--sediment",
            "--material", "--n", "--diameters", "--format", "--window-reading", "--min-velocity",
            "--report", "--paper"}}},
    {Mode::MinSlope,
     "--min-slope",
     {Names{"--min-slope", "--dc", "--spacing", "--length", "--area", "--diameter", "--sediment",
            "--material", "--n", "--format", "--window-reading", "--min-velocity"}}},
    {Mode::Check,
     "--check",
     {Names{"--check", "--dc", "--spacing", "--length", "--area", "--diameter", "--slope",
            "--sediment", "--material", "--n", "--format", "--window-reading", "--min-velocity",
            "--report", "--paper"}}},
    {Mode::Network,
     "--network",
     {Reading, Names{"--network", "--dc", "--material", "--n", "--sediment", "--diameters",
                     "--min-velocity", "--bill", "--window-reading", "--chart"}}},
    {Mode::DrainSpacing,
     "--drain-spacing",
     {PipeInputs, Names{"--drain-spacing", "--format", "--details"}}},
    {Mode::DrainSpacingBatch,
     "--csv and --drain-spacing",
     {PipeInputs, Reading, Names{"--drain-spacing", "--csv"}}},
};

bool Reads(const ModeReading& mode, std::string_view option) {
    const auto in = [option](const Names& names) {
        return std::find(names.begin(), names.end(), option) != names.end();
    };
    if (in(Everywhere)) {
        return true;
    }
    if ((mode.mode == Mode::DrainSpacing || mode.mode == Mode::DrainSpacingBatch) &&
        IsSoilOption(option)) {
        return true;
    }
    return std::any_of(mode.reads.begin(), mode.reads.end(), in);
}

} // namespace

Mode ModeOf(const CLI::App& app) {
    const auto given = [&app](const char* option) { return app.count(option) > 0; };
    if (given("--drain-spacing")) {
        return given("--csv") ? Mode::DrainSpacingBatch : Mode::DrainSpacing;
    }
    if (given("--csv")) {
        return Mode::Batch;
    }
    if (given("--network")) {
        return Mode::Network;
    }
    if (given("--size")) {
        return Mode::Size;
    }
    if (given("--min-slope")) {
        return Mode::MinSlope;
    }
    if (given("--check")) {
        return Mode::Check;
    }
    return given("--table") ? Mode::Table : Mode::OneLateral;
}

std::optional<std::string> UnreadOptionError(const CLI::App& app, Mode mode) {
    const ModeReading& reading =
        *std::find_if(std::begin(Modes), std::end(Modes),
                      [mode](const ModeReading& each) { return each.mode == mode; });
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() == 0) {
            continue;
        }
        const std::string name = "--" + option->get_lnames().front();
        if (Reads(reading, name)) {
            continue;
        }
        if (mode == Mode::OneLateral) {
            return name + " is not read for one lateral; it belongs with another question";
        }
        return name + " cannot be given with " + std::string(reading.name);
    }
    return std::nullopt;
}

} // namespace drainage::cli
