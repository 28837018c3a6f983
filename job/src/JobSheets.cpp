/*
 * Lays out a worked job as the sheets of a report, each a title and a row of blocks: headings,
 * texts, equations, tables and marks for a chart or plan. MakeJobReport builds the other sheets
 * first, then the summary that lists their titles, and puts the summary in front. Results are in
 * US units and are converted as they are written, whereas figures taken straight from the job's
 * design and prices are already in its own units and are written as they stand. Runs, ids and
 * results share one index.
 */
#include "job/JobSheets.hpp"

#include "core/FlowUnits.hpp"
#include "core/MaterialNames.hpp"
#include "core/MetricUnits.hpp"
#include "core/NumericText.hpp"
#include "core/PipeSizing.hpp"
#include "core/SheetFigures.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace drainage::job {

namespace {

// A network table of more rows than this goes on to further sheets.
constexpr std::size_t RunsPerSheet = 34;

// The units a sheet writes each quantity in.
struct Units {
    bool metric = false;
    const char* length() const { return metric ? "m" : "ft"; }
    const char* diameter() const { return metric ? "mm" : "in"; }
    const char* area() const { return metric ? "ha" : "acres"; }
    const char* flow() const { return metric ? "L/s" : "ft³/s"; }
    const char* velocity() const { return metric ? "m/s" : "ft/s"; }
    const char* rate() const { return metric ? "mm/day" : "in/day"; }
    const char* conductivity() const { return metric ? "m/day" : "in/h"; }
    const char* radius() const { return metric ? "mm" : "in"; }
    // Takes a figure in US units only. A figure of the job itself, such as its drainage
    // coefficient or minimum velocity, must not pass through here, or a metric job would have it
    // converted twice.
    double Shown(Quantity quantity, double us) const {
        return metric ? ToMetric(quantity, us) : us;
    }
};

SheetBlock Heading(std::string text) {
    return {BlockKind::Heading, std::move(text)};
}

SheetBlock Text(std::string text) {
    return {BlockKind::Text, std::move(text)};
}

SheetBlock Equation(std::string text) {
    return {BlockKind::Equation, std::move(text)};
}

// The flags are brought to one for each row, the header row included, so a caller with nothing to
// flag may leave them out.
SheetBlock Table(std::vector<std::vector<std::string>> rows, std::vector<bool> flagged = {}) {
    flagged.resize(rows.size(), false);
    return {BlockKind::Table, {}, std::move(rows), std::move(flagged)};
}

// Corrugated plastic leaves the switch for the last return, which also answers for a value outside
// the listed ones. With no default case, a compiler can still warn when a material is added and
// not handled.
std::string MaterialCaptionOf(Material material) {
    switch (material) {
    case Material::CorrugatedPlastic:
        break;
    case Material::ClayConcreteTile:
        return "clay and concrete tile";
    case Material::SmoothWall:
        return "smooth wall pipe";
    case Material::Other:
        return "other material";
    }
    return "corrugated plastic tubing";
}

// The depth method is looked at only for Hooghoudt's equation; the ellipse has no equivalent
// depth.
std::string MethodName(const DrainedSoil& soil) {
    if (soil.method == SpacingMethod::Ellipse) {
        return "the Ellipse equation";
    }
    return soil.depthMethod == DepthMethod::Series
               ? "Hooghoudt's equation, equivalent depth by the series of Van der Molen and "
                 "Wesseling"
               : "Hooghoudt's equation, Moody's equivalent depth";
}

std::string WithUnit(const std::string& figure, const char* unit) {
    return figure + " " + unit;
}

std::string Money(const std::string& currency, double value) {
    return currency + Hundredths(value);
}

// Where a run's pipe is shown: the diameter in the sheet's units.
std::string DiameterText(const Units& u, double inches) {
    return GivenFigure(u.Shown(Quantity::Diameter, inches));
}

// The spacing rounded: a whole foot, or a whole half metre.
std::string SpacingText(double spacing, const Units& u) {
    // Half-metre steps need one decimal, as in 12.5. The spacing must already be in the sheet's
    // unit, since nothing is converted here.
    return u.metric ? Tenths(spacing) : WholeFigure(spacing);
}

// The same test as the one Fittings uses in JobNetwork.cpp. Keep the two alike, or the summary
// would count runs for which the bill has no fittings.
bool HasPipe(const RunResult& result) {
    return result.state == RunResult::State::WorkedOut &&
           result.answer.verdict != SizingVerdict::NoDiameterCarries;
}

// The checked flag matters only for a run that was worked out: it tells the verdict's wording
// whether the diameter was given or chosen. The other two states answer before it is read.
std::string StatusText(const RunResult& result, bool checked) {
    switch (result.state) {
    case RunResult::State::WorkedOut:
        break;
    case RunResult::State::Invalid:
        return "invalid input";
    case RunResult::State::UpstreamNotWorkedOut:
        return "upstream not worked out";
    }
    return std::string(VerdictText(result.answer.verdict, checked));
}

// One item stands alone, two give "a and b", three give "a, b and c", and an empty list gives an
// empty text.
std::string PlainList(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

} // namespace

// The velocity is expected in the given units already and is only labelled with them.
std::string SlowRunRemark(double minVelocity, UnitSystem units) {
    const Units u{units == UnitSystem::Si};
    return "below " + GivenFigure(minVelocity) + " " + u.velocity() +
           ": fine soil may settle in it";
}

TitleBlock TitleBlockOf(const JobTitle& title, std::string date, std::string program) {
    TitleBlock block{title.project, title.field,     title.owner,        title.designer,
                     title.checker, std::move(date), std::move(program), {}};
    // Any one of the three revision fields is enough to show a revision; with all of them empty
    // the field stays empty.
    if (!title.revision.empty() || !title.revisionDate.empty() || !title.revisionNote.empty()) {
        // A dash stands in for a missing revision mark: mark "B" with the note "outlet moved"
        // gives "Rev. B: outlet moved", the note alone "Rev. -: outlet moved".
        block.revision = "Rev. " + (title.revision.empty() ? std::string("-") : title.revision);
        if (!title.revisionDate.empty()) {
            block.revision += ", " + title.revisionDate;
        }
        if (!title.revisionNote.empty()) {
            block.revision += ": " + title.revisionNote;
        }
    }
    return block;
}

// Shows the inputs, the equation and the result of the spacing worked from the soil. The ellipse
// and Hooghoudt's equation take different rows and symbols, so the choice made at the top runs
// through the whole sheet, and the symbols in the tables must match those in the equations. The
// soil's figures and the solved answer are converted for a metric sheet; the rounded spacing is
// not.
Sheet SpacingSheet(const JobSpacing& spacing, UnitSystem units) {
    const Units u{units == UnitSystem::Si};
    const DrainedSoil& soil = spacing.soil;
    const bool ellipse = soil.method == SpacingMethod::Ellipse;
    const auto length = [&u](double feet) {
        return WithUnit(GivenFigure(u.Shown(Quantity::Length, feet)), u.length());
    };
    const auto conductivity = [&u](double inchPerHour) {
        return WithUnit(GivenFigure(u.Shown(Quantity::Conductivity, inchPerHour)),
                        u.conductivity());
    };
    Sheet sheet{"Spacing of the laterals from the soil", {}};
    sheet.blocks.push_back(Text("Method: " + MethodName(soil) +
                                ", solved for the spacing L at which the soil drains the "
                                "drainage coefficient, then rounded down so that it still does."));
    sheet.blocks.push_back(Heading("Inputs"));
    std::vector<std::vector<std::string>> inputs = {{"Quantity", "Symbol", "Value"}};
    // The ellipse works with a single conductivity, held in the field for the soil above the
    // drains; the one below is not shown for it.
    if (ellipse) {
        inputs.push_back({"Hydraulic conductivity", "K", conductivity(soil.kAbove)});
    } else {
        inputs.push_back(
            {"Hydraulic conductivity above the drains", "K1", conductivity(soil.kAbove)});
        inputs.push_back(
            {"Hydraulic conductivity below the drains", "K2", conductivity(soil.kBelow)});
    }
    inputs.push_back({"Depth of the drains below the surface", "", length(soil.drainDepth)});
    inputs.push_back({"Target depth of the water table midway", "", length(soil.waterTable)});
    // A barrier depth that is not finite stands for no layer within reach. It is written as
    // "deep", and the row for the layer's depth below the drains is dropped, as that difference
    // would not be finite either.
    const bool deep = !std::isfinite(soil.barrierDepth);
    inputs.push_back({"Depth of the restrictive layer", "",
                      deep ? std::string("deep") : length(soil.barrierDepth)});
    if (!ellipse) {
        // The radius is converted as a diameter because both go from inches to millimetres; the
        // length conversion is for feet.
        inputs.push_back(
            {"Effective radius of the drain", "r0",
             WithUnit(GivenFigure(u.Shown(Quantity::Diameter, soil.drainRadius)), u.radius())});
    }
    inputs.push_back({"Drainage coefficient", "q",
                      WithUnit(GivenFigure(u.Shown(Quantity::DepthPerDay, spacing.dc)), u.rate())});
    inputs.push_back({"Water table height above the drains", ellipse ? "m" : "h",
                      length(spacing.answer.waterTableHeight)});
    if (!deep) {
        // Both depths are measured from the surface, so a layer at 10 ft under drains at 4 ft
        // gives 6 ft.
        inputs.push_back({"Depth of the layer below the drains", ellipse ? "a" : "D",
                          length(soil.barrierDepth - soil.drainDepth)});
    }
    sheet.blocks.push_back(Table(std::move(inputs)));
    sheet.blocks.push_back(Heading("Equation"));
    if (ellipse) {
        // The equation holds for K and q in one unit, while the table above lists them in their
        // customary ones: 1 in/h is 24 in/day, and 1 m/day is 1000 mm/day.
        sheet.blocks.push_back(Equation("Ellipse equation:  L² = 4 K (m² + 2 a m) / q"));
    } else {
        sheet.blocks.push_back(Equation("Hooghoudt's equation:  q L² = 8 K2 d h + 4 K1 h²"));
        if (soil.depthMethod == DepthMethod::Series) {
            sheet.blocks.push_back(Equation(
                "Van der Molen and Wesseling:  d = π L / (8 (ln(L / (π r0)) + F(x))),  x = 2 π D "
                "/ L"));
        } else {
            // A worked case: D = 6 ft, L = 60 ft and r0 = 0.1 ft give D/L = 0.1 and α = 3.55 −
            // 0.16 + 0.02 = 3.41. The bracket (8/π) ln 60 − 3.41 is about 7.02, so d = 6 / 1.702,
            // about 3.53 ft.
            sheet.blocks.push_back(
                Equation("Moody, D/L ≤ 0.3:  d = D / (1 + (D/L) ((8/π) ln(D/r0) − α)),  α = "
                         "3.55 − 1.6 (D/L) + 2 (D/L)²"));
            sheet.blocks.push_back(Equation("Moody, D/L > 0.3:  d = π L / (8 (ln(L/r0) − 1.15))"));
        }
        sheet.blocks.push_back(Text(
            "d is the equivalent depth: the depth of a layer without radial resistance that "
            "drains as the real layer does, flow converging on the drain and all; it is capped "
            "at D."));
    }
    sheet.blocks.push_back(Heading("Result"));
    std::vector<std::vector<std::string>> result = {{"Quantity", "Symbol", "Value"}};
    // The solved spacing is in feet and is converted here, while the rounded one in the next row
    // is already a whole foot or half metre of the sheet's unit. Converting that one too would
    // spoil it.
    result.push_back(
        {"Spacing as solved", "L",
         WithUnit(FourFigures(u.Shown(Quantity::Length, spacing.answer.spacing)), u.length())});
    result.push_back({u.metric ? "Spacing rounded down to a whole half metre"
                               : "Spacing rounded down to a whole foot",
                      "L", WithUnit(SpacingText(spacing.spacing, u), u.length())});
    // The row appears only where the spacing carries an equivalent depth.
    if (spacing.depth) {
        result.push_back(
            {"Equivalent depth at that spacing", "d",
             WithUnit(FourFigures(u.Shown(Quantity::Length, *spacing.depth)), u.length())});
    }
    sheet.blocks.push_back(Table(std::move(result)));
    return sheet;
}

namespace {

// The network may be null, for a job with only a spacing or a method to show; then the rows stop
// at the design and spacing. The titles must come in the order of the report with this sheet's own
// first, because their position gives the sheet number.
Sheet SummarySheet(const Job& job, const std::optional<JobSpacing>& spacing,
                   const JobNetwork* network, const std::vector<std::string>& sheetTitles) {
    const Units u{job.units == UnitSystem::Si};
    Sheet sheet{"Summary", {}};
    std::vector<std::vector<std::string>> rows = {{"Item", "Value"}};
    rows.push_back(
        {"Drainage coefficient", WithUnit(GivenFigure(job.design.dc.value_or(0)), u.rate())});
    rows.push_back({"Pipe material", MaterialCaptionOf(job.design.material)});
    if (spacing) {
        rows.push_back(
            {"Spacing of the laterals", WithUnit(SpacingText(spacing->spacing, u), u.length()) +
                                            " (" + MethodName(spacing->soil) + ")"});
    }
    std::vector<bool> flagged(rows.size(), false);
    if (network != nullptr) {
        const JobRuns& runs = network->runs;
        // The sizes of the laterals and of the other runs, with their counts and lengths.
        std::map<double, std::pair<int, double>> laterals;
        std::map<double, std::pair<int, double>> mains;
        double outletAcres = 0;
        for (std::size_t i = 0; i < runs.runs.size(); ++i) {
            const RunResult& result = network->results[i];
            if (!HasPipe(result)) {
                continue;
            }
            // A set spacing marks a lateral. This holds for runs that take the soil's spacing too,
            // since sizing has filled it in by now.
            auto& sizes = runs.runs[i].spacing ? laterals : mains;
            // A size met for the first time starts at no runs and no length, and the map keeps the
            // sizes in rising order. Both the key and the length are in US units until they are
            // written.
            auto& [count, length] = sizes[result.answer.pipe.diameter];
            ++count;
            length += runs.runs[i].length;
            // An empty target means the run ends at an outlet. Only these areas are added, because
            // an outlet run's area already takes in the runs above it and adding those would count
            // land twice.
            if (runs.tos[i].empty()) {
                outletAcres += result.drainedAcres;
            }
        }
        // Three 4 inch runs of 900 ft together and one 6 inch run of 600 ft read "4 in: 3 runs,
        // 900 ft and 6 in: 1 run, 600 ft".
        const auto sizes = [&u](const std::map<double, std::pair<int, double>>& bySize) {
            std::vector<std::string> items;
            for (const auto& [diameter, tally] : bySize) {
                items.push_back(
                    WithUnit(DiameterText(u, diameter), u.diameter()) + ": " +
                    std::to_string(tally.first) + (tally.first == 1 ? " run, " : " runs, ") +
                    WithUnit(WholeFigure(u.Shown(Quantity::Length, tally.second)), u.length()));
            }
            return items.empty() ? std::string("none") : PlainList(items);
        };
        rows.push_back({"Laterals", sizes(laterals)});
        rows.push_back({"Submains and mains", sizes(mains)});
        rows.push_back({"Area drained at the outlets",
                        WithUnit(Hundredths(u.Shown(Quantity::Area, outletAcres)), u.area())});
        double pipe = 0;
        // Added up in feet and converted once, so rounding touches only the final figure.
        for (const BillLine& line : network->bill.pipe) {
            pipe += line.length;
        }
        int fittings = 0;
        for (const FittingLine& line : network->bill.fittings) {
            fittings += line.count;
        }
        rows.push_back(
            {"Pipe to order", WithUnit(WholeFigure(u.Shown(Quantity::Length, pipe)), u.length())});
        rows.push_back({"Fittings to order", std::to_string(fittings)});
        // BillOf sets a total only for a job with prices, which is what allows the currency to be
        // read here without a test of its own.
        if (network->bill.total) {
            rows.push_back(
                {"Cost of the bill",
                 Money(job.prices->currency, *network->bill.total) +
                     (network->bill.allPriced ? "" : " (lines without a price left out)")});
        }
        // Rows were added since the flags were first sized. They are evened up before the slow
        // runs' row, so that the flag pushed with that row lands on it and not on an earlier one.
        flagged.resize(rows.size(), false);
        std::vector<std::string> slow;
        for (const std::size_t run : network->slowRuns) {
            slow.push_back(runs.ids[run]);
        }
        if (!slow.empty()) {
            // Counts on the job having a minimum velocity whenever a run was judged to be below
            // it.
            rows.push_back({"Slow runs", PlainList(slow) + ": " +
                                             SlowRunRemark(*job.design.minVelocity, job.units)});
            flagged.push_back(true);
        }
    }
    sheet.blocks.push_back(Table(std::move(rows), std::move(flagged)));
    sheet.blocks.push_back(Heading("Sheets"));
    std::vector<std::vector<std::string>> index = {{"Sheet", "Shows"}};
    for (std::size_t i = 0; i < sheetTitles.size(); ++i) {
        index.push_back({std::to_string(i + 1), sheetTitles[i]});
    }
    sheet.blocks.push_back(Table(std::move(index)));
    return sheet;
}

// Splits the runs over as many sheets as they need, in the order of the runs file, each with its
// own header row. Remarks are gathered over all of them and written once, under the last table.
std::vector<Sheet> NetworkSheets(const Job& job, const JobNetwork& network) {
    const Units u{job.units == UnitSystem::Si};
    const JobRuns& runs = network.runs;
    const std::vector<std::string> header = {"Run",
                                             "To",
                                             std::string("Length (") + u.length() + ")",
                                             "Grade (%)",
                                             std::string("Area (") + u.area() + ")",
                                             std::string("Flow (") + u.flow() + ")",
                                             std::string("Diameter (") + u.diameter() + ")",
                                             "Capacity used (%)",
                                             std::string("Velocity (") + u.velocity() + ")",
                                             "Status"};
    std::vector<Sheet> sheets;
    std::vector<std::string> remarks;
    // 70 runs start sheets at 0, 34 and 68, with 34, 34 and 2 rows. The second half of the test
    // gives a network without runs one sheet with just the header, so there is a last sheet for
    // the code below.
    for (std::size_t first = 0; first < runs.runs.size() || sheets.empty(); first += RunsPerSheet) {
        std::vector<std::vector<std::string>> rows = {header};
        // The first flag belongs to the header row; without it each flag would mark the row above
        // its own.
        std::vector<bool> flagged = {false};
        for (std::size_t i = first; i < runs.runs.size() && i < first + RunsPerSheet; ++i) {
            const PipeRun& run = runs.runs[i];
            const RunResult& result = network.results[i];
            const bool worked = result.state == RunResult::State::WorkedOut;
            const bool slow =
                worked && result.answer.verdict == SizingVerdict::BelowMinimumVelocity;
            std::vector<std::string> row = {
                runs.ids[i], runs.tos[i].empty() ? std::string("outlet") : runs.tos[i],
                WholeFigure(u.Shown(Quantity::Length, run.length)), GivenFigure(run.pipe.slope)};
            // A run that no diameter carries counts as worked out and fills its cells too; the
            // status column tells it apart.
            if (worked) {
                const SizingAnswer& answer = result.answer;
                row.push_back(Hundredths(u.Shown(Quantity::Area, result.drainedAcres)));
                row.push_back(FourFigures(u.Shown(Quantity::Flow, answer.designFlow)));
                row.push_back(DiameterText(u, answer.pipe.diameter));
                row.push_back(FourFigures(answer.capacityUsed));
                row.push_back(FourFigures(u.Shown(Quantity::Velocity, answer.pipe.velocity)));
            } else {
                // Blanks for area, flow, diameter, capacity and velocity: with the four cells
                // before and the status after, the row keeps the header's ten columns.
                row.insert(row.end(), 5, "");
            }
            // A slow run's cell names the limit it misses in place of the verdict; the longer
            // reason goes to the remarks.
            row.push_back(slow
                              ? "below " + GivenFigure(*job.design.minVelocity) + " " + u.velocity()
                              : StatusText(result, run.diameter.has_value()));
            rows.push_back(std::move(row));
            // The same two cases write a remark below, so each flagged row has its explanation.
            // Keep the conditions in step.
            flagged.push_back(slow || !worked);
            if (slow) {
                remarks.push_back(runs.ids[i] + ": " +
                                  SlowRunRemark(*job.design.minVelocity, job.units) + ".");
            } else if (!worked) {
                remarks.push_back(runs.ids[i] + ": " + StatusText(result, false) +
                                  (result.failure.empty() ? "" : ", " + result.failure) + ".");
            }
        }
        Sheet sheet{sheets.empty() ? "Network" : "Network (continued)", {}};
        if (sheets.empty()) {
            sheet.blocks.push_back(Text(
                "Each run sized (the smallest listed diameter that carries its flow) or, where "
                "the runs file gives its diameter, checked; a lateral carries the water of its "
                "own strip, every other run that of all the area it drains. Runs of " +
                runs.fileName + ", in its order."));
        }
        sheet.blocks.push_back(Table(std::move(rows), std::move(flagged)));
        sheets.push_back(std::move(sheet));
    }
    if (!remarks.empty()) {
        // The remarks may concern runs on earlier sheets, so each one starts with its run's id.
        sheets.back().blocks.push_back(Heading("Remarks"));
        for (const std::string& remark : remarks) {
            sheets.back().blocks.push_back(Text(remark));
        }
    }
    return sheets;
}

// Tables the pipe and the fittings, with price columns only for a job that has prices. The costs
// are read by the line's index and exist only if BillOf saw those prices, so the bill must have
// been made from this same job.
Sheet BillSheet(const Job& job, const JobBill& bill) {
    const Units u{job.units == UnitSystem::Si};
    const bool priced = job.prices.has_value();
    const std::string currency = priced ? job.prices->currency : std::string();
    Sheet sheet{"Bill of materials", {}};
    sheet.blocks.push_back(Heading("Pipe"));
    std::vector<std::vector<std::string>> pipe = {
        {"Material", std::string("Diameter (") + u.diameter() + ")",
         std::string("Length (") + u.length() + ")", "Runs"}};
    if (priced) {
        pipe[0].push_back(std::string("Price a ") + (u.metric ? "metre" : "foot"));
        pipe[0].push_back("Cost");
    }
    for (std::size_t i = 0; i < bill.pipe.size(); ++i) {
        const BillLine& line = bill.pipe[i];
        const double length = u.Shown(Quantity::Length, line.length);
        std::vector<std::string> row = {MaterialCaptionOf(line.material),
                                        DiameterText(u, line.diameter), WholeFigure(length),
                                        std::to_string(line.runs)};
        if (priced) {
            const std::optional<double>& cost = bill.pipeCost[i];
            // BillOf sets a line's cost and price together, so testing the cost covers both. A
            // line without them says so and leaves its cost blank, rather than showing a zero.
            row.push_back(cost ? Money(currency, *bill.pipePrice[i]) : "no price");
            row.push_back(cost ? Money(currency, *cost) : "");
        }
        pipe.push_back(std::move(row));
    }
    sheet.blocks.push_back(Table(std::move(pipe)));
    sheet.blocks.push_back(Heading("Fittings"));
    std::vector<std::vector<std::string>> fittings = {
        {"Fitting", std::string("Size (") + u.diameter() + ")", "Count"}};
    if (priced) {
        fittings[0].push_back("Price each");
        fittings[0].push_back("Cost");
    }
    for (std::size_t i = 0; i < bill.fittings.size(); ++i) {
        const FittingLine& line = bill.fittings[i];
        std::vector<std::string> row = {
            std::string(FittingCaption(line.kind)),
            DiameterText(u, line.diameter) +
                (line.branch ? " × " + DiameterText(u, *line.branch) : std::string()),
            std::to_string(line.count)};
        if (priced) {
            const std::optional<double>& cost = bill.fittingCost[i];
            // The bill keeps only the line's cost, so the price of one is worked back from it: 12
            // fittings costing 30 are 2.50 each. A line exists only for a fitting counted at least
            // once, so the count is not zero.
            row.push_back(cost ? Money(currency, *cost / line.count) : "no price");
            row.push_back(cost ? Money(currency, *cost) : "");
        }
        fittings.push_back(std::move(row));
    }
    sheet.blocks.push_back(Table(std::move(fittings)));
    // These sentences put into words the rules Fittings follows in JobNetwork.cpp. Nothing ties
    // the two together, so a change to the rules there has to be written here as well.
    sheet.blocks.push_back(
        Text("A lateral joins the run it empties into by a " +
             std::string(job.design.junction == Junction::Wye ? "wye" : "tee") +
             "; of the other runs emptying into a run, the one draining the most continues it in "
             "line (by a reducer where the diameters differ) and the rest join by a " +
             std::string(job.design.junction == Junction::Wye ? "wye" : "tee") +
             "; the upper end of a run that nothing continues is closed by an end cap, and each "
             "outlet run ends in an outlet pipe."));
    if (bill.total) {
        sheet.blocks.push_back(
            Heading("Total: " + Money(currency, *bill.total) +
                    (bill.allPriced ? "" : " (the lines without a price left out)")));
    }
    return sheet;
}

// Explains the working behind the other sheets. Most of it is fixed text, including the roughness
// figures and rounding steps, and does not follow the code that does the sizing; only the job's
// sediment, own n, drainage coefficient, minimum velocity and spacing method are filled in.
Sheet MethodSheet(const Job& job, const std::optional<JobSpacing>& spacing) {
    const Units u{job.units == UnitSystem::Si};
    const double dc = job.design.dc.value_or(0);
    // The factor used below is for inches a day, so a metric coefficient is brought to inches
    // first, while the text goes on showing it in the job's unit.
    const double dcUs = u.metric ? ToUs(Quantity::DepthPerDay, dc) : dc;
    Sheet sheet{"Method and assumptions", {}};
    sheet.blocks.push_back(Heading("Capacity of a pipe"));
    sheet.blocks.push_back(Equation("Q = (1.486/n) · A · R^(2/3) · S^(1/2)"));
    sheet.blocks.push_back(
        Text("Manning's equation in US units: Q the capacity (ft³/s), n Manning's roughness of the "
             "pipe, A the open flow area (ft²) and R its hydraulic radius (ft, A over the wetted "
             "perimeter), both over the silted section: the bore less the sediment lying in its "
             "bottom, the circle cut by a chord at the sediment's depth (" +
             GivenFigure(job.design.sediment) +
             " % of the inside diameter here); S the grade (ft/ft)."));
    sheet.blocks.push_back(Text(
        "Manning's n: corrugated plastic tubing 0.015 up to 8 in, 0.017 above 8 up to 12 in and "
        "0.020 above 12 in; clay and concrete tile 0.013; smooth wall pipe 0.011; another "
        "material its own n" +
        (job.design.material == Material::Other && job.design.n
             ? " (" + GivenFigure(*job.design.n) + " here)"
             : std::string()) +
        "."));
    sheet.blocks.push_back(Heading("Design flow"));
    sheet.blocks.push_back(
        Equation("lateral: Qd = DC · W · L        submain or main: Qd = DC · A"));
    // For 0.375 in/day the figure is 0.375 / 12 / 86400, about 3.617e-7 ft/s. Times the area
    // drained in ft² this gives the design flow in ft³/s.
    sheet.blocks.push_back(Text(
        "DC the drainage coefficient, " + WithUnit(GivenFigure(dc), u.rate()) + " = " +
        FourFigures(FeetPerSecondPerInchPerDay * dcUs) +
        " ft/s (inches a day over 12 inches a foot and 86400 seconds a day); W the lateral's "
        "spacing and L its length (ft); A the area a run drains (ft²): its own and that of every "
        "run above it."));
    sheet.blocks.push_back(Heading("Sizes and lengths"));
    sheet.blocks.push_back(Text(
        "A run is given the smallest listed diameter whose capacity is no less than its design "
        "flow. " +
        std::string(u.metric
                        ? "Metric lengths are rounded the safe way: a lateral's longest length "
                          "down to a whole 5 m, the length required up to a whole metre, and "
                          "the spacing from the soil down to a whole half metre."
                        : "A lateral's longest length is given in 10-foot steps, never beyond "
                          "what its pipe carries, and the spacing from the soil is rounded "
                          "down to a whole foot.")));
    sheet.blocks.push_back(Heading("Assumptions"));
    sheet.blocks.push_back(
        Text("Steady flow at the design flow; each pipe flowing full above its sediment, with no "
             "surcharge (the water surface follows the pipe's grade, never pressed above its "
             "crown); the velocity is that of the pipe flowing full, capacity over open area."));
    if (job.design.minVelocity) {
        sheet.blocks.push_back(Text("A run slower than " +
                                    WithUnit(GivenFigure(*job.design.minVelocity), u.velocity()) +
                                    " is flagged: fine soil may settle in it."));
    }
    if (spacing) {
        sheet.blocks.push_back(Text("The laterals' spacing comes from the soil by " +
                                    MethodName(spacing->soil) +
                                    ", steady state, as its own sheet shows."));
    }
    return sheet;
}

} // namespace

// Puts the report together in a fixed order: summary, spacing, network, bill, chart, plan, method.
// Sheets for parts the job lacks are left out, and without a network the chart data stays as it
// was constructed.
JobReport MakeJobReport(const Job& job, const std::optional<JobSpacing>& spacing,
                        const JobNetwork* network, TitleBlock title) {
    JobReport report;
    report.title = std::move(title);
    // Held apart from the report because the summary goes first yet needs the titles of all these
    // sheets.
    std::vector<Sheet> after;
    if (spacing) {
        after.push_back(SpacingSheet(*spacing, job.units));
    }
    if (network != nullptr) {
        for (Sheet& sheet : NetworkSheets(job, *network)) {
            after.push_back(std::move(sheet));
        }
        after.push_back(BillSheet(job, network->bill));
        Sheet chart{"Network chart", {}};
        chart.blocks.push_back(Text(
            "The capacity of each listed diameter flowing full above the sediment against grade, "
            "and each run worked out at its grade and design flow: a run near its pipe's line "
            "is near its limit."));
        // The block only marks where the chart goes and carries no figures; those are filled into
        // the report's chart data below. The plan's block is a bare mark as well.
        chart.blocks.push_back({BlockKind::NetworkChart});
        after.push_back(std::move(chart));
        if (job.layout) {
            // The runs come from the field: its plan shows where they lie.
            Sheet plan{"Plan of the field", {}};
            plan.blocks.push_back({BlockKind::Plan});
            after.push_back(std::move(plan));
        }
        // Units are mixed here. The design figures are in the job's own units, whereas the runs'
        // flows and diameters below are the results' US figures, unconverted; whoever draws the
        // chart has to treat the two apart, with the units field to go by.
        NetworkChartData& data = report.chart;
        data.dc = PlainText(job.design.dc.value_or(0));
        data.material = job.design.material;
        if (job.design.n) {
            data.n = PlainText(*job.design.n);
        }
        data.sediment = PlainText(job.design.sediment);
        for (const double diameter : job.design.diameters) {
            data.diameters.push_back(PlainText(diameter));
        }
        data.minVelocity = job.design.minVelocity;
        data.units = job.units;
        for (std::size_t i = 0; i < network->results.size(); ++i) {
            const RunResult& result = network->results[i];
            if (result.state == RunResult::State::WorkedOut) {
                // A run that no diameter carries is still given to the chart, by its grade and
                // design flow, with 0 for the diameter it does not have. Runs that were not worked
                // out have no flow to place and are skipped.
                data.runs.push_back({network->runs.ids[i], network->runs.runs[i].pipe.slope,
                                     result.answer.designFlow,
                                     HasPipe(result) ? result.answer.pipe.diameter : 0,
                                     result.answer.verdict == SizingVerdict::BelowMinimumVelocity});
            }
        }
    }
    after.push_back(MethodSheet(job, spacing));
    // The summary's own title goes first, then the others in the order they are added to the
    // report below, so that the numbers in its index match the sheets.
    std::vector<std::string> titles = {"Summary"};
    for (const Sheet& sheet : after) {
        titles.push_back(sheet.title);
    }
    report.sheets.push_back(SummarySheet(job, spacing, network, titles));
    for (Sheet& sheet : after) {
        report.sheets.push_back(std::move(sheet));
    }
    return report;
}

} // namespace drainage::job
