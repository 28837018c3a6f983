#include "cli/Program.hpp"

#include "cli/CommandName.hpp"
#include "cli/CsvBatch.hpp"
#include "cli/DesignTable.hpp"
#include "cli/DrainSpacingCommand.hpp"
#include "cli/DrainSpacingRows.hpp"
#include "cli/ExitStatus.hpp"
#include "cli/FileSource.hpp"
#include "cli/InputOutputError.hpp"
#include "cli/LateralCalculation.hpp"
#include "cli/LateralReport.hpp"
#include "cli/MaterialName.hpp"
#include "cli/ModeOptions.hpp"
#include "cli/NameMatch.hpp"
#include "cli/NetworkCommand.hpp"
#include "cli/OutputBuffer.hpp"
#include "cli/OutputFile.hpp"
#include "cli/PictureFiles.hpp"
#include "cli/PipeSizingCommand.hpp"
#include "cli/RunFiles.hpp"
#include "cli/ShownText.hpp"
#include "cli/SizingOptions.hpp"
#include "cli/StrictNumber.hpp"
#include "cli/UsageError.hpp"
#include "drainage/ProgramInfo.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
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
    "Lateral Specifications window; with --units si the same figures in metric units,\n"
    "the lengths rounded the safe way. With --drain-spacing it works out the laterals'\n"
    "spacing from the soil first.\n";

constexpr const char* Footer = R"footer(Examples:
  One lateral:
    drainage-laterals-cli --dc 0.375 --spacing 100 --diameter 3 --slope 0.05
  A batch, one lateral a row:
    drainage-laterals-cli --csv laterals.csv > results.csv
  A design table:
    drainage-laterals-cli --table --dc 0.375 --spacing 100 --material plastic
  The smallest tubing for a 20-acre main at 0.1 %, the least grade of a 6-inch
  lateral 1,300 feet long, and whether a planned lateral fits:
    drainage-laterals-cli --size --area 20 --slope 0.1
    drainage-laterals-cli --min-slope --diameter 6 --length 1300 --min-velocity 1
    drainage-laterals-cli --check --diameter 4 --slope 0.1 --length 1300
  A whole system of laterals, submains and mains, one pipe run a row:
    drainage-laterals-cli --network field.csv --bill bill.csv > sized.csv
  and its chart, each run at its grade and flow among the pipes' capacities:
    drainage-laterals-cli --network field.csv --chart network.pdf > sized.csv
  Its chart, and the one-page report of one lateral (PDF, SVG or PNG by name):
    drainage-laterals-cli --table --chart chart.pdf
    drainage-laterals-cli --diameter 4 --slope 0.1 --report lateral.pdf --paper a4
    drainage-laterals-cli --check --diameter 4 --slope 0.1 --length 1300 --report check.pdf
  The laterals' spacing from the soil (with --spacing, a planned one checked):
    drainage-laterals-cli --drain-spacing --k 1 --drain-depth 3.5 --water-table 1
        --barrier-depth 10 --dc 0.375 --drain-radius 0.2
  One lateral in metric units:
    drainage-laterals-cli --units si --dc 10 --spacing 20 --diameter 100 --slope 0.1

Numbers are read strictly: a value that is not wholly a number is refused. A
number may group its thousands ("1,200"; "1.200" where the decimal mark is a
comma). With --window-reading each is read as the window reads its boxes: the
number a text begins with, 0 when it begins with none. Manning's n follows the
material as in the window (corrugated plastic tubing by the diameter); only
"other" reads --n. The sediment is held to 0 to 90 and rounded, as the window's
sediment box holds it.

CSV batch: a header row names the columns dc, spacing, diameter, slope, sediment,
area, material and n, in any order and case, with a unit in brackets if wished
("Diameter (in)"); other columns pass through. A missing column or an empty cell
takes the option given beside --csv, else a missing column takes the value shown
after "=" above; n is read only where the material is "other" (an empty n
standing for 0.011, as in the window's prompt). The separator (comma, semicolon
or tab) is found from the header; with a semicolon, or --decimal-comma, numbers
have a decimal comma. Each row is written back with the columns max_length_ft,
required_length_ft and status ("ok", "invalid input: why", "unknown material",
"empty row" or "malformed row: why"), and with --details six more.

With --drain-spacing a batch reads one field a row from the columns k, k_below,
drain_depth, water_table, barrier_depth, dc and drain_radius and adds its
spacing; a spacing column (or --spacing) checks a planned one instead, and any
of the pipe's columns (or options) carries the row's spacing on to its lateral.

--details adds Manning's n, the open flow area (ft2), the capacity flowing full
above the sediment (ft3/s), the velocity at that capacity (ft/s), the acres
that one lateral of the maximum length shown drains at the spacing, and last
the capacity length before the 10-foot stepping (feet).

Metric units: --units si reads the drainage coefficient in mm/day, the spacing
in m, diameters in mm and the area in ha (slope and sediment in %), in options
and CSV columns alike ("Area (ha)"), and answers in m, L/s, m/s, cm2 and ha,
in columns named with their unit (max_length_m, required_length_m). The
defaults are the US ones converted exactly: 9.525 mm/day, 30.48 m, 76.2 mm,
0.40468564224 ha, and a table's diameters 76.2, 101.6, 127, 152.4, 203.2, 254,
304.8 and 381 mm. Each figure is converted to US units before the calculation
reads it, so plastic tubing's n follows the diameter in inches (203.2 mm is
8 inches). The metric lengths are rounded the safe way: the maximum length
down to a whole 5 m (never beyond the pipe's capacity), the amount required up
to a whole metre (never short), a drain spacing from the soil down to a whole
half metre (K in m/day, depths in m, the rate in mm/day, the drain's radius in
mm). The chart, the report, the pipe questions and a network follow the units
too (flows in L/s, --min-velocity in m/s, the sizing list the US one in mm).
A diameter is the pipe's inside diameter: metric drain pipe is sold by its
nominal outside diameter, which is larger than the bore the water has, so give
the inside diameter of the pipe, never its nominal size.

--size, --min-slope and --check work with the capacity flowing full above the
sediment and the design flow of a lateral (--dc over --spacing x --length) or
of a main (--dc over --area). --size picks from --diameters (by default 3, 4, 5,
6, 8, 10, 12, 15, 18, 24, 30 and 36 inches). --network reads the columns id, to
(the run it empties into; empty at an outlet), length, slope, material, n,
sediment, diameter (empty: sized), diameters (its own list to size from) and
area (acres it drains itself) or spacing (a lateral), as a batch reads its
file, and writes each row back with its drained acres, flow and pipe.

Exit status:
  0  answered; a batch also when some of its rows were invalid; a pipe also
     when it is over capacity or no diameter or grade carries the flow
  1  a file could not be read, the output or a picture could not be written,
     or memory ran out
  2  the command line or the CSV file is not well formed, or a row of it was
     malformed; an option the question asked does not read is refused too
  3  the window's warning: the lateral, or a cell of the table, cannot be
     worked out; or no drain spacing can be worked out from the soil
A closed output pipe ends the program at once, by the signal SIGPIPE (status
141 in a shell).
)footer";

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += text.empty() ? "" : ",";
        text += item;
    }
    return text;
}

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
    std::string diameters = Joined(StandardDiameters);
    std::string slopes = Joined(StandardSlopes);
    std::string format = "text";
    bool details = false;
    SizingOptions sizing;
    bool windowReading = false;
    std::string delimiter;
    bool decimalComma = false;
    std::string encoding;
    std::string maxRecordSize = std::string(DefaultMaxRecordSizeText);
    std::string output;
    std::string chart;
    std::string report;
    std::string paper = "letter";
    std::string units = "us";
};

// The options that hold a number, by their column in a batch.
struct NumberOption {
    const char* name;
    std::string Arguments::*value;
};

const NumberOption NumberOptions[] = {
    {"--dc", &Arguments::dc},
    {"--spacing", &Arguments::spacing},
    {"--diameter", &Arguments::diameter},
    {"--slope", &Arguments::slope},
    {"--sediment", &Arguments::sediment},
    {"--area", &Arguments::area},
};

std::string MaterialChoices() {
    std::string choices = "{";
    for (std::string_view name : MaterialNames) {
        choices += choices.size() > 1 ? "," : "";
        choices += name;
    }
    return choices + "}";
}

std::unique_ptr<CLI::App> MakeParser(Arguments& a) {
    auto app = std::make_unique<CLI::App>(Description, std::string(CommandName));
    app->set_version_flag("--version", std::string(CommandName) + " " + std::string(ProgramVersion),
                          "Print the version and exit");
    app->set_help_flag("-h,--help", "Print this help and exit");
    app->footer(Footer);

    app->add_option("--units", a.units,
                    "Units of every figure in and out: us (inches, feet, acres) or si "
                    "(mm, m, ha; lengths rounded the safe way)")
        ->transform(CLI::IsMember({"us", "si"}, CLI::ignore_case))
        ->capture_default_str();
    auto* dc =
        app->add_option("--dc", a.dc, "Drainage coefficient (inch/day; mm/day with --units si)");
    auto* spacing = app->add_option("--spacing", a.spacing,
                                    "Spacing of the laterals (feet; m with --units si)");
    auto* diameter = app->add_option("--diameter", a.diameter,
                                     "Inside diameter, not a nominal size (inches; mm with "
                                     "--units si)");
    auto* slope = app->add_option("--slope", a.slope, "Slope (%)");
    auto* sediment =
        app->add_option("--sediment", a.sediment, "Sediment, percent of the inside diameter");
    auto* area = app->add_option("--area", a.area, "Drained area (acres; ha with --units si)");
    auto* material = app->add_option("--material", a.material, "Pipe material");
    material->type_name("TEXT:" + MaterialChoices());
    app->add_option("--n", a.n, "Manning's n of an \"other\" material");
    for (CLI::Option* option : {dc, spacing, diameter, slope, sediment, area, material}) {
        option->capture_default_str();
    }

    auto* csv = app->add_option("--csv", a.csv,
                                "Work out each row of a CSV file (\"-\" for standard input)");
    csv->type_name("FILE");
    app->add_flag("--table", a.table,
                  "Print a design table: the maximum length for each diameter "
                  "at each slope");
    app->add_option("--diameters", a.diameters,
                    "Inside diameters of the table, or to size from (3 to 36 by default), inches "
                    "(mm with --units si), comma-separated")
        ->capture_default_str();
    app->add_option("--slopes", a.slopes, "Slopes of the table (%), comma-separated")
        ->capture_default_str();
    auto* format = app->add_option(
        "--format", a.format, "Design table, drain spacing or pipe answer as aligned text or CSV");
    format->transform(CLI::IsMember({"text", "csv"}, CLI::ignore_case))->capture_default_str();
    app->add_flag("--details", a.details,
                  "Add the n used, open flow area, capacity, velocity, acres per lateral and "
                  "the unstepped capacity length");
    app->add_flag("--window-reading", a.windowReading,
                  "Read each number as the window reads its boxes: the number a text begins "
                  "with");
    app->add_option("--delimiter", a.delimiter,
                    "The CSV file's separator: \",\", \";\" or \"tab\" (found from its header "
                    "when not given)")
        ->type_name("SEP");
    app->add_flag("--decimal-comma", a.decimalComma,
                  "The CSV file's numbers have a decimal comma (so too with a semicolon "
                  "separator)");
    app->add_option("--encoding", a.encoding,
                    "The CSV file's encoding: utf-8, utf-16, windows-1252 or latin-1 (UTF-8, or "
                    "what its byte order mark says, when not given; never guessed)")
        ->type_name("NAME");
    app->add_option("--max-record-size", a.maxRecordSize,
                    "The longest CSV record read, in bytes, with K, M or G for 2^10, 2^20, 2^30")
        ->type_name("SIZE")
        ->capture_default_str();
    app->add_option("--output", a.output,
                    "Write the answer to FILE, which is replaced only once it is whole")
        ->type_name("FILE");
    app->add_option("--chart", a.chart,
                    "With --table or --network, also draw its chart into FILE (.pdf, .svg or "
                    ".png)")
        ->type_name("FILE");
    app->add_option("--report", a.report,
                    "Also write the one-page design report of the lateral, or of the pipe of "
                    "--size or --check, into FILE (.pdf, .svg or .png)")
        ->type_name("FILE");
    app->add_option("--paper", a.paper, "Paper of the report")
        ->type_name("TEXT:{letter,a4}")
        ->capture_default_str();
    AddSizingOptions(*app, a.sizing);
    return app;
}

// The pictures: the chart is a table's, the report one lateral's. A file
// option is given when it holds a name, since an empty one is refused.
void CheckPictures(const Arguments& a, const CLI::App& app) {
    if (!a.chart.empty() && ModeOf(app) == Mode::OneLateral) {
        throw UsageError("--chart needs --table, whose chart it draws");
    }
    if (!a.report.empty() && (a.table || !a.csv.empty())) {
        throw UsageError("--report is the report of one lateral; it cannot be given with " +
                         std::string(a.table ? "--table" : "--csv"));
    }
    if (a.report.empty() ? app.count("--paper") > 0
                         : !MatchesName(a.paper, "letter") && !MatchesName(a.paper, "a4")) {
        throw UsageError(a.report.empty()
                             ? std::string("--paper needs --report")
                             : "--paper: " + ShownText(a.paper) + " not in {letter,a4}");
    }
}

// Which options go together. Checked here rather than by the parser, so that the
// help lists each option once, without its exclusions.
void CheckCombination(const Arguments& a, const CLI::App& app) {
    const auto given = [&app](const char* option) { return app.count(option) > 0; };
    if (const std::optional<std::string> error = SizingCombinationError(app, a.sizing)) {
        throw UsageError(*error);
    }
    CheckPictures(a, app);
    if (given("--csv") && a.table) {
        throw UsageError("--table cannot be given with --csv, which reads every input from the "
                         "file");
    }
    if (a.table) {
        for (const char* option : {"--diameter", "--slope", "--area"}) {
            if (given(option)) {
                throw UsageError(std::string(option) +
                                 " cannot be given with --table, which takes --diameters and "
                                 "--slopes and has no area");
            }
        }
    }
    // Without a mode, an option of another says which it belongs to; with one,
    // it is refused as an option that mode does not read.
    if (ModeOf(app) != Mode::OneLateral) {
        return;
    }
    for (const char* option :
         {"--delimiter", "--decimal-comma", "--encoding", "--max-record-size"}) {
        if (given(option)) {
            throw UsageError(std::string(option) + " needs --csv");
        }
    }
    for (const char* option : {"--diameters", "--slopes", "--format"}) {
        if (given(option)) {
            throw UsageError(std::string(option) + " needs --table");
        }
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

// The names of the value options, which never take another option as a value.
std::vector<std::string> ValueOptionNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_expected_min() > 0) {
            for (const std::string& name : option->get_lnames()) {
                names.push_back("--" + name);
            }
        }
    }
    return names;
}

// Whether an argument is an option rather than a value: "--details", "-h", but
// not "-" (standard input) or "-0.375".
bool LooksLikeOption(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') {
        return false;
    }
    const char second = argument[1];
    return second == '-' || !(second == '.' || (second >= '0' && second <= '9'));
}

// Refuses what the parser would take as a value that is none: "--area --details"
// (area "--details") and "--dc=" (an empty value).
void CheckValues(int argc, const char* const* argv, const CLI::App& app) {
    const std::vector<std::string> valueOptions = ValueOptionNames(app);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            break;
        }
        if (argument.size() > 3 && argument.substr(0, 2) == "--" && argument.back() == '=' &&
            argument.find('=') == argument.size() - 1) {
            throw UsageError(Quoted(argument) + " gives no value after \"=\"");
        }
        const bool takesValue =
            std::find(valueOptions.begin(), valueOptions.end(), argument) != valueOptions.end();
        if (takesValue && i + 1 < argc && LooksLikeOption(argv[i + 1])) {
            throw UsageError(std::string(argument) + " needs a value; " + Quoted(argv[i + 1]) +
                             " is an option");
        }
    }
}

// The text of a number option as the calculation reads it: strictly, a usage
// error when it is not wholly a number; with --window-reading as it is.
std::string OptionNumber(const char* option, const std::string& value, bool windowReading) {
    if (windowReading) {
        return value;
    }
    std::string scratch;
    const std::optional<std::string_view> number = StrictNumber(value, PointConvention, scratch);
    if (!number) {
        throw UsageError(std::string(option) + ": " + Quoted(value) + " is not a number");
    }
    return std::string(*number);
}

// The items of --diameters or --slopes, each a strict number.
std::vector<std::string> ListItems(const char* option, const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma - start);
        std::string scratch;
        const std::optional<std::string_view> number = StrictNumber(item, PointConvention, scratch);
        if (!number) {
            throw UsageError(std::string(option) + ": " +
                             (item.find_first_not_of(" \t") == std::string::npos
                                  ? "an empty item in " + Quoted(list)
                                  : Quoted(item) + " is not a number"));
        }
        items.emplace_back(*number);
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

// A size in bytes: digits with an optional K, M or G.
std::size_t SizeOption(const std::string& text) {
    std::size_t digits = 0;
    std::size_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        if (value > (std::size_t(-1) >> 31) / 10) {
            break;
        }
        value = value * 10 + static_cast<std::size_t>(text[digits] - '0');
        ++digits;
    }
    const std::string unit = text.substr(digits);
    const std::size_t shift = unit.empty()                 ? 0
                              : unit == "K" || unit == "k" ? 10
                              : unit == "M" || unit == "m" ? 20
                              : unit == "G" || unit == "g" ? 30
                                                           : 64;
    if (digits == 0 || shift == 64 || value == 0 || value > (std::size_t(-1) >> 31)) {
        throw UsageError("--max-record-size: " + Quoted(text) +
                         " is not a size (bytes, or a number with K, M or G)");
    }
    return value << shift;
}

char Separator(const std::string& delimiter) {
    if (delimiter.empty()) {
        return 0;
    }
    if (delimiter == "," || delimiter == ";" || delimiter == "\t") {
        return delimiter[0];
    }
    if (delimiter == "tab" || delimiter == "TAB") {
        return '\t';
    }
    throw UsageError("--delimiter: " + Quoted(delimiter) + " is not \",\", \";\" or \"tab\"");
}

Material MaterialOption(const std::string& name) {
    const std::optional<Material> material = MaterialFromName(name);
    if (!material) {
        throw UsageError("--material: " + ShownText(name) + " not in " + MaterialChoices());
    }
    return *material;
}

// The material and its n, as the window's options and n box give them.
Material ChosenMaterial(const Arguments& a, const CLI::App& app) {
    const Material material = MaterialOption(a.material);
    const bool nGiven = app.count("--n") > 0;
    if (material == Material::Other && !nGiven) {
        throw UsageError("--material other needs --n, the Manning's n of the material");
    }
    if (material != Material::Other && nGiven) {
        throw UsageError("--n is read only with --material other; the n of " +
                         ShownText(a.material) + " follows from the material");
    }
    return material;
}

// The number options read as the calculation reads them.
void ReadNumberOptions(Arguments& a, const CLI::App& app) {
    for (const NumberOption& option : NumberOptions) {
        if (app.count(option.name) > 0) {
            a.*option.value = OptionNumber(option.name, a.*option.value, a.windowReading);
        }
    }
    if (app.count("--n") > 0) {
        a.n = OptionNumber("--n", a.n, a.windowReading);
    }
}

UnitSystem Units(const Arguments& a) {
    return a.units == "si" ? UnitSystem::Si : UnitSystem::Us;
}

// In metric units, the options not given start from the metric start values.
void UseMetricStartValues(Arguments& a, const CLI::App& app) {
    const LateralTexts start = StartTexts(UnitSystem::Si);
    const std::pair<std::string Arguments::*, std::string_view> starts[] = {
        {&Arguments::dc, start.dc},
        {&Arguments::spacing, start.spacing},
        {&Arguments::diameter, start.diameter},
        {&Arguments::area, start.area},
    };
    for (const NumberOption& option : NumberOptions) {
        for (const auto& [value, text] : starts) {
            if (option.value == value && app.count(option.name) == 0) {
                a.*value = std::string(text);
            }
        }
    }
    if (app.count("--diameters") == 0) {
        a.diameters = Joined(MetricStandardDiameters);
    }
}

LateralTexts OneLateralTexts(const Arguments& a) {
    LateralTexts inputs;
    inputs.dc = a.dc;
    inputs.spacing = a.spacing;
    inputs.diameter = a.diameter;
    inputs.slope = a.slope;
    inputs.sediment = a.sediment;
    inputs.area = a.area;
    inputs.n = a.n;
    return inputs;
}

int RunOneLateral(const Arguments& a, Material material, OutputBuffer& out, std::ostream& errors) {
    const LateralTexts inputs = OneLateralTexts(a);
    const LateralAnswer answer = AnswerLateral(inputs, material, a.details, Units(a));
    if (!answer.ok) {
        errors << InvalidInputWarning << '\n';
        return InvalidInput;
    }
    out.Append(LateralReport(answer, material, a.details, Units(a)));
    if (!a.report.empty()) {
        return WriteLateralReport(inputs, material, Units(a), a.report, MatchesName(a.paper, "a4"),
                                  errors);
    }
    return Done;
}

int RunTable(const Arguments& a, Material material, OutputBuffer& out, std::ostream& errors) {
    DesignTableRequest request;
    request.dc = a.dc;
    request.spacing = a.spacing;
    request.material = material;
    request.n = a.n;
    request.sediment = a.sediment;
    request.diameters = ListItems("--diameters", a.diameters);
    request.slopes = ListItems("--slopes", a.slopes);
    request.csv = a.format == "csv";
    request.details = a.details;
    request.units = Units(a);
    const bool allWorkedOut = WriteDesignTable(request, out);
    if (!a.chart.empty()) {
        if (const int status = WriteTableChart(request, a.chart, errors); status != Done) {
            return status;
        }
    }
    if (!allWorkedOut) {
        errors << InvalidInputWarning << '\n';
        return InvalidInput;
    }
    return Done;
}

TextEncoding EncodingOption(const std::string& name) {
    if (name.empty()) {
        return TextEncoding::Unnamed;
    }
    if (const std::optional<TextEncoding> encoding = EncodingNamed(name)) {
        return *encoding;
    }
    throw UsageError("--encoding " + ShownText(name) +
                     ": name utf-8, utf-16, windows-1252 or latin-1");
}

// How a batch reads its file, from the options.
BatchSettings ReadingSettings(const Arguments& a) {
    BatchSettings settings;
    settings.reader.separator = Separator(a.delimiter);
    settings.reader.maxRecordSize = SizeOption(a.maxRecordSize);
    settings.reader.encoding = EncodingOption(a.encoding);
    settings.decimalComma = a.decimalComma;
    settings.windowReading = a.windowReading;
    return settings;
}

int RunPipeQuestion(const Arguments& a, Material material, const CLI::App& app, OutputBuffer& out,
                    std::ostream& errors) {
    const auto given = [&app](const char* option) { return app.count(option) > 0; };
    PipeSizingRequest request;
    request.question = a.sizing.size       ? PipeQuestion::Size
                       : a.sizing.minSlope ? PipeQuestion::MinSlope
                                           : PipeQuestion::Check;
    request.dc = a.dc;
    request.spacing = a.spacing;
    if (given("--length")) {
        request.length = OptionNumber("--length", a.sizing.length, a.windowReading);
    } else {
        request.area = a.area;
    }
    request.diameter = a.diameter;
    request.slope = a.slope;
    request.sediment = a.sediment;
    request.material = material;
    request.n = a.n;
    if (given("--diameters")) {
        request.diameters = ListItems("--diameters", a.diameters);
    }
    if (given("--min-velocity")) {
        request.minVelocity = OptionNumber("--min-velocity", a.sizing.minVelocity, a.windowReading);
    }
    request.csv = a.format == "csv";
    request.units = Units(a);
    if (!a.report.empty() && Units(a) == UnitSystem::Si) {
        throw UsageError("--report cannot be given with " +
                         std::string(a.sizing.size ? "--size" : "--check") +
                         " and --units si: the report of a pipe is written in US units only");
    }
    const int status = RunPipeSizing(request, out, errors);
    if (status == Done && !a.report.empty()) {
        return WritePipeReport(request, a.report, MatchesName(a.paper, "a4"), errors);
    }
    return status;
}

BatchOutcome RunNetworkFile(const Arguments& a, Material material, const CLI::App& app,
                            ByteSource& standardInput, OutputBuffer& out, std::ostream& errors) {
    if (!a.chart.empty() && Units(a) == UnitSystem::Si) {
        throw UsageError("--chart cannot be given with --network and --units si: the network's "
                         "chart is drawn in US units only");
    }
    NetworkRequest request;
    request.settings = ReadingSettings(a);
    request.dc = a.dc;
    request.material = material;
    request.n = a.n;
    request.sediment = a.sediment;
    if (app.count("--diameters") > 0) {
        request.diameters = ListItems("--diameters", a.diameters);
    }
    if (app.count("--min-velocity") > 0) {
        request.minVelocity = OptionNumber("--min-velocity", a.sizing.minVelocity, a.windowReading);
    }
    request.units = Units(a);
    const bool withBill = app.count("--bill") > 0;
    std::string bill;
    const std::string& path = a.sizing.network;
    std::unique_ptr<FileSource> file;
    if (path != "-") {
        file = std::make_unique<FileSource>(path);
    }
    const bool withChart = !a.chart.empty();
    std::vector<NetworkRunPoint> points;
    const BatchOutcome outcome = RunNetwork(
        file ? *file : standardInput, file ? ShownText(path) : std::string("standard input"),
        request, out, withBill ? &bill : nullptr, errors, withChart ? &points : nullptr);
    // Only a network worked out has a bill or a chart: a file that was not one
    // leaves none behind that looks complete.
    if (withBill && outcome.complete) {
        OutputFile billFile(a.sizing.bill);
        billFile.Write(bill);
        billFile.Commit();
    }
    if (withChart && outcome.complete) {
        if (const int status = WriteNetworkChart(request, points, a.chart, errors);
            status != Done) {
            return {status, true};
        }
    }
    return outcome;
}

// The options given that stand for a lateral's columns where a file lacks them,
// and for their empty cells, appended to `defaults`.
void AppendLateralDefaults(const Arguments& a, const CLI::App& app,
                           std::vector<std::optional<std::string>>& defaults) {
    static_assert(std::size(NumberOptions) + 2 == LateralColumns.size());
    for (const NumberOption& option : NumberOptions) {
        defaults.push_back(app.count(option.name) > 0 ? std::optional(a.*option.value)
                                                      : std::nullopt);
    }
    if (app.count("--material") > 0) {
        MaterialOption(a.material);
    }
    defaults.push_back(app.count("--material") > 0 ? std::optional(a.material) : std::nullopt);
    defaults.push_back(app.count("--n") > 0 ? std::optional(a.n) : std::nullopt);
}

BatchOutcome RunBatch(const Arguments& a, const CLI::App& app, ByteSource& standardInput,
                      OutputBuffer& out, std::ostream& errors) {
    BatchSettings settings = ReadingSettings(a);
    AppendLateralDefaults(a, app, settings.defaults);
    if (a.csv == "-") {
        return RunCsvBatch(standardInput, "standard input", out, errors, settings, a.details,
                           Units(a));
    }
    FileSource file(a.csv);
    return RunCsvBatch(file, ShownText(a.csv), out, errors, settings, a.details, Units(a));
}

// After each mode's own rules, which explain its refusals, any option still
// given that the mode does not read.
void RefuseUnreadOptions(const CLI::App& app) {
    if (const std::optional<std::string> error = UnreadOptionError(app, ModeOf(app))) {
        throw UsageError(*error);
    }
}

BatchOutcome RunSpacingBatch(const Arguments& a, const DrainSpacingArguments& spacing,
                             const CLI::App& app, ByteSource& standardInput, OutputBuffer& out,
                             std::ostream& errors) {
    DrainSpacingRows rows(SpacingBatchMethod(spacing, app), Units(a));
    RefuseUnreadOptions(app);
    BatchSettings settings = ReadingSettings(a);
    settings.defaults = SpacingBatchDefaults(spacing, app);
    AppendLateralDefaults(a, app, settings.defaults);
    if (a.csv == "-") {
        return RunRowBatch(standardInput, "standard input", out, errors, settings, rows);
    }
    FileSource file(a.csv);
    return RunRowBatch(file, ShownText(a.csv), out, errors, settings, rows);
}

// Runs what the arguments ask for; gives its status and whether its answer is
// whole, so that --output may put it in place.
BatchOutcome Run(Arguments& a, const DrainSpacingArguments& spacing, const CLI::App& app,
                 ByteSource& standardInput, OutputBuffer& out, std::ostream& errors) {
    if (spacing.requested) {
        if (Units(a) == UnitSystem::Si) {
            UseMetricStartValues(a, app);
        }
        ReadNumberOptions(a, app);
        if (app.count("--csv") > 0) {
            return RunSpacingBatch(a, spacing, app, standardInput, out, errors);
        }
        RefuseUnreadOptions(app);
        const DrainSpacingRequest request{OneLateralTexts(a), ChosenMaterial(a, app),
                                          a.format == "csv", a.details, Units(a)};
        const int status = RunDrainSpacing(spacing, app, request, out, errors);
        return {status, status == Done};
    }
    RefuseDrainSpacingOptions(app);
    CheckCombination(a, app);
    RefuseUnreadOptions(app);
    if (Units(a) == UnitSystem::Si) {
        UseMetricStartValues(a, app);
    }
    ReadNumberOptions(a, app);
    if (app.count("--csv") > 0) {
        return RunBatch(a, app, standardInput, out, errors);
    }
    const Material material = ChosenMaterial(a, app);
    if (app.count("--network") > 0) {
        return RunNetworkFile(a, material, app, standardInput, out, errors);
    }
    if (PipeQuestionAsked(a.sizing)) {
        const int status = RunPipeQuestion(a, material, app, out, errors);
        return {status, status == Done};
    }
    if (a.table) {
        return {RunTable(a, material, out, errors), true};
    }
    const int status = RunOneLateral(a, material, out, errors);
    return {status, status == Done};
}

// The files the run reads and writes, for the checks made before either.
std::vector<RunFile> RunFilesOf(const CLI::App& app) {
    std::vector<RunFile> files;
    for (const auto& [option, role] :
         {std::pair{"--csv", RunFile::Role::Input}, std::pair{"--network", RunFile::Role::Input},
          std::pair{"--output", RunFile::Role::Output}, std::pair{"--bill", RunFile::Role::Output},
          std::pair{"--chart", RunFile::Role::Picture},
          std::pair{"--report", RunFile::Role::Picture}}) {
        if (app.count(option) > 0) {
            files.push_back({option, app.get_option(option)->as<std::string>(), role});
        }
    }
    return files;
}

} // namespace

int RunProgram(int argc, const char* const* argv, ByteSource& standardInput,
               ByteSink& standardOutput, std::ostream& standardError) {
    Arguments a;
    try {
        const std::unique_ptr<CLI::App> app = MakeParser(a);
        DrainSpacingArguments spacing;
        AddDrainSpacingOptions(*app, spacing);
        try {
            CheckValues(argc, argv, *app);
            app->parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            std::ostringstream help;
            std::ostringstream message;
            const int status = app->exit(error, help, message);
            OutputBuffer out(standardOutput);
            out.Append(help.str());
            out.Flush();
            // The parser's message copies arguments as they were typed.
            std::string text = message.str();
            const std::size_t lineEnd = text.find('\n');
            standardError << ShownText(text.substr(0, lineEnd), 3 * ShownCharacters)
                          << (lineEnd == std::string::npos ? "" : text.substr(lineEnd));
            return status == 0 ? Done : Malformed;
        }
        CheckRunFiles(RunFilesOf(*app));
        std::optional<OutputFile> file;
        if (app->count("--output") > 0 && a.output != "-") {
            file.emplace(a.output);
        }
        OutputBuffer out(file ? static_cast<ByteSink&>(*file) : standardOutput);
        const BatchOutcome outcome = Run(a, spacing, *app, standardInput, out, standardError);
        out.Flush();
        if (file && outcome.complete) {
            file->Commit();
        }
        return outcome.status;
    } catch (const UsageError& error) {
        standardError << CommandName << ": " << error.what() << "\nRun with --help for more "
                      << "information.\n";
        return Malformed;
    } catch (const InputOutputError& error) {
        standardError << CommandName << ": " << error.what() << '\n';
        return CannotRead;
    } catch (const std::bad_alloc&) {
        standardError << CommandName << ": out of memory\n";
        return CannotRead;
    }
}

} // namespace drainage::cli
