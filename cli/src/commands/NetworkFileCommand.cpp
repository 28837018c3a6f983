/*
 * Sizes or checks a whole system of pipe runs read from a CSV file or standard input. Run opens
 * the output through WithOutput, and Network builds a NetworkRequest from the options and passes
 * it to RunNetwork. That call writes the sized runs and also fills the bill text and the chart
 * points, which Network turns into files afterwards.
 */
#include "cli/commands/NetworkFileCommand.hpp"

#include "cli/commands/CommandHelp.hpp"
#include "cli/options/OptionText.hpp"
#include "tables/FileSource.hpp"
#include "tables/OutputFile.hpp"
#include "tables/ShownText.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/NetworkCommand.hpp"
#include "work/PictureFiles.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <memory>

namespace drainage::cli {

namespace {

constexpr const char* Examples = R"(Examples:
  drainage-laterals-cli network field.csv --bill bill.csv > sized.csv
  drainage-laterals-cli network field.csv --chart network.pdf > sized.csv
  drainage-laterals-cli network - --units si < field.csv

The file has the columns id, to (the run it empties into; empty at an outlet),
length, slope, material, n, sediment, diameter (empty: sized), diameters (its
own list to size from) and area (acres it drains itself) or spacing (a
lateral); each row is written back with its drained acres, flow and pipe.
)";

BatchOutcome Network(const NetworkFileCommand::Options& o, Streams& streams, OutputBuffer& out) {
    const UnitSystem units = Units(o.common);
    const OptionReading reading = NumberReading(o.common);
    const LateralNumbers numbers = ReadLateralInputs(o.inputs, units, reading);
    NetworkRequest request;
    request.settings = ReadingSettings(o.reading, o.common);
    request.dc = numbers.dc;
    request.material = ChosenMaterial(o.inputs);
    request.n = numbers.n;
    request.sediment = numbers.sediment;
    // Without --diameters the list in the request keeps its initial value, and likewise the least
    // velocity below.
    if (o.diameters) {
        request.diameters = ListItems("--diameters", *o.diameters, reading);
    }
    if (o.minVelocity) {
        request.minVelocity = OptionNumber("--min-velocity", *o.minVelocity, reading);
    }
    request.units = units;
    if (!o.inputs.dc) {
        // The field's figure, as a batch takes one: said, never silent.
        streams.errors << CommandName << ": dc: no --dc; " << numbers.dc
                       << (units == UnitSystem::Si ? " mm/day" : " inch/day")
                       << ", the start value, used for every run\n";
    }
    std::string bill;
    // Held by pointer so that the file is opened only when one is named, yet lives until
    // RunNetwork has read it. Null means standard input, both for the source and for the name it
    // goes by.
    std::unique_ptr<FileSource> file;
    if (o.file != "-") {
        file = std::make_unique<FileSource>(o.file);
    }
    const bool withChart = o.pictures.chart.has_value();
    std::vector<NetworkRunPoint> points;
    // A null pointer for the bill or the points tells RunNetwork that they are not wanted. Both
    // variables must outlive the call, as it fills them in place.
    const BatchOutcome outcome = RunNetwork(
        file ? *file : streams.input, file ? ShownText(o.file) : std::string("standard input"),
        request, out, o.bill ? &bill : nullptr, streams.errors, withChart ? &points : nullptr);
    // Only a network worked out has a bill or a chart: a file that was not one
    // leaves none behind that looks complete.
    if (o.bill && outcome.complete) {
        // The bill is committed before the chart is begun, so a chart that fails leaves the bill
        // in place.
        OutputFile billFile(*o.bill);
        billFile.Write(bill);
        billFile.Commit();
    }
    if (withChart && outcome.complete) {
        if (const int status = WriteNetworkChart(request, points, *o.pictures.chart,
                                                 A4Paper(o.pictures), streams.errors);
            status != Done) {
            // The network itself was worked out, so the outcome stays complete and only the status
            // tells of the chart's failure. When the chart succeeds, the status RunNetwork gave is
            // returned.
            return BatchOutcome{status, true};
        }
    }
    return outcome;
}

} // namespace

CLI::App* NetworkFileCommand::Register(CLI::App& program, Options& o) {
    CLI::App* command = AddCommand(
        program, "network", "A system of pipe runs sized or checked, its bill and chart", Examples);
    command->add_option("FILE", o.file, "The CSV file of pipe runs (\"-\" for standard input)")
        ->required();
    // Only these four apply to the system as a whole; diameter, slope, spacing and area belong to
    // each run and come from the file's columns.
    AddLateralInputs(
        *command, o.inputs,
        {LateralInput::Dc, LateralInput::Sediment, LateralInput::Material, LateralInput::N});
    AddSizingDiameters(*command, o.diameters);
    AddText(*command, "--min-velocity", o.minVelocity,
            "Report a velocity flowing full below this (ft/s; m/s): slow lines silt up")
        ->type_name("FPS");
    AddText(*command, "--bill", o.bill,
            "Write the total length of each material and diameter into FILE")
        ->type_name("FILE");
    AddChart(*command, o.pictures, "the network's");
    AddCsvReading(*command, o.reading);
    AddCommonOptions(*command, o.common);
    return command;
}

BatchOutcome NetworkFileCommand::Run(const Options& o, Streams& streams) {
    return WithOutput(o.common, streams,
                      [&](OutputBuffer& out) { return Network(o, streams, out); });
}

} // namespace drainage::cli
