/*
 * Answers the pipe questions behind size, min-slope and check with one set of options. Register
 * shapes the command line by o.question, so that field has to be set before the call, and it binds
 * the options by reference, so they must outlive the parse. Run then checks that the needed inputs
 * were typed, turns their texts into numbers, hands a request to RunPipeSizing and, once that is
 * Done, writes the report if one was asked for.
 */
#include "cli/commands/PipeQuestionCommand.hpp"

#include "cli/commands/CommandHelp.hpp"
#include "cli/options/OptionText.hpp"
#include "work/ExitStatus.hpp"
#include "work/PictureFiles.hpp"
#include "work/PipeSizingCommand.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

namespace {

std::string CommandOf(PipeQuestion question) {
    return question == PipeQuestion::Size       ? "size"
           : question == PipeQuestion::MinSlope ? "min-slope"
                                                : "check";
}

// What the question needs beyond the parser's own rules.
void CheckNeeds(const PipeQuestionOptions& o) {
    const std::string command = CommandOf(o.question);
    // The parser already refuses --length together with --area, so past this test exactly one of
    // them is set, and the code below can tell a lateral from a main by o.length alone.
    if (!o.length && !o.inputs.area) {
        throw UsageError(command + " needs --length (a lateral) or --area (a main)");
    }
    // Every input the answer turns on, never a start value: the pipe the
    // question is asked of, and the flow it must carry. All missing are
    // named at once.
    std::vector<std::string> pipe;
    if (o.question != PipeQuestion::Size && !o.inputs.diameter) {
        pipe.emplace_back("--diameter");
    }
    if (o.question != PipeQuestion::MinSlope && !o.inputs.slope) {
        pipe.emplace_back("--slope");
    }
    std::vector<std::string> flow;
    if (o.length && !o.inputs.spacing) {
        flow.emplace_back("--spacing");
    }
    if (!o.inputs.dc) {
        flow.emplace_back("--dc");
    }
    // Takes one or two names and must not be called with none, as options[0] would be out of
    // range; the callers test for empty first, and neither list can grow past two.
    const auto both = [](const std::vector<std::string>& options) {
        return options.size() == 1 ? options[0] : options[0] + " and " + options[1];
    };
    std::string missing = pipe.empty() ? "" : command + " needs " + both(pipe);
    if (!flow.empty()) {
        // check with only --area 20 gives "check needs --diameter and --slope, and --area needs
        // --dc: the design flow of a main is dc × area".
        missing += (missing.empty() ? "" : ", and ") +
                   std::string(o.length ? "--length" : "--area") + " needs " + both(flow) +
                   (o.length ? ": the design flow of a lateral is dc × spacing × length"
                             : ": the design flow of a main is dc × area");
    }
    if (!missing.empty()) {
        throw UsageError(missing);
    }
}

} // namespace

CLI::App* PipeQuestionCommand::Register(CLI::App& program, PipeQuestionOptions& o,
                                        const std::string& name, const std::string& description,
                                        const std::string& examples) {
    CLI::App* command = AddCommand(program, name, description, examples);
    const PipeQuestion question = o.question;
    // Size chooses the diameter and min-slope finds the grade: neither reads
    // what it answers.
    const bool diameter = question != PipeQuestion::Size;
    const bool slope = question != PipeQuestion::MinSlope;
    // The list has a fixed length, so an input the question does not read is replaced by a second
    // Dc; AddLateralInputs only asks whether an input is in the list, so the repeat adds no second
    // --dc.
    AddLateralInputs(*command, o.inputs,
                     {LateralInput::Dc, LateralInput::Spacing, LateralInput::Area,
                      diameter ? LateralInput::Diameter : LateralInput::Dc,
                      slope ? LateralInput::Slope : LateralInput::Dc, LateralInput::Sediment,
                      LateralInput::Material, LateralInput::N});
    // The flow's inputs and the pipe's own are needed, never a start value.
    for (const char* needed : {"--dc", "--spacing", "--area", "--diameter", "--slope"}) {
        if (CLI::Option* option = command->get_option_no_throw(needed)) {
            option->default_str("");
        }
    }
    CLI::Option* length =
        AddText(*command, "--length", o.length, "Length of a lateral (feet; m with --units si)")
            ->type_name("FT");
    CLI::Option* area = command->get_option("--area");
    // CLI11 makes an exclusion work both ways. --spacing goes with a lateral only, since a main's
    // flow comes from its area.
    length->excludes(area);
    area->excludes(command->get_option("--spacing"));
    AddText(*command, "--min-velocity", o.minVelocity,
            "Report a velocity flowing full below this (ft/s; m/s): slow lines silt up")
        ->type_name("FPS");
    if (question == PipeQuestion::Size) {
        AddSizingDiameters(*command, o.diameters);
    }
    command->add_option("--format", o.format, "Aligned text or CSV")
        ->transform(CLI::IsMember({"text", "csv"}, CLI::ignore_case))
        ->capture_default_str();
    if (question != PipeQuestion::MinSlope) {
        AddReport(*command, o.pictures, "the pipe");
    }
    AddCommonOptions(*command, o.common);
    return command;
}

BatchOutcome PipeQuestionCommand::Run(const PipeQuestionOptions& o, Streams& streams) {
    return WithOutput(o.common, streams, [&](OutputBuffer& out) {
        // Has to come before ReadLateralInputs, which fills an input left out with its start value
        // and so hides that it was missing.
        CheckNeeds(o);
        const bool a4 = o.pictures.report && A4Paper(o.pictures);
        const UnitSystem units = Units(o.common);
        const OptionReading reading = NumberReading(o.common);
        const LateralNumbers numbers = ReadLateralInputs(o.inputs, units, reading);
        PipeSizingRequest request;
        request.question = o.question;
        request.dc = numbers.dc;
        request.spacing = numbers.spacing;
        request.material = ChosenMaterial(o.inputs);
        // numbers.area holds a start value when the question is of a lateral, so the area is
        // passed on only for a main.
        if (o.length) {
            request.length = OptionNumber("--length", *o.length, reading);
        } else {
            request.area = numbers.area;
        }
        request.diameter = numbers.diameter;
        request.slope = numbers.slope;
        request.sediment = numbers.sediment;
        request.n = numbers.n;
        if (o.diameters) {
            request.diameters = ListItems("--diameters", *o.diameters, reading);
        }
        if (o.minVelocity) {
            request.minVelocity = OptionNumber("--min-velocity", *o.minVelocity, reading);
        }
        request.csv = o.format == "csv";
        request.units = units;
        int status = RunPipeSizing(request, out, streams.errors);
        if (status == Done && o.pictures.report) {
            const std::optional<job::TitleBlock> title = TitleBlockOf(o.pictures.title);
            status = WritePipeReport(request, *o.pictures.report, a4, streams.errors,
                                     title ? &*title : nullptr);
        }
        // WithOutput keeps an --output file only if the second value is true, so a failed answer
        // or report leaves it uncommitted.
        return BatchOutcome{status, status == Done};
    });
}

} // namespace drainage::cli
