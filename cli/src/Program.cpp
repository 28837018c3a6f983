#include "cli/Program.hpp"

#include "cli/CommandName.hpp"
#include "cli/CsvBatch.hpp"
#include "cli/DesignTable.hpp"
#include "cli/ExitStatus.hpp"
#include "cli/FileSource.hpp"
#include "cli/InputOutputError.hpp"
#include "cli/LateralCalculation.hpp"
#include "cli/LateralReport.hpp"
#include "cli/MaterialName.hpp"
#include "cli/OutputBuffer.hpp"
#include "drainage/ProgramInfo.hpp"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace drainage::cli {

namespace {

constexpr const char* Description =
    "Works out, in 10-foot steps, the longest subsurface drainage lateral whose pipe,\n"
    "flowing full above its sediment, still carries the water of the strip it drains,\n"
    "and the length of lateral a drained area needs at the spacing: for one lateral,\n"
    "for each row of a CSV file, or as a design table. The figures are those of the\n"
    "Lateral Specifications window.\n";

constexpr const char* Footer = R"(Examples:
  One lateral:
    drainage-laterals-cli --dc 0.375 --spacing 100 --diameter 3 --slope 0.05
  A batch, one lateral a row:
    drainage-laterals-cli --csv laterals.csv > results.csv
  A design table:
    drainage-laterals-cli --table --dc 0.375 --spacing 100 --material plastic

Inputs are read as the window reads its boxes: the number a text begins with, 0
when it begins with none. Manning's n follows the material as in the window
(corrugated plastic tubing by the diameter); only "other" reads --n. The sediment
is held to 0 to 90 and rounded, as the window's sediment box holds it.

CSV batch: a header row names the columns dc, spacing, diameter, slope, sediment,
area, material and n, in any order; a missing column takes the value shown after
"=" above, and n is read only where the material is "other" (an empty n
standing for 0.011, as in the window's prompt). Each row is written back with the
columns max_length_ft, required_length_ft and status ("ok", "invalid input"
followed by what failed, as in "invalid input: slope", or "unknown material"),
and with --details five more.

--details adds Manning's n, the open flow area (ft2), the capacity flowing full
above the sediment (ft3/s), the velocity at that capacity (ft/s) and the acres
that one lateral of the maximum length shown drains at the spacing.

Exit status:
  0  answered; a batch also when some of its rows were invalid
  1  a file could not be read, or the output could not be written
  2  the command line or the CSV file is not well formed
  3  the window's warning: the lateral, or a cell of the table, cannot be
     worked out
)";

struct Arguments {
    std::string dc{StartDrainageCoefficient};
    std::string spacing{StartSpacing};
    std::string diameter{StartDiameter};
    std::string slope{StartSlope};
    std::string sediment{StartSediment};
    std::string area{StartArea};
    std::string material{MaterialName(StartMaterial)};
    std::string n;
    std::string csv;
    bool table = false;
    std::vector<std::string> diameters = StandardDiameters;
    std::vector<std::string> slopes = StandardSlopes;
    std::string format = "text";
    bool details = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += text.empty() ? "" : ",";
        text += item;
    }
    return text;
}

std::unique_ptr<CLI::App> MakeParser(Arguments& a) {
    auto app = std::make_unique<CLI::App>(Description, std::string(CommandName));
    app->set_version_flag("--version", std::string(CommandName) + " " + std::string(ProgramVersion),
                          "Print the version and exit");
    app->set_help_flag("-h,--help", "Print this help and exit");
    app->footer(Footer);

    auto* dc = app->add_option("--dc", a.dc, "Drainage coefficient (inch/day)");
    auto* spacing = app->add_option("--spacing", a.spacing, "Spacing of the laterals (feet)");
    auto* diameter = app->add_option("--diameter", a.diameter, "Inside diameter (inches)");
    auto* slope = app->add_option("--slope", a.slope, "Slope (%)");
    auto* sediment =
        app->add_option("--sediment", a.sediment, "Sediment, percent of the inside diameter");
    auto* area = app->add_option("--area", a.area, "Drained area (acres)");
    auto* material = app->add_option("--material", a.material, "Pipe material");
    std::vector<std::string> names(MaterialNames.begin(), MaterialNames.end());
    material->transform(CLI::IsMember(names, CLI::ignore_case));
    app->add_option("--n", a.n,
                    "Manning's n of an \"other\" material, read as the window "
                    "reads its n box");
    for (CLI::Option* option : {dc, spacing, diameter, slope, sediment, area, material}) {
        option->capture_default_str();
    }

    auto* csv = app->add_option("--csv", a.csv,
                                "Work out each row of a CSV file (\"-\" for standard input)");
    csv->type_name("FILE");
    app->add_flag("--table", a.table,
                  "Print a design table: the maximum length for each diameter "
                  "at each slope");
    auto* diameters = app->add_option("--diameters", a.diameters,
                                      "Diameters of the table (inches), comma-separated");
    diameters->delimiter(',')->allow_extra_args(false)->default_str(Joined(StandardDiameters));
    auto* slopes =
        app->add_option("--slopes", a.slopes, "Slopes of the table (%), comma-separated");
    slopes->delimiter(',')->allow_extra_args(false)->default_str(Joined(StandardSlopes));
    auto* format = app->add_option("--format", a.format, "Design table as aligned text or CSV");
    format->transform(CLI::IsMember({"text", "csv"}, CLI::ignore_case))->capture_default_str();
    app->add_flag("--details", a.details,
                  "Add the n used, open flow area, capacity, velocity and acres per lateral");
    return app;
}

// Which options go together. Checked here rather than by the parser, so that the
// help lists each option once, without its exclusions.
void CheckCombination(const Arguments& a, const CLI::App& app) {
    const auto given = [&app](const char* option) { return app.count(option) > 0; };
    if (given("--csv")) {
        for (const char* option : {"--dc", "--spacing", "--diameter", "--slope", "--sediment",
                                   "--area", "--material", "--n", "--table"}) {
            if (given(option)) {
                throw UsageError(std::string(option) +
                                 " cannot be given with --csv, which reads every input from "
                                 "the file");
            }
        }
    }
    if (a.table) {
        for (const char* option : {"--diameter", "--slope", "--area"}) {
            if (given(option)) {
                throw UsageError(std::string(option) +
                                 " cannot be given with --table, which takes --diameters and "
                                 "--slopes and has no area");
            }
        }
    } else {
        for (const char* option : {"--diameters", "--slopes", "--format"}) {
            if (given(option)) {
                throw UsageError(std::string(option) + " needs --table");
            }
        }
    }
}

// The material and its n, as the window's options and n box give them.
Material ChosenMaterial(const Arguments& a, const CLI::App& app) {
    const Material material = *MaterialFromName(a.material);
    const bool nGiven = app.count("--n") > 0;
    if (material == Material::Other && !nGiven) {
        throw UsageError("--material other needs --n, the Manning's n of the material");
    }
    if (material != Material::Other && nGiven) {
        throw UsageError("--n is read only with --material other; the n of " + a.material +
                         " follows from the material");
    }
    return material;
}

int RunOneLateral(const Arguments& a, Material material, OutputBuffer& out, std::ostream& errors) {
    LateralTexts inputs;
    inputs.dc = a.dc;
    inputs.spacing = a.spacing;
    inputs.diameter = a.diameter;
    inputs.slope = a.slope;
    inputs.sediment = a.sediment;
    inputs.area = a.area;
    inputs.n = a.n;
    const LateralAnswer answer = AnswerLateral(inputs, material, a.details);
    if (!answer.ok) {
        errors << InvalidInputWarning << '\n';
        return InvalidInput;
    }
    out.Append(LateralReport(answer, material, a.details));
    out.Flush();
    return Done;
}

int RunTable(const Arguments& a, Material material, OutputBuffer& out, std::ostream& errors) {
    DesignTableRequest request;
    request.dc = a.dc;
    request.spacing = a.spacing;
    request.material = material;
    request.n = a.n;
    request.sediment = a.sediment;
    request.diameters = a.diameters;
    request.slopes = a.slopes;
    request.csv = a.format == "csv";
    request.details = a.details;
    const bool allWorkedOut = WriteDesignTable(request, out);
    out.Flush();
    if (!allWorkedOut) {
        errors << InvalidInputWarning << '\n';
        return InvalidInput;
    }
    return Done;
}

int RunBatch(const Arguments& a, ByteSource& standardInput, OutputBuffer& out,
             std::ostream& errors) {
    if (a.csv == "-") {
        return RunCsvBatch(standardInput, "standard input", out, errors, a.details);
    }
    FileSource file(a.csv);
    return RunCsvBatch(file, a.csv, out, errors, a.details);
}

} // namespace

int RunProgram(int argc, const char* const* argv, ByteSource& standardInput,
               ByteSink& standardOutput, std::ostream& standardError) {
    Arguments a;
    const std::unique_ptr<CLI::App> app = MakeParser(a);
    OutputBuffer out(standardOutput);
    try {
        try {
            app->parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            std::ostringstream help;
            const int status = app->exit(error, help, standardError);
            out.Append(help.str());
            out.Flush();
            return status == 0 ? Done : Malformed;
        }
        CheckCombination(a, *app);
        if (app->count("--csv") > 0) {
            return RunBatch(a, standardInput, out, standardError);
        }
        const Material material = ChosenMaterial(a, *app);
        if (a.table) {
            return RunTable(a, material, out, standardError);
        }
        return RunOneLateral(a, material, out, standardError);
    } catch (const UsageError& error) {
        standardError << CommandName << ": " << error.what() << "\nRun with --help for more "
                      << "information.\n";
        return Malformed;
    } catch (const InputOutputError& error) {
        standardError << CommandName << ": " << error.what() << '\n';
        return CannotRead;
    }
}

} // namespace drainage::cli
