/*
 * Runs a whole job from one TOML file. Register binds the command line to the options, and Run
 * copies them into a JobOptions for RunJob, which does the work and gives the status. The output
 * path goes to RunJob with the rest, while the buffer passed beside it stands on the standard
 * stream.
 */
#include "cli/commands/JobFileCommand.hpp"

#include "cli/commands/CommandHelp.hpp"
#include "work/JobCommand.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

namespace {

constexpr const char* Examples = R"(Examples:
  drainage-laterals-cli job docs/job/job.toml > sized.csv
  drainage-laterals-cli job north80.toml --bill bill.csv --report plan.pdf --paper a4

The job file (TOML) has the tables [job] (the title block and the units),
[soil], [design], [network] (runs = "FILE.csv", beside it) and [prices]; a
lateral's spacing cell may read "soil", the spacing worked out from [soil].
See docs/job.md.
)";

} // namespace

CLI::App* JobFileCommand::Register(CLI::App& program, Options& o) {
    CLI::App* command = AddCommand(
        program, "job", "A whole job from its file: spacing, runs sized, bill, report", Examples);
    command->add_option("FILE", o.file, "The job file (TOML)")->required();
    AddText(*command, "--output", o.output,
            "Write the sized runs to FILE, which is replaced only once it is whole")
        ->type_name("FILE");
    AddText(*command, "--bill", o.bill,
            "Write the bill of materials, with the fittings and their costs, into FILE (CSV)")
        ->type_name("FILE");
    CLI::Option* report = AddText(*command, "--report", o.pictures.report,
                                  "Write the report of the whole job, every sheet with its title "
                                  "block, into FILE (PDF)")
                              ->type_name("FILE");
    // The type name and the default are help text only: neither checks a value nor fills in
    // o.pictures.paper. The parser refuses --paper without --report.
    AddText(*command, "--paper", o.pictures.paper, "Paper of the report")
        ->type_name("TEXT:{letter,a4}")
        ->default_str("letter")
        ->needs(report);
    return command;
}

BatchOutcome JobFileCommand::Run(const Options& o, Streams& streams) {
    JobOptions options;
    options.file = o.file;
    // An option not given becomes an empty path, so RunJob cannot tell it from one given as empty.
    options.output = o.output.value_or("");
    options.bill = o.bill.value_or("");
    options.report = o.pictures.report.value_or("");
    options.a4 = A4Paper(o.pictures);
    OutputBuffer out(streams.output);
    const int status = RunJob(options, out, streams.errors);
    // Flushed whatever the status, so that text appended before a failure is written out too.
    out.Flush();
    return {status, true};
}

} // namespace drainage::cli
