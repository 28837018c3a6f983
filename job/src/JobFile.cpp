/*
 * Reads a job's TOML text into a Job and writes a Job back as such text. Reading parses the whole
 * text, refuses tables it does not know, hands each table to its reader in a fixed order and last
 * checks what the tables need of one another; the first fault ends it with an exception. The
 * readers work through TableReader, which puts the line of each key found into the job's keyLines,
 * so that later checks can point at it. Figures are not converted: the units only choose the
 * wording of messages. Writing uses the same name lists, so both directions must change together.
 */
#include "job/JobFile.hpp"

#include "core/DesignFacts.hpp"
#include "core/MaterialNames.hpp"
#include "job/FileError.hpp"
#include "job/JobError.hpp"
#include "job/LayoutRule.hpp"
#include "job/OutputFile.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace drainage::job {

namespace {

// The [prices.fittings] keys are read by walking this list. A kind left out of it would have its
// price refused as an unknown key.
constexpr std::array<FittingKind, 5> Fittings = {FittingKind::Tee, FittingKind::Wye,
                                                 FittingKind::EndCap, FittingKind::Reducer,
                                                 FittingKind::Outlet};

// Gives "north.toml" for "jobs/north.toml", and the path itself when it has no slash.
std::string LastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads one table of the file: each key looked up once, every key it does not
// know refused, each message naming the file, the line and the table.
class TableReader {
public:
    // The table and the job are held by reference and the name as a view, so all three must
    // outlive the reader.
    TableReader(const toml::table& table, std::string_view name, Job& job)
        : table_(table), name_(name), job_(job) {
        for (auto&& [key, node] : table) {
            (void)node;
            unread_.emplace_back(key.str());
        }
    }

    // Refuses a key none of the reads below asked for.
    void RefuseUnknown() const {
        // Works from the keys asked for so far, so a reader calls it after its last read; called
        // earlier, it would refuse good keys. Missing needed keys are reported before this, so a
        // misspelt "k" in [soil] is said to be missing, while a misspelt optional key is refused
        // here.
        for (auto&& [key, node] : table_) {
            if (std::find(read_.begin(), read_.end(), key.str()) == read_.end()) {
                Fail(LineOf(node),
                     "[" + std::string(name_) + "] has no key " + std::string(key.str()) + Known());
            }
        }
    }

    // Puts the place before the message, as in "north.toml:7: [soil] k must be a number". A line
    // of 0 means that no place is known and is left out.
    [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
        throw JobError(job_.fileName + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what);
    }

    std::size_t TableLine() const { return table_.source().begin.line; }

    // The key is noted even when the table lacks it, since the refusal of an unknown key lists
    // what could have been written. The line is recorded under a name such as "soil.k" only when
    // the key is there, so a keyLines entry also tells that the key was given. Ask for a key once,
    // or the list names it twice.
    const toml::node* Find(std::string_view key) {
        read_.emplace_back(key);
        known_.emplace_back(key);
        const toml::node* node = table_.get(key);
        if (node != nullptr) {
            job_.keyLines[std::string(name_) + "." + std::string(key)] = LineOf(*node);
        }
        return node;
    }

    std::optional<std::string> Text(std::string_view key) {
        const toml::node* node = Find(key);
        if (node == nullptr) {
            return std::nullopt;
        }
        if (const auto* text = node->as_string()) {
            return text->get();
        }
        // A date written without quotes is a TOML date, not a string. It is taken as its
        // year-month-day text, so revision_date reads the same with or without quotes.
        if (const auto* date = node->as_date()) {
            std::ostringstream written;
            written << date->get();
            return written.str();
        }
        Fail(LineOf(*node), Named(key) + " must be a text");
    }

    // None means the key is not given; a value that is there but is no number throws instead of
    // counting as absent.
    std::optional<double> Number(std::string_view key) {
        const toml::node* node = Find(key);
        return node == nullptr ? std::nullopt : std::optional<double>(NumberOf(*node, key));
    }

    double NeededNumber(std::string_view key, std::string_view what) {
        const std::optional<double> number = Number(key);
        // Missing does not return, so the number is there when it is dereferenced below.
        if (!number) {
            Missing(key, what);
        }
        return *number;
    }

    // An absent key has no line of its own, so the message points at the table's.
    [[noreturn]] void Missing(std::string_view key, std::string_view what) const {
        Fail(TableLine(),
             "[" + std::string(name_) + "] needs " + std::string(key) + ", " + std::string(what));
    }

    // One of the names, as its index; none when the key is not given.
    template <std::size_t N>
    std::optional<std::size_t> Choice(std::string_view key,
                                      const std::array<std::string_view, N>& names) {
        const toml::node* node = Find(key);
        if (node == nullptr) {
            return std::nullopt;
        }
        const auto* text = node->as_string();
        if (text != nullptr) {
            // The match is exact, upper and lower case included. A value that is no text falls
            // through to the same refusal as an unknown name.
            const auto found = std::find(names.begin(), names.end(), text->get());
            if (found != names.end()) {
                return static_cast<std::size_t>(found - names.begin());
            }
        }
        std::string choices;
        // Joins the names as a sentence would: two give "us" or "si", four give "south", "north",
        // "east" or "west".
        for (std::size_t i = 0; i < N; ++i) {
            choices += (i == 0       ? "\""
                        : i + 1 == N ? " or \""
                                     : ", \"") +
                       std::string(names[i]) + "\"";
        }
        Fail(LineOf(*node), Named(key) + " must be " + choices);
    }

    double NumberOf(const toml::node& node, std::string_view key) const {
        // TOML keeps 4 and 4.0 as different types, and both are taken. It also has inf and nan,
        // which fall through to the refusal, so no figure read here is infinite or not a number.
        // The key is passed apart from the node because an item of a list has no key of its own.
        if (const auto* integer = node.as_integer()) {
            return static_cast<double>(integer->get());
        }
        if (const auto* floating = node.as_floating_point()) {
            if (std::isfinite(floating->get())) {
                return floating->get();
            }
        }
        Fail(LineOf(node), Named(key) + " must be a number");
    }

    // A key's figure refused by the range the calculation accepts.
    void Require(const AcceptedRange& range, std::optional<double> value, std::string_view key,
                 std::string_view what) const {
        // A value not given passes. The line is looked up with at, which throws for a key not
        // recorded, so a default handed in here must lie within the range, as 0 does for sediment.
        if (value && !Accepts(range, *value)) {
            Fail(job_.keyLines.at(std::string(name_) + "." + std::string(key)),
                 Named(key) + " must be " + std::string(what));
        }
    }

    std::string Named(std::string_view key) const {
        return "[" + std::string(name_) + "] " + std::string(key);
    }

    static std::size_t LineOf(const toml::node& node) { return node.source().begin.line; }

    Job& JobOf() { return job_; }

private:
    // Lists the keys in the order they were asked for, as in ": it reads dc, material and n".
    std::string Known() const {
        std::string text = ": it reads ";
        for (std::size_t i = 0; i < known_.size(); ++i) {
            text += (i == 0 ? "" : i + 1 == known_.size() ? " and " : ", ") + known_[i];
        }
        return text;
    }

    const toml::table& table_;
    std::string_view name_;
    Job& job_;
    std::vector<std::string> unread_;
    std::vector<std::string> read_;
    std::vector<std::string> known_;
};

// A velocity, like a diameter, is a figure above 0.
constexpr AcceptedRange AboveZero{0, false, NoUpperBound};

// In these four lists the position carries the meaning: the readers test for index 1 and JobText
// picks index 0 or 1. Swapping two names would turn the meaning of existing job files round.
constexpr std::array<std::string_view, 2> UnitNames = {"us", "si"};
constexpr std::array<std::string_view, 2> MethodNames = {"hooghoudt", "ellipse"};
constexpr std::array<std::string_view, 2> DepthNames = {"moody", "series"};
constexpr std::array<std::string_view, 2> JunctionNames = {"tee", "wye"};

void ReadTitle(TableReader& table, Job& job) {
    const std::pair<std::string_view, std::string*> texts[] = {
        {"project", &job.title.project},
        {"field", &job.title.field},
        {"owner", &job.title.owner},
        {"designer", &job.title.designer},
        {"checker", &job.title.checker},
        {"revision", &job.title.revision},
        {"revision_date", &job.title.revisionDate},
        {"revision_note", &job.title.revisionNote},
    };
    // A key that is not given leaves the member as the Job started it.
    for (const auto& [key, target] : texts) {
        if (std::optional<std::string> text = table.Text(key)) {
            *target = std::move(*text);
        }
    }
    if (const std::optional<std::size_t> units = table.Choice("units", UnitNames)) {
        job.units = *units == 1 ? UnitSystem::Si : UnitSystem::Us;
    }
    table.RefuseUnknown();
}

void ReadSoil(TableReader& table, Job& job) {
    // The units come from [job], which has been read by now. They only choose the unit named in
    // the messages below.
    const bool metric = job.units == UnitSystem::Si;
    JobSoil soil;
    if (const std::optional<std::size_t> method = table.Choice("method", MethodNames)) {
        soil.method = *method == 1 ? SpacingMethod::Ellipse : SpacingMethod::Hooghoudt;
    }
    const std::optional<std::size_t> depth = table.Choice("equivalent_depth", DepthNames);
    // An optional holding nothing is not equal to 1, so a depth not given means Moody, as "moody"
    // does.
    soil.equivalentDepth = depth == 1 ? DepthMethod::Series : DepthMethod::Moody;
    soil.k = table.NeededNumber("k", metric ? "the hydraulic conductivity (m/day)"
                                            : "the hydraulic conductivity (inch/hour)");
    soil.kBelow = table.Number("k_below");
    soil.drainDepth =
        table.NeededNumber("drain_depth", metric ? "the drains' depth below the surface (m)"
                                                 : "the drains' depth below the surface (feet)");
    soil.waterTable = table.NeededNumber(
        "water_table", metric ? "the target depth of the midway water table (m)"
                              : "the target depth of the midway water table (feet)");
    soil.barrierDepth = table.Number("barrier_depth");
    soil.drainRadius = table.Number("drain_radius");
    // The needed figures depend on the method: the ellipse cannot do without the barrier's depth,
    // Hooghoudt without the drain's radius, and for Hooghoudt the barrier may be left out.
    const bool ellipse = soil.method == SpacingMethod::Ellipse;
    if (ellipse) {
        // The ellipse has one K and no radial resistance: a figure it would not
        // read is refused rather than quietly left out.
        for (const char* key : {"k_below", "drain_radius", "equivalent_depth"}) {
            // Asks keyLines rather than the soil, because equivalentDepth has its default by now
            // and no longer shows whether the key was written.
            if (job.keyLines.count(std::string("soil.") + key) > 0) {
                table.Fail(job.keyLines.at(std::string("soil.") + key),
                           table.Named(key) + " does not apply to method \"ellipse\", which has "
                                              "one K and no radial resistance");
            }
        }
        if (!soil.barrierDepth) {
            table.Missing("barrier_depth", metric ? "the restrictive layer's depth (m), for "
                                                    "method \"ellipse\""
                                                  : "the restrictive layer's depth (feet), for "
                                                    "method \"ellipse\"");
        }
    } else if (!soil.drainRadius) {
        table.Missing("drain_radius",
                      metric ? "the drain's effective radius (mm): never guessed, for tubing it "
                               "is far smaller than half the bore"
                             : "the drain's effective radius (inches): never guessed, for tubing "
                               "it is far smaller than half the bore");
    }
    table.RefuseUnknown();
    // Stored last, so job.soil is set only from a table that passed the checks above.
    job.soil = soil;
}

// A material not given is StartMaterial, for the design and for a price line alike.
Material MaterialOf(TableReader& table, std::string_view key) {
    const std::optional<std::size_t> index = table.Choice(key, MaterialNames);
    return index ? NamedMaterials[*index] : StartMaterial;
}

void ReadDesign(TableReader& table, Job& job) {
    JobDesign& design = job.design;
    // dc may be absent here. ReadJob asks for it once it knows whether the job has a soil, runs or
    // a layout, so a job of prices alone can do without.
    design.dc = table.Number("dc");
    design.material = MaterialOf(table, "material");
    design.n = table.Number("n");
    design.sediment = table.Number("sediment").value_or(0);
    design.minVelocity = table.Number("min_velocity");
    if (const toml::node* node = table.Find("diameters")) {
        const toml::array* list = node->as_array();
        if (list == nullptr) {
            table.Fail(TableReader::LineOf(*node),
                       "[design] diameters must be a list of numbers: [4, 5, 6]");
        }
        for (const toml::node& item : *list) {
            // Each item is checked as a number under the list's key, so a text among the sizes is
            // refused at its own line.
            design.diameters.push_back(table.NumberOf(item, "diameters"));
        }
        // Kept in ascending order however they were written: [6, 4, 5] becomes 4, 5, 6, and is
        // saved that way.
        std::sort(design.diameters.begin(), design.diameters.end());
    }
    if (const std::optional<std::size_t> junction = table.Choice("junction", JunctionNames)) {
        design.junction = *junction == 1 ? Junction::Wye : Junction::Tee;
    }
    table.RefuseUnknown();
    // The ranges come after the unknown keys, so a misspelt key is reported before a figure out of
    // range.
    table.Require(DrainageCoefficientRange, design.dc, "dc", "above 0");
    table.Require(SedimentRange, design.sediment, "sediment", "from 0 to 90 (percent)");
    table.Require(ManningNRange, design.n, "n", "above 0");
    table.Require(AboveZero, design.minVelocity, "min_velocity", "above 0");
    for (const double diameter : design.diameters) {
        // The sizes share one recorded line, that of the list, so a size out of range is reported
        // there.
        table.Require(DiameterRange, diameter, "diameters", "above 0");
    }
    // A roughness beside a named material is refused rather than left unread, so the designer does
    // not take it to be in use.
    if (design.n && design.material != Material::Other) {
        table.Fail(job.keyLines.at("design.n"), "[design] n is read only for material \"other\"");
    }
}

void ReadNetwork(TableReader& table, Job& job) {
    std::optional<std::string> runs = table.Text("runs");
    // An empty name counts as none. The path is stored as written; RunsPath joins it to the job
    // file's folder.
    if (!runs || runs->empty()) {
        table.Missing("runs", "the runs file (CSV), relative to the job file");
    }
    table.RefuseUnknown();
    job.runs = std::move(runs);
}

// Unlike the lists above, these are stored in the layout as the names themselves, so their order
// shows only in the message that refuses another value.
constexpr std::array<std::string_view, 4> EdgeNames = {"south", "north", "east", "west"};
constexpr std::array<std::string_view, 4> OutletNames = {"west", "east", "south", "north"};
constexpr std::array<std::string_view, 2> DemUnitNames = {"m", "ft"};
constexpr std::array<std::string_view, 4> SidesNames = {"field", "left", "right", "both"};

void ReadLayout(TableReader& table, Job& job) {
    JobLayout layout;
    std::optional<std::string> field = table.Text("field");
    if (!field || field->empty()) {
        table.Missing("field", "the field's GIS file (its polygon), relative to the job file");
    }
    layout.field = std::move(*field);
    layout.layer = table.Text("layer").value_or("");
    layout.main = table.Text("main").value_or("");
    if (const std::optional<std::size_t> edge = table.Choice("main_edge", EdgeNames)) {
        layout.mainEdge = EdgeNames[*edge];
    }
    if (const std::optional<std::size_t> outlet = table.Choice("outlet", OutletNames)) {
        layout.outlet = OutletNames[*outlet];
    }
    layout.slope = table.Number("slope");
    layout.mainSlope = table.Number("main_slope");
    layout.dem = table.Text("dem").value_or("");
    if (const std::optional<std::size_t> unit = table.Choice("dem_unit", DemUnitNames)) {
        layout.demUnit = DemUnitNames[*unit];
    }
    layout.drainDepth = table.Number("drain_depth");
    layout.setback = table.Number("setback").value_or(0);
    // Held as an optional too, because the layout keeps 0 for a grade not given and the laid-grade
    // rule below has to tell a written 0 from none.
    const std::optional<double> minGrade = table.Number("min_grade");
    layout.minGrade = minGrade.value_or(0);
    if (const std::optional<std::size_t> sides = table.Choice("sides", SidesNames)) {
        layout.sides = SidesNames[*sides];
    }
    layout.exclude = table.Text("exclude").value_or("");
    layout.minCover = table.Number("min_cover");
    layout.maxDepth = table.Number("max_depth");
    layout.outletInvert = table.Number("outlet_invert");
    table.RefuseUnknown();
    // Both lists are filled by position, so they must follow the order of the fields in
    // LaidGradeNames and LaidGradeGiven. A mix-up would compile and blame the wrong key.
    if (const std::optional<std::string> fault =
            LaidGradeFault({"dem", "min_grade", "min_cover", "max_depth", "outlet_invert"},
                           {!layout.dem.empty(), minGrade.has_value(), layout.minCover.has_value(),
                            layout.maxDepth.has_value(), layout.outletInvert.has_value()})) {
        table.Fail(table.TableLine(), "[layout] " + *fault);
    }
    // The two are equal when both are empty or both are filled, so one test refuses neither and
    // both. With main filled and main_edge empty it compares false with true and passes.
    if (layout.main.empty() == layout.mainEdge.empty()) {
        table.Fail(table.TableLine(), "[layout] needs either main (a drawn main's file) or "
                                      "main_edge (south, north, east or west), not both");
    }
    // With an elevation model the slope may be left out; without one it is needed, while
    // main_slope stays optional.
    if (layout.dem.empty() && !layout.slope) {
        table.Fail(table.TableLine(), "[layout] needs the grades: slope (and main_slope), or dem");
    }
    table.Require(AboveZero, layout.slope, "slope", "above 0");
    table.Require(AboveZero, layout.mainSlope, "main_slope", "above 0");
    job.layout = std::move(layout);
}

void ReadPrices(TableReader& table, Job& job) {
    JobPrices prices;
    if (std::optional<std::string> currency = table.Text("currency")) {
        prices.currency = std::move(*currency);
    }
    if (const toml::node* node = table.Find("pipe")) {
        const toml::array* list = node->as_array();
        // The check that the items are tables is what lets the loop below dereference as_table
        // without a test.
        if (list == nullptr || !list->is_array_of_tables()) {
            table.Fail(TableReader::LineOf(*node),
                       "[prices] pipe must be a list of tables: [[prices.pipe]] with material, "
                       "diameter and price");
        }
        for (const toml::node& item : *list) {
            // Each price line has its own reader, so a missing price is reported at that entry.
            // The entries share names such as "prices.pipe.price" in keyLines, so after the loop
            // these hold the last entry's lines.
            TableReader line(*item.as_table(), "prices.pipe", job);
            PipePrice price;
            price.material = MaterialOf(line, "material");
            const bool metric = job.units == UnitSystem::Si;
            price.diameter = line.NeededNumber("diameter", metric ? "the inside diameter (mm)"
                                                                  : "the inside diameter (inches)");
            price.price =
                line.NeededNumber("price", metric ? "the price a metre" : "the price a foot");
            line.RefuseUnknown();
            prices.pipe.push_back(price);
        }
    }
    if (const toml::node* node = table.Find("fittings")) {
        const toml::table* each = node->as_table();
        if (each == nullptr) {
            table.Fail(TableReader::LineOf(*node),
                       "[prices] fittings must be a table: [prices.fittings] with tee, wye, "
                       "end_cap, reducer and outlet");
        }
        // The find above marked fittings as read in the outer table; the keys inside it are this
        // second reader's to check.
        TableReader fittings(*each, "prices.fittings", job);
        for (const FittingKind kind : Fittings) {
            // A kind without a price gets no entry in the map, which keeps "no price" apart from a
            // price of 0.
            if (const std::optional<double> price = fittings.Number(FittingKey(kind))) {
                prices.fittings[kind] = *price;
            }
        }
        fittings.RefuseUnknown();
    }
    table.RefuseUnknown();
    job.prices = std::move(prices);
}

} // namespace

// These words are the keys of [prices.fittings] and the item column of the CSV bill, so changing
// one stops saved jobs from reading. The switch has no default, which lets a compiler warn of a
// kind not handled; Tee, and a value outside the list, reach the return at the end.
std::string_view FittingKey(FittingKind kind) {
    switch (kind) {
    case FittingKind::Tee:
        break;
    case FittingKind::Wye:
        return "wye";
    case FittingKind::EndCap:
        return "end_cap";
    case FittingKind::Reducer:
        return "reducer";
    case FittingKind::Outlet:
        return "outlet";
    }
    return "tee";
}

// The wording for people to read, free to change without touching the job file, which uses
// FittingKey.
std::string_view FittingCaption(FittingKind kind) {
    switch (kind) {
    case FittingKind::Tee:
        break;
    case FittingKind::Wye:
        return "Wye";
    case FittingKind::EndCap:
        return "End cap";
    case FittingKind::Reducer:
        return "Reducer";
    case FittingKind::Outlet:
        return "Outlet pipe";
    }
    return "Tee";
}

Job ReadJob(std::string_view text, std::string_view fileName) {
    Job job;
    job.fileName = fileName;
    toml::table file;
    try {
        file = toml::parse(text, fileName);
    } catch (const toml::parse_error& error) {
        // A syntax fault becomes the same JobError as the others, with the column too, as in
        // "north.toml:3:8: " and the parser's description.
        const toml::source_position at = error.source().begin;
        throw JobError(job.fileName + ":" + std::to_string(at.line) + ":" +
                       std::to_string(at.column) + ": " + std::string(error.description()));
    }
    // [job] first: its units say how every other table's figures read.
    using Read = void (*)(TableReader&, Job&);
    const std::pair<std::string_view, Read> tables[] = {
        {"job", ReadTitle},       {"soil", ReadSoil},     {"design", ReadDesign},
        {"network", ReadNetwork}, {"layout", ReadLayout}, {"prices", ReadPrices},
    };
    // Goes through the file's top level before a table is read, so a misspelt [soli] is refused
    // rather than its figures quietly ignored. A plain value under a known name, such as soil = 3,
    // gets its own message.
    for (auto&& [key, node] : file) {
        const std::string_view name = key.str();
        const bool known = std::any_of(std::begin(tables), std::end(tables),
                                       [name](const auto& table) { return table.first == name; });
        if (!known || !node.is_table()) {
            throw JobError(job.fileName + ":" + std::to_string(node.source().begin.line) + ": " +
                           (known ? std::string(key.str()) + " must be a table [" +
                                        std::string(key.str()) + "]"
                                  : "no table [" + std::string(key.str()) +
                                        "]: a job has [job], [soil], [design], "
                                        "[network] or [layout], and [prices]"));
        }
    }
    // Follows the order of the list above, not of the file, so [job] may stand last in the text. A
    // table that is absent is skipped and leaves the job's defaults.
    for (const auto& [name, read] : tables) {
        if (const toml::table* table = file[name].as_table()) {
            TableReader reader(*table, name, job);
            read(reader, job);
        }
    }
    // The checks from here on need more than one table, so they wait until each has been read.
    if (job.runs && job.layout) {
        throw JobError(job.fileName + ": a job's runs are either a file ([network]) or laid "
                                      "out across a field ([layout]), not both");
    }
    if (job.layout && !job.soil) {
        throw JobError(job.fileName + ": [layout] lays its laterals at the spacing worked out "
                                      "from [soil], which the job lacks");
    }
    if ((job.soil || job.runs || job.layout) && !job.design.dc) {
        // Without a [design] table there is no line to point at, and the message names the file
        // alone.
        const toml::table* design = file["design"].as_table();
        throw JobError(job.fileName +
                       (design != nullptr ? ":" + std::to_string(design->source().begin.line)
                                          : std::string()) +
                       ": [design] needs dc, the drainage coefficient (" +
                       (job.units == UnitSystem::Si ? "mm/day" : "inch/day") +
                       "), for the spacing and the network");
    }
    return job;
}

Job ReadJobFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw FileError("cannot read " + path + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Looks at the file's stream, not at the text's. An empty file puts no characters in and makes
    // only the text's stream fail, so it goes on as an empty text and gives a job of defaults.
    if (file.bad()) {
        throw FileError("cannot read " + path + ": " + std::strerror(errno));
    }
    // Messages about the contents name the file without its folder, while the read errors above
    // give the whole path.
    return ReadJob(text.str(), LastComponent(path));
}

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Taken as unsigned because the bytes of UTF-8 letters can be negative as char and would
        // then pass for control characters. As it is they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04X", byte);
            quoted += escape.data();
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The shortest text that reads back to the number (TOML takes 1e-05 too).
std::string Number(double value) {
    // The longest double takes 24 characters in this form, so 32 leave room and the result's error
    // needs no test. A whole value loses its point, 4.0 becoming 4, which NumberOf reads back as
    // an integer.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The way back from MaterialOf, by the same pairing of the two lists.
std::string_view MaterialKey(Material material) {
    return MaterialNames[static_cast<std::size_t>(
        std::find(NamedMaterials.begin(), NamedMaterials.end(), material) -
        NamedMaterials.begin())];
}

// Gathers the job file's text in order. A key belongs to the last header written, so the caller
// finishes one table before it starts the next.
class Writer {
public:
    void Table(std::string_view name) {
        text_ += text_.empty() ? "[" : "\n[";
        text_ += name;
        text_ += "]\n";
    }
    // An empty text is left out unless always is set. That flag is for keys that should stand in
    // the file whatever they hold.
    void Text(std::string_view key, std::string_view value, bool always = false) {
        if (always || !value.empty()) {
            Line(key, Quoted(value));
        }
    }
    void Figure(std::string_view key, std::optional<double> value) {
        if (value) {
            Line(key, Number(*value));
        }
    }
    // The value goes in as it is, so it must already be written as TOML: quoted, a number or a
    // list.
    void Line(std::string_view key, std::string_view value) {
        text_ += key;
        text_ += " = ";
        text_ += value;
        text_ += '\n';
    }
    std::string& Text() { return text_; }

private:
    std::string text_;
};

} // namespace

// Writes from the Job alone, so comments and the order of keys in a file read earlier are not
// kept.
std::string JobText(const Job& job) {
    Writer w;
    w.Table("job");
    const JobTitle& title = job.title;
    w.Text("project", title.project);
    w.Text("field", title.field);
    w.Text("owner", title.owner);
    w.Text("designer", title.designer);
    w.Text("checker", title.checker);
    w.Text("revision", title.revision);
    w.Text("revision_date", title.revisionDate);
    w.Text("revision_note", title.revisionNote);
    w.Text("units", UnitNames[job.units == UnitSystem::Si ? 1 : 0], true);
    if (job.soil) {
        const JobSoil& soil = *job.soil;
        w.Table("soil");
        w.Text("method", MethodNames[soil.method == SpacingMethod::Ellipse ? 1 : 0], true);
        // Left out for the ellipse, since ReadSoil refuses the key there and the saved file would
        // not open again.
        if (soil.method == SpacingMethod::Hooghoudt) {
            w.Text("equivalent_depth",
                   DepthNames[soil.equivalentDepth == DepthMethod::Series ? 1 : 0], true);
        }
        w.Figure("k", soil.k);
        w.Figure("k_below", soil.kBelow);
        w.Figure("drain_depth", soil.drainDepth);
        w.Figure("water_table", soil.waterTable);
        w.Figure("barrier_depth", soil.barrierDepth);
        w.Figure("drain_radius", soil.drainRadius);
    }
    const JobDesign& design = job.design;
    w.Table("design");
    w.Figure("dc", design.dc);
    w.Text("material", MaterialKey(design.material), true);
    w.Figure("n", design.n);
    w.Figure("sediment", design.sediment);
    w.Figure("min_velocity", design.minVelocity);
    // An empty list is left out, which reads back the same, as an empty vector.
    if (!design.diameters.empty()) {
        std::string list = "[";
        for (std::size_t i = 0; i < design.diameters.size(); ++i) {
            list += (i == 0 ? "" : ", ") + Number(design.diameters[i]);
        }
        w.Line("diameters", list + "]");
    }
    w.Text("junction", JunctionNames[design.junction == Junction::Wye ? 1 : 0], true);
    if (job.runs) {
        w.Table("network");
        w.Text("runs", *job.runs, true);
    }
    if (job.layout) {
        const JobLayout& layout = *job.layout;
        w.Table("layout");
        w.Text("field", layout.field, true);
        w.Text("layer", layout.layer);
        w.Text("main", layout.main);
        w.Text("main_edge", layout.mainEdge);
        w.Text("outlet", layout.outlet);
        w.Figure("slope", layout.slope);
        w.Figure("main_slope", layout.mainSlope);
        w.Text("dem", layout.dem);
        w.Text("dem_unit", layout.demUnit);
        w.Figure("drain_depth", layout.drainDepth);
        w.Figure("setback", layout.setback);
        w.Figure("min_grade", layout.minGrade);
        w.Text("sides", layout.sides);
        w.Text("exclude", layout.exclude);
        w.Figure("min_cover", layout.minCover);
        w.Figure("max_depth", layout.maxDepth);
        w.Figure("outlet_invert", layout.outletInvert);
    }
    if (job.prices) {
        const JobPrices& prices = *job.prices;
        w.Table("prices");
        // Written even when empty, since a missing currency would read back as the one JobPrices
        // starts with. It has to come before the tables below, or it would belong to them.
        w.Text("currency", prices.currency, true);
        if (!prices.fittings.empty()) {
            w.Table("prices.fittings");
            for (const auto& [kind, price] : prices.fittings) {
                w.Figure(FittingKey(kind), price);
            }
        }
        for (const PipePrice& price : prices.pipe) {
            // Double brackets add one entry to a list of tables. Table writes single ones, and a
            // second [prices.pipe] would be a TOML error.
            w.Text() += "\n[[prices.pipe]]\n";
            w.Text("material", MaterialKey(price.material), true);
            w.Figure("diameter", price.diameter);
            w.Figure("price", price.price);
        }
    }
    return w.Text();
}

// Nothing at the path changes until Commit, so an exception from the lines before it leaves the
// old job file standing.
void SaveJob(const std::string& path, const Job& job) {
    OutputFile file(path);
    file.Write(JobText(job));
    file.Commit();
}

// Runs "runs.csv" of the job "farm/north.toml" gives "farm/runs.csv", while a job path without a
// folder leaves it "runs.csv". A path that starts with a slash is taken as it is.
std::string RunsPath(const std::string& jobPath, const std::string& runs) {
    if (!runs.empty() && runs.front() == '/') {
        return runs;
    }
    const std::size_t slash = jobPath.rfind('/');
    return slash == std::string::npos ? runs : jobPath.substr(0, slash + 1) + runs;
}

} // namespace drainage::job
