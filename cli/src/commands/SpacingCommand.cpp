/*
 * Works out lateral spacings from the soil, either for one field from the options or, with --csv,
 * for the rows of a file. Both ways write through WithOutput: Run reads the lateral's numbers
 * first, then either passes them to Batch as defaults for the columns or puts them in a request
 * for RunDrainSpacing, whose solved spacing feeds the report sheet.
 */
#include "cli/commands/SpacingCommand.hpp"

#include "cli/DrainSpacingCommand.hpp"
#include "cli/commands/CommandHelp.hpp"
#include "job/JobSheets.hpp"
#include "tables/FileSource.hpp"
#include "tables/ShownText.hpp"
#include "work/DrainSpacingRows.hpp"
#include "work/ExitStatus.hpp"
#include "work/PictureFiles.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

namespace {

constexpr const char* Examples = R"(Examples:
  drainage-laterals-cli spacing --k 1 --drain-depth 3.5 --water-table 1 --barrier-depth 10 --dc 0.375 --drain-radius 0.2
  drainage-laterals-cli spacing --k 1 --drain-depth 3.5 --water-table 1 --drain-radius 0.2 --spacing 60
  drainage-laterals-cli spacing --csv fields.csv --drain-radius 0.2 > spacings.csv

A batch reads the columns k, k_below, drain_depth, water_table,
barrier_depth, dc and drain_radius and adds its spacing; a spacing column
checks a planned one, and any of the pipe's columns carries the row's
spacing on to its lateral.
)";

BatchOutcome Batch(const SpacingCommand::Options& o, const LateralNumbers& numbers,
                   Streams& streams, OutputBuffer& out) {
    const UnitSystem units = Units(o.common);
    DrainSpacingRows rows(SpacingBatchMethod(o.soil), units);
    BatchSettings settings = ReadingSettings(o.reading, o.common);
    // Defaults carry no names and go by position: the soil's come first, and AppendLateralDefaults
    // adds the lateral's behind them, so these two calls must keep this order.
    settings.defaults = SpacingBatchDefaults(o.soil, NumberReading(o.common));
    AppendLateralDefaults(o.inputs, numbers, settings.defaults);
    if (*o.csv == "-") {
        return RunRowBatch(streams.input, "standard input", out, streams.errors, settings, rows);
    }
    FileSource file(*o.csv);
    return RunRowBatch(file, ShownText(*o.csv), out, streams.errors, settings, rows);
}

} // namespace

CLI::App* SpacingCommand::Register(CLI::App& program, Options& o) {
    CLI::App* command =
        AddCommand(program, "spacing",
                   "The laterals' spacing from the soil; with --csv, a field a row", Examples);
    AddDrainSpacingOptions(*command, o.soil);
    AddLateralInputs(*command, o.inputs, AllLateralInputs);
    // Here the spacing is the answer, or a planned one to check; the rate is
    // the soil's, given or asked.
    command->get_option("--spacing")
        ->default_str("")
        ->description("A planned spacing to check (feet; m with --units si)");
    command->get_option("--dc")->default_str("")->description(
        "Drainage rate, the drainage coefficient (inch/day; mm/day with --units "
        "si)");
    CLI::Option* format = command->add_option("--format", o.format, "Aligned text or CSV")
                              ->transform(CLI::IsMember({"text", "csv"}, CLI::ignore_case))
                              ->capture_default_str();
    CLI::Option* details =
        command->add_flag("--details", o.details,
                          "Add the lateral's n used, open flow area, capacity, velocity, acres "
                          "per lateral and the unstepped capacity length");
    CLI::Option* report = AddText(*command, "--report", o.pictures.report,
                                  "Also write the spacing's sheet, with its inputs, equation and "
                                  "title block, into FILE (PDF)")
                              ->type_name("FILE");
    AddText(*command, "--paper", o.pictures.paper, "Paper of the sheet")
        ->type_name("TEXT:{letter,a4}")
        ->default_str("letter")
        ->needs(report);
    AddTitleOptions(*command, o.pictures.title, report);
    CLI::Option* csv = AddCsvFile(*command, o.csv);
    // Batch reads none of format, details and report, so the parser refuses them beside --csv; the
    // reading options and --jobs are tied to it the other way and need it.
    csv->excludes(format)->excludes(details)->excludes(report);
    AddCsvReading(*command, o.reading, csv);
    AddCsvJobs(*command, o.reading, csv);
    // false leaves --window-reading off this command, so NumberReading passes on that field's
    // initial value.
    AddCommonOptions(*command, o.common, false);
    return command;
}

BatchOutcome SpacingCommand::Run(const Options& o, Streams& streams) {
    return WithOutput(o.common, streams, [&](OutputBuffer& out) {
        const UnitSystem units = Units(o.common);
        // Read ahead of the --csv branch, so a malformed lateral number is refused in a batch too,
        // before any row is read.
        const LateralNumbers numbers = ReadLateralInputs(o.inputs, units, NumberReading(o.common));
        if (o.csv) {
            return Batch(o, numbers, streams, out);
        }
        DrainSpacingRequest request;
        request.lateral = TextsOf(numbers);
        // numbers has start values in place of inputs left out, so the typed options go along to
        // show which ones were really given.
        request.given = o.inputs;
        request.material = ChosenMaterial(o.inputs);
        request.csv = o.format == "csv";
        request.details = o.details;
        request.reading = NumberReading(o.common);
        request.units = units;
        // A typed --spacing is a plan to check, while the sheet shows a spacing solved from the
        // soil; --spacing 60 with --report stops here, before the spacing is worked out.
        if (o.pictures.report && o.inputs.spacing) {
            throw UsageError("--report writes the spacing worked out from the soil: it cannot be "
                             "given with --spacing");
        }
        const bool a4 = o.pictures.report && A4Paper(o.pictures);
        std::optional<job::JobSpacing> solved;
        int status = RunDrainSpacing(o.soil, request, out, streams.errors, &solved);
        // solved is filled through the pointer given to RunDrainSpacing; it is tested as well as
        // the status, because dereferencing an empty one is undefined.
        if (status == Done && o.pictures.report && solved) {
            job::JobReport report;
            // Without a title from the options the sheet still gets its date and program; value_or
            // works out this fallback even when it is not used.
            report.title =
                TitleBlockOf(o.pictures.title)
                    .value_or(job::TitleBlock{{}, {}, {}, {}, {}, SheetDate(), SheetProgram(), {}});
            report.sheets.push_back(job::SpacingSheet(*solved, units));
            status = WriteSheets(report, *o.pictures.report, a4, streams.errors);
        }
        return BatchOutcome{status, status == Done};
    });
}

} // namespace drainage::cli
