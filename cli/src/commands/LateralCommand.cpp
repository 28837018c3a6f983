/*
 * Answers for one lateral from the options, or for every row of a CSV file. Run chooses the path
 * by whether --csv was given, and both paths write through the buffer WithOutput supplies. The
 * options are read into the same kind of numbers on either path: OneLateral works them out
 * directly, while Batch makes them the defaults for its rows.
 */
#include "cli/commands/LateralCommand.hpp"

#include "cli/CsvBatch.hpp"
#include "cli/commands/CommandHelp.hpp"
#include "tables/FileSource.hpp"
#include "tables/ShownText.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/LateralCalculation.hpp"
#include "work/LateralReport.hpp"
#include "work/PictureFiles.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

namespace {

constexpr const char* Examples = R"(Examples:
  drainage-laterals-cli lateral --dc 0.375 --spacing 100 --diameter 3 --slope 0.05
  drainage-laterals-cli lateral --diameter 4 --slope 0.1 --report lateral.pdf --paper a4
  drainage-laterals-cli lateral --csv laterals.csv > results.csv

A batch reads the columns dc, spacing, diameter, slope, sediment, area,
material and n (in any order and case, a unit in brackets if wished); a
missing column or an empty cell takes the option given. Without either, the
diameter and slope stop the batch, and dc, spacing and area take their start
values, each said on standard error. Each row is written back with
max_length_ft, required_length_ft and status.
)";

// The numbers are turned into texts once, and both the answer and the picture are worked out from
// those texts, so the two rest on the same figures. Invalid input ends the work before anything is
// appended to the output.
int OneLateral(const LateralCommand::Options& o, OutputBuffer& out, std::ostream& errors) {
    const UnitSystem units = Units(o.common);
    const bool a4 = o.pictures.report && A4Paper(o.pictures);
    const LateralNumbers numbers = ReadLateralInputs(o.inputs, units, NumberReading(o.common));
    const Material material = ChosenMaterial(o.inputs);
    const LateralTexts texts = TextsOf(numbers);
    const LateralAnswer answer = AnswerLateral(texts, material, o.details, units);
    if (!answer.ok) {
        errors << CommandName << ": " << InvalidInputWarning << '\n';
        return InvalidInput;
    }
    out.Append(LateralReport(answer, material, o.details, units));
    if (o.pictures.report) {
        const std::optional<job::TitleBlock> title = TitleBlockOf(o.pictures.title);
        // The answer is already in the buffer when the picture is drawn, so a failed picture
        // changes the status but not the text. The title is passed as a pointer into the local
        // optional, good only for this call; null means no title block.
        return WriteLateralReport(texts, material, units, *o.pictures.report, a4, errors,
                                  title ? &*title : nullptr);
    }
    return Done;
}

BatchOutcome Batch(const LateralCommand::Options& o, Streams& streams, OutputBuffer& out) {
    const UnitSystem units = Units(o.common);
    const LateralNumbers numbers = ReadLateralInputs(o.inputs, units, NumberReading(o.common));
    BatchSettings settings = ReadingSettings(o.reading, o.common);
    // This adds to settings.defaults, so it has to follow the assignment of settings from
    // ReadingSettings.
    AppendLateralDefaults(o.inputs, numbers, settings.defaults);
    if (*o.csv == "-") {
        return RunCsvBatch(streams.input, "standard input", out, streams.errors, settings,
                           o.details, units);
    }
    FileSource file(*o.csv);
    return RunCsvBatch(file, ShownText(*o.csv), out, streams.errors, settings, o.details, units);
}

} // namespace

CLI::App* LateralCommand::Register(CLI::App& program, Options& o) {
    CLI::App* command = AddCommand(
        program, "lateral", "One lateral's lengths; with --csv, every row of a sheet", Examples);
    AddLateralInputs(*command, o.inputs, AllLateralInputs);
    command->add_flag("--details", o.details,
                      "Add the n used, open flow area, capacity, velocity, acres per lateral "
                      "and the unstepped capacity length");
    CLI::Option* report = AddReport(*command, o.pictures, "the lateral");
    CLI::Option* csv = AddCsvFile(*command, o.csv);
    // One report shows one lateral, so the parser refuses --csv together with it.
    csv->excludes(report);
    AddCsvReading(*command, o.reading, csv);
    AddCsvJobs(*command, o.reading, csv);
    AddCommonOptions(*command, o.common);
    return command;
}

BatchOutcome LateralCommand::Run(const Options& o, Streams& streams) {
    return WithOutput(o.common, streams, [&](OutputBuffer& out) {
        if (o.csv) {
            return Batch(o, streams, out);
        }
        const int status = OneLateral(o, out, streams.errors);
        // For one lateral the outcome is complete only with the status Done: invalid input or a
        // failed report makes it incomplete. A batch reports its own completeness instead.
        return BatchOutcome{status, status == Done};
    });
}

} // namespace drainage::cli
