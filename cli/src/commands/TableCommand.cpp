/*
 * Prints the design table, a lateral's length for each diameter and slope, and can draw the same
 * request as a chart. Run opens the output through WithOutput and Table does the work: it reads
 * the options into a request, writes the table, then the chart, and last reports lengths that
 * could not be worked out as the InvalidInput status.
 */
#include "cli/commands/TableCommand.hpp"

#include "cli/commands/CommandHelp.hpp"
#include "cli/options/OptionText.hpp"
#include "tables/NameMatch.hpp"
#include "work/CommandName.hpp"
#include "work/DesignTable.hpp"
#include "work/ExitStatus.hpp"
#include "work/LateralCalculation.hpp"
#include "work/PictureFiles.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

namespace {

constexpr const char* Examples = R"(Examples:
  drainage-laterals-cli table --dc 0.375 --spacing 100 --material plastic
  drainage-laterals-cli table --diameters 4,6,8 --slopes 0.1,0.2 --format csv
  drainage-laterals-cli table --chart chart.pdf
)";

int Table(const TableCommand::Options& o, OutputBuffer& out, std::ostream& errors) {
    const UnitSystem units = Units(o.common);
    // Inputs left out take their start values here, so the command needs none of them.
    const LateralNumbers numbers = ReadLateralInputs(o.inputs, units, NumberReading(o.common));
    DesignTableRequest request;
    request.dc = numbers.dc;
    request.spacing = numbers.spacing;
    request.material = ChosenMaterial(o.inputs);
    request.n = numbers.n;
    request.sediment = numbers.sediment;
    // The standard lists are the program's own, with points and commas.
    const OptionReading reading = NumberReading(o.common);
    // The standard diameters depend on --units, known only after parsing, while the standard
    // slopes are percentages and serve both systems.
    request.diameters =
        o.diameters ? ListItems("--diameters", *o.diameters, reading)
                    : (units == UnitSystem::Si ? MetricStandardDiameters : StandardDiameters);
    request.slopes = o.slopes ? ListItems("--slopes", *o.slopes, reading) : StandardSlopes;
    request.csv = o.format == "csv";
    request.details = o.details;
    request.units = units;
    // The result is kept rather than acted on at once, so the chart is still drawn for a table
    // with gaps.
    const bool allWorkedOut = WriteDesignTable(request, out);
    if (o.pictures.chart) {
        // A chart that fails returns its own status and skips the warning below.
        if (const int status = WriteTableChart(
                request,
                MatchesName(o.chartKind, "area") ? TableChartKind::Area : TableChartKind::Length,
                *o.pictures.chart, A4Paper(o.pictures), errors);
            status != Done) {
            return status;
        }
    }
    if (!allWorkedOut) {
        errors << CommandName << ": " << InvalidInputWarning << '\n';
        return InvalidInput;
    }
    return Done;
}

} // namespace

CLI::App* TableCommand::Register(CLI::App& program, Options& o) {
    CLI::App* command = AddCommand(
        program, "table", "The design table: each diameter's length at each slope", Examples);
    // Diameter, slope and area are not offered: the first two are what the table runs over, given
    // as lists.
    AddLateralInputs(*command, o.inputs,
                     {LateralInput::Dc, LateralInput::Spacing, LateralInput::Sediment,
                      LateralInput::Material, LateralInput::N});
    AddText(*command, "--diameters", o.diameters,
            "Inside diameters (inches; mm with --units si), comma-separated (\";\" with "
            "--decimal-comma)")
        ->default_str(Joined(StandardDiameters));
    AddText(*command, "--slopes", o.slopes,
            "Slopes (%), comma-separated (\";\" with --decimal-comma)")
        ->default_str(Joined(StandardSlopes));
    // IsMember as a transform rewrites CSV to csv, so the exact comparison in Table holds whatever
    // case was typed.
    command->add_option("--format", o.format, "Aligned text or CSV")
        ->transform(CLI::IsMember({"text", "csv"}, CLI::ignore_case))
        ->capture_default_str();
    command->add_flag("--details", o.details,
                      "Add the n used, open flow area, capacity, velocity, acres per lateral "
                      "and the unstepped capacity length");
    CLI::Option* chart = AddChart(*command, o.pictures, "the table's");
    command
        ->add_option("--chart-kind", o.chartKind,
                     "What the chart shows: each pipe's capacity as a lateral's length, or as "
                     "the area a main drains at the drainage coefficient")
        ->transform(CLI::IsMember({"length", "area"}, CLI::ignore_case))
        ->capture_default_str()
        ->needs(chart);
    AddCommonOptions(*command, o.common);
    return command;
}

BatchOutcome TableCommand::Run(const Options& o, Streams& streams) {
    return WithOutput(o.common, streams, [&](OutputBuffer& out) {
        // Complete is true whatever the status, so WithOutput commits the file even when some
        // lengths could not be worked out or the chart failed; only an exception keeps it from
        // being committed.
        return BatchOutcome{Table(o, out, streams.errors), true};
    });
}

} // namespace drainage::cli
