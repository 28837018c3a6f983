/*
 * Lays laterals and a main across a field and writes them as network runs. RequestOf checks which
 * options go together and turns them into a DrainageLayoutRequest, a plain structure that borrows
 * its texts from the options. Layout hands the request to WithLayout, whose callback writes the
 * notes, then the runs as CSV, then the plan if one is asked for. Wrong combinations are thrown as
 * UsageError before any layout work begins.
 */
#include "cli/commands/LayoutCommand.hpp"

#include "cli/commands/CommandHelp.hpp"
#include "cli/options/OptionText.hpp"
#include "core/NumericText.hpp"
#include "job/LayoutRule.hpp"
#include "tables/ShownText.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/LayoutFiles.hpp"
#include "work/PictureFiles.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <map>

namespace drainage::cli {

namespace {

constexpr const char* Examples = R"(Examples:
  drainage-laterals-cli layout field.gpkg --main-edge south --spacing 66 --slope 0.1 > runs.csv
  drainage-laterals-cli layout field.gpkg --main main.geojson --spacing 20 --units si --dem dem.tif --drain-depth 1 --plan plan.pdf > runs.csv
  drainage-laterals-cli layout field.gpkg --main-edge south --spacing 66 --slope 0.1 | drainage-laterals-cli network - > sized.csv

FIELD is the first polygon of any vector file GDAL reads (GeoJSON, Shapefile,
GeoPackage, KML), in a projected coordinate system or in longitude and
latitude (then laid out in the UTM zone of its centroid). The laterals lie
square to the main, the first half a spacing from where the main enters the
field, each from the main to where it first leaves the field less the
setback; each run is written as the network reads it, with its grade_status
(ok, below the minimum grade, level, or uphill with no grade).
)";

// Gives `otherwise` when the option is absent. A text that is present is read by the rules in
// `reading`, with the option's name passed along.
double Number(const char* option, const std::optional<std::string>& text, double otherwise,
              OptionReading reading) {
    if (!text) {
        return otherwise;
    }
    return TextToNumber(OptionNumber(option, *text, reading));
}

// The text must equal a key exactly, capitals included. An absent option gives `otherwise`; an
// unknown word is an error that lists the keys in the map's sorted order.
int Choice(const char* option, const std::optional<std::string>& text,
           const std::map<std::string, int>& choices, int otherwise) {
    if (!text) {
        return otherwise;
    }
    const auto found = choices.find(*text);
    if (found == choices.end()) {
        std::string names;
        std::size_t named = 0;
        for (const auto& [name, value] : choices) {
            if (named > 0) {
                // With the keys a, b and c, the second name gets ", " (1 + 1 is not 3) and the
                // third gets " or " (2 + 1 is 3), which gives "a, b or c".
                names += named + 1 == choices.size() ? " or " : ", ";
            }
            names += name;
            ++named;
        }
        throw UsageError(std::string(option) + " takes " + names + ", not " + Quoted(*text));
    }
    return found->second;
}

// Null stands for an option not given. The pointer leads into the optional's own string, so the
// options must outlive the request and stay unchanged while it is in use. Passing a temporary
// would leave the pointer dangling.
const char* Text(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

// The combinations are checked before any number is read, and the first one at fault is reported.
// Past the checks there is exactly one of --main and --main-edge, and exactly one of --dem and
// --slope.
DrainageLayoutRequest RequestOf(const LayoutCommand::Options& o) {
    const OptionReading reading = NumberReading(o.common);
    if (!o.spacing) {
        throw UsageError("layout needs --spacing, the laterals' spacing");
    }
    if (o.main && o.mainEdge) {
        throw UsageError("--main and --main-edge cannot both be given: the main is drawn or "
                         "along an edge");
    }
    if (!o.main && !o.mainEdge) {
        throw UsageError("layout needs a main: --main FILE or --main-edge south|north|east|west");
    }
    if (o.main && o.outlet) {
        throw UsageError("--outlet is for --main-edge: a drawn main's outlet is its first point");
    }
    if (o.dem && (o.slope || o.mainSlope)) {
        throw UsageError("--dem cannot be given with --slope or --main-slope: the grades come "
                         "from one or the other");
    }
    // --main-slope alone does not pass: it only sets the main apart from the laterals, whose grade
    // must still come from --slope or --dem.
    if (!o.dem && !o.slope) {
        throw UsageError("layout needs the grades: --slope (and --main-slope), or --dem with "
                         "--drain-depth");
    }
    if (o.dem && !o.drainDepth) {
        throw UsageError("--dem needs --drain-depth, the drains' depth below the ground");
    }
    // Together with the check before it, this means that --drain-depth is given exactly when --dem
    // is, while --dem-unit may be left out.
    for (const auto& [name, given] : {std::pair{"--drain-depth", o.drainDepth.has_value()},
                                      std::pair{"--dem-unit", o.demUnit.has_value()}}) {
        if (!o.dem && given) {
            throw UsageError(std::string(name) + " is read only with --dem");
        }
    }
    // The job file's [layout] keys follow the same rule.
    if (const std::optional<std::string> fault = job::LaidGradeFault(
            {"--dem", "--min-grade", "--min-cover", "--max-depth", "--outlet-invert"},
            {o.dem.has_value(), o.minGrade.has_value(), o.minCover.has_value(),
             o.maxDepth.has_value(), o.outletInvert.has_value()})) {
        // The two lists passed to LaidGradeFault run in parallel: each name must stand at the same
        // place as its flag, or the message would name the wrong option.
        throw UsageError(*fault);
    }
    // The empty braces start the fields at zero or null, so one that is not set below holds no
    // stray value.
    DrainageLayoutRequest request{};
    request.version = DRAINAGE_LAYOUT_VERSION;
    request.field = o.field.c_str();
    request.layer = Text(o.layer);
    request.main = Text(o.main);
    request.edge = Choice("--main-edge", o.mainEdge, LayoutEdges(), DRAINAGE_EDGE_NONE);
    request.outlet = Choice("--outlet", o.outlet, LayoutOutlets(), DRAINAGE_OUTLET_DEFAULT);
    request.sides = Choice("--sides", o.sides, LayoutSides(), DRAINAGE_SIDES_FIELD);
    // The numbers go into the request as typed, with no conversion here; this flag tells which
    // units they are in.
    request.metric = Units(o.common) == UnitSystem::Si ? 1 : 0;
    request.spacing = Number("--spacing", o.spacing, 0, reading);
    request.setback = Number("--setback", o.setback, 0, reading);
    request.hasSlope = o.slope ? 1 : 0;
    request.slope = Number("--slope", o.slope, 0, reading);
    request.hasMainSlope = o.mainSlope ? 1 : 0;
    request.mainSlope = Number("--main-slope", o.mainSlope, 0, reading);
    request.dem = Text(o.dem);
    request.demUnit = Choice("--dem-unit", o.demUnit, LayoutUnits(), DRAINAGE_UNIT_NONE);
    request.drainDepth = Number("--drain-depth", o.drainDepth, 0, reading);
    request.minGrade = Number("--min-grade", o.minGrade, 0, reading);
    request.hasMinCover = o.minCover ? 1 : 0;
    request.minCover = Number("--min-cover", o.minCover, 0, reading);
    request.hasMaxDepth = o.maxDepth ? 1 : 0;
    request.maxDepth = Number("--max-depth", o.maxDepth, 0, reading);
    // An absent number is sent as 0, so where 0 is itself a meaningful value a flag tells the two
    // apart. For --outlet-invert 0 the request holds 1 and 0; without the option it holds 0 and 0.
    // The slopes, the cover and the depth limit work the same way.
    request.hasOutletInvert = o.outletInvert ? 1 : 0;
    request.outletInvert = Number("--outlet-invert", o.outletInvert, 0, reading);
    request.exclude = Text(o.exclude);
    request.lines = Text(o.lines);
    return request;
}

BatchOutcome Layout(const LayoutCommand::Options& o, Streams& streams) {
    const DrainageLayoutRequest request = RequestOf(o);
    const std::string unit = request.metric != 0 ? "m" : "ft";
    BatchOutcome outcome{Done, false};
    // The layout is handed only to the callback, by reference, so all that needs it is done in
    // there. The status returned in the end is the one WithLayout gives.
    outcome.status = WithLayout(
        request,
        [&](const DrainageLayout& layout) {
            const std::vector<std::string> notes = LayoutNotes(layout, unit);
            for (const std::string& note : notes) {
                streams.errors << CommandName << ": " << note << '\n';
            }
            // The notes go to the error stream, so that the CSV can be piped straight into the
            // network command. The runs are written before the plan is drawn, so a plan that fails
            // does not hold them back.
            outcome = WithOutput(o.common, streams, [&](OutputBuffer& out) {
                out.Append(LayoutRunsCsv(layout));
                return BatchOutcome{Done, true};
            });
            if (o.plan) {
                return WritePlan(LaidPlan(layout, o.field, notes, unit), *o.plan, streams.errors);
            }
            // The cast gives this return the same type as the one above, which a lambda without a
            // written return type needs.
            return static_cast<int>(Done);
        },
        streams.errors);
    outcome.complete = true;
    return outcome;
}

} // namespace

// The parser itself insists only on FIELD; the other rules are left to RequestOf, whose messages
// can explain them. Numbers are kept as text because the way to read them depends on the common
// options, known only once the whole line is parsed.
CLI::App* LayoutCommand::Register(CLI::App& program, Options& o) {
    CLI::App* command =
        AddCommand(program, "layout",
                   "Laterals and a main laid across a field polygon, as network runs", Examples);
    command->add_option("FIELD", o.field, "The field: a GIS vector file holding its polygon")
        ->required();
    AddText(*command, "--layer", o.layer, "The field's layer, by name (the first otherwise)")
        ->type_name("NAME");
    AddText(*command, "--main", o.main,
            "The main, drawn: a GIS file of a line string, its first point the outlet")
        ->type_name("FILE");
    // The type name is only shown in the help. The words accepted are the keys of LayoutEdges(),
    // so the two have to be kept in step.
    AddText(*command, "--main-edge", o.mainEdge,
            "The main along this side of the field's bounding box")
        ->type_name("south|north|east|west");
    AddText(*command, "--outlet", o.outlet,
            "The end of an edge's main the outlet is at (west for a south or north edge, south "
            "for an east or west one)")
        ->type_name("END");
    // The default shown is whatever o.sides holds at this moment, so it has to be set before
    // Register is called.
    command
        ->add_option("--sides", o.sides,
                     "The side of the main the laterals are laid on: that of the field, left or "
                     "right facing away from the outlet, or both")
        ->type_name("field|left|right|both")
        ->capture_default_str();
    AddText(*command, "--spacing", o.spacing, "The laterals' spacing (ft; m with --units si)")
        ->type_name("FT");
    AddText(*command, "--setback", o.setback,
            "The laterals stop this far inside the field's boundary (ft; m), default 0")
        ->type_name("FT");
    AddText(*command, "--slope", o.slope, "The laterals' grade (%)")->type_name("PCT");
    AddText(*command, "--main-slope", o.mainSlope, "The main's grade (%), the laterals' otherwise")
        ->type_name("PCT");
    AddText(*command, "--dem", o.dem,
            "Grades from this elevation model (any raster GDAL reads) rather than --slope")
        ->type_name("FILE");
    AddText(*command, "--dem-unit", o.demUnit,
            "The elevations' unit, where the model does not say it itself")
        ->type_name("m|ft");
    AddText(*command, "--drain-depth", o.drainDepth,
            "The drains' depth below the ground, with --dem (ft; m)")
        ->type_name("FT");
    AddText(*command, "--min-grade", o.minGrade,
            "A run with less grade than this (%) is marked below the minimum grade")
        ->type_name("PCT");
    AddText(*command, "--min-cover", o.minCover,
            "With --dem: lay each run at one grade from its downstream end, deep enough "
            "for this cover where the depth allows, and mark where it is short (ft; m)")
        ->type_name("FT");
    AddText(*command, "--max-depth", o.maxDepth,
            "With --dem: the same, no run laid deeper than this (ft; m)")
        ->type_name("FT");
    AddText(*command, "--outlet-invert", o.outletInvert,
            "With --dem: the same, marking a main that reaches the outlet below this elevation "
            "(ft; m)")
        ->type_name("ELEV");
    AddText(*command, "--exclude", o.exclude,
            "Polygons left undrained (waterways, wetlands, buildings), cut out of the field")
        ->type_name("FILE");
    AddText(*command, "--lines", o.lines,
            "Write the laid runs as a GIS layer in the field's coordinate system (.gpkg, "
            ".geojson)")
        ->type_name("FILE");
    AddText(*command, "--plan", o.plan, "Draw the plan of the layout (.pdf, .svg, .png)")
        ->type_name("FILE");
    AddCommonOptions(*command, o.common, false);
    return command;
}

BatchOutcome LayoutCommand::Run(const Options& o, Streams& streams) {
    return Layout(o, streams);
}

} // namespace drainage::cli
